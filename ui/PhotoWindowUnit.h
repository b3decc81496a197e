// The photo window: one picture file at a time in a stay-on-top window whose
// client area is sized from the picture.  Each instance keeps its screen
// position in its own section of the settings file.
#pragma once

#include "Controls.h"
#include "GlobFormUnit.h"
#include "ImageControl.h"
#include "IniFiles.h"

#include <QRect>
#include <QSize>

#include <memory>
#include <string>

namespace glimmerand {

// Where a picture of pictureWidth x pictureHeight leaves the client area when
// it is fitted against the box boxWidth x boxHeight:
// - smaller than the box both ways: the picture's own size, tracking off;
// - larger than the box in some direction: scaled by the smaller of the two
//   ratios picture / box, so that it covers the box, each side rounded to the
//   nearest integer with halves to even; tracking on;
// - otherwise (one side equal, the other not larger): the size stays.
// A result larger than maxWidth x maxHeight (the screen's available area;
// 0 or less: no limit) is brought down into it, keeping its aspect ratio.
struct TPhotoFit {
  bool Resize = false;  // false: the client size stays as it is
  int ClientWidth = 0;
  int ClientHeight = 0;
  bool TrackSize = false;  // meaningful when Resize
};
TPhotoFit FitPhoto(int pictureWidth, int pictureHeight, int boxWidth, int boxHeight,
                   int maxWidth = 0, int maxHeight = 0);

// Where a window whose frame is frameSize, asked for with its top left corner
// at (left, top), lies on area (a screen's available area): where it was
// asked for when the whole frame lies on the area; otherwise moved onto the
// area by the shortest way, its size kept where it fits and cut down to the
// area's where it does not.  Any position, the integer limits included.
QRect FrameOnArea(int left, int top, QSize frameSize, const QRect& area);

class Tfm_PhotoWindow : public TGlobForm {
  Q_OBJECT
public:
  // Hidden; owner is nullptr in every use (the creator frees the window).
  // The position is kept in iniSection of the settings file.
  Tfm_PhotoWindow(QWidget* owner, const std::string& iniSection);
  // Writes the window's position (when it had one: shown, or placed at its
  // saved position); an error is shown, not thrown.
  ~Tfm_PhotoWindow() override;
  Tfm_PhotoWindow(const Tfm_PhotoWindow&) = delete;
  Tfm_PhotoWindow& operator=(const Tfm_PhotoWindow&) = delete;

  // Loads and fits the picture.  True when it is shown (or was already the one
  // shown); false when it could not be loaded, after its message has been
  // shown.  Never changes the window's visibility: the caller shows the
  // window on true and hides it on false.
  bool ShowPhoto(const std::string& fileName);
  // Puts the window at (left, top) for its next showing: it is then neither
  // centred at its first showing nor moved to its saved position.
  void PlaceAt(int left, int top);

  // Components (lblWait lies beneath im_Photo).
  TLabel* lblWait;
  TImage* im_Photo;

  // Handlers.
  void FormActivate();
  void FormResize();

  // The path of the picture last shown; a request for it does nothing.
  std::string ShownFile;
  // The path of the picture whose loading began last (in the caption).
  std::string CaptionFile;
  std::unique_ptr<TIniFile> IniFile;
  // The saved position; -1: none, or applied already.
  int SavedLeft = -1;
  int SavedTop = -1;
  std::string IniSection;
  // A load has begun and no resize came since.
  bool Loading = false;
  // The box against which pictures are fitted; 0: the client size at the
  // next load.
  int BoxWidth = 0;
  int BoxHeight = 0;
  // The box follows the client size at every activation and resize.
  bool TrackSize = true;

protected:
  void showEvent(QShowEvent* event) override;

private:
  void WritePosition();
  void WritePosition(int left, int top);
  // Moves the window to (left, top), onto the available area of the screen
  // there (of its own screen when there is none), see FrameOnArea.
  void PlaceOnScreen(int left, int top);

  bool ShownBefore = false;  // centred at its first showing
  bool HasPosition = false;  // shown, or placed at its saved position
};

}  // namespace glimmerand
