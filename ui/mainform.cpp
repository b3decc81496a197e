// The main window: construction, destruction, closing, the help tab and the
// settings file.
#include "mainform.h"

#include "Accessibility.h"
#include "AlbumUnit.h"
#include "Dialogs.h"
#include "Forms.h"
#include "IniFiles.h"
#include "ListControls.h"
#include "MergeObjectUnit.h"
#include "PageControl.h"
#include "PhotoWindowUnit.h"
#include "RichEdit.h"
#include "SearchEngineUnit.h"
#include "SlideShowSettingsUnit.h"
#include "SlideShowWindowUnit.h"
#include "StringListProxyUnit.h"
#include "SysUtils.h"
#include "ThumbNailWindowUnit.h"

namespace glimmerand {

namespace {

const char* const HelpFileName = "help.rtf";
std::string HelpDirectory;
const char* const IntroWindowSection = "Intro Window";
const char* const IntroWindowShow = "Show";

}  // namespace

void SetHelpDirectory(const std::string& directory) {
  HelpDirectory = directory.empty() ? directory : IncludeTrailingPathDelimiter(directory);
}

bool IsAlbumArgument(const std::string& argument) {
  return ExtractFileExt(argument).find("qal") != std::string::npos;
}

Tfm_MainForm::Tfm_MainForm(QWidget* owner) : Tfm_MainForm(owner, CommandLineArguments()) {}

Tfm_MainForm::Tfm_MainForm(QWidget* owner, std::vector<std::string> arguments) : TGlobForm(owner) {
  Construct(std::move(arguments));
}

void Tfm_MainForm::Construct(std::vector<std::string> arguments) {
  // The form as designed, with every component.
  setObjectName(QStringLiteral("fm_MainForm"));
  SetCaption("Glimmerand - no album opened");
  SetColor(clSkyBlue);
  SetFontName(this, "MS Sans Serif");
  SetFontHeight(this, -10);
  SetClientSize(DesignClientWidth, DesignClientHeight);
  MakeMainTabs();
  MakeAlbumsTab();
  MakeImportTab();
  MakePhotosTab();
  MakeThumbnailsTab();
  MakeVocabularyTabs();
  MakeSearchTab();
  MakeHTMLTab();
  MakeHelpTab();
  SetDesignAnchors();
  BindTabPainting();
  OnCreate = [this] { FormCreate(); };
  OnActivate = [this] { FormActivate(); };
  OnClose = [this](TCloseAction& action) { FormClose(action); };
  OnResize = [this] { FormResize(); };
  CenterOnScreen();

  Create();  // FormCreate
  OwnsWaitCursor = true;
  PhotoWindow = std::make_unique<Tfm_PhotoWindow>(nullptr, "Photo Window");
  ThumbnailWindow = std::make_unique<Tfm_ThumbNailWindow>(this, this);
  SlideShowWindow = std::make_unique<Tfm_SlideShowWindow>(nullptr);
  Album.reset();
  ObjectsProxy.reset();
  EventsProxy.reset();
  SearchEngine = std::make_unique<TSearchEngine>();
  IniFile = std::make_unique<TIniFile>(SettingsFileName(ExeName()));
  UpdateAlbumControls();
  LoadRecentAlbums();
  pc_Album->SetActivePage(ts_Albums);
  pc_Photos->SetActivePage(ts_AvailablePhotos);
  pc_Albums->SetActivePage(ts_AvailableAlbums);
  ThumbnailWindow->Hide();
  PhotoWindow->Hide();
  SlideShowWindow->Hide();
  cb_Width->SetItemIndex(0);
  cb_Height->SetItemIndex(0);
  Show();
  SetCaption("Glimmerand 2003 - no album opened");
  SlideShowSettings = std::make_unique<TSlideShowSettings>(ExeName());
  LoadSlideShowSettings();
  ClearPhotoInfo();
  EmptyReset();
  Modified = false;
  MergeObject = std::make_unique<TMergeObject>();
  // Each assignment takes effect through the layout before the next is read.
  SetClientHeight(pc_Album->y() + pc_Album->height() + 5);
  SetClientWidth(pc_Album->x() + eb_AlbumName->x() + eb_AlbumName->width() + 15);
  AllowAutoReplace = true;
  // An album that cannot be read is shown in the error box; the window stays.
  // So is a name that the code page cannot hold: in the code page it would
  // name another file.
  if (!arguments.empty() && IsAlbumArgument(arguments.front())) {
    HandleEvent([&] {
      const std::string& given = arguments.front();
      std::string fileName;
      if (!AnsiFileName(given, fileName))
        throw EFOpenError(msg::CannotOpenFile(given, msg::UnusableFileName), NativeMessage);
      OpenAlbum(fileName);
    });
  }
  pc_Album->SetActivePage(ts_Albums);
}

Tfm_MainForm::~Tfm_MainForm() {
  // Settings that cannot be written are shown; the clean-up goes on.
  HandleEvent([this] {
    StoreSlideShowSettings();
    SaveSlideShowSettings();
  });
  HandleEvent([this] { ClearShowIntroWindow(); });
  PhotoWindow.reset();
  // The windows that show the album let go of it before it is freed: an
  // error box above processes messages, and a slide show's timer would step
  // through a freed album.
  if (SlideShowWindow) {
    SlideShowWindow->Stop();
    SlideShowWindow->SetAlbum(nullptr);
  }
  if (ThumbnailWindow) {
    ThumbnailWindow->Hide();
    ThumbnailWindow->SetAlbum(nullptr);
  }
  Album.reset();
  ObjectsProxy.reset();
  EventsProxy.reset();
  SearchEngine.reset();
  IniFile.reset();
  ThumbnailWindow.reset();
  SlideShowWindow.reset();
  SlideShowSettings.reset();
  MergeObject.reset();
}

// ---- Create, activate, close --------------------------------------------------

void Tfm_MainForm::FormCreate() {
  pc_Album->SetActivePage(ts_Albums);
  // The native path, whatever the code page holds of the directory's name.
  const std::string path =
      (HelpDirectory.empty() ? ExeDirectoryNative() : HelpDirectory) + HelpFileName;
  if (NativeFileExists(path)) {
    // A help text that cannot be read is reported; the window is built all the same.
    HandleEvent([&] { redHelp->LoadFromNativeFile(path); });
  } else {
    ShowNativeMessage("Missing " + path + ". Cannot show help in the help tab. You" +
                      " may continue using " + "Glimmerand 2003" + ".");
  }
}

void Tfm_MainForm::FormActivate() {
  const std::string version = FileVersion();
  if (version.empty()) return;
  lblVersion->SetCaption("2003 - " + version);
}

void Tfm_MainForm::FormClose(TCloseAction& action) {
  // A thumbnail batch or a web-album generation still works on the album and
  // the window's controls.
  if (BatchRunning()) {
    action = caNone;
    return;
  }
  if (Modified && !CloseCurrentAlbum()) action = caNone;
}

// ---- Intro window ------------------------------------------------------------

bool Tfm_MainForm::GetShowIntroWindow() {
  return IniFile->ReadBool(IntroWindowSection, IntroWindowShow, true);
}

void Tfm_MainForm::ClearShowIntroWindow() {
  IniFile->WriteBool(IntroWindowSection, IntroWindowShow, false);
}

void Tfm_MainForm::EmptyReset() {}

void Tfm_MainForm::SetAlbumModified() { Modified = true; }

// ---- Help tab ------------------------------------------------------------------

void Tfm_MainForm::MakeHelpTab() {
  PanelAbout = Make<TPanel>(ts_Help, "PanelAbout", 0, 432, 669, 89);
  PanelAbout->SetBevelOuter(bvNone);
  SetAlign(PanelAbout, alBottom);
  Label1 = Make<TLabel>(PanelAbout, "Label1", 8, 4, 40, 13, "Version:");
  lblVersion = Make<TLabel>(PanelAbout, "lblVersion", Label1->geometry().right() + 5, 4, 0, 13);
  LabelFreeWareComponents =
      Make<TLabel>(PanelAbout, "LabelFreeWareComponents", 8, 25, 90, 13, "Built with:");
  ComboBoxFreeWareComponents =
      Make<TComboBox>(PanelAbout, "ComboBoxFreeWareComponents", 104, 21, 426, 21);
  ComboBoxFreeWareComponents->SetStyle(csDropDownList);
  for (const char* line :
       {"Qt 6 Widgets: windows and controls", "libjpeg-turbo: reading and writing JPEG pictures",
        "GraphicsMagick: reading the other picture formats"})
    ComboBoxFreeWareComponents->Add(line);
  ComboBoxFreeWareComponents->SetItemIndex(0);
  LabelAuthor = Make<TLabel>(PanelAbout, "LabelAuthor", 8, 56, 300, 13,
                             "Glimmerand 2003 is written by the Glimmerand developers.");
  NameFieldsByTheirLabels({{LabelFreeWareComponents, ComboBoxFreeWareComponents}});

  redHelp = Make<TRichEdit>(ts_Help, "redHelp", 0, 0, 669, 432);
  SetAlign(redHelp, alClient);
}

}  // namespace glimmerand
