// The thumbnail window: the thumbnails of an album side by side in a scrolling
// area, where the user selects them, shows a photo and its information,
// removes thumbnails or a photo, asks the main window to edit a photo's
// information, and runs a slide show of the photos that have thumbnails.
//
// The thumbnail controls belong to the photos' thumbnails, which free them.
// While shown they are children of ScrollBoxThumbNails; the window never
// frees them, and its destructor first takes away those it still holds.
#pragma once

#include "Controls.h"
#include "GlobFormUnit.h"
#include "ListControls.h"
#include "Menus.h"
#include "ThumbNailImageUnit.h"

#include <QPoint>

#include <memory>
#include <string>

namespace glimmerand {

class TAlbum;
class TMainFormLink;
class TSlideShowSettings;
class Tfm_PhotoWindow;
class Tfm_SlideShowWindow;

// The rows of the thumbnails: side by side from the left edge with no gaps, a
// new row when the next one would reach past the client width; a row is as
// high as its tallest thumbnail.
struct TThumbNailRows {
  int X = 0;
  int Y = 0;
  int RowHeight = 0;
  // The place of the next thumbnail, width x height, in a window whose client
  // area is clientWidth wide.  False when its row lies too far down to hold
  // it (the bottom would pass the Integer range): nothing is placed.
  bool Next(int clientWidth, int width, int height, QPoint& place);
};

class Tfm_ThumbNailWindow : public TGlobForm, public IThumbNailWindow {
  Q_OBJECT
public:
  // Hidden, with no album.  mainForm is the owner's side of the window's
  // requests; nullptr leaves them out.
  Tfm_ThumbNailWindow(QWidget* owner, TMainFormLink* mainForm);
  // Takes away the thumbnail controls it still holds, then frees the photo
  // window, the slide-show window (which ends its show) and the settings.
  ~Tfm_ThumbNailWindow() override;
  Tfm_ThumbNailWindow(const Tfm_ThumbNailWindow&) = delete;
  Tfm_ThumbNailWindow& operator=(const Tfm_ThumbNailWindow&) = delete;

  // The album shown, also handed to the slide-show window; not owned.
  virtual void SetAlbum(TAlbum* album);
  // Lays out every thumbnail control of the album, relative to the scrolled
  // view, and shows the count in the caption.
  virtual void ArrangeThumbNails();
  // The photo in the photo window, brought to the front; hidden when it
  // cannot be shown.
  void ShowPhoto(const std::string& fileName) override;
  void DeselectAll() override;
  virtual int SelectedCount();
  // Frees the selected thumbnails' controls and lays out the rest.
  virtual void RemoveSelectedThumbNails();
  // Hides the menu's commands that change the album.
  virtual void HideAlbumCommands();
  // The photo's year, event, objects and description in the info panel;
  // then the window takes the input focus when it is shown.
  void ShowPhotoInfo(const std::string& fileName) override;
  void ClearPhotoInfo() override;
  void ShowFileInCaption(const std::string& fileName) override;
  // Opens the menu at (x, y) of the client area, for the thumbnail of that
  // photo, or for empty space when fileName is empty.
  void ShowThumbNailMenu(int x, int y, const std::string& fileName) override;
  // Asks, then removes the selected thumbnails.
  virtual void ConfirmRemoveSelected();
  // The expanded path when no file exists at fileName, then the album's
  // drive letter in front when none exists there either.
  virtual void LocatePhotoFile(std::string& fileName);
  // The slide show of the photos with thumbnails, with the options last
  // written to the settings file.
  void StartSlideShow();
  void ScrollToTop();

  // Components.
  TScrollBox* ScrollBoxThumbNails;
  TPanel* PanelPhotoInfo;
  TLabel* LabelObjects;
  TLabel* LabelEvent;
  TLabel* LabelYear;
  TLabel* LabelDescription;
  TComboBox* ComboBoxObjects;
  TEdit* EditEvent;
  TEdit* EditYear;
  TMemo* MemoDescription;
  TPopupMenu* PopupMenuThumbNail;
  TMenuItem* PopupMenuShowPhoto;
  TMenuItem* PopupMenuEditPhotoInformation;
  TMenuItem* N3;
  TMenuItem* PopupMenuRemoveThumbnail;
  TMenuItem* PopupMenuRemoveSelectedThumbnails;
  TMenuItem* N4;
  TMenuItem* PopumMenuRemovePhotoFromAlbum;
  TMenuItem* N1;
  TMenuItem* PopupMenuStartSlideShow;
  TMenuItem* N2;
  TMenuItem* PopupMenuToggleInfo;

  // Handlers.
  void FormActivate();
  void FormResize();
  void FormKeyPress(char& key);
  void FormKeyDown(int& key, TShiftState shift);
  void ComboBoxObjectsKeyPress(char& key);
  void ComboBoxObjectsKeyDown(int& key, TShiftState shift);
  void FormMouseDown(QObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  void PopupMenuShowPhotoClick();
  void PopupMenuEditPhotoInformationClick();
  void PopupMenuRemoveThumbnailClick();
  void PopupMenuRemoveSelectedThumbnailsClick();
  void PopumMenuRemovePhotoFromAlbumClick();
  void PopupMenuStartSlideShowClick();
  void PopupMenuToggleInfoClick();
  void PanelPhotoInfoResize();

  TAlbum* Album = nullptr;  // not owned
  std::unique_ptr<Tfm_PhotoWindow> PhotoWindow;
  std::unique_ptr<Tfm_SlideShowWindow> SlideShowWindow;
  std::unique_ptr<TSlideShowSettings> SlideShowSettings;
  // The photo of the thumbnail the menu was last opened on; empty for empty
  // space.
  std::string MenuFileName;
  // The thumbnails placed by the last arrangement.
  int ThumbNailCount = 0;

private:
  TMainFormLink* MainForm;
};

}  // namespace glimmerand
