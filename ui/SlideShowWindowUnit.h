// The slide-show window: the photos of an album one after another, each
// stretched over the whole window, stepping on the space bar, a left click or
// a timer as the slide-show settings say.  Any other character key stops it.
//
// The window refers to its album and its settings without owning them: the
// show is stopped and the window given no album (or the window destroyed)
// before the album is freed, and the settings outlive the window.
#pragma once

#include "Controls.h"
#include "FormBase.h"
#include "GlobFormUnit.h"
#include "ImageControl.h"

namespace glimmerand {

class TAlbum;
class TSlideShowSettings;

class Tfm_SlideShowWindow : public TGlobForm {
  Q_OBJECT
public:
  // Hidden and stopped; owner is nullptr in every use.
  explicit Tfm_SlideShowWindow(QWidget* owner = nullptr);
  ~Tfm_SlideShowWindow() override;
  Tfm_SlideShowWindow(const Tfm_SlideShowWindow&) = delete;
  Tfm_SlideShowWindow& operator=(const Tfm_SlideShowWindow&) = delete;

  // Shows the window and starts a show from the first photo; nothing happens
  // without an album or settings.  A show that runs starts afresh.
  virtual void Start(TSlideShowSettings* settings, char driveLetter);
  // Ends the show, disables the timer and hides the window.
  virtual void Stop();
  // The album shown from now on; a running show goes on with it.
  virtual void SetAlbum(TAlbum* album);
  // The next photo, or Stop when nothing can be shown.
  virtual void ShowNext();
  // ShowNext for a left click when the settings change on it.
  virtual void MouseNext(TMouseButton button);

  // Components (lblWait lies beneath im_SlideShowPhoto).
  TLabel* lblWait;
  TImage* im_SlideShowPhoto;
  TTimer* ti_SlideShow;

  // Handlers.
  void ti_SlideShowTimer();
  void FormKeyPress(char& key);
  void im_SlideShowPhotoMouseDown(QObject* sender, TMouseButton button, TShiftState shift, int x,
                                  int y);
  void FormMouseDown(QObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  void FormClose(TCloseAction& action);
  void FormResize();

  TAlbum* Album = nullptr;                 // not owned
  TSlideShowSettings* Settings = nullptr;  // not owned, not copied
  bool Running = false;
  int PhotoIndex = -1;  // the position of the next photo to show
  char DriveLetter = 'C';
};

}  // namespace glimmerand
