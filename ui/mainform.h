// The main window: one page control with the tabs Albums, Photos, Objects,
// Events, Search, HTML and Help.  It holds the one open album and the objects
// and windows that work on it, from start-up to the end of the program.
//
// The class is implemented in one file per tab: mainform.cpp (construction,
// destruction, closing, the help tab, the settings file), mainform_tabs.cpp
// (tab drawing and layout), and mainform_albums.cpp, mainform_import.cpp,
// mainform_photos.cpp, mainform_thumbnails.cpp, mainform_vocabulary.cpp,
// mainform_search.cpp and mainform_html.cpp with each tab's components and
// handlers.
#pragma once

#include "Controls.h"
#include "GlobFormUnit.h"
#include "MainFormLink.h"

#include <memory>
#include <string>
#include <vector>

class QPainter;

namespace glimmerand {

class TAlbum;
class TCheckListBox;
class TComboBox;
class TDirectoryListBox;
class TDriveComboBox;
class TEntityList;
class TFileListBox;
class TFilterComboBox;
class TIniFile;
class TListBox;
class TMergeObject;
class TPageControl;
class TPhoto;
class TProgressBar;
class TRichEdit;
class TSearchEngine;
class TSlideShowSettings;
class TStringListProxy;
class TTabSheet;
class TUpDown;
class Tfm_PhotoWindow;
class Tfm_SlideShowWindow;
class Tfm_ThumbNailWindow;

class Tfm_MainForm : public TGlobForm, public TMainFormLink {
  Q_OBJECT
public:
  // Builds the window with every component, makes it visible and, when the
  // first command-line argument names an album file, opens it (a name
  // that the code page cannot hold is refused in the error box).
  explicit Tfm_MainForm(QWidget* owner = nullptr);
  // The same with the command-line arguments given (native, as the program
  // was started with them, without its name), in place of the application's.
  Tfm_MainForm(QWidget* owner, std::vector<std::string> arguments);
  // Writes the slide-show options and the intro-window flag, then frees the
  // windows and objects it holds, the open album included.  A settings write
  // that fails is shown in the error box and the clean-up goes on.
  ~Tfm_MainForm() override;

  // ---- Components ---------------------------------------------------------
  TPageControl* pc_Album = nullptr;

  // Albums tab
  TTabSheet* ts_Albums = nullptr;
  TLabel* st_AlbumName = nullptr;
  TEdit* eb_AlbumName = nullptr;
  TLabel* st_AlbumDescription = nullptr;
  TMemo* mm_AlbumDescription = nullptr;
  TGroupBox* gb_AlbumAction = nullptr;
  TButton* pb_SaveAlbum = nullptr;
  TButton* pb_CloseAlbum = nullptr;
  TButton* pb_CreateNewAlbum = nullptr;
  TPageControl* pc_Albums = nullptr;
  //   Available albums
  TTabSheet* ts_AvailableAlbums = nullptr;
  TLabel* st_AlbumDirectories = nullptr;
  TLabel* st_ExistingAlbums = nullptr;
  TDriveComboBox* dc_Albums = nullptr;
  TDirectoryListBox* dl_Albums = nullptr;
  TFileListBox* fl_Albums = nullptr;
  //   Recently used albums
  TTabSheet* ts_RecentlyUsedAlbums = nullptr;
  TLabel* st_RecentlyUsedalbums = nullptr;
  TListBox* lb_RecentlyUsedAlbums = nullptr;
  TButton* pb_RemoveAlbumFromList = nullptr;
  TButton* pb_OpenAlbum = nullptr;
  //   Import albums
  TTabSheet* ts_ImportAlbums = nullptr;
  TLabel* Label3 = nullptr;
  TDriveComboBox* dc_ImportAlbums = nullptr;
  TDirectoryListBox* dl_ImportAlbums = nullptr;
  TFileListBox* fl_ImportAlbums = nullptr;
  TButton* pb_AddToImportAlbums = nullptr;
  TButton* pb_RemoveImportAlbum = nullptr;
  TLabel* st_SelectedAlbums = nullptr;
  TListBox* lb_SelectedImportAlbums = nullptr;
  TButton* pb_ImportSelectedAlbums = nullptr;

  // Photos tab
  TTabSheet* ts_Photos = nullptr;
  TGroupBox* gb_PhotoInfo = nullptr;
  TLabel* st_PhotoStatus = nullptr;
  TEdit* eb_PhotoStatus = nullptr;
  TLabel* st_PhotoName = nullptr;
  TEdit* eb_PhotoName = nullptr;
  TLabel* st_PhotoDescription = nullptr;
  TMemo* mm_PhotoDescription = nullptr;
  TLabel* st_Event = nullptr;
  TComboBox* cb_Event = nullptr;
  TLabel* st_Year = nullptr;
  TEdit* eb_Year = nullptr;
  TLabel* st_PhotoObjects = nullptr;
  TCheckListBox* lb_PhotoObjects = nullptr;
  TPageControl* pc_Photos = nullptr;
  //   Available photos
  TTabSheet* ts_AvailablePhotos = nullptr;
  TLabel* st_PhotoDirectories = nullptr;
  TLabel* st_ExistingPhotos = nullptr;
  TDriveComboBox* dc_Photos = nullptr;
  TDirectoryListBox* dl_Photos = nullptr;
  TFileListBox* fl_Photo = nullptr;
  TFilterComboBox* filter_Photos = nullptr;
  TButton* pb_AddPhoto = nullptr;
  TButton* pb_AddAllPhotos = nullptr;
  //   Photos in album
  TTabSheet* ts_PhotosInAlbum = nullptr;
  TLabel* st_PhotosInAlbum = nullptr;
  TListBox* lb_PhotosInAlbum = nullptr;
  TUpDown* pb_UpDown = nullptr;
  TButton* bb_MovePhotoUpwards = nullptr;
  TButton* bb_MovePhotoDownwards = nullptr;
  TButton* pb_RemovePhoto = nullptr;
  TButton* pb_RemoveAll = nullptr;
  TButton* pb_ReplacePhotoInfo = nullptr;
  TCheckBox* CheckBoxAutoReplace = nullptr;
  //   Thumbnails
  TTabSheet* ts_ThumbNails = nullptr;
  TGroupBox* gb_ThumbNails = nullptr;
  TButton* pb_CreateThumbnails = nullptr;
  TButton* pb_ShowThumbNails = nullptr;
  TButton* pb_UpdateThumbNails = nullptr;
  TButton* pb_RemoveThumbNails = nullptr;
  TButton* pb_SaveThumbnails = nullptr;
  TButton* pb_LoadThumbNails = nullptr;
  TGroupBox* gb_ThumbNailSize = nullptr;
  TLabel* st_Width = nullptr;
  TLabel* st_Height = nullptr;
  TComboBox* cb_Width = nullptr;
  TComboBox* cb_Height = nullptr;
  //   Slide show
  TTabSheet* ts_SlideShow = nullptr;
  TGroupBox* gb_ChangePhotoOn = nullptr;
  TCheckBox* chb_LeftMouseButton = nullptr;
  TCheckBox* chb_SpaceBar = nullptr;
  TCheckBox* chb_TimeInSeconds = nullptr;
  TComboBox* cb_Seconds = nullptr;
  TGroupBox* gb_ShowWhat = nullptr;
  TRadioButton* rb_ShowThumbNails = nullptr;
  TRadioButton* rb_ShowPhotosInalbum = nullptr;
  TButton* pb_StartSlideShow = nullptr;

  // Objects tab
  TTabSheet* ts_Objects = nullptr;
  TPanel* pnlObjectsGeneralActions = nullptr;
  TLabel* st_ObjectName = nullptr;
  TEdit* eb_ObjectName = nullptr;
  TButton* pb_AddObjects = nullptr;
  TButton* pb_ReplaceObject = nullptr;
  TButton* pb_DeleteObject = nullptr;
  TGroupBox* gb_AvailableObjects = nullptr;
  TListBox* lb_AvailableObjects = nullptr;
  TPanel* pnlObjectsMergeAction = nullptr;
  TButton* pb_MergeObjects = nullptr;
  TEdit* eb_MergeObject1 = nullptr;
  TEdit* eb_MergeObject2 = nullptr;
  TEdit* eb_MergeObjectResult = nullptr;

  // Events tab
  TTabSheet* ts_Events = nullptr;
  TPanel* pnlEventsGeneralActions = nullptr;
  TLabel* st_EventName = nullptr;
  TEdit* eb_EventName = nullptr;
  TButton* pb_AddEvent = nullptr;
  TButton* pb_ReplaceEvent = nullptr;
  TButton* pb_DeleteEvent = nullptr;
  TGroupBox* gb_AvailableEvents = nullptr;
  TListBox* lb_AvailableEvents = nullptr;
  TPanel* pnlEventsMergeAction = nullptr;
  TButton* pb_MergeEvents = nullptr;
  TEdit* eb_MergeEvent1 = nullptr;
  TEdit* eb_MergeEvent2 = nullptr;
  TEdit* eb_MergeEventResult = nullptr;
  // Handlers of both tabs; the merge boxes of both share one drag-over rule.
  void pb_AddObjectsClick();
  void pb_ReplaceObjectClick();
  void pb_DeleteObjectClick();
  void lb_AvailableObjectsClick();
  void eb_MergeObject1DragOver(QWidget* source, int x, int y, bool& accept);
  void eb_MergeObject1DragDrop(QWidget* source, int x, int y);
  void eb_MergeObjec2DragDrop(QWidget* source, int x, int y);
  void pb_MergeObjectsClick();
  void pb_AddEventClick();
  void pb_ReplaceEventClick();
  void pb_DeleteEventClick();
  void lb_AvailableEventsClick();
  void eb_MergeEvent1DragDrop(QWidget* source, int x, int y);
  void eb_MergeEvent2DragDrop(QWidget* source, int x, int y);
  void pb_MergeEventsClick();

  // Search tab
  TTabSheet* ts_Search = nullptr;
  TGroupBox* gb_SearchConditions = nullptr;
  TLabel* st_ObjectsToSearchFor = nullptr;
  TListBox* lb_ObjectsToSearchFor = nullptr;
  TLabel* st_EventsToSearchFor = nullptr;
  TListBox* lb_EventsToSearchFor = nullptr;
  TCheckBox* chb_YearSearch = nullptr;
  TEdit* eb_YearSearch = nullptr;
  TCheckBox* chb_Description = nullptr;
  TEdit* eb_DescriptionKeyWords = nullptr;
  TGroupBox* gb_HowManyObjects = nullptr;
  TRadioButton* rb_AtLeastOneObject = nullptr;
  TRadioButton* rb_AllObjects = nullptr;
  TGroupBox* gb_ObjectsEvents = nullptr;
  TRadioButton* rb_ObjectsOrEvents = nullptr;
  TRadioButton* rb_ObjectsAndEvents = nullptr;
  TButton* pb_SearchForPhotos = nullptr;
  TButton* pb_ButtonResetSearchsettings = nullptr;
  void ts_SearchEnter();
  void lb_ObjectsToSearchForClick();
  void lb_EventsToSearchForClick();
  void chb_YearSearchClick();
  void chb_DescriptionClick();
  void pb_SearchForPhotosClick();
  void pb_ButtonResetSearchsettingsClick();
  // The photo-list window, modally, with those paths; then the album that
  // the user made there and chose to make current, when the open album
  // closes.
  void ShowPhotoList(const std::vector<std::string>& paths);

  // HTML tab
  TTabSheet* ts_HTML = nullptr;
  TPanel* PanelHTMLHINT = nullptr;
  TLabel* LabelHTMLHint = nullptr;
  TPageControl* pc_HTMLSTEPS = nullptr;
  //   Step 1
  TTabSheet* ts_HTMLSTEP1 = nullptr;
  TLabel* LabelStep1 = nullptr;
  TLabel* lb_Directories = nullptr;
  TLabel* lb_HTMLExistingAlbums = nullptr;
  TLabel* lb_SelectedAlbums = nullptr;
  TDriveComboBox* cb_HTMLExistingAlbums = nullptr;
  TDirectoryListBox* dl_HTMLExistingAlbums = nullptr;
  TFileListBox* fl_HTMLExistingAlbums = nullptr;
  TButton* bt_AddHTMLAlbums = nullptr;
  TButton* bt_ButtonAddAllHTMLalbums = nullptr;
  TButton* bt_RemoveHTMLButtons = nullptr;
  TListBox* lb_HTMLSelectedAlbums = nullptr;
  //   Step 2
  TTabSheet* ts_HTMLStep2 = nullptr;
  TGroupBox* gb_HTMLDestination = nullptr;
  TRadioButton* rb_HTMLInAlbumDirectory = nullptr;
  TRadioButton* rb_HTMLPagesInADifferentDirectory = nullptr;
  TButton* bt_SelectDirectory = nullptr;
  TEdit* eb_HTMLDirectory = nullptr;
  TMemo* MemoHintHTMLStep2 = nullptr;
  //   Step 3
  TTabSheet* ts_HTMLStep3 = nullptr;
  TGroupBox* gb_StartPage = nullptr;
  TLabel* Label7 = nullptr;
  TButton* bt_SelectDirectoryStartPage = nullptr;
  TEdit* eb_DirectoryStartPage = nullptr;
  TEdit* eb_NameStartPage = nullptr;
  TGroupBox* gb_Pictures = nullptr;
  TRadioButton* rb_OnlyIncludeWebPictures = nullptr;
  TRadioButton* rb_IncludeAllPictures = nullptr;
  TRadioButton* rb_ConvertPictures = nullptr;
  TCheckBox* cb_OverwriteJPG = nullptr;
  //   Step 4
  TTabSheet* ts_HTMLStep4 = nullptr;
  TButton* bt_HTMLGenerate = nullptr;
  TLabel* LabelProgressHTMLGeneration = nullptr;
  TProgressBar* ProgressBarHTMLGeneration = nullptr;
  TLabel* LabelCurrentIndexGroup = nullptr;
  TEdit* eb_CurrentIndexGroup = nullptr;
  TLabel* LabelCurrentIndexItem = nullptr;
  TEdit* eb_CurrentIndexItem = nullptr;
  TLabel* LabelToDo = nullptr;
  TEdit* eb_EditToDo = nullptr;
  TLabel* LabelCurrentPhoto = nullptr;
  TEdit* eb_CurrentPhoto = nullptr;
  TLabel* LabelConverting = nullptr;
  TEdit* eb_Converting = nullptr;
  TLabel* LabelPhotosNotFound = nullptr;
  TListBox* ListBoxPhotosNotFound = nullptr;

  // Help tab
  TTabSheet* ts_Help = nullptr;
  TRichEdit* redHelp = nullptr;
  TPanel* PanelAbout = nullptr;
  TLabel* Label1 = nullptr;
  TLabel* lblVersion = nullptr;
  TLabel* LabelFreeWareComponents = nullptr;
  TComboBox* ComboBoxFreeWareComponents = nullptr;
  TLabel* LabelAuthor = nullptr;

  // ---- Fields -----------------------------------------------------------------
  std::unique_ptr<Tfm_PhotoWindow> PhotoWindow;
  std::unique_ptr<TAlbum> Album;  // the open album; none while no album is open
  std::unique_ptr<TStringListProxy> ObjectsProxy;
  std::unique_ptr<TStringListProxy> EventsProxy;
  std::unique_ptr<TSearchEngine> SearchEngine;
  std::unique_ptr<TIniFile> IniFile;
  std::unique_ptr<Tfm_ThumbNailWindow> ThumbnailWindow;
  std::unique_ptr<Tfm_SlideShowWindow> SlideShowWindow;
  std::unique_ptr<TSlideShowSettings> SlideShowSettings;
  bool Modified = false;         // the open album has changes that are not saved
  bool ThumbnailsStale = false;  // update the thumbnails before the thumbnail window shows
  std::unique_ptr<TMergeObject> MergeObject;
  bool AllowAutoReplace = false;  // change events of the photo fields may replace

  // ---- Operations -------------------------------------------------------------
  void EditPhotoInformation(const std::string& fileName) override;
  virtual void ClearPhotoInfo();
  virtual void ClearObjectsTab();
  virtual void ClearEventsTab();
  virtual void ClearSearchTab();
  virtual void EmptyReset();
  virtual void ShowPhoto(const std::string& fileName, bool showObjects);
  virtual void StorePhotoObjects(TPhoto& photo);
  virtual void ShowPhotoObjects(TPhoto& photo);
  virtual void UncheckAllObjects();
  virtual bool AddPhotoToAlbum(const std::string& fileName, int position);
  virtual void UpdatePhotoInfoEditing();
  virtual void FillWithPhotoNames(TListBox* listBox);
  virtual void AutoReplacePhotoInfo();
  virtual void ReplacePhotoInfo(bool showMessages);
  virtual void ShowThumbnailSize();
  virtual void UpdateThumbnailControls();
  virtual void RecreateThumbnailWindow();
  virtual void UpdateAllThumbnails();
  virtual void SaveThumbnails();
  virtual void LoadThumbnails();
  virtual void LoadSlideShowSettings();
  virtual void UpdateSlideShowControls();
  virtual void StoreSlideShowSettings();
  virtual void SaveSlideShowSettings();
  virtual void FillSearchList(TListBox* listBox, TEntityList& entities);
  virtual void StoreSearchSelection(TListBox* listBox, TEntityList& entities);
  virtual void GetSelectedItems(TListBox* listBox, std::vector<std::string>& items);
  virtual void AddHTMLAlbum();
  virtual void AddAllHTMLAlbums();
  // True while a web album is being generated; a second run is refused.
  bool HTMLGenerating() const { return HTMLRunning; }
  virtual void RefreshAlbumLists();
  virtual char GetAlbumDrive();
  virtual bool GetShowIntroWindow();
  virtual void ClearShowIntroWindow();

  void OpenAlbum(const std::string& fileName);
  void CreateListProxies();
  void UpdateAlbumControls();
  bool CloseCurrentAlbum();
  bool SaveCurrentAlbum();
  void LoadRecentAlbums();
  void AddRecentAlbum(const std::string& fileName);
  void SaveRecentAlbums();
  void AddImportAlbum();
  void ImportAlbum(TAlbum* other);
  // Albums tab and Import albums sub-tab handlers.
  void pb_CreateNewAlbumClick();
  void pc_AlbumsChange();
  void fl_AlbumsClick();
  void pb_SaveAlbumClick();
  void mm_AlbumDescriptionChange();
  void pb_CloseAlbumClick();
  void pb_OpenAlbumClick();
  void lb_RecentlyUsedAlbumsDblClick();
  void pb_RemoveAlbumFromListClick();
  void pb_AddToImportAlbumsClick();
  void pb_RemoveImportAlbumClick();
  void pb_ImportSelectedAlbumsClick();
  void lb_SelectedImportAlbumsDragOver(QWidget* source, int x, int y, bool& accept);
  void lb_SelectedImportAlbumsDragDrop(QWidget* source, int x, int y);
  void FillPhotosInAlbum() override;
  // Modified := true, for the thumbnail window.
  void SetAlbumModified() override;
  // The texts of the checked lines in list order; none when no line is checked.
  std::unique_ptr<std::vector<std::string>> GetCheckedItems(TCheckListBox* checkListBox);
  // Checks every line whose text is in items; none does nothing.
  void SetCheckedItems(TCheckListBox* checkListBox, const std::vector<std::string>* items);
  // ShowPhoto with auto replace suppressed: the program fills the fields.
  void ShowPhotoQuietly(const std::string& fileName, bool showObjects);
  // Empties the description without the change handling.
  void ClearDescription();
  // Empties the fields of the shown photo and hides the photo window.
  void ClearShownPhoto();
  // A new entry for fileName with the information of the fields.
  std::unique_ptr<TPhoto> NewPhotoFromFields(const std::string& fileName);
  // A change of a photo field: the album changed, and auto replace.
  void PhotoFieldChanged();
  // Moves the selected photo one place: -1 towards the front, 1 towards the end.
  void MoveSelectedPhoto(int step);

  // ---- Long operations ----------------------------------------------------------
  // A thumbnail batch or a web-album generation processes pending messages
  // while it runs.  Until it returns, the window refuses to close.
  bool BatchRunning() const { return BatchDepth > 0; }
  class TBatchScope {
  public:
    explicit TBatchScope(Tfm_MainForm& form) : Form(form) { ++Form.BatchDepth; }
    ~TBatchScope() { --Form.BatchDepth; }
    TBatchScope(const TBatchScope&) = delete;
    TBatchScope& operator=(const TBatchScope&) = delete;

  private:
    Tfm_MainForm& Form;
  };
  // The wait cursor from construction until End or destruction.
  class TWaitScope {
  public:
    explicit TWaitScope(TGlobForm& form) : Form(&form) { Form->BeginWait(); }
    ~TWaitScope() { End(); }
    TWaitScope(const TWaitScope&) = delete;
    TWaitScope& operator=(const TWaitScope&) = delete;
    void End() {
      if (Form) Form->EndWait();
      Form = nullptr;
    }

  private:
    TGlobForm* Form;
  };

  // ---- Event handlers -----------------------------------------------------------
  void FormCreate();
  void FormActivate();
  void FormClose(TCloseAction& action);
  void FormResize();
  void pc_AlbumChange();
  void pc_AlbumDrawTab(QPainter& canvas, int tabIndex, const QRect& rect, bool active);
  void pc_AlbumsDrawTab(QPainter& canvas, int tabIndex, const QRect& rect, bool active);
  void pc_PhotosDrawTab(QPainter& canvas, int tabIndex, const QRect& rect, bool active);
  void pc_HTMLSTEPSDrawTab(QPainter& canvas, int tabIndex, const QRect& rect, bool active);
  // HTML tab
  void bt_AddHTMLAlbumsClick();
  void fl_HTMLExistingAlbumsDblClick();
  void bt_ButtonAddAllHTMLalbumsClick();
  void lb_HTMLSelectedAlbumsDragOver(QWidget* source, int x, int y, bool& accept);
  void lb_HTMLSelectedAlbumsDragDrop(QWidget* source, int x, int y);
  void bt_RemoveHTMLButtonsClick();
  void pc_HTMLSTEPSChange();
  void rb_HTMLPagesInADifferentDirectoryClick();
  void bt_SelectDirectoryClick();
  void bt_SelectDirectoryStartPageClick();
  void bt_HTMLGenerateClick();

  //   Photos tab
  void ts_PhotosEnter();
  void pc_PhotosChange();
  void mm_PhotoDescriptionChange();
  void cb_EventChange();
  void eb_YearChange();
  void lb_PhotoObjectsClick();
  void pb_ReplacePhotoInfoClick();
  void CheckBoxAutoReplaceClick();
  void fl_PhotoClick();
  void fl_PhotoChange();
  void pb_AddPhotoClick();
  void pb_AddAllPhotosClick();
  void lb_PhotosInAlbumClick();
  void pb_UpDownClick();
  void bb_MovePhotoUpwardsClick();
  void bb_MovePhotoDownwardsClick();
  void pb_RemovePhotoClick();
  void pb_RemoveAllClick();
  //   Thumbnails and Slide show
  void pb_CreateThumbnailsClick();
  void pb_ShowThumbNailsClick();
  void pb_UpdateThumbNailsClick();
  void pb_RemoveThumbNailsClick();
  void pb_SaveThumbnailsClick();
  void pb_LoadThumbNailsClick();
  void cb_WidthChange();
  void cb_HeightChange();
  void pb_StartSlideShowClick();

  // The designed client sizes of the window and of the main tab pages.
  static constexpr int DesignClientWidth = 677;
  static constexpr int DesignClientHeight = 549;
  static constexpr int DesignPageWidth = 669;
  static constexpr int DesignPageHeight = 521;

private:
  void Construct(std::vector<std::string> arguments);
  // Each tab's components, in the tab's file.
  void MakeMainTabs();
  void MakeAlbumsTab();
  void MakeImportTab();
  void MakePhotosTab();
  void MakeThumbnailsTab();
  void MakeVocabularyTabs();
  void BindVocabularyTabs();
  struct TVocabularyKind;
  static const TVocabularyKind ObjectsKind, EventsKind;
  void AddVocabularyItem(const TVocabularyKind& kind);
  void RenameVocabularyItem(const TVocabularyKind& kind);
  void DeleteVocabularyItem(const TVocabularyKind& kind);
  void DropVocabularyItem(const TVocabularyKind& kind, QWidget* source, bool first);
  void MergeVocabularyItems(const TVocabularyKind& kind);
  void MakeSearchTab();
  // The edit is editable in the window colour while check is checked, else
  // read-only and silver; its text stays.
  void SetSearchEditState(TCheckBox* check, TEdit* edit);
  void MakeHTMLTab();
  void BindHTMLHandlers();
  // Chooses a directory for one of the HTML tab's read-only directory edits
  // with the directory window; false when the user cancelled.
  bool ChooseHTMLDirectory(TEdit* edit);
  // The run of bt_HTMLGenerateClick after its checks; StartPage as written.
  void GenerateHTML(const std::string& startPage);
  void MakeHelpTab();
  void SetDesignAnchors();
  void BindTabPainting();
  static TTabSheet* AddPage(TPageControl* pageControl, const char* name,
                            const std::string& caption);
  // The window without an album: controls, caption, name and description.
  void ShowNoAlbumState();
  void EnableRecentAlbums();
  // New thumbnail and slide-show windows, given the album that became current.
  void GiveAlbumToNewWindows();
  // The recent list's selected entry opened, when one is selected.
  void OpenSelectedRecentAlbum();

  int BatchDepth = 0;
  bool HTMLRunning = false;  // a web album is being generated
};

// The directory in which the main window looks for its help text "help.rtf":
// the executable's, unless a test names another (native; empty: the
// executable's).
void SetHelpDirectory(const std::string& directory);

// Whether a command-line argument names an album to open at start-up: the
// extension of its file name (from the last dot on, empty without one)
// contains "qal", letter case counting.
bool IsAlbumArgument(const std::string& argument);

}  // namespace glimmerand
