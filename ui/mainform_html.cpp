// The main window's HTML tab: the four steps to a web album of one or more
// album files.
#include "mainform.h"

#include "ComCtrls.h"
#include "FileCtrls.h"
#include "ListControls.h"
#include "PageControl.h"

namespace glimmerand {

void Tfm_MainForm::MakeHTMLTab() {
  constexpr int hintHeight = 41;
  PanelHTMLHINT = Make<TPanel>(ts_HTML, "PanelHTMLHINT", 0, 0, DesignPageWidth, hintHeight);
  PanelHTMLHINT->SetBevelOuter(bvNone);
  SetContainerColor(PanelHTMLHINT, clSkyBlue);
  SetAlign(PanelHTMLHINT, alTop);
  LabelHTMLHint = Make<TLabel>(PanelHTMLHINT, "LabelHTMLHint", 8, 4, 650, 33);
  LabelHTMLHint->AutoSize = false;
  LabelHTMLHint->setWordWrap(true);
  LabelHTMLHint->SetCaption(
      "This tab lets you create HTML pages containing photo's and the information attached to "
      "them. Just follow the steps below.");
  pc_HTMLSTEPS = Make<TPageControl>(ts_HTML, "pc_HTMLSTEPS", 0, hintHeight, DesignPageWidth,
                                    DesignPageHeight - hintHeight);
  SetAlign(pc_HTMLSTEPS, alClient);
  ts_HTMLSTEP1 = AddPage(pc_HTMLSTEPS, "ts_HTMLSTEP1", "Step 1");
  ts_HTMLStep2 = AddPage(pc_HTMLSTEPS, "ts_HTMLStep2", "Step 2");
  ts_HTMLStep3 = AddPage(pc_HTMLSTEPS, "ts_HTMLStep3", "Step 3");
  ts_HTMLStep4 = AddPage(pc_HTMLSTEPS, "ts_HTMLStep4", "Step 4");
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
  fl_HTMLExistingAlbums->DragMode = dmAutomatic;
  cb_HTMLExistingAlbums->SetDirList(dl_HTMLExistingAlbums);
  dl_HTMLExistingAlbums->SetFileList(fl_HTMLExistingAlbums);
  bt_AddHTMLAlbums = Make<TButton>(ts_HTMLSTEP1, "bt_AddHTMLAlbums", 293, 181, 97, 21, "&Add album");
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
  rb_HTMLInAlbumDirectory->SetChecked(true);
  rb_HTMLPagesInADifferentDirectory =
      Make<TRadioButton>(gb_HTMLDestination, "rb_HTMLPagesInADifferentDirectory", 12, 48, 500, 17,
                         "place all pages in a &different directory. Use the select button.");
  bt_SelectDirectory =
      Make<TButton>(gb_HTMLDestination, "bt_SelectDirectory", 12, 98, 108, 24, "&Select directory");
  eb_HTMLDirectory = Make<TEdit>(gb_HTMLDestination, "eb_HTMLDirectory", 128, 98, 393, 24);
  eb_HTMLDirectory->SetReadOnly(true);
  SetControlColor(eb_HTMLDirectory, 0xDEDEDE);
  MemoHintHTMLStep2 = Make<TMemo>(ts_HTMLStep2, "MemoHintHTMLStep2", 4, 144, 527, 203);
  MemoHintHTMLStep2->SetReadOnly(true);
  MemoHintHTMLStep2->SetWordWrap(false);
  MemoHintHTMLStep2->SetText(
      "Hint: \r\n\r\nIf you want to places the pages and the photos on a cd rom \r\nor publish them "
      "on the internet, it is advised to place the \r\nhtml pages in the directories of the "
      "photo's. The pages \r\nwill refer to the photos by means of the filenames of the "
      "\r\nphotos. \r\n\r\nIf you place the pages in a different directory, the full path \r\nof "
      "the photos is used.");

  // Step 3
  gb_StartPage = Make<TGroupBox>(ts_HTMLStep3, "gb_StartPage", 4, 8, 530, 84,
                                 " Name && place of start page ");
  bt_SelectDirectoryStartPage = Make<TButton>(gb_StartPage, "bt_SelectDirectoryStartPage", 12, 24,
                                              130, 24, "&Select directory");
  eb_DirectoryStartPage = Make<TEdit>(gb_StartPage, "eb_DirectoryStartPage", 152, 24, 369, 24);
  eb_DirectoryStartPage->SetReadOnly(true);
  SetControlColor(eb_DirectoryStartPage, 0xD8D8D8);
  Label7 = Make<TLabel>(gb_StartPage, "Label7", 12, 55, 0, 13, "Filename of start page:");
  eb_NameStartPage = Make<TEdit>(gb_StartPage, "eb_NameStartPage", 152, 50, 369, 24);
  eb_NameStartPage->SetText("default.htm");
  gb_Pictures = Make<TGroupBox>(ts_HTMLStep3, "gb_Pictures", 4, 99, 530, 129, " Pictures ");
  rb_OnlyIncludeWebPictures =
      Make<TRadioButton>(gb_Pictures, "rb_OnlyIncludeWebPictures", 12, 22, 510, 17,
                         "&Only include pictures with a gif, jpg or jpeg extension.");
  rb_IncludeAllPictures =
      Make<TRadioButton>(gb_Pictures, "rb_IncludeAllPictures", 12, 46, 510, 17,
                         "&Include all pictures (browsers do not support all formats).");
  rb_ConvertPictures = Make<TRadioButton>(
      gb_Pictures, "rb_ConvertPictures", 12, 70, 510, 17,
      "Include all gif/jpg/jpeg pictures, &create jpg files for other formats.");
  rb_ConvertPictures->SetChecked(true);
  cb_OverwriteJPG = Make<TCheckBox>(gb_Pictures, "cb_OverwriteJPG", 28, 96, 480, 17,
                                    "Over&write existing JPG files upon creation.");
  cb_OverwriteJPG->SetChecked(true);

  // Step 4
  bt_HTMLGenerate = Make<TButton>(ts_HTMLStep4, "bt_HTMLGenerate", 7, 10, 150, 33, "&Generate now!");
  LabelProgressHTMLGeneration =
      Make<TLabel>(ts_HTMLStep4, "LabelProgressHTMLGeneration", 7, 52, 0, 13, "Progress:");
  ProgressBarHTMLGeneration =
      Make<TProgressBar>(ts_HTMLStep4, "ProgressBarHTMLGeneration", 7, 68, 527, 17);
  const struct {
    TLabel*& Label;
    const char* LabelName;
    const char* Caption;
    TEdit*& Edit;
    const char* EditName;
  } progress[] = {
      {LabelCurrentIndexGroup, "LabelCurrentIndexGroup", "Current index group:",
       eb_CurrentIndexGroup, "eb_CurrentIndexGroup"},
      {LabelCurrentIndexItem, "LabelCurrentIndexItem", "Current index item:", eb_CurrentIndexItem,
       "eb_CurrentIndexItem"},
      {LabelToDo, "LabelToDo", "To do:", eb_EditToDo, "eb_EditToDo"},
      {LabelCurrentPhoto, "LabelCurrentPhoto", "Current photo:", eb_CurrentPhoto,
       "eb_CurrentPhoto"},
      {LabelConverting, "LabelConverting", "Converting to jpg:", eb_Converting, "eb_Converting"},
  };
  int top = 91;
  for (const auto& row : progress) {
    row.Label = Make<TLabel>(ts_HTMLStep4, row.LabelName, 7, top + 4, 0, 13, row.Caption);
    row.Edit = Make<TEdit>(ts_HTMLStep4, row.EditName, 150, top, 384, 21);
    SetControlColor(row.Edit, 0xE8E8E8);
    top += 22;
  }
  LabelPhotosNotFound = Make<TLabel>(ts_HTMLStep4, "LabelPhotosNotFound", 7, 205, 0, 13,
                                     "Photos not found during html generation:");
  ListBoxPhotosNotFound = Make<TListBox>(ts_HTMLStep4, "ListBoxPhotosNotFound", 7, 221, 527, 128);
}

}  // namespace glimmerand

namespace glimmerand {

// The album selection comes with the tab's handlers; until then it adds
// nothing.
void Tfm_MainForm::AddHTMLAlbum() {}
void Tfm_MainForm::AddAllHTMLAlbums() {}

}  // namespace glimmerand
