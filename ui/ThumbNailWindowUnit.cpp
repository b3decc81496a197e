/*
 * Lays out the thumbnails of an album's photos in rows inside a scroll box and offers the commands
 * on them through a popup menu and keys. ArrangeThumbNails is the centre: activation, resizing and
 * the removal of thumbnails all lead to it, and it places the images that the photos themselves
 * own. The menu works on the file name remembered by ShowThumbNailMenu when it opened. Photos are
 * viewed in a separate photo window and slide-show window, both owned here, while the album is
 * only referred to and comes in through SetAlbum.
 */
#include "ThumbNailWindowUnit.h"

#include "Accessibility.h"
#include "AlbumUnit.h"
#include "Dialogs.h"
#include "Forms.h"
#include "MainFormLink.h"
#include "PhotoUnit.h"
#include "PhotoWindowUnit.h"
#include "SlideShowSettingsUnit.h"
#include "SlideShowWindowUnit.h"
#include "SysUtils.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace glimmerand {

bool TThumbNailRows::Next(int clientWidth, int width, int height, QPoint& place) {
  // A thumbnail that would cross the right edge starts a new row below the tallest one of the row
  // before. With a client width of 625 and thumbnails 200 wide, three stand at 0, 200 and 400; the
  // fourth would end at 800 and goes to 0 in the next row. One wider than the window gets a row to
  // itself. The sum is taken in 64 bits so that it cannot overflow.
  if (static_cast<std::int64_t>(clientWidth) < static_cast<std::int64_t>(X) + width) {
    X = 0;
    Y += RowHeight;
    RowHeight = 0;
  }
  // Refuses a thumbnail whose bottom edge would reach INT_MAX, which also keeps the later addition
  // of RowHeight to Y within int.
  if (Y >= INT_MAX - height) return false;
  place = QPoint(X, Y);
  X += width;
  RowHeight = std::max(RowHeight, height);
  return true;
}

namespace {

const char* const NoneSelectedText =
    "Select one or more thumbnails (with ctrl key pressed) before you use the delete key.";
const char* const NoneSelectedCaption = "No thumbnails selected.";
const char* const RemoveSelectedText = "Do you want to remove the selected thumbnails?";
const char* const RemoveSelectedCaption = "Removing thumbnails.";
const char* const NoChangeOnText =
    "Please check one of the 'change photo on' options in the slide show tab and use the "
    "'s'-key again.";
const char* const NoChangeOnCaption = "No option selected.";

std::string CountCaption(int count) {
  return "Glimmerand 2003 - " + IntToStr(count) + " thumbnails";
}

}  // namespace

Tfm_ThumbNailWindow::Tfm_ThumbNailWindow(QWidget* owner, TMainFormLink* mainForm)
    : TGlobForm(owner), MainForm(mainForm) {
  setObjectName(QStringLiteral("fm_ThumbNailWindow"));
  SetFontName(this, "MS Sans Serif");
  SetFontHeight(this, -10);
  resize(625, 455);
  CenterOnScreen();
  SetCaption("Glimmerand - Thumbnails");

  ScrollBoxThumbNails = Make<TScrollBox>(this, "ScrollBoxThumbNails", 0, 0, 625, 395);
  SetControlColor(ScrollBoxThumbNails, clCream);
  PanelPhotoInfo = Make<TPanel>(this, "PanelPhotoInfo", 0, 395, 625, 60);
  PanelPhotoInfo->SetBevelOuter(bvLowered);
  SetAlign(PanelPhotoInfo, alBottom);
  SetAlign(ScrollBoxThumbNails, alClient);

  LabelObjects = Make<TLabel>(PanelPhotoInfo, "LabelObjects", 8, 11, 40, 13, "Objects:");
  LabelEvent = Make<TLabel>(PanelPhotoInfo, "LabelEvent", 222, 11, 31, 13, "Event:");
  LabelYear = Make<TLabel>(PanelPhotoInfo, "LabelYear", 400, 11, 25, 13, "Year:");
  LabelDescription =
      Make<TLabel>(PanelPhotoInfo, "LabelDescription", 8, 36, 56, 13, "Description:");
  ComboBoxObjects = Make<TComboBox>(PanelPhotoInfo, "ComboBoxObjects", 72, 7, 124, 21);
  ComboBoxObjects->SetStyle(csDropDownList);
  EditEvent = Make<TEdit>(PanelPhotoInfo, "EditEvent", 260, 7, 121, 21);
  EditEvent->SetReadOnly(true);
  EditYear = Make<TEdit>(PanelPhotoInfo, "EditYear", 429, 7, 121, 21);
  EditYear->SetReadOnly(true);
  MemoDescription = Make<TMemo>(PanelPhotoInfo, "MemoDescription", 72, 33, 548, 20);
  MemoDescription->SetReadOnly(true);
  MemoDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  MemoDescription->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  NameFieldsByTheirLabels({{LabelObjects, ComboBoxObjects},
                           {LabelEvent, EditEvent},
                           {LabelYear, EditYear},
                           {LabelDescription, MemoDescription}});

  PopupMenuThumbNail = new TPopupMenu(this);
  PopupMenuThumbNail->setObjectName(QStringLiteral("PopupMenuThumbNail"));
  using THandler = void (Tfm_ThumbNailWindow::*)();
  // Adds a menu line and ties its click to a member function. The separators pass nullptr and so
  // get no click handler.
  auto item = [this](const char* name, const char* caption, THandler handler) {
    TMenuItem* added = PopupMenuThumbNail->Add(name, caption);
    if (handler) added->OnClick = [this, handler] { (this->*handler)(); };
    return added;
  };
  PopupMenuShowPhoto =
      item("PopupMenuShowPhoto", "Show &photo", &Tfm_ThumbNailWindow::PopupMenuShowPhotoClick);
  PopupMenuEditPhotoInformation = item("PopupMenuEditPhotoInformation", "&Edit photo information",
                                       &Tfm_ThumbNailWindow::PopupMenuEditPhotoInformationClick);
  N3 = item("N3", "-", nullptr);
  PopupMenuRemoveThumbnail = item("PopupMenuRemoveThumbnail", "&Remove thumbnail",
                                  &Tfm_ThumbNailWindow::PopupMenuRemoveThumbnailClick);
  PopupMenuRemoveSelectedThumbnails =
      item("PopupMenuRemoveSelectedThumbnails", "Remove &selected thumbnails",
           &Tfm_ThumbNailWindow::PopupMenuRemoveSelectedThumbnailsClick);
  N4 = item("N4", "-", nullptr);
  PopumMenuRemovePhotoFromAlbum = item("PopumMenuRemovePhotoFromAlbum", "Remove photo from &album",
                                       &Tfm_ThumbNailWindow::PopumMenuRemovePhotoFromAlbumClick);
  N1 = item("N1", "-", nullptr);
  PopupMenuStartSlideShow = item("PopupMenuStartSlideShow", "Start slide sho&w",
                                 &Tfm_ThumbNailWindow::PopupMenuStartSlideShowClick);
  N2 = item("N2", "-", nullptr);
  PopupMenuToggleInfo =
      item("PopupMenuToggleInfo", "Show &info", &Tfm_ThumbNailWindow::PopupMenuToggleInfoClick);
  PopupMenuToggleInfo->SetChecked(true);

  OnActivate = [this] { FormActivate(); };
  OnResize = [this] { FormResize(); };
  OnKeyPress = [this](char& key) { FormKeyPress(key); };
  OnKeyDown = [this](int& key, TShiftState shift) { FormKeyDown(key, shift); };
  OnMouseDown = [this](QObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
    FormMouseDown(sender, button, shift, x, y);
  };
  // The scroll box covers the client area above the panel, so it gets a copy of the form's
  // handler; a right click on its empty part then opens the menu too. The form's handler must be
  // set before this line.
  ScrollBoxThumbNails->OnMouseDown = OnMouseDown;
  PanelPhotoInfo->OnResize = [this] { PanelPhotoInfoResize(); };
  // The objects' list is opened and read with the mouse only.
  ComboBoxObjects->OnKeyPress = [this](char& key) { ComboBoxObjectsKeyPress(key); };
  ComboBoxObjects->OnKeyDown = [this](int& key, TShiftState shift) {
    ComboBoxObjectsKeyDown(key, shift);
  };

  SetCaption("Glimmerand 2003 - Thumbnails");
  Album = nullptr;
  // Both windows are made without a parent widget, which leaves the unique_ptr as their only
  // owner. The name is the section of the settings file in which this photo window keeps its
  // position, apart from that of other photo windows.
  PhotoWindow = std::make_unique<Tfm_PhotoWindow>(nullptr, "Photo Window Thumbnail");
  SlideShowSettings = std::make_unique<TSlideShowSettings>(ExeName());
  SlideShowSettings->ReadSettings();
  SlideShowWindow = std::make_unique<Tfm_SlideShowWindow>(nullptr);
  ClearPhotoInfo();
  SetCaption("Glimmerand - Thumbnails");
  Create();
}

Tfm_ThumbNailWindow::~Tfm_ThumbNailWindow() {
  // The controls belong to the thumbnails, which free them.
  ScrollBoxThumbNails->ReleaseControls([](const QWidget* control) {
    return qobject_cast<const TThumbNailImage*>(control) != nullptr;
  });
  PhotoWindow.reset();
  // The slide-show window refers to the settings without owning them, so it has to go before they
  // do.
  SlideShowWindow.reset();
  SlideShowSettings.reset();
}

// ---- Operations ---------------------------------------------------------------

void Tfm_ThumbNailWindow::SetAlbum(TAlbum* album) {
  // Nothing is laid out here: the thumbnails on display change at the next ArrangeThumbNails. The
  // slide-show window must get the same album, or the null that takes it away, because it keeps a
  // pointer of its own.
  Album = album;
  SlideShowWindow->SetAlbum(album);
}

void Tfm_ThumbNailWindow::ArrangeThumbNails() {
  if (!Album) return;
  BeginWait();
  ThumbNailCount = 0;
  TThumbNailRows rows;
  const int clientWidth = ClientWidth();
  {
    ScrollBoxThumbNails->BeginUpdate();
    // Ends the update when the block is left, also when an exception leaves the loop, so the
    // scroll box is not left in its updating state.
    struct TEndUpdate {
      TScrollBox* Box;
      ~TEndUpdate() { Box->EndUpdate(); }
    } endUpdate{ScrollBoxThumbNails};
    for (TStreamObject* item : Album->GetPhotos().List()) {
      const auto* photo = static_cast<const TPhoto*>(item);
      TThumbNailImage* image = photo->GetThumbNailImage();
      if (!image) continue;
      ScrollBoxThumbNails->InsertControl(image);
      int w = image->Picture().Width();
      int h = image->Picture().Height();
      // An image that has no picture size yet takes the size stored with the thumbnail, so that it
      // still gets its room in the row.
      if (w == 0) w = photo->GetThumbNail().GetImageWidth();
      if (h == 0) h = photo->GetThumbNail().GetImageHeight();
      QPoint place;
      // Once the rows have reached the limit of the coordinates the layout stops, and the
      // remaining thumbnails are neither placed nor counted.
      if (!rows.Next(clientWidth, w, h, place)) break;
      image->SetFileName(photo->GetName());
      ScrollBoxThumbNails->PlaceControl(image, place.x(), place.y(), w, h);
      image->setVisible(true);
      ++ThumbNailCount;
    }
  }
  EndWait();
  // This also drops a file name that ShowFileInCaption had put behind the count.
  SetCaption(CountCaption(ThumbNailCount));
}

void Tfm_ThumbNailWindow::ShowPhoto(const std::string& fileName) {
  std::string located = fileName;
  LocatePhotoFile(located);
  // On failure the photo window has already shown its message, and hiding it keeps an earlier
  // picture from standing there as if it were the one asked for.
  if (PhotoWindow->ShowPhoto(located)) {
    PhotoWindow->Show();
    PhotoWindow->BringToFront();
  } else {
    PhotoWindow->Hide();
  }
}

void Tfm_ThumbNailWindow::DeselectAll() {
  if (!Album) return;
  BeginWait();
  for (TStreamObject* item : Album->GetPhotos().List())
    if (TThumbNailImage* image = static_cast<TPhoto*>(item)->GetThumbNailImage()) image->Deselect();
  EndWait();
}

int Tfm_ThumbNailWindow::SelectedCount() {
  if (!Album) return 0;
  BeginWait();
  int count = 0;
  for (TStreamObject* item : Album->GetPhotos().List()) {
    const TThumbNailImage* image = static_cast<TPhoto*>(item)->GetThumbNailImage();
    // Photos without a thumbnail image cannot be selected and do not count.
    if (image && image->IsSelected()) ++count;
  }
  EndWait();
  return count;
}

void Tfm_ThumbNailWindow::RemoveSelectedThumbNails() {
  if (!Album) return;
  ScrollToTop();
  BeginWait();
  for (TStreamObject* item : Album->GetPhotos().List()) {
    auto* photo = static_cast<TPhoto*>(item);
    const TThumbNailImage* image = photo->GetThumbNailImage();
    // Only the thumbnail goes; the photo stays in the album. The layout afterwards closes the gaps
    // and renews the count.
    if (image && image->IsSelected()) photo->RemoveThumbNail();
  }
  EndWait();
  ArrangeThumbNails();
  ScrollToTop();
}

void Tfm_ThumbNailWindow::HideAlbumCommands() {
  PopupMenuEditPhotoInformation->SetVisible(false);
  PopumMenuRemovePhotoFromAlbum->SetVisible(false);
  // N4 is the separator above the command that removes a photo from the album. Left visible, it
  // would stand directly next to the separator N1.
  N4->SetVisible(false);
}

void Tfm_ThumbNailWindow::ShowPhotoInfo(const std::string& fileName) {
  if (Album) {
    const TPhotoList& photos = Album->GetPhotos();
    const int index = photos.IndexOfName(fileName);
    // For a name that is not in the album the fields keep what they showed before; emptying them
    // is the work of ClearPhotoInfo.
    if (index >= 0) {
      const TPhoto& photo = *photos.Photo(index);
      EditYear->setEnabled(true);
      EditYear->SetText(photo.GetYear());
      EditEvent->setEnabled(true);
      EditEvent->SetText(Album->EventNameOfID(photo.GetEventID()));
      ComboBoxObjects->setEnabled(true);
      // Emptied first, or the objects of the photo shown before would stay in the list.
      ComboBoxObjects->Clear();
      const TStreamIntList& objects = photo.GetObjectIDs();
      for (int i = 0; i < objects.Count(); ++i)
        ComboBoxObjects->Add(Album->ObjectNameOfID(objects.Int(i)->GetValue()));
      if (ComboBoxObjects->Count() > 0) ComboBoxObjects->SetItemIndex(0);
      MemoDescription->setEnabled(true);
      MemoDescription->SetText(photo.GetDescription());
    }
  }
  SetFocus();  // only when shown and enabled
}

void Tfm_ThumbNailWindow::ClearPhotoInfo() {
  EditYear->Clear();
  EditYear->setEnabled(false);
  EditEvent->Clear();
  EditEvent->setEnabled(false);
  MemoDescription->Clear();
  MemoDescription->setEnabled(false);
  ComboBoxObjects->Clear();
  ComboBoxObjects->setEnabled(false);
}

void Tfm_ThumbNailWindow::ShowFileInCaption(const std::string& fileName) {
  std::string located = fileName;
  LocatePhotoFile(located);
  // The count is that of the last layout, so the caption reads for example "Glimmerand 2003 - 12
  // thumbnails : " followed by the path.
  SetCaption(CountCaption(ThumbNailCount) + " : " + located);
}

void Tfm_ThumbNailWindow::ShowThumbNailMenu(int x, int y, const std::string& fileName) {
  // Kept because the click handlers get no arguments and read the file name from here. It is empty
  // when the click was not on a thumbnail, and the commands for a single photo are then disabled.
  MenuFileName = fileName;
  const bool onPhoto = Album && !MenuFileName.empty();
  PopupMenuShowPhoto->SetEnabled(onPhoto);
  PopupMenuEditPhotoInformation->SetEnabled(onPhoto);
  PopupMenuRemoveThumbnail->SetEnabled(onPhoto);
  PopupMenuRemoveSelectedThumbnails->SetEnabled(SelectedCount() > 0);
  PopumMenuRemovePhotoFromAlbum->SetEnabled(onPhoto);
  PopupMenuStartSlideShow->SetEnabled(Album && Album->CountThumbNails() > 0);
  // The position comes in relative to this window, while the menu is opened at a screen position.
  const QPoint at = mapToGlobal(QPoint(x, y));
  PopupMenuThumbNail->Popup(at.x(), at.y());
}

void Tfm_ThumbNailWindow::ConfirmRemoveSelected() {
  // Asked for by the delete key; the menu command calls RemoveSelectedThumbNails directly, without
  // a question.
  if (SelectedCount() == 0) {
    MessageBox(NoneSelectedText, NoneSelectedCaption, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if (MessageBox(RemoveSelectedText, RemoveSelectedCaption, MB_YESNO | MB_ICONEXCLAMATION) == IDYES)
    RemoveSelectedThumbNails();
}

void Tfm_ThumbNailWindow::LocatePhotoFile(std::string& fileName) {
  if (FileExists(fileName)) return;
  // The name is tried as given, then as a full path, and last with the album's drive letter, which
  // helps when the photos' drive has another letter than the stored path. The name is changed in
  // place.
  fileName = ExpandFileName(fileName);
  if (FileExists(fileName) || !Album) return;
  // A blank drive letter is an album without a file name: no drive to try.
  const char drive = Album->GetDriveLetter();
  // This last candidate is not tested, so callers must be ready for a path that does not exist.
  if (drive != ' ') fileName = DriveLetterPath(fileName, drive);
}

void Tfm_ThumbNailWindow::StartSlideShow() {
  // Read anew at each start, so that options changed since the window was made take effect.
  SlideShowSettings->ReadSettings();
  // Without any of the change options the show would have nothing to step it on, so the user is
  // told instead. This comes before the test for an album and is therefore reported without one
  // too.
  if (!SlideShowSettings->AnyChangeOn()) {
    MessageBox(NoChangeOnText, NoChangeOnCaption, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if (!Album) return;
  // Comes after ReadSettings so that reading cannot undo it. The slide-show window receives a
  // pointer to these settings and not a copy.
  SlideShowSettings->SetShowThumbNails();
  SlideShowWindow->Start(SlideShowSettings.get(), Album->GetDriveLetter());
}

void Tfm_ThumbNailWindow::ScrollToTop() {
  ScrollBoxThumbNails->SetHorzScrollPosition(0);
  ScrollBoxThumbNails->SetVertScrollPosition(0);
}

// ---- Handlers -------------------------------------------------------------------

void Tfm_ThumbNailWindow::FormActivate() { ArrangeThumbNails(); }

void Tfm_ThumbNailWindow::FormResize() {
  // The width decides where rows break, so a resize needs a new layout. The scroll box is at its
  // top left corner before the layout, and is put there again after it.
  ScrollToTop();
  ArrangeThumbNails();
  ScrollToTop();
}

void Tfm_ThumbNailWindow::FormKeyPress(char& key) {
  if (key == 'S' || key == 's') StartSlideShow();
}

void Tfm_ThumbNailWindow::FormKeyDown(int& key, TShiftState) {
  if (key == VK_DELETE) ConfirmRemoveSelected();
}

// A zero key counts as used up, so typing cannot change the selected object.
void Tfm_ThumbNailWindow::ComboBoxObjectsKeyPress(char& key) { key = 0; }

void Tfm_ThumbNailWindow::ComboBoxObjectsKeyDown(int& key, TShiftState) { key = 0; }

void Tfm_ThumbNailWindow::FormMouseDown(QObject*, TMouseButton button, TShiftState, int x, int y) {
  // The empty name marks a click beside the thumbnails; the menu then offers only what needs no
  // single photo.
  if (button == TMouseButton::mbRight) ShowThumbNailMenu(x, y, {});
}

void Tfm_ThumbNailWindow::PopupMenuShowPhotoClick() { ShowPhoto(MenuFileName); }

void Tfm_ThumbNailWindow::PopupMenuEditPhotoInformationClick() {
  if (MainForm) MainForm->EditPhotoInformation(MenuFileName);
}

void Tfm_ThumbNailWindow::PopupMenuRemoveThumbnailClick() {
  ScrollToTop();
  if (Album && !MenuFileName.empty()) {
    for (TStreamObject* item : Album->GetPhotos().List()) {
      auto* photo = static_cast<TPhoto*>(item);
      // Takes the thumbnail from the first photo of that name that still has one, then stops. The
      // photo itself stays in the album.
      if (photo->HasThumbNail() && photo->GetName() == MenuFileName) {
        photo->RemoveThumbNail();
        break;
      }
    }
  }
  EndWait();
  ArrangeThumbNails();
  ScrollToTop();
}

void Tfm_ThumbNailWindow::PopupMenuRemoveSelectedThumbnailsClick() { RemoveSelectedThumbNails(); }

void Tfm_ThumbNailWindow::PopumMenuRemovePhotoFromAlbumClick() {
  bool removed = false;
  if (Album && !MenuFileName.empty()) {
    // The thumbnail goes first, while the photo can still be found by its name, and the rows are
    // laid out again on the way. The loop below then deletes until the name is no longer found,
    // which covers a path that is in the album more than once.
    PopupMenuRemoveThumbnailClick();
    // Every photo of that path goes, with its object IDs and thumbnail.
    TPhotoList& photos = Album->GetPhotos();
    while (photos.IndexOfName(MenuFileName) >= 0) {
      photos.DeleteName(MenuFileName);
      removed = true;
    }
  }
  // The photo window and the fields may still show the photo just removed, so both are cleared
  // away, with or without a main form.
  PhotoWindow->Hide();
  ClearPhotoInfo();
  if (!MainForm) return;
  MainForm->FillPhotosInAlbum();
  // The album file would otherwise keep the photo when the album is closed
  // without the question to save it.
  if (removed) MainForm->SetAlbumModified();
}

void Tfm_ThumbNailWindow::PopupMenuStartSlideShowClick() { StartSlideShow(); }

void Tfm_ThumbNailWindow::PopupMenuToggleInfoClick() {
  // The check mark holds the state and the panel follows it; the constructor checks it to match
  // the visible panel.
  PopupMenuToggleInfo->SetChecked(!PopupMenuToggleInfo->Checked());
  PanelPhotoInfo->setVisible(PopupMenuToggleInfo->Checked());
}

void Tfm_ThumbNailWindow::PanelPhotoInfoResize() {
  // The memo reaches to 5 pixels from the right edge: at a client width of 625 and a left side of
  // 72 it is 548 wide, the width given in the constructor.
  MemoDescription->resize(ClientWidth() - MemoDescription->x() - 5, MemoDescription->height());
}

}  // namespace glimmerand
