/*
 * Shows one picture at a time in a window sized from the picture and remembers where the window
 * stood. ShowPhoto loads a file, lets FitPhoto work out a client size against the box, and applies
 * it. FormActivate and FormResize keep the box equal to the client area while TrackSize is on. The
 * first showing centres the window unless PlaceAt came before it; a saved position, read in the
 * constructor, is then applied once at activation and written back there and on destruction.
 */
#include "PhotoWindowUnit.h"

#include "Dialogs.h"
#include "Forms.h"
#include "SysUtils.h"
#include "globprocunit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace glimmerand {

namespace {

const char* const KeyLeft = "Xpos";
const char* const KeyTop = "Ypos";
const char* const WindowCaption = "Glimmerand - Photo Window";

// Halves go to the even integer; the value is at most INT_MAX.
int RoundToClient(double value) {
  // The limit comes before the cast because converting a double beyond the range of int is
  // undefined. In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
  return static_cast<int>(std::nearbyint(std::min(value, static_cast<double>(INT_MAX))));
}

// The scale that brings width x height into the limits (1 when it fits or
// there are none).
double LimitScale(double width, double height, int maxWidth, int maxHeight) {
  double scale = 1;
  // The larger ratio wins so that both sides fit: 1200 x 900 with limits 1000 x 600 gives 1.2 and
  // 1.5, and dividing by 1.5 leaves 800 x 600.
  if (maxWidth > 0 && width > maxWidth) scale = std::max(scale, width / maxWidth);
  if (maxHeight > 0 && height > maxHeight) scale = std::max(scale, height / maxHeight);
  return scale;
}

std::string CannotShowPicture(const std::string& fileName) {
  return "The picture \"" + fileName + "\" could not be read.";
}

}  // namespace

TPhotoFit FitPhoto(int pictureWidth, int pictureHeight, int boxWidth, int boxHeight, int maxWidth,
                   int maxHeight) {
  TPhotoFit fit;
  const double pw = pictureWidth, ph = pictureHeight;
  double divisor;
  if (pictureWidth < boxWidth && pictureHeight < boxHeight) {
    fit.TrackSize = false;
    divisor = 1;
  } else if (pictureWidth > boxWidth || pictureHeight > boxHeight) {
    // The smaller ratio: the picture covers the box.
    fit.TrackSize = true;
    // 800 x 600 against a 400 x 400 box gives 2 and 1.5, so the size becomes 533 x 400. A divisor
    // below 1 enlarges: 300 x 800 against the same box gives 0.75 and 400 x 1067.
    divisor = std::min(pw / boxWidth, ph / boxHeight);
  } else {
    return fit;  // one side equals the box and the other is not larger
  }
  // With a width limit of 500, the 533 x 400 above needs a divisor of 1.6 instead of 1.5 and
  // becomes 500 x 375.
  divisor =
      std::max(divisor, LimitScale(pw / divisor, ph / divisor, maxWidth, maxHeight) * divisor);
  fit.Resize = true;
  fit.ClientWidth = RoundToClient(pw / divisor);
  fit.ClientHeight = RoundToClient(ph / divisor);
  return fit;
}

QRect FrameOnArea(int left, int top, QSize frameSize, const QRect& area) {
  // In 64 bits: a position at the integer limits plus the frame's size.
  const auto onArea = [](std::int64_t at, std::int64_t size, std::int64_t start,
                         std::int64_t length) {
    // std::clamp needs an upper bound not below the lower one, which holds because the sizes
    // passed in are first cut to the area's. A frame 500 wide asked for at 1700 on an area from 0
    // to 1920 lands at 1420.
    return std::clamp(at, start, start + length - size);
  };
  const int width = std::min(frameSize.width(), area.width());
  const int height = std::min(frameSize.height(), area.height());
  return QRect(static_cast<int>(onArea(left, width, area.x(), area.width())),
               static_cast<int>(onArea(top, height, area.y(), area.height())), width, height);
}

Tfm_PhotoWindow::Tfm_PhotoWindow(QWidget* owner, const std::string& iniSection) : TGlobForm(owner) {
  setObjectName(QStringLiteral("fm_PhotoWindow"));
  SetColor(clCream);
  SetStayOnTop(true);
  SetClientSize(476, 215);

  lblWait = Make<TLabel>(this, "lblWait", 0, 0, 0, 0);
  SetFontColor(lblWait, clNavy);
  SetFontHeight(lblWait, -16);
  lblWait->SetTransparent(true);
  lblWait->SetCaption("Loading image. Please wait.");
  lblWait->move((ClientWidth() - lblWait->width()) / 2, (ClientHeight() - lblWait->height()) / 2);

  im_Photo = Make<TImage>(this, "im_Photo", 0, 0, ClientWidth(), ClientHeight());
  im_Photo->SetStretch(true);
  SetAlign(im_Photo, alClient);

  OnActivate = [this] { FormActivate(); };
  OnResize = [this] { FormResize(); };

  SetCaption(WindowCaption);
  CaptionFile.clear();
  IniFile = std::make_unique<TIniFile>(SettingsFileName(ExeName()));
  IniSection = iniSection;
  SavedLeft = IniFile->ReadInteger(IniSection, KeyLeft, -1);
  SavedTop = IniFile->ReadInteger(IniSection, KeyTop, -1);
  Loading = false;
  TrackSize = true;
  Create();
}

Tfm_PhotoWindow::~Tfm_PhotoWindow() {
  // A window that never had a place on the screen writes back the position
  // it read, so the saved one stays.  An error is shown, and the clean-up
  // goes on.
  HandleEvent([this] {
    if (HasPosition) WritePosition();
    else WritePosition(SavedLeft, SavedTop);
  });
}

void Tfm_PhotoWindow::WritePosition() { WritePosition(Left(), Top()); }

void Tfm_PhotoWindow::WritePosition(int left, int top) {
  IniFile->WriteInteger(IniSection, KeyLeft, left);
  IniFile->WriteInteger(IniSection, KeyTop, top);
}

void Tfm_PhotoWindow::PlaceOnScreen(int left, int top) {
  QScreen* on = QGuiApplication::screenAt(QPoint(left, top));
  if (!on) on = screen() ? screen() : QGuiApplication::primaryScreen();
  if (!on) {
    move(left, top);
    return;
  }
  // The window's decoration lies outside size(), so it is added for the fit and taken off again to
  // get the client size.
  const QSize border = frameGeometry().size() - size();
  const QRect frame = FrameOnArea(left, top, size() + border, on->availableGeometry());
  const QSize client = frame.size() - border;
  if (client != size()) SetClientSize(client.width(), client.height());
  move(frame.topLeft());
}

void Tfm_PhotoWindow::showEvent(QShowEvent* event) {
  // Spontaneous events come from the window system, for example when a minimised window is
  // restored; only a showing by the program counts here.
  if (!event->spontaneous()) {
    if (!ShownBefore) {
      ShownBefore = true;
      CenterOnScreen();
      // A client area fitted to the screen before the frame was known.
      PlaceOnScreen(Left(), Top());
    }
    HasPosition = true;
  }
  TGlobForm::showEvent(event);
}

void Tfm_PhotoWindow::PlaceAt(int left, int top) {
  move(left, top);
  ShownBefore = true;
  SavedLeft = -1;
  SavedTop = -1;
  HasPosition = true;
}

void Tfm_PhotoWindow::FormActivate() {
  if (SavedLeft != -1 && SavedTop != -1) {
    PlaceOnScreen(SavedLeft, SavedTop);
    // Cleared so that later activations leave the window where the user has moved it.
    SavedLeft = -1;
    SavedTop = -1;
    HasPosition = true;
    WritePosition();
  }
  if (TrackSize) {
    BoxWidth = ClientWidth();
    BoxHeight = ClientHeight();
  }
}

void Tfm_PhotoWindow::FormResize() {
  lblWait->move((ClientWidth() - lblWait->width()) / 2, (ClientHeight() - lblWait->height()) / 2);
  // The first resize after a load has begun leaves the label alone and clears Loading; a later one
  // hides it.
  if (!Loading) lblWait->hide();
  Loading = false;
  if (TrackSize) {
    BoxWidth = ClientWidth();
    BoxHeight = ClientHeight();
  }
}

bool Tfm_PhotoWindow::ShowPhoto(const std::string& fileName) {
  if (fileName == ShownFile) return true;
  lblWait->show();
  BeginWait();
  try {
    CaptionFile = fileName;
    im_Photo->SetBounds(0, 0, ClientWidth(), ClientHeight());
    Loading = true;
    if (!LoadPictureFileKeeping(*im_Photo, fileName)) throw Exception(CannotShowPicture(fileName));
    if (BoxWidth == 0) BoxWidth = ClientWidth();
    if (BoxHeight == 0) BoxHeight = ClientHeight();
    if (BoxWidth != 0 && BoxHeight != 0) {
      // The window never grows past the screen's available area.
      int maxWidth = 0, maxHeight = 0;
      if (QScreen* shownOn = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QSize frame = frameGeometry().size() - size();
        // At least 1, because FitPhoto takes 0 or less as no limit.
        maxWidth = std::max(1, shownOn->availableGeometry().width() - frame.width());
        maxHeight = std::max(1, shownOn->availableGeometry().height() - frame.height());
      }
      const TPhotoFit fit = FitPhoto(im_Photo->Picture().Width(), im_Photo->Picture().Height(),
                                     BoxWidth, BoxHeight, maxWidth, maxHeight);
      if (fit.Resize) {
        // Set before the size changes because FormResize reads it. With tracking off the box keeps
        // its former size, so a later large picture is fitted against that box and not against the
        // shrunken window.
        TrackSize = fit.TrackSize;
        SetClientWidth(fit.ClientWidth);
        SetClientHeight(fit.ClientHeight);
      }
      EndWait();
      SetCaption(std::string(WindowCaption) + " : " + CaptionFile);
      // Recorded only after a successful load, so a file that failed is tried again at the next
      // request.
      ShownFile = fileName;
    } else {
      EndWait();
    }
    return true;
  } catch (const std::exception& error) {
    EndWait();
    ShowMessage(error.what());
    return false;
  } catch (...) {
    EndWait();
    throw;
  }
}

}  // namespace glimmerand
