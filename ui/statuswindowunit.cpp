/*
 * Shows the progress of a run and carries the user's wish to stop back to it as a flag. The
 * running code shows the window, sets range and captions, steps the bar and polls IsCancelled;
 * nothing here stops the work itself. Showing clears the flag, while the Cancel button and hiding
 * both set it, so it must be read before the window is hidden to tell a cancelled run from a
 * finished one.
 */
#include "statuswindowunit.h"

#include "AnsiCodePage.h"
#include "ComCtrls.h"
#include "Forms.h"
#include "WindowManagerHints.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

namespace glimmerand {

namespace {

QLabel* MakeLabel(QWidget* parent, const char* name, int left, int top, bool bold) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  // Without this, QLabel would guess the format, and a caption with angle brackets in it could be
  // taken for rich text.
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->move(left, top);
  if (bold) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
  }
  return label;
}

}  // namespace

Tfm_StatusWindow::Tfm_StatusWindow(QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("fm_StatusWindow"));
  setWindowTitle(QStringLiteral("Status"));
  setFixedSize(427, 147);
  // A dialog border without a close button or a system menu, and no
  // minimising: Cancel stays in sight for the whole run.
  SetNoBorderIcons(this);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));  // silver
  palette.setColor(QPalette::WindowText, Qt::black);
  setPalette(palette);
  setAutoFillBackground(true);
  QFont font;
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Sans Serif")});
  font.setPixelSize(13);
  setFont(font);
  // Qt otherwise reports mouse moves only while a button is held down, and the cursor would not
  // change on mere hovering.
  setMouseTracking(true);

  LabelMessage = MakeLabel(this, "LabelMessage", 8, 8, true);
  LabelMessage->resize(409, 57);
  LabelMessage->setAutoFillBackground(true);

  StatusProgressBar = new TProgressBar(this);
  StatusProgressBar->setObjectName(QStringLiteral("StatusProgressBar"));
  StatusProgressBar->setGeometry(8, 96, 409, 16);
  StatusProgressBar->SetMin(0);
  StatusProgressBar->SetMax(100);
  StatusProgressBar->SetStep(1);

  LabelNrToGo = MakeLabel(this, "LabelNrToGo", 8, 72, true);
  LabelNrToGo->resize(113, 16);
  LabelNrToGo->setText(QStringLiteral("Number to go:"));

  LabelNumberToGo = MakeLabel(this, "LabelNumberToGo", 134, 72, false);
  LabelNumberToGo->adjustSize();

  ButtonCancel = new QPushButton(QStringLiteral("&Cancel"), this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  ButtonCancel->setGeometry(176, 120, 75, 25);
  QFont bold = ButtonCancel->font();
  bold.setBold(true);
  ButtonCancel->setFont(bold);
  ButtonCancel->setAutoDefault(false);
  ButtonCancel->setDefault(false);
  ButtonCancel->setMouseTracking(true);
  // Moves over the button go to the button and not to mouseMoveEvent, so the window watches them
  // through eventFilter.
  ButtonCancel->installEventFilter(this);
  Connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });

  // In the centre of the screen.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    // On an available area of 1920 by 1080 at 0, 0 this gives 746, 466, the halves rounded down.
    // Adding the area's origin keeps clear of a panel at the left or top.
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
  }
}

bool Tfm_StatusWindow::IsCancelled() { return Cancelled; }

void Tfm_StatusWindow::FormShow() { Cancelled = false; }
void Tfm_StatusWindow::FormHide() { Cancelled = true; }
// The window stays open after a click. The click arrives only when the GUI thread processes
// events, so a run on that thread has to do so between its steps.
void Tfm_StatusWindow::ButtonCancelClick() { Cancelled = true; }
void Tfm_StatusWindow::ButtonCancelMouseMove() { Screen().SetCursor(crArrow); }
void Tfm_StatusWindow::FormMouseMove() { Screen().SetCursor(crHourGlass); }

void Tfm_StatusWindow::SetProgressMin(int value) { StatusProgressBar->SetMin(value); }
void Tfm_StatusWindow::SetProgressMax(int value) { StatusProgressBar->SetMax(value); }
int Tfm_StatusWindow::ProgressMin() const { return StatusProgressBar->Min(); }
int Tfm_StatusWindow::ProgressMax() const { return StatusProgressBar->Max(); }
int Tfm_StatusWindow::ProgressPosition() const { return StatusProgressBar->Position(); }
void Tfm_StatusWindow::StepProgress() { StatusProgressBar->StepIt(); }

void Tfm_StatusWindow::SetMessageCaption(const std::string& text) {
  LabelMessage->setText(AnsiToQString(text));
}

void Tfm_StatusWindow::SetNumberToGoCaption(const std::string& text) {
  LabelNumberToGo->setText(AnsiToQString(text));
  // No layout manages this label, so a longer number would be cut off at the old width without the
  // resize.
  LabelNumberToGo->adjustSize();
}

void Tfm_StatusWindow::Show() { show(); }
void Tfm_StatusWindow::Hide() { hide(); }
bool Tfm_StatusWindow::IsShown() const { return isVisible(); }

// The handlers follow the program's showing and hiding; the window system
// minimising or restoring the window is not a hide or a show.
void Tfm_StatusWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Calling Show() on a window already visible sends no show event and so leaves an earlier cancel
  // in force.
  if (!event->spontaneous()) FormShow();
}

void Tfm_StatusWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (!event->spontaneous()) FormHide();
}

// The user cannot close the window; only its users hide it.
void Tfm_StatusWindow::closeEvent(QCloseEvent* event) {
  // A close() made by the program is not spontaneous and goes through; it hides the window and
  // thereby sets the flag.
  if (event->spontaneous()) event->ignore();
  else QWidget::closeEvent(event);
}

// Over the bare window surface only: a move over a control does not count.
void Tfm_StatusWindow::mouseMoveEvent(QMouseEvent* event) {
  if (!childAt(event->position().toPoint())) FormMouseMove();
  QWidget::mouseMoveEvent(event);
}

bool Tfm_StatusWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ButtonCancel && event->type() == QEvent::MouseMove) ButtonCancelMouseMove();
  // The move is only observed: the base class result lets the button go on to handle it.
  return QWidget::eventFilter(watched, event);
}

}  // namespace glimmerand
