// The form: a top-level window with the events the windows are written
// against (create, show, hide, activate, resize, close with its action, keys),
// its client size and position, stay-on-top, modal showing with a test seam,
// and the alignment and anchors of its controls, re-applied on every resize.
#pragma once

#include "Graphics.h"
#include "ImageControl.h"

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QEventLoop;
class QKeyEvent;

namespace glimmerand {

// ---- Alignment and anchors ----------------------------------------------
// A control with an alignment fills one side of its parent (alTop, alBottom:
// the parent's width; alLeft, alRight: its height) or what the aligned
// controls leave (alClient).  The parent lays them out again whenever its size
// changes: first the alTop controls, then alBottom, alLeft, alRight, and last
// alClient, each group in the order its controls were aligned.
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
void SetAlign(QWidget* control, TAlign align);
TAlign Align(const QWidget* control);

// A control anchored to its parent's right or bottom edge keeps its distance
// to that edge (and, anchored to both opposite edges, stretches).  The
// distances are those when the anchors are set.
enum TAnchor : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = unsigned;
void SetAnchors(QWidget* control, TAnchors anchors);

// Lays out the aligned and anchored children of parent now.  Runs by itself
// at every change of the parent's size.
void Realign(QWidget* parent);

// Places a control.  A control that is not on screen (on a hidden page, in a
// hidden window) hears of its new place and size at once, as one on screen
// does, so that its aligned and anchored controls follow it now and not only
// when it is shown.  Realign places the controls this way.
void SetBounds(QWidget* control, const QRect& bounds);

// ---- Keys -----------------------------------------------------------------
// Virtual key codes as the key-down events give them.
inline constexpr int VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_SHIFT = 16, VK_CONTROL = 17,
                     VK_ESCAPE = 27, VK_SPACE = 32, VK_PRIOR = 33, VK_NEXT = 34, VK_END = 35,
                     VK_HOME = 36, VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40,
                     VK_INSERT = 45, VK_DELETE = 46, VK_F1 = 112;
// The virtual key of a Qt key event (letters and digits as their upper-case
// character), 0 for keys without one.
int VirtualKey(int qtKey);
TShiftState ShiftState(Qt::KeyboardModifiers modifiers);
// The character a key press produces in the code page (Escape, Return, Tab
// and Backspace included), 0 when none.
char KeyChar(const QKeyEvent& event);

// ---- The form -------------------------------------------------------------
enum TCloseAction { caNone, caHide, caFree, caMinimize };

class TForm : public QWidget {
  Q_OBJECT
public:
  // A top-level window; the owner, when given, only keeps the window above it
  // and frees it with itself.  Hidden until shown.
  explicit TForm(QWidget* owner = nullptr);
  ~TForm() override;

  // Position of the window on the screen, and the size of its client area.
  int Left() const;
  int Top() const;
  void SetLeft(int left);
  void SetTop(int top);
  int ClientWidth() const { return width(); }
  int ClientHeight() const { return height(); }
  void SetClientWidth(int value);
  void SetClientHeight(int value);
  void SetClientSize(int clientWidth, int clientHeight);

  std::string Caption() const;
  void SetCaption(const std::string& caption);
  void SetColor(TColor color);
  // Keeps the window above the other windows.
  void SetStayOnTop(bool stayOnTop);
  bool StayOnTop() const;
  // Puts the window in the centre of the screen's available area.
  void CenterOnScreen();

  bool Visible() const { return isVisible(); }
  void Show();
  void Hide();
  // Asks the window to close: OnCloseQuery, then OnClose with caHide, and
  // what the action says.  Returns false when the window stays.
  bool Close();
  void BringToFront();
  // The input focus, when the window is visible and enabled.
  void SetFocus();
  bool Active() const { return isActiveWindow(); }

  // Shows the window modally: every other top-level window that exists now is
  // disabled until the window closes, and the result is the modal result that
  // closed it (mrCancel when it was closed otherwise).  Windows opened from
  // the modal window stay usable.  A test responder, when installed, runs
  // instead of the user.
  int ShowModal();
  int ModalResult() const { return ModalResultValue; }
  // A result other than mrNone ends a modal showing.
  void SetModalResult(int result);
  bool Modal() const { return InModalLoop; }

  // The key handlers see a key only while this window has the focus, unless
  // key preview is on, when they see the keys of its controls first.
  bool KeyPreview() const { return KeyPreviewValue; }
  void SetKeyPreview(bool preview);

  void setVisible(bool visible) override;

  // Events.  OnCreate runs once, from Create(), after every component exists.
  std::function<void()> OnCreate;
  std::function<void()> OnShow;
  std::function<void()> OnHide;
  std::function<void()> OnActivate;
  std::function<void()> OnDeactivate;
  // At every change of the client size, the first showing included.
  std::function<void()> OnResize;
  std::function<void(bool& canClose)> OnCloseQuery;
  std::function<void(TCloseAction& action)> OnClose;
  std::function<void(char& key)> OnKeyPress;
  std::function<void(int& key, TShiftState shift)> OnKeyDown;
  // Presses on the bare window (not on a control).
  TMouseEvent OnMouseDown;

protected:
  // A form's constructor calls this after it has made its components.
  void Create();

  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  bool HandleKey(QKeyEvent* event);
  // Realigns and runs OnResize when the client size changed since the last
  // run, or always.
  void RunResize(bool always);

  QSize LastClientSize{-1, -1};
  int ResizeRuns = 0;
  bool ShownOnce = false;
  bool KeyPreviewValue = false;
  int ModalResultValue = 0;
  bool InModalLoop = false;
  QEventLoop* ModalLoop = nullptr;
  bool Created = false;
};

// ---- The test seam of modal windows -----------------------------------------
// Runs in place of the user while a form is shown modally; it may work the
// form's controls and returns the modal result.
class TModalResponder {
public:
  virtual ~TModalResponder() = default;
  virtual int Respond(TForm& form) = 0;
};
// Installs a responder; nullptr brings real modal windows back.  Returns the
// one installed before.
TModalResponder* SetModalResponder(TModalResponder* responder);

// Answers each modal showing with the next scripted step (or mrCancel when
// the script is used up) and records the names of the forms shown.
class TModalRecorder : public TModalResponder {
public:
  using TStep = std::function<int(TForm& form)>;
  TModalRecorder();
  ~TModalRecorder() override;
  TModalRecorder(const TModalRecorder&) = delete;
  TModalRecorder& operator=(const TModalRecorder&) = delete;

  void Answer(int result);
  void Answer(TStep step);
  int Respond(TForm& form) override;

  std::vector<std::string> Shown;  // objectName of each form shown

private:
  std::vector<TStep> Script;
  std::size_t Next = 0;
  TModalResponder* Previous;
};

}  // namespace glimmerand
