// The standard controls with the event rules the windows are written
// against, and the one factory that makes a control with its name, geometry
// and caption.  Texts cross into the controls as ANSI strings.
//
// Change events: an edit runs OnChange whenever its text changes, the
// program's own changes included, and Clear() runs it always; a memo runs it
// when a text that differs from its own is written.  Check boxes, radio
// buttons and buttons report the user's clicks only: setting a check mark
// from the program runs no handler.
#pragma once

#include "FormBase.h"
#include "Graphics.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

#include <functional>
#include <string>

class QTimer;

namespace glimmerand {

// Colours used by the windows ($00BBGGRR).
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clBtnFace = 0xC8D0D4;
inline constexpr TColor clCream = 0xF0FBFF;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clWindow = 0xFFFFFF;
inline constexpr TColor clSkyBlue = 0xF0CAA6;
inline constexpr TColor clAqua = 0xFFFF00;

// The background colour of a control (filled) and the colour of its text.
void SetControlColor(QWidget* control, TColor color);
// The background colour of a container (a panel, a page): the edits and
// lists in it keep their own colour.
void SetContainerColor(QWidget* container, TColor color);
void SetFontColor(QWidget* control, TColor color);
// A font height as the platform gives it: negative is the character height in
// pixels; positive the cell height.
void SetFontHeight(QWidget* control, int height);
void SetFontBold(QWidget* control, bool bold);
void SetFontName(QWidget* control, const std::string& name);

// The text a caption shows: a '&' marks the next character as the access key
// and is not shown; "&&" shows one '&'.
QString ShownCaptionText(const std::string& caption);

// ---- The factory ----------------------------------------------------------
// Makes a control of type T on parent with its component name, position and
// size, and its caption or text when one is given.  The control is visible
// within its parent.
template <typename T>
T* Make(QWidget* parent, const char* name, int left, int top, int width, int height,
        const std::string& caption = {}) {
  T* control = new T(parent);
  control->setObjectName(QString::fromLatin1(name));
  control->setGeometry(left, top, width, height);
  if constexpr (requires { control->SetCaption(caption); }) {
    if (!caption.empty()) control->SetCaption(caption);
  } else if constexpr (requires { control->SetText(caption); }) {
    if (!caption.empty()) control->SetText(caption);
  }
  if (parent && parent->isVisible()) control->show();  // a child made later is hidden otherwise
  return control;
}

// ---- Label ----------------------------------------------------------------
// A '&' marks the next character as the accelerator and is not shown ("&&"
// shows one '&').  With AutoSize (the default) the label takes its text's
// size when its caption changes.
class TLabel : public QLabel {
  Q_OBJECT
public:
  explicit TLabel(QWidget* parent = nullptr);
  std::string Caption() const { return CaptionText; }
  void SetCaption(const std::string& caption);
  bool AutoSize = true;
  // Lets the parent show through.
  void SetTransparent(bool transparent);
  // The field this label is placed for: its accessible name follows the
  // text the label shows (NameFieldsByTheirLabels).
  void SetNamedField(QWidget* field);

private:
  std::string CaptionText;
  QPointer<QWidget> NamedField;
};

// ---- Buttons --------------------------------------------------------------
class TButton : public QPushButton {
  Q_OBJECT
public:
  explicit TButton(QWidget* parent = nullptr);
  std::string Caption() const;
  void SetCaption(const std::string& caption);
  // Clicking sets the form's modal result to this, when not mrNone.
  int ModalResult = 0;
  // The user's click, or Click() from the program.
  std::function<void()> OnClick;
  void Click();
};

class TCheckBox : public QCheckBox {
  Q_OBJECT
public:
  explicit TCheckBox(QWidget* parent = nullptr);
  std::string Caption() const;
  void SetCaption(const std::string& caption);
  bool Checked() const { return isChecked(); }
  void SetChecked(bool checked);  // runs no handler
  std::function<void()> OnClick;  // the user's clicks
};

class TRadioButton : public QRadioButton {
  Q_OBJECT
public:
  explicit TRadioButton(QWidget* parent = nullptr);
  std::string Caption() const;
  void SetCaption(const std::string& caption);
  bool Checked() const { return isChecked(); }
  void SetChecked(bool checked);  // runs no handler
  std::function<void()> OnClick;  // the user's clicks
};

// ---- Edit and memo -----------------------------------------------------------
class TEdit : public QLineEdit {
  Q_OBJECT
public:
  explicit TEdit(QWidget* parent = nullptr);
  std::string Text() const;
  // Runs OnChange when the text differs.
  void SetText(const std::string& text);
  // Empties the edit and runs OnChange, also when it was empty.
  void Clear();
  bool ReadOnly() const { return isReadOnly(); }
  void SetReadOnly(bool readOnly) { setReadOnly(readOnly); }
  // Limits what the user types (0: no limit); a text the program sets is
  // never cut.
  void SetMaxLength(int length);
  int MaxLength() const { return MaxLengthValue; }
  std::function<void()> OnChange;
  std::function<void(char& key)> OnKeyPress;
  std::function<void(int& key, TShiftState shift)> OnKeyDown;
  std::function<void()> OnExit;

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  int MaxLengthValue = 0;
};

// Lines are joined with CR LF in Text(); SetText takes CR LF, CR or LF.
//
// Wrapping: a line breaks at a word boundary, and a word longer than the line
// breaks at the last character that fits.  While the text holds a run of
// UnbreakableRun characters or more without a place to break (a line of
// them without a blank), every line breaks at the last character that fits:
// such a run is broken there anyway, and the word rule would measure the rest
// of the run again for each of its lines.
class TMemo : public QPlainTextEdit {
  Q_OBJECT
public:
  explicit TMemo(QWidget* parent = nullptr);
  std::string Text() const;
  // Runs OnChange when the text differs from the memo's.
  void SetText(const std::string& text);
  // SetText("").
  void Clear();
  int LineCount() const;
  std::string Line(int index) const;
  void AddLine(const std::string& line);
  bool ReadOnly() const { return isReadOnly(); }
  void SetReadOnly(bool readOnly) { setReadOnly(readOnly); }
  void SetWordWrap(bool wrap);
  // Limits what the user types (0: no limit), in characters.
  void SetMaxLength(int length) { MaxLengthValue = length; }
  std::function<void()> OnChange;
  std::function<void()> OnExit;

  static constexpr int UnbreakableRun = 1000;

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  // The text with its lines joined by LF; a no-break space stays one (the
  // toolkit's plain text turns it into a blank).
  QString HeldText() const;
  // Chooses the wrapping for the paragraphs that an edit of the user's
  // changed (from, and added characters on).
  void WrapEdited(int from, int added);
  bool Setting = false;
  int MaxLengthValue = 0;
};

// ---- Containers ----------------------------------------------------------------
enum TBevelCut { bvNone, bvLowered, bvRaised };

class TPanel : public QFrame {
  Q_OBJECT
public:
  explicit TPanel(QWidget* parent = nullptr);
  std::string Caption() const { return CaptionText; }
  void SetCaption(const std::string& caption);  // drawn in the centre
  void SetBevelOuter(TBevelCut bevel);
  std::function<void()> OnResize;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  std::string CaptionText;
};

class TGroupBox : public QGroupBox {
  Q_OBJECT
public:
  explicit TGroupBox(QWidget* parent = nullptr);
  std::string Caption() const;
  void SetCaption(const std::string& caption);
};

// A scroll box: its children are made on Content() and placed relative to the
// visible area, as a control's position in a scrolled box is; the scrolling
// range follows the children, so it grows with the one farthest right and
// down.  The box itself takes no input focus, so a click into it leaves the
// keyboard with the window.
class TScrollBox : public QScrollArea {
  Q_OBJECT
public:
  explicit TScrollBox(QWidget* parent = nullptr);
  // The parent of the box's controls.
  QWidget* Content() const;
  // The box whose control this is, or nullptr.
  static TScrollBox* Holding(const QWidget* control);
  // Takes the control into the box at (left, top) of the visible area.
  void InsertControl(QWidget* control);
  // Takes the box's controls for which which() is true out of it, each left
  // without a parent (and hidden), not freed.
  void ReleaseControls(const std::function<bool(const QWidget*)>& which);
  void PlaceControl(QWidget* control, int left, int top, int width, int height);
  // The control's place relative to the visible area.
  QRect ControlBounds(const QWidget* control) const;
  int HorzScrollPosition() const;
  int VertScrollPosition() const;
  void SetHorzScrollPosition(int position);
  void SetVertScrollPosition(int position);
  // Recomputes the range from the children; PlaceControl does it itself,
  // except between BeginUpdate and EndUpdate.
  void UpdateRange();
  // For placing many controls at once: the range is recomputed once, by the
  // EndUpdate that ends the outermost pair.  Controls shown in the box are
  // painted with one repaint of its visible area, not each on its own.
  void BeginUpdate();
  void EndUpdate();
  // Presses on the box's empty space, in the box's client coordinates.
  TMouseEvent OnMouseDown;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  bool RangeQueued = false;
  int UpdateDepth = 0;
  bool RangeStale = false;
  bool ContentHidden = false;  // by BeginUpdate
};

// ---- Timer ------------------------------------------------------------------------
// Runs OnTimer every Interval milliseconds while enabled; an interval of 0
// does not run.
class TTimer : public QObject {
  Q_OBJECT
public:
  explicit TTimer(QObject* parent = nullptr);
  bool Enabled() const { return EnabledValue; }
  void SetEnabled(bool enabled);
  int Interval() const { return IntervalValue; }
  void SetInterval(int milliseconds);
  // Whether the timer is armed now (enabled and an interval above 0).
  bool Running() const;
  std::function<void()> OnTimer;

private:
  void Apply();
  QTimer* Timer;
  bool EnabledValue = true;
  int IntervalValue = 1000;
};

}  // namespace glimmerand
