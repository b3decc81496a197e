// The main window's HTML tab: the four steps to a web album of one or more
// album files.
#include "mainform.h"

#include "Accessibility.h"
#include "ComCtrls.h"
#include "Dialogs.h"
#include "FileCtrls.h"
#include "HTMLGeneratorUnit.h"
#include "ListControls.h"
#include "PageControl.h"
#include "Shell.h"
#include "SysUtils.h"
#include "globprocunit.h"
#include "selectdirectorywindow.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <string>
#include <vector>

namespace glimmerand {

// Makes the hint panel and the four step pages, then the controls of one step after another, and
// binds the handlers at the very end. A control's parent has to be made before it, so the blocks
// cannot be reordered freely.
void Tfm_MainForm::MakeHTMLTab() {
  constexpr int hintHeight = 41;
  PanelHTMLHINT = Make<TPanel>(ts_HTML, "PanelHTMLHINT", 0, 0, DesignPageWidth, hintHeight);
  PanelHTMLHINT->SetBevelOuter(bvNone);
  SetContainerColor(PanelHTMLHINT, clSkyBlue);
  SetAlign(PanelHTMLHINT, alTop);
  LabelHTMLHint = Make<TLabel>(PanelHTMLHINT, "LabelHTMLHint", 8, 4, 650, 33);
  // The size is fixed so that the text wraps within 650 by 33 pixels instead of stretching the
  // label to one long line.
  LabelHTMLHint->AutoSize = false;
  LabelHTMLHint->setWordWrap(true);
  LabelHTMLHint->SetCaption(
      "This tab lets you create HTML pages containing photo's and the information attached to "
      "them. Just follow the steps below.");
  // The pages start right below the hint panel and take the rest of the design height. The
  // alignments, top for the panel and client for the pages, keep that division when the window is
  // resized.
  pc_HTMLSTEPS = Make<TPageControl>(ts_HTML, "pc_HTMLSTEPS", 0, hintHeight, DesignPageWidth,
                                    DesignPageHeight - hintHeight);
  SetAlign(pc_HTMLSTEPS, alClient);
  ts_HTMLSTEP1 = AddPage(pc_HTMLSTEPS, "ts_HTMLSTEP1", "Step 1");
  ts_HTMLStep2 = AddPage(pc_HTMLSTEPS, "ts_HTMLStep2", "Step 2");
  ts_HTMLStep3 = AddPage(pc_HTMLSTEPS, "ts_HTMLStep3", "Step 3");
  ts_HTMLStep4 = AddPage(pc_HTMLSTEPS, "ts_HTMLStep4", "Step 4");
  // OnChange is not bound yet, so choosing the first page here cannot bring up the message about
  // missing albums from pc_HTMLSTEPSChange.
  pc_HTMLSTEPS->SetActivePage(ts_HTMLSTEP1);

  // Step 1
  LabelStep1 = Make<TLabel>(ts_HTMLSTEP1, "LabelStep1", 8, 10, 0, 13,
                            "Select the albums you want to generate html for.");
  lb_Directories = Make<TLabel>(ts_HTMLSTEP1, "lb_Directories", 8, 38, 0, 13, "Directories:");
  lb_HTMLExistingAlbums =
      Make<TLabel>(ts_HTMLSTEP1, "lb_HTMLExistingAlbums", 293, 38, 0, 13, "Existing albums:");
  cb_HTMLExistingAlbums =
      Make<TDriveComboBox>(ts_HTMLSTEP1, "cb_HTMLExistingAlbums", 8, 56, 272, 19);
  dl_HTMLExistingAlbums =
      Make<TDirectoryListBox>(ts_HTMLSTEP1, "dl_HTMLExistingAlbums", 8, 78, 272, 124);
  fl_HTMLExistingAlbums =
      Make<TFileListBox>(ts_HTMLSTEP1, "fl_HTMLExistingAlbums", 293, 56, 241, 120);
  fl_HTMLExistingAlbums->SetMask("*.qal");
  // Lets a drag start from the list without further code. The other half is in BindHTMLHandlers,
  // where lb_HTMLSelectedAlbums gets its handlers for dragging over and dropping.
  fl_HTMLExistingAlbums->DragMode = dmAutomatic;
  // As on the Albums tab, the drive box moves the directory list and that refills the file list,
  // but this is a separate set of controls with its own selection.
  cb_HTMLExistingAlbums->SetDirList(dl_HTMLExistingAlbums);
  dl_HTMLExistingAlbums->SetFileList(fl_HTMLExistingAlbums);
  bt_AddHTMLAlbums =
      Make<TButton>(ts_HTMLSTEP1, "bt_AddHTMLAlbums", 293, 181, 97, 21, "&Add album");
  bt_ButtonAddAllHTMLalbums = Make<TButton>(ts_HTMLSTEP1, "bt_ButtonAddAllHTMLalbums", 396, 181,
                                            109, 21, "Add all al&bums");
  lb_SelectedAlbums =
      Make<TLabel>(ts_HTMLSTEP1, "lb_SelectedAlbums", 8, 218, 81, 13, "Selected albums:");
  // The list below it is placed by the label's height.
  lb_SelectedAlbums->AutoSize = false;
  lb_SelectedAlbums->resize(lb_SelectedAlbums->sizeHint().width(), 13);
  lb_HTMLSelectedAlbums = Make<TListBox>(ts_HTMLSTEP1, "lb_HTMLSelectedAlbums", 8, 233, 526, 90);
  bt_RemoveHTMLButtons = Make<TButton>(ts_HTMLSTEP1, "bt_RemoveHTMLButtons", 9, 332, 168, 19,
                                       "&Remove selected album");

  // Step 2
  gb_HTMLDestination =
      Make<TGroupBox>(ts_HTMLStep2, "gb_HTMLDestination", 4, 8, 530, 129, " HTML Destination ");
  rb_HTMLInAlbumDirectory =
      Make<TRadioButton>(gb_HTMLDestination, "rb_HTMLInAlbumDirectory", 12, 22, 500, 17,
                         "place the pages in the directories of the photos.");
  // The default needs no directory for the pages, so pc_HTMLSTEPSChange lets the user pass step 2
  // without choosing one.
  rb_HTMLInAlbumDirectory->SetChecked(true);
  rb_HTMLPagesInADifferentDirectory =
      Make<TRadioButton>(gb_HTMLDestination, "rb_HTMLPagesInADifferentDirectory", 12, 48, 500, 17,
                         "place all pages in a &different directory. Use the select button.");
  bt_SelectDirectory =
      Make<TButton>(gb_HTMLDestination, "bt_SelectDirectory", 12, 98, 108, 24, "&Select directory");
  // Read-only because the path is meant to come from the directory window through
  // ChooseHTMLDirectory; the run only adds a closing path delimiter.
  eb_HTMLDirectory = Make<TEdit>(gb_HTMLDestination, "eb_HTMLDirectory", 128, 98, 393, 24);
  eb_HTMLDirectory->SetReadOnly(true);
  SetControlColor(eb_HTMLDirectory, 0xDEDEDE);
  MemoHintHTMLStep2 = Make<TMemo>(ts_HTMLStep2, "MemoHintHTMLStep2", 4, 144, 527, 203);
  MemoHintHTMLStep2->SetReadOnly(true);
  MemoHintHTMLStep2->SetWordWrap(false);
  MemoHintHTMLStep2->SetText(
      "Hint: \r\n\r\nIf you want to places the pages and the photos on a cd rom \r\nor publish "
      "them "
      "on the internet, it is advised to place the \r\nhtml pages in the directories of the "
      "photo's. The pages \r\nwill refer to the photos by means of the filenames of the "
      "\r\nphotos. \r\n\r\nIf you place the pages in a different directory, the full path \r\nof "
      "the photos is used.");

  // Step 3
  gb_StartPage =
      Make<TGroupBox>(ts_HTMLStep3, "gb_StartPage", 4, 8, 530, 84, " Name && place of start page ");
  bt_SelectDirectoryStartPage = Make<TButton>(gb_StartPage, "bt_SelectDirectoryStartPage", 12, 24,
                                              130, 24, "&Select directory");
  eb_DirectoryStartPage = Make<TEdit>(gb_StartPage, "eb_DirectoryStartPage", 152, 24, 369, 24);
  eb_DirectoryStartPage->SetReadOnly(true);
  SetControlColor(eb_DirectoryStartPage, 0xD8D8D8);
  Label7 = Make<TLabel>(gb_StartPage, "Label7", 12, 55, 0, 13, "Filename of start page:");
  eb_NameStartPage = Make<TEdit>(gb_StartPage, "eb_NameStartPage", 152, 50, 369, 24);
  // The extension typed here does not matter, as bt_HTMLGenerateClick replaces it with .htm.
  eb_NameStartPage->SetText("default.htm");
  gb_Pictures = Make<TGroupBox>(ts_HTMLStep3, "gb_Pictures", 4, 99, 530, 129, " Pictures ");
  // These three buttons form one choice, but GenerateHTML passes on only this one and
  // rb_ConvertPictures. When both are off, all pictures are to be included.
  rb_OnlyIncludeWebPictures =
      Make<TRadioButton>(gb_Pictures, "rb_OnlyIncludeWebPictures", 12, 22, 510, 17,
                         "&Only include pictures with a gif, jpg or jpeg extension.");
  rb_IncludeAllPictures =
      Make<TRadioButton>(gb_Pictures, "rb_IncludeAllPictures", 12, 46, 510, 17,
                         "&Include all pictures (browsers do not support all formats).");
  rb_ConvertPictures =
      Make<TRadioButton>(gb_Pictures, "rb_ConvertPictures", 12, 70, 510, 17,
                         "Include all gif/jpg/jpeg pictures, &create jpg files for other formats.");
  rb_ConvertPictures->SetChecked(true);
  cb_OverwriteJPG = Make<TCheckBox>(gb_Pictures, "cb_OverwriteJPG", 28, 96, 480, 17,
                                    "Over&write existing JPG files upon creation.");
  cb_OverwriteJPG->SetChecked(true);

  // Step 4
  bt_HTMLGenerate =
      Make<TButton>(ts_HTMLStep4, "bt_HTMLGenerate", 7, 10, 150, 33, "&Generate now!");
  LabelProgressHTMLGeneration =
      Make<TLabel>(ts_HTMLStep4, "LabelProgressHTMLGeneration", 7, 52, 0, 13, "Progress:");
  ProgressBarHTMLGeneration =
      Make<TProgressBar>(ts_HTMLStep4, "ProgressBarHTMLGeneration", 7, 68, 527, 17);
  // Label and Edit are references to the window's own pointer fields, so the assignments in the
  // loop below set those fields. With plain pointers the controls would be made but the fields
  // would stay unset.
  const struct {
    TLabel*& Label;
    const char* LabelName;
    const char* Caption;
    TEdit*& Edit;
    const char* EditName;
  } progress[] = {
      {LabelCurrentIndexGroup, "LabelCurrentIndexGroup",
       "Current index group:", eb_CurrentIndexGroup, "eb_CurrentIndexGroup"},
      {LabelCurrentIndexItem, "LabelCurrentIndexItem", "Current index item:", eb_CurrentIndexItem,
       "eb_CurrentIndexItem"},
      {LabelToDo, "LabelToDo", "To do:", eb_EditToDo, "eb_EditToDo"},
      {LabelCurrentPhoto, "LabelCurrentPhoto", "Current photo:", eb_CurrentPhoto,
       "eb_CurrentPhoto"},
      {LabelConverting, "LabelConverting", "Converting to jpg:", eb_Converting, "eb_Converting"},
  };
  // The rows lie 22 pixels apart, at 91, 113, 135, 157 and 179. The last edit is 21 high and ends
  // at 200, just above the label at 205; a sixth row would need the controls below to move down.
  int top = 91;
  for (const auto& row : progress) {
    // Placed 4 pixels lower than the edit, so that the 13 pixel label sits in the middle of the 21
    // pixel edit.
    row.Label = Make<TLabel>(ts_HTMLStep4, row.LabelName, 7, top + 4, 0, 13, row.Caption);
    row.Edit = Make<TEdit>(ts_HTMLStep4, row.EditName, 150, top, 384, 21);
    SetControlColor(row.Edit, 0xE8E8E8);
    top += 22;
  }
  LabelPhotosNotFound = Make<TLabel>(ts_HTMLStep4, "LabelPhotosNotFound", 7, 205, 0, 13,
                                     "Photos not found during html generation:");
  ListBoxPhotosNotFound = Make<TListBox>(ts_HTMLStep4, "ListBoxPhotosNotFound", 7, 221, 527, 128);
  NameFieldsByTheirLabels({{lb_Directories, cb_HTMLExistingAlbums},
                           {lb_HTMLExistingAlbums, fl_HTMLExistingAlbums},
                           {lb_SelectedAlbums, lb_HTMLSelectedAlbums},
                           {Label7, eb_NameStartPage},
                           {LabelCurrentIndexGroup, eb_CurrentIndexGroup},
                           {LabelCurrentIndexItem, eb_CurrentIndexItem},
                           {LabelToDo, eb_EditToDo},
                           {LabelCurrentPhoto, eb_CurrentPhoto},
                           {LabelConverting, eb_Converting},
                           {LabelPhotosNotFound, ListBoxPhotosNotFound}});
  // These fields have no label of their own: the directory list shares one with the drive box, and
  // the others stand beside a button or alone.
  KeepFieldsUnnamed(
      {dl_HTMLExistingAlbums, eb_HTMLDirectory, MemoHintHTMLStep2, eb_DirectoryStartPage});
  // Has to stay last, since binding reaches through the pointers to controls of all the steps.
  BindHTMLHandlers();
}

void Tfm_MainForm::BindHTMLHandlers() {
  bt_AddHTMLAlbums->OnClick = [this] { bt_AddHTMLAlbumsClick(); };
  fl_HTMLExistingAlbums->OnDblClick = [this] { fl_HTMLExistingAlbumsDblClick(); };
  bt_ButtonAddAllHTMLalbums->OnClick = [this] { bt_ButtonAddAllHTMLalbumsClick(); };
  // Dragging needs both handlers: this one decides whether the list accepts what hovers over it,
  // and the one below acts on the drop.
  SetOnDragOver(lb_HTMLSelectedAlbums, [this](QWidget* source, int x, int y, bool& accept) {
    lb_HTMLSelectedAlbumsDragOver(source, x, y, accept);
  });
  SetOnDragDrop(lb_HTMLSelectedAlbums, [this](QWidget* source, int x, int y) {
    lb_HTMLSelectedAlbumsDragDrop(source, x, y);
  });
  bt_RemoveHTMLButtons->OnClick = [this] { bt_RemoveHTMLButtonsClick(); };
  pc_HTMLSTEPS->OnChange = [this] { pc_HTMLSTEPSChange(); };
  // One handler serves both groups of radio buttons. It reads the state of a single button and
  // nothing else, so the extra calls from the picture options change nothing.
  for (TRadioButton* option :
       {rb_HTMLInAlbumDirectory, rb_HTMLPagesInADifferentDirectory, rb_OnlyIncludeWebPictures,
        rb_IncludeAllPictures, rb_ConvertPictures})
    option->OnClick = [this] { rb_HTMLPagesInADifferentDirectoryClick(); };
  bt_SelectDirectory->OnClick = [this] { bt_SelectDirectoryClick(); };
  bt_SelectDirectoryStartPage->OnClick = [this] { bt_SelectDirectoryStartPageClick(); };
  bt_HTMLGenerate->OnClick = [this] { bt_HTMLGenerateClick(); };
  // Called once by hand to bring the button in line with the default: pages go to the photos'
  // directories, so "Select directory" starts disabled.
  rb_HTMLPagesInADifferentDirectoryClick();
}

// ---- Step 1: the albums -----------------------------------------------------------

void Tfm_MainForm::AddHTMLAlbum() {
  // The button, a double click and a drop all end here, and each takes the file selected in the
  // list. An empty path means that none is selected.
  const std::string path = fl_HTMLExistingAlbums->FileName();
  if (path.empty()) {
    MessageBox("You must select an album first.", "Album not selected.",
               MB_OK | MB_ICONINFORMATION);
    return;
  }
  // An album may be in the list only once, or its pages would be asked for twice. The comparison
  // is by full path, so albums of the same name in different directories can both be added.
  if (lb_HTMLSelectedAlbums->IndexOf(path) >= 0) {
    MessageBox("This album is already selected.", "Album already selected.",
               MB_OK | MB_ICONINFORMATION);
    return;
  }
  // Add returns the index of the new entry, which is selected at once so that "Remove selected
  // album" can undo the addition.
  lb_HTMLSelectedAlbums->SetItemIndex(lb_HTMLSelectedAlbums->Add(path));
}

// Takes the files of the directory now shown. Albums already selected are skipped without a
// message, unlike in AddHTMLAlbum, so using it twice adds nothing the second time.
void Tfm_MainForm::AddAllHTMLAlbums() {
  for (int i = 0; i < fl_HTMLExistingAlbums->Count(); ++i) {
    const std::string path = fl_HTMLExistingAlbums->FullPath(i);
    if (lb_HTMLSelectedAlbums->IndexOf(path) < 0) lb_HTMLSelectedAlbums->Add(path);
  }
}

void Tfm_MainForm::bt_AddHTMLAlbumsClick() { AddHTMLAlbum(); }
void Tfm_MainForm::fl_HTMLExistingAlbumsDblClick() { AddHTMLAlbum(); }
void Tfm_MainForm::bt_ButtonAddAllHTMLalbumsClick() { AddAllHTMLAlbums(); }

void Tfm_MainForm::lb_HTMLSelectedAlbumsDragOver(QWidget* source, int, int, bool& accept) {
  // The cast gives null for a source of another type, and for no source at all, so only a drag
  // from a file list is accepted.
  accept = qobject_cast<TFileListBox*>(source) != nullptr;
}

void Tfm_MainForm::lb_HTMLSelectedAlbumsDragDrop(QWidget* source, int, int) {
  // The only file list on the tab is the one of existing albums.
  if (qobject_cast<TFileListBox*>(source)) AddHTMLAlbum();
}

void Tfm_MainForm::bt_RemoveHTMLButtonsClick() {
  const int index = lb_HTMLSelectedAlbums->ItemIndex();
  if (index < 0) {
    MessageBox("Select an album before using this button.", "Album not selected.",
               MB_OK | MB_ICONINFORMATION);
    return;
  }
  lb_HTMLSelectedAlbums->Delete(index);
  // Selects the entry before the removed one, or the new first one: removing index 2 selects 1,
  // removing index 0 selects 0. An emptied list has nothing to select.
  if (lb_HTMLSelectedAlbums->Count() > 0)
    lb_HTMLSelectedAlbums->SetItemIndex(std::max(index - 1, 0));
}

// ---- Changing steps -------------------------------------------------------------------

void Tfm_MainForm::pc_HTMLSTEPSChange() {
  // Guards the way to step 4. The run itself checks only the start page, so it relies on this
  // handler for having at least one album and, if the pages go elsewhere, a directory for them.
  // The page has already changed when this runs, so the user is sent back rather than held.
  if (lb_HTMLSelectedAlbums->Count() == 0) {
    ShowMessage("Add one or more albums with the add buttons in step 1.");
    pc_HTMLSTEPS->SetActivePage(ts_HTMLSTEP1);
  } else if (pc_HTMLSTEPS->ActivePage() != ts_HTMLStep2 &&
             rb_HTMLPagesInADifferentDirectory->Checked() && eb_HTMLDirectory->Text().empty()) {
    ShowMessage("Select a directory for the html pages in step 2.");
    pc_HTMLSTEPS->SetActivePage(ts_HTMLStep2);
  }
  // Runs whichever page ended up active, so the button in step 2 matches the chosen option when
  // the page is shown.
  rb_HTMLPagesInADifferentDirectoryClick();
}

void Tfm_MainForm::rb_HTMLPagesInADifferentDirectoryClick() {
  bt_SelectDirectory->setEnabled(rb_HTMLPagesInADifferentDirectory->Checked());
}

// ---- Steps 2 and 3: the directories -------------------------------------------------------

bool Tfm_MainForm::ChooseHTMLDirectory(TEdit* edit) {
  // The window opens at the directory chosen before. After a cancel the edit keeps its text and
  // the result is false, which tells bt_SelectDirectoryClick to leave the start page's directory
  // alone as well.
  fm_SelectdirectoryWindow->SetDirectory(edit->Text());
  if (fm_SelectdirectoryWindow->ShowModal() != mrOk) return false;
  edit->SetText(fm_SelectdirectoryWindow->GetDirectory());
  return true;
}

void Tfm_MainForm::bt_SelectDirectoryClick() {
  // The start page follows the pages' directory.
  if (ChooseHTMLDirectory(eb_HTMLDirectory))
    eb_DirectoryStartPage->SetText(eb_HTMLDirectory->Text());
}

void Tfm_MainForm::bt_SelectDirectoryStartPageClick() {
  // Sets a directory for the start page alone. It lasts until the pages' directory is chosen again
  // in step 2, which overwrites it.
  ChooseHTMLDirectory(eb_DirectoryStartPage);
}

// ---- Step 4: the run -----------------------------------------------------------------------

namespace {

// The file name of the start page: the name's last component, so that a name
// with directories in it cannot place the page outside its directory.
std::string StartPageFileName(const std::string& name) { return ExtractFileName(name); }

// The advice when the albums and the start page lie on different drives, or
// none: "" (a drive is the first character of a path).
std::string DriveAdvice(const std::vector<std::string>& albums, const std::string& startPageDir) {
  // Collects each drive once. For C:\a.qal, c:\b.qal and D:\c.qal it grows from "C" to "CD"; the
  // second path adds nothing, because its letter is compared in upper case.
  std::string drives;  // the distinct first characters, letters without regard to case
  char drive = 0;
  for (const std::string& album : albums) {
    // An empty path has no first character to look at.
    if (album.empty()) continue;
    const char upper = AsciiUpperCase(album.substr(0, 1))[0];
    if (drives.find(upper) != std::string::npos) continue;
    if (drives.empty()) drive = album[0];
    drives += upper;
  }
  // Comes first, because with albums on several drives there is no single drive to compare the
  // start page with.
  if (drives.size() >= 2)
    return std::string("You want to generate pages for albums which are on different drives. ") +
           "\r\r" +
           "If you want to store and view them on a cd rom or on the internet, it is advised to "
           "generate pages only for a set of albums which are on the SAME drive.";
  if (drives.size() == 1 && (startPageDir.empty() || startPageDir[0] != drive))
    return std::string(
               "The startpage will be saved on a different drive than the pages for the "
               "albums.") +
           "\r\r" +
           "If you want to store and view them on a cd rom or on the internet, it is advised to "
           "place the startpage on the same drive as the albums.";
  return {};
}

}  // namespace

void Tfm_MainForm::bt_HTMLGenerateClick() {
  // A run processes messages while it works; a click meanwhile starts nothing.
  if (HTMLRunning) return;
  // The checks run from the cheapest to the one that touches the disk, and the first that fails
  // ends the click. Those about the start page also bring up step 3, where the fault can be
  // mended.
  if (eb_DirectoryStartPage->Text().empty()) {
    ShowMessage("Select a directory for the start page.");
    pc_HTMLSTEPS->SetActivePage(ts_HTMLStep3);
    return;
  }
  // Tests the name in the form in which it will be used: one of blanks alone, or one that ends in
  // a path delimiter, leaves nothing to name a file with.
  if (Trim(StartPageFileName(eb_NameStartPage->Text())).empty()) {
    ShowMessage("Select a filename for the start page.");
    pc_HTMLSTEPS->SetActivePage(ts_HTMLStep3);
    return;
  }
  // Relative links matter only when the pages lie beside the photos, so the drives are not looked
  // at otherwise. The advice does not stop the run.
  if (rb_HTMLInAlbumDirectory->Checked()) {
    const std::string advice =
        DriveAdvice(lb_HTMLSelectedAlbums->Items(), eb_DirectoryStartPage->Text());
    if (!advice.empty()) ShowMessage(advice);
  }
  // The start page's path is made below by joining directory and name, which needs the delimiter:
  // C:\web becomes C:\web\. An empty edit stays empty, since a lone delimiter would mean the root
  // directory.
  for (TEdit* directory : {eb_HTMLDirectory, eb_DirectoryStartPage}) {
    const std::string text = directory->Text();
    if (!text.empty() && text.back() != PathDelim) directory->SetText(text + PathDelim);
  }
  // Written back to the edit, so that the user sees the name really used and GenerateHTML passes
  // the same one to the generator: both "index" and "index.html" become index.htm.
  eb_NameStartPage->SetText(ChangeFileExt(StartPageFileName(eb_NameStartPage->Text()), ".htm"));
  const std::string startPage = eb_DirectoryStartPage->Text() + eb_NameStartPage->Text();
  if (MessageBox("Glimmerand 2003 will create html pages which overwrite existing html pages with "
                 "the same name. Do you want to continue?",
                 ApplicationTitle(), MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  // Finds out before the long run whether the start page can be written. It must come after the
  // question above, as it is the first step that touches a file the user may want to keep.
  if (!CreateEmptyFile(startPage)) {
    ShowMessage("Cannot create the startpage in " + startPage + ". " +
                "HTML Page might be in use by another application, select another directory or "
                "change the file name.");
    return;
  }
  GenerateHTML(startPage);
}

void Tfm_MainForm::GenerateHTML(const std::string& startPage) {
  ListBoxPhotosNotFound->Clear();
  // Stands in the list unless the run reports missing photos; it is then cleared away before their
  // paths are added.
  ListBoxPhotosNotFound->Add("None");
  // Declared outside the block, because the result is needed after the generator and the two
  // guards are gone.
  std::vector<std::string> notFound;
  {
    // Until the generator returns it writes into the step's controls: the
    // window neither closes nor starts another run meanwhile.
    const QScopedValueRollback<bool> running(HTMLRunning, true);
    // Destroyed before the flag above is rolled back, and after the generator. Both guards also
    // end when Generate throws, so a failed run does not leave the window locked.
    const TBatchScope batch(*this);
    THTMLGenerator generator;
    // Several arguments in a row have the same type, so the compiler would not notice two of them
    // swapped. The directories must already end in a delimiter, which bt_HTMLGenerateClick has
    // seen to.
    generator.SetOptions(lb_HTMLSelectedAlbums->Items(), rb_HTMLInAlbumDirectory->Checked(),
                         rb_HTMLPagesInADifferentDirectory->Checked(), eb_HTMLDirectory->Text(),
                         eb_DirectoryStartPage->Text(), eb_NameStartPage->Text(),
                         rb_OnlyIncludeWebPictures->Checked(), rb_ConvertPictures->Checked(),
                         ProgressBarHTMLGeneration, eb_CurrentIndexGroup, eb_CurrentIndexItem,
                         eb_EditToDo, eb_CurrentPhoto, eb_Converting, cb_OverwriteJPG->Checked());
    notFound = generator.Generate();
  }
  if (!notFound.empty()) {
    ListBoxPhotosNotFound->Clear();
    for (const std::string& path : notFound) ListBoxPhotosNotFound->Add(path);
    MessageBox("One ore more errors found!", ApplicationTitle(), MB_OK | MB_ICONWARNING);
  }
  // Asked after the block has ended, when the window counts as idle again. OpenDocument is tried
  // only after a yes, and the message appears only if it fails.
  if (MessageBox("Do you want to view the html pages?", ApplicationTitle(),
                 MB_YESNO | MB_ICONQUESTION) == IDYES &&
      !OpenDocument(startPage))
    ShowMessage("Cannot start your html browser. Please install or reinstall one first.");
  // Clears the traces of the run for the next one. The list of photos not found is kept, so that
  // the user can still go through it.
  ProgressBarHTMLGeneration->SetPosition(0);
  for (TEdit* edit :
       {eb_CurrentIndexGroup, eb_CurrentIndexItem, eb_EditToDo, eb_CurrentPhoto, eb_Converting})
    edit->Clear();
}

}  // namespace glimmerand
