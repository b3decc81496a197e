#include "FormBase.h"

#include "AnsiCodePage.h"
#include "Dialogs.h"
#include "Forms.h"
#include "WindowManagerHints.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QPointer>
#include <QScreen>

#include <algorithm>
#include <vector>

namespace glimmerand {

// ---- Alignment and anchors ----------------------------------------------

namespace {

// What a control keeps of its alignment and anchors: the group it is aligned
// in, its place in that group, and its distances to its parent's right and
// bottom edges at the last time the program placed it.
struct TPlacement {
  TAlign AlignValue = alNone;
  int AlignOrder = 0;
  TAnchors Anchors = akLeft | akTop;
  int RightGap = 0;
  int BottomGap = 0;
  // Where the last layout put the control, in a parent of which size: a
  // control found elsewhere was placed by the program since, and its
  // distances are taken anew against that size.
  QRect Placed;
  QSize ParentSize;
};

const char* const PlacementProperty = "glimmerandPlacement";

// One watcher for every aligned or anchored control and every parent of one:
// a change of a parent's size lays its children out again; an aligned control
// that is shown or hidden gives its side back or takes it again.
class TPlacementWatcher : public QObject {
public:
  bool Realigning = false;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize) {
      if (auto* widget = qobject_cast<QWidget*>(watched)) HandleEvent([&] { Realign(widget); });
    } else if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
      if (auto* widget = qobject_cast<QWidget*>(watched)) RealignAround(widget);
    }
    return false;
  }

  static void TakeGaps(QWidget* control, const QSize& parentSize);
  static void RealignAround(QWidget* control);
};

TPlacementWatcher& Watcher() {
  static auto* watcher = new TPlacementWatcher;  // lives as long as the process
  return *watcher;
}

TPlacement* PlacementOf(const QWidget* control) {
  return static_cast<TPlacement*>(control->property(PlacementProperty).value<void*>());
}

TPlacement& EnsurePlacement(QWidget* control) {
  if (TPlacement* placement = PlacementOf(control)) return *placement;
  auto* placement = new TPlacement;
  control->setProperty(PlacementProperty, QVariant::fromValue(static_cast<void*>(placement)));
  QObject::connect(control, &QObject::destroyed, [placement] { delete placement; });
  control->installEventFilter(&Watcher());
  if (QWidget* parent = control->parentWidget()) {
    parent->installEventFilter(&Watcher());
  }
  return *placement;
}

void TPlacementWatcher::TakeGaps(QWidget* control, const QSize& parentSize) {
  TPlacement* placement = PlacementOf(control);
  if (!placement) return;
  placement->RightGap = parentSize.width() - control->x() - control->width();
  placement->BottomGap = parentSize.height() - control->y() - control->height();
  placement->Placed = control->geometry();
  placement->ParentSize = parentSize;
}

void TPlacementWatcher::RealignAround(QWidget* control) {
  TPlacement* placement = PlacementOf(control);
  QWidget* parent = control->parentWidget();
  if (!placement || placement->AlignValue == alNone || !parent || control->isWindow()) return;
  HandleEvent([&] { Realign(parent); });
}

int NextAlignOrder() {
  static int order = 0;
  return ++order;
}

}  // namespace

void SetAlign(QWidget* control, TAlign align) {
  TPlacement& placement = EnsurePlacement(control);
  placement.AlignValue = align;
  placement.AlignOrder = NextAlignOrder();
  if (QWidget* parent = control->parentWidget()) Realign(parent);
}

TAlign Align(const QWidget* control) {
  const TPlacement* placement = PlacementOf(control);
  return placement ? placement->AlignValue : alNone;
}

void SetAnchors(QWidget* control, TAnchors anchors) {
  TPlacement& placement = EnsurePlacement(control);
  placement.Anchors = anchors;
  if (QWidget* parent = control->parentWidget())
    TPlacementWatcher::TakeGaps(control, parent->size());
}

void Realign(QWidget* parent) {
  TPlacementWatcher& watcher = Watcher();
  const bool outer = !watcher.Realigning;
  watcher.Realigning = true;
  struct TAligned {
    QWidget* Control;
    TPlacement* Placement;
  };
  std::vector<TAligned> aligned;
  for (QObject* child : parent->children()) {
    auto* control = qobject_cast<QWidget*>(child);
    if (!control || control->isWindow()) continue;
    TPlacement* placement = PlacementOf(control);
    if (!placement) continue;
    if (placement->AlignValue == alNone) {
      // Anchored only.
      if (control->geometry() != placement->Placed)
        TPlacementWatcher::TakeGaps(control, placement->ParentSize);
      const TAnchors anchors = placement->Anchors;
      QRect r = control->geometry();
      if (anchors & akRight) {
        if (anchors & akLeft)
          r.setWidth(std::max(0, parent->width() - r.x() - placement->RightGap));
        else r.moveLeft(parent->width() - r.width() - placement->RightGap);
      }
      if (anchors & akBottom) {
        if (anchors & akTop)
          r.setHeight(std::max(0, parent->height() - r.y() - placement->BottomGap));
        else r.moveTop(parent->height() - r.height() - placement->BottomGap);
      }
      SetBounds(control, r);
      placement->Placed = r;
      placement->ParentSize = parent->size();
    } else if (control->isVisibleTo(parent) || !parent->isVisible()) {
      aligned.push_back({control, placement});
    }
  }
  std::stable_sort(aligned.begin(), aligned.end(), [](const TAligned& a, const TAligned& b) {
    if (a.Placement->AlignValue != b.Placement->AlignValue)
      return a.Placement->AlignValue < b.Placement->AlignValue;
    return a.Placement->AlignOrder < b.Placement->AlignOrder;
  });
  QRect rest = parent->contentsRect();
  for (const TAligned& item : aligned) {
    QRect r = item.Control->geometry();
    switch (item.Placement->AlignValue) {
      case alTop:
        r = QRect(rest.left(), rest.top(), rest.width(), r.height());
        rest.setTop(rest.top() + r.height());
        break;
      case alBottom:
        r = QRect(rest.left(), rest.bottom() + 1 - r.height(), rest.width(), r.height());
        rest.setBottom(rest.bottom() - r.height());
        break;
      case alLeft:
        r = QRect(rest.left(), rest.top(), r.width(), rest.height());
        rest.setLeft(rest.left() + r.width());
        break;
      case alRight:
        r = QRect(rest.right() + 1 - r.width(), rest.top(), r.width(), rest.height());
        rest.setRight(rest.right() - r.width());
        break;
      case alClient:
        r = QRect(rest.left(), rest.top(), std::max(0, rest.width()), std::max(0, rest.height()));
        break;
      case alNone: break;
    }
    SetBounds(item.Control, r);
  }
  if (outer) watcher.Realigning = false;
}

void SetBounds(QWidget* control, const QRect& bounds) {
  const QRect old = control->geometry();
  if (bounds == old) return;
  control->setGeometry(bounds);
  if (control->isVisible() || control->isWindow()) return;  // the toolkit has told it
  // What the toolkit would send when the control is shown: what is aligned or
  // anchored in it follows now.
  if (control->testAttribute(Qt::WA_PendingMoveEvent) && bounds.topLeft() != old.topLeft()) {
    control->setAttribute(Qt::WA_PendingMoveEvent, false);
    QMoveEvent move(bounds.topLeft(), old.topLeft());
    QCoreApplication::sendEvent(control, &move);
  }
  if (control->testAttribute(Qt::WA_PendingResizeEvent) && bounds.size() != old.size()) {
    control->setAttribute(Qt::WA_PendingResizeEvent, false);
    QResizeEvent resize(bounds.size(), old.size());
    QCoreApplication::sendEvent(control, &resize);
  }
}

// ---- Keys -----------------------------------------------------------------

int VirtualKey(int qtKey) {
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
    return qtKey;  // the same codes as their upper-case characters
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return VK_F1 + (qtKey - Qt::Key_F1);
  switch (qtKey) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    default: return 0;
  }
}

TShiftState ShiftState(Qt::KeyboardModifiers modifiers) {
  TShiftState shift = 0;
  if (modifiers & Qt::ShiftModifier) shift |= ssShift;
  if (modifiers & Qt::AltModifier) shift |= ssAlt;
  if (modifiers & Qt::ControlModifier) shift |= ssCtrl;
  return shift;
}

char KeyChar(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Escape: return '\x1B';
    case Qt::Key_Return:
    case Qt::Key_Enter: return '\r';
    case Qt::Key_Tab: return '\t';
    case Qt::Key_Backspace: return '\b';
    default: break;
  }
  const QString text = event.text();
  if (text.size() != 1 || !text.at(0).isPrint()) return 0;
  bool lossless = false;
  const std::string ansi = QStringToAnsi(text, &lossless);
  return lossless && ansi.size() == 1 ? ansi[0] : 0;
}

// ---- The form -------------------------------------------------------------

TForm::TForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  setAutoFillBackground(true);
  QFont font;
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"),
                    QStringLiteral("Sans Serif")});
  font.setPixelSize(11);
  setFont(font);
  installEventFilter(&Watcher());
}

TForm::~TForm() {
  // A window freed while it is shown modally ends its showing.
  if (ModalLoop) ModalLoop->quit();
}

int TForm::Left() const { return x(); }
int TForm::Top() const { return y(); }
void TForm::SetLeft(int left) { move(left, y()); }
void TForm::SetTop(int top) { move(x(), top); }

void TForm::SetClientWidth(int value) { SetClientSize(value, height()); }
void TForm::SetClientHeight(int value) { SetClientSize(width(), value); }

void TForm::SetClientSize(int clientWidth, int clientHeight) {
  resize(std::max(clientWidth, 0), std::max(clientHeight, 0));
  // A hidden window gets its resize event only when it is shown; the
  // handlers see every change of the client size at once.
  RunResize(false);
}

std::string TForm::Caption() const { return QStringToAnsi(windowTitle()); }
void TForm::SetCaption(const std::string& caption) { setWindowTitle(AnsiToQString(caption)); }

void TForm::SetColor(TColor color) {
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(ColorToRgb(color)));
  setPalette(palette);
  setAutoFillBackground(true);
}

void TForm::SetStayOnTop(bool stayOnTop) {
  if (StayOnTop() == stayOnTop) return;
  const bool shown = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, stayOnTop);
  if (shown) show();  // changing the flags hides the window
}

bool TForm::StayOnTop() const { return windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

void TForm::CenterOnScreen() {
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
  }
}

void TForm::Show() {
  show();
  raise();
}

void TForm::Hide() { hide(); }

bool TForm::Close() { return close(); }

void TForm::BringToFront() {
  raise();
  activateWindow();
}

void TForm::SetFocus() {
  if (!isVisible() || !isEnabled()) return;
  activateWindow();
  setFocus(Qt::OtherFocusReason);
}

void TForm::setVisible(bool visible) {
  if (visible && !ShownOnce) {
    // The resize handler runs at the first showing even when the size did
    // not change.
    ShownOnce = true;
    const int before = ResizeRuns;
    QWidget::setVisible(true);
    if (ResizeRuns == before) RunResize(true);
    return;
  }
  QWidget::setVisible(visible);
}

void TForm::Create() {
  if (Created) return;
  Created = true;
  if (OnCreate) OnCreate();
}

void TForm::RunResize(bool always) {
  if (!always && size() == LastClientSize) return;
  LastClientSize = size();
  ++ResizeRuns;
  Realign(this);
  if (OnResize) OnResize();
}

bool TForm::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::WindowActivate:
      HandleEvent([&] {
        if (OnActivate) OnActivate();
      });
      break;
    case QEvent::WindowDeactivate:
      HandleEvent([&] {
        if (OnDeactivate) OnDeactivate();
      });
      break;
    default: break;
  }
  return QWidget::event(event);
}

void TForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  HandleEvent([&] { RunResize(false); });
}

void TForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (event->spontaneous()) return;
  HandleEvent([&] {
    if (OnShow) OnShow();
  });
}

void TForm::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (event->spontaneous()) return;
  if (ModalLoop) ModalLoop->quit();
  HandleEvent([&] {
    if (OnHide) OnHide();
  });
}

void TForm::closeEvent(QCloseEvent* event) {
  event->ignore();  // an error in a handler keeps the window
  // A window that a modal window has disabled takes no close request from
  // the window manager.
  if (event->spontaneous() && !isEnabled()) return;
  HandleEvent([&] {
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(canClose);
    if (!canClose) return;
    TCloseAction action = caHide;
    if (OnClose) OnClose(action);
    switch (action) {
      case caNone: return;
      case caHide: event->accept(); break;
      case caFree:
        event->accept();
        deleteLater();
        break;
      case caMinimize: showMinimized(); return;
    }
    if (InModalLoop && ModalResultValue == mrNone) ModalResultValue = mrCancel;
  });
}

bool TForm::HandleKey(QKeyEvent* event) {
  int key = VirtualKey(event->key());
  const int original = key;
  if (key != 0 && OnKeyDown) OnKeyDown(key, ShiftState(event->modifiers()));
  if (original != 0 && key == 0) return true;  // the handler swallowed it
  char c = KeyChar(*event);
  if (c != 0 && OnKeyPress) {
    OnKeyPress(c);
    if (c == 0) return true;
  }
  return false;
}

void TForm::keyPressEvent(QKeyEvent* event) {
  // Keys of a control that did not take them come here too; the form's
  // handlers see only keys that the form itself has the focus for.
  QWidget* focus = focusWidget();
  if (focus && focus != this) {
    QWidget::keyPressEvent(event);
    return;
  }
  bool handled = false;
  HandleEvent([&] { handled = HandleKey(event); });
  if (!handled) QWidget::keyPressEvent(event);
}

bool TForm::eventFilter(QObject* watched, QEvent* event) {
  if (KeyPreviewValue && event->type() == QEvent::KeyPress && watched != this) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && widget->window() == this) {
      bool handled = false;
      HandleEvent([&] { handled = HandleKey(static_cast<QKeyEvent*>(event)); });
      return handled;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TForm::SetKeyPreview(bool preview) {
  KeyPreviewValue = preview;
  if (preview) qApp->installEventFilter(this);
  else qApp->removeEventFilter(this);
}

void TForm::mousePressEvent(QMouseEvent* event) {
  HandleEvent([&] {
    if (!OnMouseDown) return;
    TMouseButton button = TMouseButton::mbLeft;
    if (event->button() == Qt::RightButton) button = TMouseButton::mbRight;
    else if (event->button() == Qt::MiddleButton) button = TMouseButton::mbMiddle;
    TShiftState shift = ShiftState(event->modifiers());
    if (event->buttons() & Qt::LeftButton) shift |= ssLeft;
    if (event->buttons() & Qt::RightButton) shift |= ssRight;
    if (event->buttons() & Qt::MiddleButton) shift |= ssMiddle;
    const QPoint at = event->position().toPoint();
    OnMouseDown(this, button, shift, at.x(), at.y());
  });
}

// ---- Modal showing ----------------------------------------------------------

namespace {
TModalResponder*& CurrentModalResponder() {
  static TModalResponder* responder = nullptr;
  return responder;
}
}  // namespace

TModalResponder* SetModalResponder(TModalResponder* responder) {
  TModalResponder* previous = CurrentModalResponder();
  CurrentModalResponder() = responder;
  return previous;
}

void TForm::SetModalResult(int result) {
  ModalResultValue = result;
  if (InModalLoop && result != mrNone) hide();
}

int TForm::ShowModal() {
  ModalResultValue = mrNone;
  const TStayOnTopLowered lowered(this);
  if (TModalResponder* responder = CurrentModalResponder()) {
    InModalLoop = true;
    int result = mrCancel;
    try {
      result = responder->Respond(*this);
    } catch (...) {
      InModalLoop = false;
      throw;
    }
    InModalLoop = false;
    ModalResultValue = result;
    return result;
  }

  // The other windows are disabled; this window's own pop-up lists, menus
  // and tooltips, and the windows it opens, are not.  Pop-ups of the other
  // windows cannot open while their window is disabled.
  std::vector<QPointer<QWidget>> disabled;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (BelongsTo(window, this) || !window->isEnabled()) continue;
    const Qt::WindowType type = window->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip) continue;
    window->setEnabled(false);
    disabled.emplace_back(window);
  }
  // A window made with one of them as its parent is disabled with it.
  if (!isEnabled()) setEnabled(true);
  QPointer<TForm> self(this);
  QEventLoop loop;
  ModalLoop = &loop;
  InModalLoop = true;
  Show();
  activateWindow();
  if (isVisible() && ModalResultValue == mrNone) loop.exec(QEventLoop::DialogExec);
  for (const QPointer<QWidget>& window : disabled)
    if (window) window->setEnabled(true);
  if (!self) return mrCancel;
  ModalLoop = nullptr;
  InModalLoop = false;
  if (isVisible()) hide();
  if (ModalResultValue == mrNone) ModalResultValue = mrCancel;
  return ModalResultValue;
}

TModalRecorder::TModalRecorder() : Previous(SetModalResponder(this)) {}
TModalRecorder::~TModalRecorder() { SetModalResponder(Previous); }

void TModalRecorder::Answer(int result) {
  Script.push_back([result](TForm&) { return result; });
}

void TModalRecorder::Answer(TStep step) { Script.push_back(std::move(step)); }

int TModalRecorder::Respond(TForm& form) {
  Shown.push_back(form.objectName().toStdString());
  if (Next < Script.size()) return Script[Next++](form);
  return mrCancel;
}

}  // namespace glimmerand
