/*
 * Runs the slide show. Timer ticks, the space bar and left clicks on the form or the picture all
 * lead to ShowNext, which picks a photo, loads it into the picture and moves the position on by
 * one. SetAlbum has to come before Start, because Start does nothing without an album. The
 * handlers share Running, Album, Settings and PhotoIndex, and ShowNext checks them at every step
 * and calls Stop when the show cannot go on.
 */
#include "SlideShowWindowUnit.h"

#include "AlbumUnit.h"
#include "PhotoListUnit.h"
#include "PhotoUnit.h"
#include "SlideShowSettingsUnit.h"
#include "globprocunit.h"

#include <climits>
#include <cstdint>

namespace glimmerand {

namespace {

// The timer's interval for a number of seconds; 0 (no timer) for a number
// that gives no interval of at least one millisecond that the timer can hold.
int TimerInterval(int seconds) {
  // Multiplied in 64 bits because the product can pass the int range: 2147483 seconds give
  // 2147483000 and fit, 2147484 seconds give 2147484000 and yield 0.
  const std::int64_t milliseconds = static_cast<std::int64_t>(seconds) * 1000;
  return milliseconds > 0 && milliseconds <= INT_MAX ? static_cast<int>(milliseconds) : 0;
}

}  // namespace

Tfm_SlideShowWindow::Tfm_SlideShowWindow(QWidget* owner) : TGlobForm(owner) {
  setObjectName(QStringLiteral("fm_SlideShowWindow"));
  SetCaption("Glimmerand - Slide Show");
  SetColor(clCream);
  SetStayOnTop(true);
  SetClientSize(435, 300);

  // The label is made before the picture because Qt stacks a later sibling above an earlier one;
  // ShowNext uncovers the label by hiding the picture.
  lblWait = Make<TLabel>(this, "lblWait", 0, 0, 0, 0);
  SetFontName(lblWait, "MS Sans Serif");
  SetFontHeight(lblWait, -20);
  SetFontColor(lblWait, clNavy);
  lblWait->SetTransparent(true);
  lblWait->SetCaption("Loading image. Please wait.");

  im_SlideShowPhoto = Make<TImage>(this, "im_SlideShowPhoto", 0, 0, ClientWidth(), ClientHeight());
  im_SlideShowPhoto->SetStretch(true);
  SetAlign(im_SlideShowPhoto, alClient);

  ti_SlideShow = new TTimer(this);
  ti_SlideShow->setObjectName(QStringLiteral("ti_SlideShow"));

  ti_SlideShow->OnTimer = [this] { ti_SlideShowTimer(); };
  im_SlideShowPhoto->OnMouseDown = [this](QObject* sender, TMouseButton button, TShiftState shift,
                                          int x, int y) {
    im_SlideShowPhotoMouseDown(sender, button, shift, x, y);
  };
  OnKeyPress = [this](char& key) { FormKeyPress(key); };
  OnMouseDown = [this](QObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
    FormMouseDown(sender, button, shift, x, y);
  };
  OnClose = [this](TCloseAction& action) { FormClose(action); };
  OnResize = [this] { FormResize(); };
  // Centres the label for the starting size, without waiting for a resize.
  FormResize();
  Create();

  SetCaption("Glimmerand 2003 - Slide Show");
  Album = nullptr;
  Settings = nullptr;
  Running = false;
  PhotoIndex = -1;
  DriveLetter = 'C';
  ti_SlideShow->SetEnabled(false);
}

// The timer is a child of the form and outlives this body, so it is switched off while the members
// its handler reads still exist.
Tfm_SlideShowWindow::~Tfm_SlideShowWindow() {
  Running = false;
  ti_SlideShow->SetEnabled(false);
}

void Tfm_SlideShowWindow::SetAlbum(TAlbum* album) { Album = album; }

void Tfm_SlideShowWindow::Start(TSlideShowSettings* settings, char driveLetter) {
  if (!Album || !settings) return;
  Show();
  SetFocus();  // the keys step and stop the show
  DriveLetter = driveLetter;
  // Running and Settings must be set before ShowNext below, which would otherwise stop the show at
  // once.
  Running = true;
  PhotoIndex = 0;
  Settings = settings;
  // The first photo comes from ShowNext below without a wait; the timer brings the later ones, for
  // 5 seconds at an interval of 5000.
  if (Settings->ChangesOnTime()) {
    ti_SlideShow->SetInterval(TimerInterval(Settings->GetTimeSeconds()));
    ti_SlideShow->SetEnabled(true);
  }
  ShowNext();
}

void Tfm_SlideShowWindow::Stop() {
  Running = false;
  ti_SlideShow->SetEnabled(false);
  Hide();
}

void Tfm_SlideShowWindow::ShowNext() {
  if (!Running || !Album || !Settings || Album->GetPhotos().Count() == 0) {
    Stop();
    return;
  }
  const TPhotoList& photos = Album->GetPhotos();
  const int count = photos.Count();
  if (PhotoIndex >= count) PhotoIndex = 0;  // the end of a pass, or a list that became shorter
  if (Settings->ShowsThumbNails()) {
    // Looks from PhotoIndex to the end, then from the start up to PhotoIndex. With five photos,
    // thumbnails at 1 and 3 and PhotoIndex 4, the first loop finds nothing and the second finds 1.
    int found = -1;
    for (int i = PhotoIndex; i < count && found < 0; ++i)
      if (photos.Photo(i)->HasThumbNail()) found = i;
    for (int i = 0; i < PhotoIndex && found < 0; ++i)
      if (photos.Photo(i)->HasThumbNail()) found = i;
    if (found < 0) {
      Stop();
      return;
    }
    PhotoIndex = found;
  }
  std::string path;
  if (LocatePhotoFile(photos.Photo(PhotoIndex)->GetName(), DriveLetter, path)) {
    im_SlideShowPhoto->hide();  // lblWait shows through
    try {
      // A picture that cannot be loaded is passed over; the previous one stays.
      LoadPictureFileKeeping(*im_SlideShowPhoto, path);
    } catch (const std::exception&) {
    }
    im_SlideShowPhoto->show();
  }
  // Moves on even when the file was not found or not loaded, so one bad photo cannot hold up the
  // show.
  ++PhotoIndex;
}

void Tfm_SlideShowWindow::MouseNext(TMouseButton button) {
  if (Running && button == TMouseButton::mbLeft && Settings && Settings->ChangesOnLeftMouseButton())
    ShowNext();
}

void Tfm_SlideShowWindow::ti_SlideShowTimer() { ShowNext(); }

void Tfm_SlideShowWindow::FormKeyPress(char& key) {
  if (!Running) return;
  // A space while that option is off is ignored; it does not stop the show.
  if (key != ' ') Stop();
  else if (Settings && Settings->ChangesOnSpaceBar()) ShowNext();
}

void Tfm_SlideShowWindow::im_SlideShowPhotoMouseDown(QObject*, TMouseButton button, TShiftState,
                                                     int, int) {
  MouseNext(button);
}

void Tfm_SlideShowWindow::FormMouseDown(QObject*, TMouseButton button, TShiftState, int, int) {
  MouseNext(button);
}

void Tfm_SlideShowWindow::FormClose(TCloseAction&) { Stop(); }

void Tfm_SlideShowWindow::FormResize() {
  lblWait->move((ClientWidth() - lblWait->width()) / 2, (ClientHeight() - lblWait->height()) / 2);
}

}  // namespace glimmerand
