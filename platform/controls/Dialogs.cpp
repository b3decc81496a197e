/*
 * Shows message boxes and the save dialog, both of which a responder can answer instead of the
 * user. The message functions build a TMessageBox and pass it to ShowMessageBox, which asks the
 * installed responder or else shows a Qt box. TSaveDialog::Execute gets a name through
 * AskFileName, which makes the same choice, and raises its warnings and overwrite question through
 * MessageBox, so a scripted run needs both responders. The two responder pointers and the
 * application title are shared by the whole process, and the recorders install themselves on
 * construction and put the previous responder back on destruction.
 */
#include "Dialogs.h"

#include "AnsiCodePage.h"
#include "SysUtils.h"
#include "WindowManagerHints.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>

namespace glimmerand {

namespace {

// Not owned: whoever installs a responder keeps it alive until another is set. With nullptr the
// real box is shown.
TMessageBoxResponder* Responder = nullptr;
std::string Title = "Glimmerand 2003";

QMessageBox::StandardButton QtButton(TMsgButton button) {
  switch (button) {
    case TMsgButton::OK: return QMessageBox::Ok;
    case TMsgButton::Cancel: return QMessageBox::Cancel;
    case TMsgButton::Abort: return QMessageBox::Abort;
    case TMsgButton::Retry: return QMessageBox::Retry;
    case TMsgButton::Ignore: return QMessageBox::Ignore;
    case TMsgButton::Yes: return QMessageBox::Yes;
    case TMsgButton::No: return QMessageBox::No;
  }
  return QMessageBox::Ok;
}

QMessageBox::Icon QtIcon(TMsgIcon icon) {
  switch (icon) {
    case TMsgIcon::None: return QMessageBox::NoIcon;
    case TMsgIcon::Warning: return QMessageBox::Warning;
    case TMsgIcon::Error: return QMessageBox::Critical;
    case TMsgIcon::Information: return QMessageBox::Information;
    case TMsgIcon::Question: return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

// CR, LF and CR LF each break the line.
QString ShownText(const TMessageBox& box) {
  QString shown = box.NativeText ? QString::fromUtf8(box.Text) : AnsiToQString(box.Text);
  // CR LF has to go first: replacing single CRs first would turn each CR LF into two line breaks.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

int ShowRealBox(const TMessageBox& box) {
  // A QMessageBox needs a QApplication. With no application object, or a plain QCoreApplication,
  // the cast gives nullptr and the box is answered without a window.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
    // No window system to ask: say it on the terminal and take the default.
    std::fprintf(stderr, "%s: %s\n", AnsiToUtf8(box.Caption).c_str(),
                 box.NativeText ? box.Text.c_str() : AnsiToUtf8(box.Text).c_str());
    return static_cast<int>(box.DefaultButton);
  }
  QMessageBox dialog(QApplication::activeWindow());
  dialog.setWindowTitle(AnsiToQString(box.Caption));
  // Left to detect the format itself, Qt could render a text that contains tags as rich text.
  dialog.setTextFormat(Qt::PlainText);
  dialog.setText(ShownText(box));
  dialog.setIcon(QtIcon(box.Icon));
  QMessageBox::StandardButtons buttons;
  for (TMsgButton button : box.Buttons) buttons |= QtButton(button);
  dialog.setStandardButtons(buttons);
  dialog.setDefaultButton(QtButton(box.DefaultButton));
  dialog.exec();
  for (TMsgButton button : box.Buttons)
    if (dialog.clickedButton() == dialog.button(QtButton(button))) return static_cast<int>(button);
  // Closed without a button (Escape): the box's cancelling answer.
  for (TMsgButton button : {TMsgButton::Cancel, TMsgButton::No, TMsgButton::OK})
    for (TMsgButton shown : box.Buttons)
      if (shown == button) return static_cast<int>(button);
  return mrCancel;
}

}  // namespace

int ShowMessageBox(const TMessageBox& box) {
  // Lives until the answer is back, so it spans the responder's call as well as the real box.
  const TStayOnTopLowered lowered;
  if (Responder) return Responder->Respond(box);
  return ShowRealBox(box);
}

const std::string& ApplicationTitle() { return Title; }
void SetApplicationTitle(const std::string& title) { Title = title; }

int MessageDlg(const std::string& text, TMsgDlgType type, const TMsgButtons& buttons) {
  TMessageBox box;
  box.Text = text;
  switch (type) {
    case TMsgDlgType::mtWarning:
      box.Caption = "Warning";
      box.Icon = TMsgIcon::Warning;
      break;
    case TMsgDlgType::mtError:
      box.Caption = "Error";
      box.Icon = TMsgIcon::Error;
      break;
    case TMsgDlgType::mtInformation:
      box.Caption = "Information";
      box.Icon = TMsgIcon::Information;
      break;
    case TMsgDlgType::mtConfirmation:
      box.Caption = "Confirm";
      box.Icon = TMsgIcon::Question;
      break;
    case TMsgDlgType::mtCustom: box.Caption = ApplicationTitle(); break;
  }
  box.Buttons = buttons.empty() ? TMsgButtons{TMsgButton::OK} : buttons;
  // The first button in the caller's order is the default, so the order of buttons decides what
  // Enter, or an unscripted recorder, answers.
  box.DefaultButton = box.Buttons.front();
  return ShowMessageBox(box);
}

namespace {

TMessageBox PlainBox(const std::string& text) {
  TMessageBox box;
  box.Text = text;
  box.Caption = ApplicationTitle();
  box.Buttons = {TMsgButton::OK};
  return box;
}

// Takes the flags apart by hex digit: the lowest selects the buttons, the next the icon, the third
// the default button. MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2 is 0x134: 4 gives Yes and No, 0x30
// the warning icon, and 1 the second button, No. Unknown button values give a single OK, unknown
// icon values no icon.
TMessageBox BoxOfFlags(const std::string& text, const std::string& caption, unsigned flags) {
  TMessageBox box;
  box.Text = text;
  box.Caption = caption.empty() ? std::string("Error") : caption;
  using B = TMsgButton;
  switch (flags & 0xF) {
    case MB_OKCANCEL: box.Buttons = {B::OK, B::Cancel}; break;
    case MB_ABORTRETRYIGNORE: box.Buttons = {B::Abort, B::Retry, B::Ignore}; break;
    case MB_YESNOCANCEL: box.Buttons = {B::Yes, B::No, B::Cancel}; break;
    case MB_YESNO: box.Buttons = {B::Yes, B::No}; break;
    case MB_RETRYCANCEL: box.Buttons = {B::Retry, B::Cancel}; break;
    default: box.Buttons = {B::OK}; break;
  }
  switch (flags & 0xF0) {
    case MB_ICONHAND: box.Icon = TMsgIcon::Error; break;
    case MB_ICONQUESTION: box.Icon = TMsgIcon::Question; break;
    case MB_ICONEXCLAMATION: box.Icon = TMsgIcon::Warning; break;
    case MB_ICONASTERISK: box.Icon = TMsgIcon::Information; break;
    default: box.Icon = TMsgIcon::None; break;
  }
  std::size_t defaultIndex = (flags & 0xF00) >> 8;
  // An index past the last button falls back to the first: MB_DEFBUTTON2 on a box with OK alone
  // gives index 1 of 1 button, so OK.
  box.DefaultButton = box.Buttons[defaultIndex < box.Buttons.size() ? defaultIndex : 0];
  return box;
}

// A box's native text, as ANSI when the code page holds all of it.
TMessageBox WithNativeText(TMessageBox box) {
  std::string ansi;
  bool lossless = false;
  // The converted text is taken when nothing was lost; otherwise Text stays UTF-8 and NativeText
  // tells ShownText and the terminal output to read it so. The caption is ANSI in either case.
  if (Utf8ToAnsi(box.Text, ansi, &lossless) && lossless) box.Text = std::move(ansi);
  else box.NativeText = true;
  return box;
}

}  // namespace

void ShowMessage(const std::string& text) { ShowMessageBox(PlainBox(text)); }

int MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  return ShowMessageBox(BoxOfFlags(text, caption, flags));
}

int NativeMessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  return ShowMessageBox(WithNativeText(BoxOfFlags(text, caption, flags)));
}

void ShowNativeMessage(const std::string& text) { ShowMessageBox(WithNativeText(PlainBox(text))); }

// Returns the responder that was in place, so the caller can restore it; nullptr brings the real
// boxes back.
TMessageBoxResponder* SetMessageBoxResponder(TMessageBoxResponder* responder) {
  TMessageBoxResponder* previous = Responder;
  Responder = responder;
  return previous;
}

TMessageBoxRecorder::TMessageBoxRecorder() : Previous(SetMessageBoxResponder(this)) {}

// Nested recorders must end in reverse order of creation. If the outer one ended first, the inner
// one would later reinstall a pointer to a destroyed object.
TMessageBoxRecorder::~TMessageBoxRecorder() { SetMessageBoxResponder(Previous); }

// The box is recorded before an answer is chosen, so unscripted boxes are listed too. A scripted
// answer is returned as it is, without a check that the box has such a button.
int TMessageBoxRecorder::Respond(const TMessageBox& box) {
  Boxes.push_back(box);
  if (Script.empty()) return static_cast<int>(box.DefaultButton);
  int answer = Script.front();
  Script.pop_front();
  return answer;
}

// ---- The save dialog ----------------------------------------------------------------

namespace {

TFileDialogResponder* FileResponder = nullptr;

// "Description|*.a;*.b|..." as the dialog's name filters.
QStringList NameFilters(const std::string& filter) {
  QStringList filters;
  const QStringList parts = AnsiToQString(filter).split(QLatin1Char('|'));
  // Parts are taken in pairs, and a last part without a partner is dropped.
  // "Text|*.txt;*.log|All|*.*" gives "Text (*.txt *.log)" and "All (*.*)"; a trailing '|' adds
  // nothing.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString masks = parts.at(i + 1);
    masks.replace(QLatin1Char(';'), QLatin1Char(' '));
    filters << parts.at(i) + QStringLiteral(" (") + masks + QLatin1Char(')');
  }
  return filters;
}

// False means cancelled, or no way to ask. True with an empty fileName means a file was chosen
// whose name the ANSI code page cannot hold.
bool AskFileName(const TFileDialogRequest& request, std::string& fileName) {
  const TStayOnTopLowered lowered;
  if (FileResponder) return FileResponder->Respond(request, fileName);
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
  QFileDialog dialog(QApplication::activeWindow(), AnsiToQString(request.Title),
                     QString::fromUtf8(NativeFileName(request.InitialDir)));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // The overwrite question is asked by Execute, after the default extension.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (!request.Filter.empty()) dialog.setNameFilters(NameFilters(request.Filter));
  if (!request.FileName.empty())
    dialog.selectFile(QString::fromUtf8(NativeFileName(request.FileName)));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  bool lossless = false;
  fileName = QStringToAnsi(dialog.selectedFiles().first(), &lossless);
  if (!lossless) fileName.clear();  // refused by Execute
  return true;
}

}  // namespace

// Asks again until a name passes the checks or the user cancels. FileName changes on success
// alone, so a cancelled dialog leaves the earlier name in place.
bool TSaveDialog::Execute() {
  TFileDialogRequest request{Title.empty() ? std::string("Save As") : Title,
                             FileName,
                             InitialDir,
                             Filter,
                             DefaultExt,
                             Options};
  for (;;) {
    std::string chosen;
    if (!AskFileName(request, chosen)) return false;
    if (chosen.empty()) {
      MessageBox(msg::UnusableFileName, request.Title, MB_OK | MB_ICONWARNING);
      continue;
    }
    // The extension is looked for in the last path component, so a dot in a directory name does
    // not count. With DefaultExt "txt", "report" becomes "report.txt" and "report.dat" stays;
    // DefaultExt is given without its dot.
    if (!DefaultExt.empty() && ExtractFileExt(ExtractFileName(chosen)).empty())
      chosen += "." + DefaultExt;
    chosen = ExpandFileName(chosen);
    // Stored before the checks below, so that after a refusal the dialog opens again with the name
    // just entered.
    request.FileName = chosen;
    if ((Options & ofPathMustExist) && !DirectoryExists(ExtractFileDir(chosen))) {
      MessageBox(chosen + "\rThe directory does not exist.\rCheck the name and try again.",
                 request.Title, MB_OK | MB_ICONWARNING);
      continue;
    }
    // Asked after the extension is added, so it concerns the file that would really be replaced.
    // No is the default button, and any answer but Yes leads back to the dialog.
    if ((Options & ofOverwritePrompt) && FileExists(chosen) &&
        MessageBox(chosen + " already exists.\rDo you want to replace it?", request.Title,
                   MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
      continue;
    FileName = chosen;
    return true;
  }
}

TFileDialogResponder* SetFileDialogResponder(TFileDialogResponder* responder) {
  TFileDialogResponder* previous = FileResponder;
  FileResponder = responder;
  return previous;
}

TFileDialogRecorder::TFileDialogRecorder() : Previous(SetFileDialogResponder(this)) {}

TFileDialogRecorder::~TFileDialogRecorder() { SetFileDialogResponder(Previous); }

bool TFileDialogRecorder::Respond(const TFileDialogRequest& request, std::string& fileName) {
  Dialogs.push_back(request);
  if (Script.empty()) return false;
  // Moved out before pop_front destroys the element. An entry without a value is a scripted cancel
  // and is used up like a name; an empty script cancels as well, which also ends the loop in
  // Execute.
  std::optional<std::string> answer = std::move(Script.front());
  Script.pop_front();
  if (!answer) return false;
  fileName = std::move(*answer);
  return true;
}

}  // namespace glimmerand
