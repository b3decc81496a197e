#include "Controls.h"

#include "AnsiCodePage.h"
#include "Dialogs.h"
#include "Forms.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <QValidator>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace glimmerand {

void SetControlColor(QWidget* control, TColor color) {
  QPalette palette = control->palette();
  const QColor colour(ColorToRgb(color));
  palette.setColor(QPalette::Window, colour);
  palette.setColor(QPalette::Base, colour);
  palette.setColor(QPalette::Button, colour);
  control->setPalette(palette);
  control->setAutoFillBackground(true);
}

void SetContainerColor(QWidget* container, TColor color) {
  QPalette palette = container->palette();
  palette.setColor(QPalette::Window, QColor(ColorToRgb(color)));
  container->setPalette(palette);
  container->setAutoFillBackground(true);
}

void SetFontColor(QWidget* control, TColor color) {
  QPalette palette = control->palette();
  const QColor colour(ColorToRgb(color));
  // Disabled controls keep the greyed text that tells the user so.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::WindowText, colour);
    palette.setColor(group, QPalette::Text, colour);
    palette.setColor(group, QPalette::ButtonText, colour);
  }
  control->setPalette(palette);
}

void SetFontHeight(QWidget* control, int height) {
  QFont font = control->font();
  // A negative height is the character height; a positive one the cell
  // height, of which the internal leading is about a fifth.
  font.setPixelSize(std::max(1, height < 0 ? -height : height * 4 / 5));
  control->setFont(font);
}

void SetFontBold(QWidget* control, bool bold) {
  QFont font = control->font();
  font.setBold(bold);
  control->setFont(font);
}

void SetFontName(QWidget* control, const std::string& name) {
  QFont font = control->font();
  font.setFamilies(
      {AnsiToQString(name), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
  control->setFont(font);
}

namespace {

// The text of an edit or memo as the program holds it: lines joined with
// CR LF.
std::string LinesToAnsi(const QString& text) {
  const std::string ansi = QStringToAnsi(text);
  std::string joined;
  joined.reserve(ansi.size() + ansi.size() / 16);
  for (char c : ansi) {
    if (c == '\n') joined += "\r\n";
    else joined += c;
  }
  return joined;
}

QString AnsiToLines(const std::string& text) {
  std::string lines;
  lines.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      lines += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      lines += text[i];
    }
  }
  return AnsiToQString(lines);
}

// Whether text holds a run of TMemo::UnbreakableRun characters or more at
// none of which a line may break.  Lines break after the blanks (a no-break
// space is none) and wherever the line-breaking rules allow it between other
// characters.
bool HoldsUnbreakableRun(QStringView text) {
  const auto breaks = [](QChar c) { return c.isSpace() && c.decompositionTag() != QChar::NoBreak; };
  for (qsizetype start = 0; start < text.size();) {
    qsizetype end = start;
    while (end < text.size() && !breaks(text[end])) ++end;
    if (end - start >= TMemo::UnbreakableRun) {
      QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text.sliced(start, end - start));
      qsizetype previous = 0;
      for (qsizetype at = finder.toNextBoundary(); at >= 0; at = finder.toNextBoundary()) {
        if (at - previous >= TMemo::UnbreakableRun) return true;
        previous = at;
      }
    }
    start = end + 1;
  }
  return false;
}

QTextOption::WrapMode WrapModeFor(bool unbreakableRun) {
  return unbreakableRun ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
}

// Limits what is typed into a line edit; a text set by the program is not
// validated.
class TLengthValidator : public QValidator {
public:
  TLengthValidator(int length, QObject* parent) : QValidator(parent), Length(length) {}
  State validate(QString& input, int&) const override {
    return input.size() <= Length ? Acceptable : Invalid;
  }

private:
  int Length;
};

}  // namespace

QString ShownCaptionText(const std::string& caption) {
  std::string shown;
  shown.reserve(caption.size());
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] != '&') shown += caption[i];
    else if (i + 1 < caption.size() && caption[i + 1] == '&') shown += caption[++i];
  }
  return AnsiToQString(shown);
}

// ---- Label ----------------------------------------------------------------

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TLabel::SetCaption(const std::string& caption) {
  CaptionText = caption;
  setText(ShownCaptionText(caption));
  if (AutoSize && !wordWrap()) adjustSize();
  if (NamedField) NamedField->setAccessibleName(text());
}

void TLabel::SetNamedField(QWidget* field) {
  NamedField = field;
  if (field) field->setAccessibleName(text());
}

void TLabel::SetTransparent(bool transparent) {
  setAutoFillBackground(!transparent);
  setAttribute(Qt::WA_TranslucentBackground, transparent);
}

// ---- Buttons --------------------------------------------------------------

TButton::TButton(QWidget* parent) : QPushButton(parent) {
  setAutoDefault(false);
  Connect(this, &QPushButton::clicked, this, [this] { Click(); });
}

std::string TButton::Caption() const { return QStringToAnsi(text()); }
void TButton::SetCaption(const std::string& caption) { setText(AnsiToQString(caption)); }

void TButton::Click() {
  if (ModalResult != mrNone) {
    if (auto* form = qobject_cast<TForm*>(window())) form->SetModalResult(ModalResult);
  }
  if (OnClick) OnClick();
}

TCheckBox::TCheckBox(QWidget* parent) : QCheckBox(parent) {
  Connect(this, &QCheckBox::clicked, this, [this] {
    if (OnClick) OnClick();
  });
}

std::string TCheckBox::Caption() const { return QStringToAnsi(text()); }
void TCheckBox::SetCaption(const std::string& caption) { setText(AnsiToQString(caption)); }
void TCheckBox::SetChecked(bool checked) { setChecked(checked); }

TRadioButton::TRadioButton(QWidget* parent) : QRadioButton(parent) {
  Connect(this, &QRadioButton::clicked, this, [this] {
    if (OnClick) OnClick();
  });
}

std::string TRadioButton::Caption() const { return QStringToAnsi(text()); }
void TRadioButton::SetCaption(const std::string& caption) { setText(AnsiToQString(caption)); }
void TRadioButton::SetChecked(bool checked) { setChecked(checked); }

// ---- Edit -----------------------------------------------------------------

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
  // The line edit's own limit (32767 characters) would cut a text the
  // program sets; SetMaxLength limits typing only.
  QLineEdit::setMaxLength(std::numeric_limits<int>::max());
  Connect(this, &QLineEdit::textChanged, this, [this] {
    if (OnChange) OnChange();
  });
}

std::string TEdit::Text() const { return QStringToAnsi(text()); }

void TEdit::SetText(const std::string& value) { setText(AnsiToQString(value)); }

void TEdit::Clear() {
  if (text().isEmpty()) {
    if (OnChange) OnChange();
  } else {
    clear();
  }
}

void TEdit::SetMaxLength(int length) {
  MaxLengthValue = std::max(length, 0);
  delete validator();
  setValidator(MaxLengthValue > 0 ? new TLengthValidator(MaxLengthValue, this) : nullptr);
}

void TEdit::keyPressEvent(QKeyEvent* event) {
  bool swallowed = false;
  HandleEvent([&] {
    if (OnKeyDown) {
      int key = VirtualKey(event->key());
      if (key != 0) {
        OnKeyDown(key, ShiftState(event->modifiers()));
        if (key == 0) swallowed = true;
      }
    }
    if (!swallowed && OnKeyPress) {
      char c = KeyChar(*event);
      if (c != 0) {
        OnKeyPress(c);
        if (c == 0) swallowed = true;
      }
    }
  });
  if (!swallowed) QLineEdit::keyPressEvent(event);
}

void TEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  HandleEvent([&] {
    if (OnExit) OnExit();
  });
}

// ---- Memo -----------------------------------------------------------------

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
  setWordWrapMode(WrapModeFor(false));
  Connect(this, &QPlainTextEdit::textChanged, this, [this] {
    if (!Setting && OnChange) OnChange();
  });
  // Runs before the edited paragraphs are laid out.
  Connect(document(), &QTextDocument::contentsChange, this,
          [this](int from, int, int added) { WrapEdited(from, added); });
}

QString TMemo::HeldText() const {
  QString text = document()->toRawText();
  for (QChar& c : text)
    if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) c = QLatin1Char('\n');
  return text;
}

std::string TMemo::Text() const { return LinesToAnsi(HeldText()); }

void TMemo::SetText(const std::string& value) {
  const QString text = AnsiToLines(value);
  if (text == HeldText()) return;
  Setting = true;
  const QTextOption::WrapMode wrap = WrapModeFor(HoldsUnbreakableRun(text));
  if (wrap != wordWrapMode()) {
    // Another wrapping lays out the text held again: it goes first.
    if (!document()->isEmpty()) setPlainText(QString());
    setWordWrapMode(wrap);
  }
  // A text of more characters than the visible area has pixels needs the
  // scroll bar: shown before the text is laid out, it is laid out once, at
  // the width it is shown at.
  const bool scrollBarFirst = verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded && isVisible() &&
                              !verticalScrollBar()->isVisible() &&
                              text.size() > qsizetype(viewport()->width()) * viewport()->height();
  if (scrollBarFirst) setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setPlainText(text);
  if (scrollBarFirst) setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  Setting = false;
  if (OnChange) OnChange();
}

void TMemo::WrapEdited(int from, int added) {
  if (Setting) return;
  bool unbreakable = false;
  if (wordWrapMode() == WrapModeFor(true)) {
    // The run may have been taken out: all of the text decides.
    unbreakable = HoldsUnbreakableRun(HeldText());
  } else {
    // No paragraph held a run; only the edited ones can have one now.
    const QTextBlock last = document()->findBlock(from + added);
    for (QTextBlock block = document()->findBlock(from); block.isValid() && !unbreakable;
         block = block.next()) {
      unbreakable = HoldsUnbreakableRun(block.text());
      if (block == last) break;
    }
  }
  if (WrapModeFor(unbreakable) != wordWrapMode()) setWordWrapMode(WrapModeFor(unbreakable));
}

void TMemo::Clear() { SetText({}); }

int TMemo::LineCount() const { return HeldText().isEmpty() ? 0 : blockCount(); }

std::string TMemo::Line(int index) const {
  const QStringList lines = HeldText().split(QLatin1Char('\n'));
  if (index < 0 || index >= lines.size()) return {};
  return QStringToAnsi(lines.at(index));
}

void TMemo::AddLine(const std::string& line) {
  const QString text = HeldText();
  SetText(QStringToAnsi(text.isEmpty() ? text : text + QLatin1Char('\n')) + line);
}

void TMemo::SetWordWrap(bool wrap) {
  setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TMemo::keyPressEvent(QKeyEvent* event) {
  // The length limit holds for typing: a key that would add a character
  // beyond it is dropped.
  if (MaxLengthValue > 0 && !event->text().isEmpty() && event->text().at(0).isPrint() &&
      !textCursor().hasSelection() && HeldText().size() >= MaxLengthValue)
    return;
  QPlainTextEdit::keyPressEvent(event);
}

void TMemo::focusOutEvent(QFocusEvent* event) {
  QPlainTextEdit::focusOutEvent(event);
  HandleEvent([&] {
    if (OnExit) OnExit();
  });
}

// ---- Containers -------------------------------------------------------------

TPanel::TPanel(QWidget* parent) : QFrame(parent) {
  setAutoFillBackground(true);
  SetBevelOuter(bvRaised);
}

void TPanel::SetCaption(const std::string& caption) {
  CaptionText = caption;
  update();
}

void TPanel::SetBevelOuter(TBevelCut bevel) {
  switch (bevel) {
    case bvNone: setFrameStyle(QFrame::NoFrame); break;
    case bvLowered: setFrameStyle(QFrame::Panel | QFrame::Sunken); break;
    case bvRaised: setFrameStyle(QFrame::Panel | QFrame::Raised); break;
  }
  setLineWidth(1);
}

void TPanel::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  if (CaptionText.empty()) return;
  QPainter painter(this);
  painter.drawText(contentsRect(), Qt::AlignCenter, ShownCaptionText(CaptionText));
}

void TPanel::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  HandleEvent([&] {
    if (OnResize) OnResize();
  });
}

TGroupBox::TGroupBox(QWidget* parent) : QGroupBox(parent) {}
std::string TGroupBox::Caption() const { return QStringToAnsi(title()); }
void TGroupBox::SetCaption(const std::string& caption) { setTitle(AnsiToQString(caption)); }

// ---- Scroll box ---------------------------------------------------------------

TScrollBox::TScrollBox(QWidget* parent) : QScrollArea(parent) {
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("content"));
  content->resize(0, 0);
  setWidget(content);
  setWidgetResizable(false);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setFocusPolicy(Qt::NoFocus);
  content->installEventFilter(this);
  viewport()->installEventFilter(this);
}

QWidget* TScrollBox::Content() const { return widget(); }

TScrollBox* TScrollBox::Holding(const QWidget* control) {
  QWidget* content = control ? control->parentWidget() : nullptr;
  QWidget* viewport = content ? content->parentWidget() : nullptr;
  auto* box = viewport ? qobject_cast<TScrollBox*>(viewport->parentWidget()) : nullptr;
  return box && box->Content() == content ? box : nullptr;
}

void TScrollBox::InsertControl(QWidget* control) {
  if (control->parentWidget() != Content()) control->setParent(Content());
  control->installEventFilter(this);
}

void TScrollBox::ReleaseControls(const std::function<bool(const QWidget*)>& which) {
  std::vector<QWidget*> controls;
  for (QObject* child : Content()->children())
    if (child->isWidgetType() && which(static_cast<QWidget*>(child)))
      controls.push_back(static_cast<QWidget*>(child));
  // A control that leaves the window makes the toolkit walk every control of
  // the window, so n controls taken off one by one cost n squared.  Many move
  // first, within the window, into holders of about the square root of n
  // each, which costs no walk; then each holder leaves the window (one walk
  // each), and last the controls leave their small holders.
  constexpr std::size_t Few = 64;
  if (controls.size() < Few) {
    for (QWidget* control : controls) control->setParent(nullptr);
    return;
  }
  const auto chunk = static_cast<std::size_t>(std::sqrt(static_cast<double>(controls.size())));
  std::vector<std::unique_ptr<QWidget>> holders;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (i % chunk == 0) holders.push_back(std::make_unique<QWidget>(Content()));
    controls[i]->setParent(holders.back().get());
  }
  for (const auto& holder : holders) holder->setParent(nullptr);
  for (QWidget* control : controls) control->setParent(nullptr);
}

void TScrollBox::PlaceControl(QWidget* control, int left, int top, int width, int height) {
  InsertControl(control);
  control->setGeometry(left + HorzScrollPosition(), top + VertScrollPosition(), width, height);
  if (UpdateDepth > 0) RangeStale = true;
  else UpdateRange();
}

void TScrollBox::BeginUpdate() {
  // New controls placed in an empty box are placed and shown off the screen,
  // where the toolkit does less for each.  A box that shows controls already
  // stays: showing those again would cost more than it spares.
  if (UpdateDepth++ > 0) return;
  const QObjectList& children = Content()->children();
  ContentHidden = !Content()->isHidden() &&
                  std::none_of(children.begin(), children.end(), [](const QObject* child) {
                    return child->isWidgetType() && !static_cast<const QWidget*>(child)->isHidden();
                  });
  if (ContentHidden) Content()->hide();
}

void TScrollBox::EndUpdate() {
  if (UpdateDepth == 0 || --UpdateDepth > 0) return;
  if (RangeStale) {
    RangeStale = false;
    UpdateRange();
  }
  if (ContentHidden) {
    ContentHidden = false;
    Content()->show();
  }
}

QRect TScrollBox::ControlBounds(const QWidget* control) const {
  return control->geometry().translated(-HorzScrollPosition(), -VertScrollPosition());
}

int TScrollBox::HorzScrollPosition() const { return horizontalScrollBar()->value(); }
int TScrollBox::VertScrollPosition() const { return verticalScrollBar()->value(); }
void TScrollBox::SetHorzScrollPosition(int position) { horizontalScrollBar()->setValue(position); }
void TScrollBox::SetVertScrollPosition(int position) { verticalScrollBar()->setValue(position); }

void TScrollBox::UpdateRange() {
  RangeQueued = false;
  int right = 0;
  int bottom = 0;
  for (QObject* child : Content()->children()) {
    auto* control = qobject_cast<QWidget*>(child);
    if (!control || control->isHidden()) continue;
    const QRect r = control->geometry();
    right = std::max(right, r.x() + r.width());
    bottom = std::max(bottom, r.y() + r.height());
  }
  if (Content()->size() != QSize(right, bottom)) Content()->resize(right, bottom);
}

bool TScrollBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == viewport() || watched == Content()) {
    if (event->type() == QEvent::MouseButtonPress && OnMouseDown) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      HandleEvent([&] {
        TMouseButton button = TMouseButton::mbLeft;
        if (mouse->button() == Qt::RightButton) button = TMouseButton::mbRight;
        else if (mouse->button() == Qt::MiddleButton) button = TMouseButton::mbMiddle;
        const QPoint at =
            viewport()->mapFrom(static_cast<QWidget*>(watched), mouse->position().toPoint()) +
            viewport()->pos();
        OnMouseDown(this, button, ShiftState(mouse->modifiers()), at.x(), at.y());
      });
      return true;
    }
    if (watched == Content() && event->type() == QEvent::ChildRemoved && !RangeQueued) {
      RangeQueued = true;
      QTimer::singleShot(0, this, [this] { UpdateRange(); });
    }
  } else if (event->type() == QEvent::UpdateLater &&
             static_cast<QWidget*>(watched)->parentWidget() == Content()) {
    // A control that is shown asks for its painting by a message of its own,
    // and the toolkit sets every control so asked against all its siblings:
    // many controls shown at once would cost their number squared.  One
    // repaint of the visible area answers them all.
    viewport()->update();
    return true;
  } else if ((event->type() == QEvent::Move || event->type() == QEvent::Resize ||
              event->type() == QEvent::Show || event->type() == QEvent::Hide) &&
             !RangeQueued) {
    // A control of the box changed its place: the range follows, once the
    // changes of this turn are done.
    RangeQueued = true;
    QTimer::singleShot(0, this, [this] { UpdateRange(); });
  }
  return QScrollArea::eventFilter(watched, event);
}

// ---- Timer ------------------------------------------------------------------------

TTimer::TTimer(QObject* parent) : QObject(parent), Timer(new QTimer(this)) {
  Connect(Timer, &QTimer::timeout, this, [this] {
    if (OnTimer) OnTimer();
  });
  Apply();
}

void TTimer::SetEnabled(bool enabled) {
  EnabledValue = enabled;
  Apply();
}

void TTimer::SetInterval(int milliseconds) {
  IntervalValue = milliseconds;
  Apply();
}

bool TTimer::Running() const { return Timer->isActive(); }

void TTimer::Apply() {
  if (EnabledValue && IntervalValue > 0) Timer->start(IntervalValue);
  else Timer->stop();
}

}  // namespace glimmerand
