// The main window's Import albums sub-tab: the albums chosen to be merged into
// the open album.
#include "mainform.h"

#include "Accessibility.h"
#include "AlbumUnit.h"
#include "Dialogs.h"
#include "FileCtrls.h"
#include "ListControls.h"
#include "PageControl.h"
#include "PhotoListUnit.h"
#include "SysUtils.h"

namespace glimmerand {

// Builds the sub-tab's controls and connects them in one pass. The controls are created and
// configured first and the click and drag handlers are assigned at the end, so a handler finds
// each control of this sub-tab already in place.
void Tfm_MainForm::MakeImportTab() {
  Label3 = Make<TLabel>(ts_ImportAlbums, "Label3", 7, 7, 0, 13, "Available albums:");
  dc_ImportAlbums = Make<TDriveComboBox>(ts_ImportAlbums, "dc_ImportAlbums", 7, 26, 228, 22);
  dl_ImportAlbums = Make<TDirectoryListBox>(ts_ImportAlbums, "dl_ImportAlbums", 7, 52, 228, 59);
  fl_ImportAlbums = Make<TFileListBox>(ts_ImportAlbums, "fl_ImportAlbums", 7, 117, 228, 80);
  fl_ImportAlbums->SetMask("*.qal");
  fl_ImportAlbums->DragMode = dmAutomatic;
  // The three choosers form a chain: the drive box drives the directory list, which in turn drives
  // the file list. AddImportAlbum reads just the last link, so the other two matter only through
  // it.
  dc_ImportAlbums->SetDirList(dl_ImportAlbums);
  dl_ImportAlbums->SetFileList(fl_ImportAlbums);
  pb_AddToImportAlbums =
      Make<TButton>(ts_ImportAlbums, "pb_AddToImportAlbums", 7, 202, 85, 21, ">> &Add >>");
  pb_ImportSelectedAlbums = Make<TButton>(ts_ImportAlbums, "pb_ImportSelectedAlbums", 117, 202, 124,
                                          21, "&Import albums");
  // At its design size the button ends at 436 + 85 = 521, the same right edge as the list above it
  // (241 + 280). A caption that needs 100 pixels therefore moves the left edge to 421 instead of
  // letting the button stick out past the list.
  pb_RemoveImportAlbum =
      Make<TButton>(ts_ImportAlbums, "pb_RemoveImportAlbum", 436, 202, 85, 21, "<< &Remove <<");
  // Wide enough for its caption in whatever font; it keeps its right edge.
  if (const int width = pb_RemoveImportAlbum->sizeHint().width(); width > 85)
    pb_RemoveImportAlbum->setGeometry(521 - width, 202, width, 21);
  st_SelectedAlbums =
      Make<TLabel>(ts_ImportAlbums, "st_SelectedAlbums", 241, 7, 0, 13, "Selected albums:");
  lb_SelectedImportAlbums =
      Make<TListBox>(ts_ImportAlbums, "lb_SelectedImportAlbums", 241, 26, 280, 171);
  NameFieldsByTheirLabels(
      {{Label3, dc_ImportAlbums}, {st_SelectedAlbums, lb_SelectedImportAlbums}});
  KeepFieldsUnnamed({dl_ImportAlbums, fl_ImportAlbums});

  pb_AddToImportAlbums->OnClick = [this] { pb_AddToImportAlbumsClick(); };
  pb_RemoveImportAlbum->OnClick = [this] { pb_RemoveImportAlbumClick(); };
  pb_ImportSelectedAlbums->OnClick = [this] { pb_ImportSelectedAlbumsClick(); };
  // Drag and drop is a second way to the same result as the Add button: drag-over decides whether
  // the drop is allowed, and the drop itself ends in AddImportAlbum.
  SetOnDragOver(lb_SelectedImportAlbums, [this](QWidget* source, int x, int y, bool& accept) {
    lb_SelectedImportAlbumsDragOver(source, x, y, accept);
  });
  SetOnDragDrop(lb_SelectedImportAlbums, [this](QWidget* source, int x, int y) {
    lb_SelectedImportAlbumsDragDrop(source, x, y);
  });
}

// ---- The selection ---------------------------------------------------------------------

void Tfm_MainForm::AddImportAlbum() {
  // Shared by the Add button and the drop handler. The path comes from the current choice in
  // fl_ImportAlbums, and an empty one means that no file is chosen there.
  const std::string path = fl_ImportAlbums->FileName();
  if (path.empty()) {
    MessageBox("You must select an album first.", "Album not selected.",
               MB_OK | MB_ICONINFORMATION);
    return;
  }
  // Keeps the paths in the list unique, so that one import run does not merge the same entry
  // twice.
  if (lb_SelectedImportAlbums->IndexOf(path) >= 0) {
    MessageBox("This album is already selected to be imported.", "Album already selected.",
               MB_OK | MB_ICONINFORMATION);
    return;
  }
  // Add returns the line the path landed on, which becomes the selected one; the Remove button can
  // then undo the addition at once.
  lb_SelectedImportAlbums->SetItemIndex(lb_SelectedImportAlbums->Add(path));
  pb_ImportSelectedAlbums->setEnabled(true);
}

void Tfm_MainForm::pb_AddToImportAlbumsClick() { AddImportAlbum(); }

void Tfm_MainForm::pb_RemoveImportAlbumClick() {
  const int index = lb_SelectedImportAlbums->ItemIndex();
  if (index < 0) {
    MessageBox("Select an album before using this button.", "Album not selected.",
               MB_OK | MB_ICONINFORMATION);
    return;
  }
  lb_SelectedImportAlbums->Delete(index);
  // The import button follows the list: adding a path enables it, and removing the last one
  // disables it.
  if (lb_SelectedImportAlbums->Count() == 0) pb_ImportSelectedAlbums->setEnabled(false);
  lb_SelectedImportAlbums->SetItemIndex(index - 1);
}

// The cast gives null for a source of another type, so only a file list with a chosen file is
// accepted.
void Tfm_MainForm::lb_SelectedImportAlbumsDragOver(QWidget* source, int, int, bool& accept) {
  const auto* files = qobject_cast<TFileListBox*>(source);
  accept = files && !files->FileName().empty();
}

// Nothing is read from the drop position or from the source beyond its type; AddImportAlbum takes
// the path from fl_ImportAlbums and makes its usual checks.
void Tfm_MainForm::lb_SelectedImportAlbumsDragDrop(QWidget* source, int, int) {
  if (qobject_cast<TFileListBox*>(source)) AddImportAlbum();
}

// ---- The import ------------------------------------------------------------------------

void Tfm_MainForm::ImportAlbum(TAlbum* other) {
  // With either album missing nothing is merged. The other album stays the property of the caller,
  // which frees it after this returns.
  if (!Album || !other) return;
  TPhotoList* otherPhotos = &other->GetPhotos();
  // Objects and events go first, and both calls also receive the other album's photos. AddPhotos
  // hands over that same list, so it has to come after them.
  Album->ImportObjects(&other->GetObjects(), otherPhotos);
  Album->ImportEvents(&other->GetEvents(), otherPhotos);
  Album->AddPhotos(otherPhotos);
}

void Tfm_MainForm::pb_ImportSelectedAlbumsClick() {
  // A batch works on the open album until it returns.
  if (BatchRunning() || !Album) return;
  if (lb_SelectedImportAlbums->Count() == 0) {
    MessageBox("Select one or more albums by using the add button.", "No albums selected",
               MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (MessageBox("Import the selected albums?", "Confirmation", MB_YESNO | MB_ICONINFORMATION) !=
      IDYES)
    return;
  // The wait cursor ends before every box and on every way out.
  struct TWait {
    // Held by reference, so the form must outlive this object; here it is the form whose handler
    // is running.
    TGlobForm& Form;
    explicit TWait(TGlobForm& form) : Form(form) { Form.BeginWait(); }
    ~TWait() { Form.EndWait(); }
    // Ends the wait for the duration of the box and starts it again afterwards, so the single
    // EndWait in the destructor still has its matching BeginWait.
    int Box(const std::string& text, const std::string& caption, unsigned flags) {
      Form.EndWait();
      const int answer = MessageBox(text, caption, flags);
      Form.BeginWait();
      return answer;
    }
  };
  // Declared outside the try block because the closing message needs it. With three albums listed,
  // one missing, one being the open album and one merged, it ends at 1.
  int count = 0;
  try {
    TWait wait(*this);
    // Set by Cancel in a warning box. It ends the loop before the next album, while OK just skips
    // the current one.
    bool stopped = false;
    for (int i = 0; i < lb_SelectedImportAlbums->Count() && !stopped; ++i) {
      const std::string path = lb_SelectedImportAlbums->Item(i);
      if (!FileExists(path)) {
        stopped = wait.Box(path +
                               " cannot be opened.\r\rPerhaps you have removed it or moved it "
                               "to another place.",
                           "Album not available.", MB_OKCANCEL | MB_ICONWARNING) == IDCANCEL;
      } else if (path == Album->GetFileName()) {
        wait.Box("The current album cannot be imported into itself. The album '" + path +
                     "' is therefore skipped.",
                 "Album not imported", MB_OK | MB_ICONINFORMATION);
      } else {
        // The loaded album lives for one turn of the loop, so no more than one imported album is
        // held in memory at a time.
        std::unique_ptr<TAlbum> other = TAlbum::CreateFromFile(path);
        if (other->IsCurrentVersion()) {
          ImportAlbum(other.get());
          // Set after each merge and not after the loop, so the open album is already marked as
          // changed if a later file throws.
          Modified = true;
          ++count;
        } else {
          stopped = wait.Box("The album " + path + " has been created by version " +
                                 IntToStr(other->GetVersion()) +
                                 " of Glimmerand and cannot be used in this version.",
                             "Incorrect album version", MB_OKCANCEL | MB_ICONERROR) == IDCANCEL;
        }
      }
    }
    RefreshAlbumLists();
  } catch (...) {
    // The albums merged before the one that could not be read stay merged;
    // the lists show them before the error box does.
    RefreshAlbumLists();
    // Passed on so that the error is still reported further up; the count message below is then
    // not reached.
    throw;
  }
  MessageBox("Number of imported albums is " + IntToStr(count) + ".", "Import status",
             MB_OK | MB_ICONINFORMATION);
}

}  // namespace glimmerand
