// The main window's Import albums sub-tab: the albums chosen to be merged into
// the open album.
#include "mainform.h"

#include "FileCtrls.h"
#include "ListControls.h"
#include "PageControl.h"

namespace glimmerand {

void Tfm_MainForm::MakeImportTab() {
  Label3 = Make<TLabel>(ts_ImportAlbums, "Label3", 7, 7, 0, 13, "Available albums:");
  dc_ImportAlbums = Make<TDriveComboBox>(ts_ImportAlbums, "dc_ImportAlbums", 7, 26, 228, 22);
  dl_ImportAlbums = Make<TDirectoryListBox>(ts_ImportAlbums, "dl_ImportAlbums", 7, 52, 228, 59);
  fl_ImportAlbums = Make<TFileListBox>(ts_ImportAlbums, "fl_ImportAlbums", 7, 117, 228, 80);
  fl_ImportAlbums->SetMask("*.qal");
  fl_ImportAlbums->DragMode = dmAutomatic;
  dc_ImportAlbums->SetDirList(dl_ImportAlbums);
  dl_ImportAlbums->SetFileList(fl_ImportAlbums);
  pb_AddToImportAlbums =
      Make<TButton>(ts_ImportAlbums, "pb_AddToImportAlbums", 7, 202, 85, 21, ">> &Add >>");
  pb_ImportSelectedAlbums = Make<TButton>(ts_ImportAlbums, "pb_ImportSelectedAlbums", 117, 202,
                                          124, 21, "&Import albums");
  pb_RemoveImportAlbum =
      Make<TButton>(ts_ImportAlbums, "pb_RemoveImportAlbum", 436, 202, 85, 21, "<< &Remove <<");
  // Wide enough for its caption in whatever font; it keeps its right edge.
  if (const int width = pb_RemoveImportAlbum->sizeHint().width(); width > 85)
    pb_RemoveImportAlbum->setGeometry(521 - width, 202, width, 21);
  st_SelectedAlbums =
      Make<TLabel>(ts_ImportAlbums, "st_SelectedAlbums", 241, 7, 0, 13, "Selected albums:");
  lb_SelectedImportAlbums =
      Make<TListBox>(ts_ImportAlbums, "lb_SelectedImportAlbums", 241, 26, 280, 171);
}

}  // namespace glimmerand

namespace glimmerand {

// The import of albums comes with the sub-tab's handlers; until then it
// imports nothing.
void Tfm_MainForm::AddImportAlbum() {}
void Tfm_MainForm::ImportAlbum(TAlbum*) {}

}  // namespace glimmerand
