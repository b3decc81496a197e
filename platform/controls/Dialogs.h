// Message boxes.  Every box of the program goes through this module: the
// dialog-style box (MessageDlg), the plain box (ShowMessage) and the box with
// text, caption and flags (MessageBox).  Texts are ANSI, but for the texts
// that name a file by its native name (NativeMessageBox, ShowNativeMessage).
//
// A test installs a responder (TMessageBoxRecorder, or its own
// TMessageBoxResponder) that sees each box instead of the user and answers it,
// so that no test waits on a modal window.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace glimmerand {

// Results, the same numbers for every kind of box.
enum TModalResult : int {
  mrNone = 0,
  mrOk = 1,
  mrCancel = 2,
  mrAbort = 3,
  mrRetry = 4,
  mrIgnore = 5,
  mrYes = 6,
  mrNo = 7,
};
inline constexpr int IDOK = mrOk, IDCANCEL = mrCancel, IDABORT = mrAbort, IDRETRY = mrRetry,
                     IDIGNORE = mrIgnore, IDYES = mrYes, IDNO = mrNo;

enum class TMsgIcon { None, Warning, Error, Information, Question };

// One button of a box; its result is the number of the same name above.
enum class TMsgButton {
  OK = mrOk,
  Cancel = mrCancel,
  Abort = mrAbort,
  Retry = mrRetry,
  Ignore = mrIgnore,
  Yes = mrYes,
  No = mrNo
};
using TMsgButtons = std::vector<TMsgButton>;

// What a box shows.  Text is exactly as the caller gave it; line breaks may be
// CR (the real box shows CR, LF and CR LF each as one line break).
struct TMessageBox {
  std::string Text;
  std::string Caption;
  TMsgIcon Icon = TMsgIcon::None;
  TMsgButtons Buttons;  // in the order shown
  TMsgButton DefaultButton = TMsgButton::OK;
  // Text is native (UTF-8) instead of ANSI: it names a file whose native
  // name the code page cannot hold.
  bool NativeText = false;
};

// ---- MessageDlg --------------------------------------------------------
enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
// The box's caption is its type's: "Warning", "Error", "Information",
// "Confirm", and the application title for mtCustom.  The first button is the
// default one.
int MessageDlg(const std::string& text, TMsgDlgType type, const TMsgButtons& buttons);

// ---- ShowMessage -------------------------------------------------------
// A box with the text, the application title as caption, no icon, OK.
void ShowMessage(const std::string& text);

// ---- MessageBox --------------------------------------------------------
// Flags: one of the button groups, plus an icon, plus a default button.
inline constexpr unsigned MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2,
                          MB_YESNOCANCEL = 0x3, MB_YESNO = 0x4, MB_RETRYCANCEL = 0x5;
inline constexpr unsigned MB_ICONHAND = 0x10, MB_ICONQUESTION = 0x20, MB_ICONEXCLAMATION = 0x30,
                          MB_ICONASTERISK = 0x40;
inline constexpr unsigned MB_ICONERROR = MB_ICONHAND, MB_ICONSTOP = MB_ICONHAND,
                          MB_ICONWARNING = MB_ICONEXCLAMATION, MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr unsigned MB_DEFBUTTON1 = 0x000, MB_DEFBUTTON2 = 0x100, MB_DEFBUTTON3 = 0x200;
// An empty caption shows "Error", as such boxes do.
int MessageBox(const std::string& text, const std::string& caption, unsigned flags);

// ---- Texts that name files by their native names ----------------------------
// MessageBox and ShowMessage for a native (UTF-8) text.  The box's text is
// ANSI when the code page holds all of it; otherwise it stays native
// (NativeText), so that the name is shown as it is.
int NativeMessageBox(const std::string& text, const std::string& caption, unsigned flags);
void ShowNativeMessage(const std::string& text);

// ---- The one place every box goes through --------------------------------
// Shows the box (or hands it to the responder) and returns the button chosen.
int ShowMessageBox(const TMessageBox& box);

// The program's title, the caption of plain boxes: "Glimmerand 2003".
const std::string& ApplicationTitle();
void SetApplicationTitle(const std::string& title);

// ---- The test seam -----------------------------------------------------
class TMessageBoxResponder {
public:
  virtual ~TMessageBoxResponder() = default;
  virtual int Respond(const TMessageBox& box) = 0;
};

// Installs a responder; nullptr brings the real boxes back.  Returns the
// responder that was installed before.
TMessageBoxResponder* SetMessageBoxResponder(TMessageBoxResponder* responder);

// Records every box while it lives and answers each with the next scripted
// answer; with the script used up, with the box's default button.
class TMessageBoxRecorder : public TMessageBoxResponder {
public:
  TMessageBoxRecorder();
  ~TMessageBoxRecorder() override;
  TMessageBoxRecorder(const TMessageBoxRecorder&) = delete;
  TMessageBoxRecorder& operator=(const TMessageBoxRecorder&) = delete;

  void Answer(int result) { Script.push_back(result); }
  int Respond(const TMessageBox& box) override;

  std::vector<TMessageBox> Boxes;

private:
  std::deque<int> Script;
  TMessageBoxResponder* Previous;
};

// ---- The save dialog ----------------------------------------------------------------
// Asks for the name of a file to write.  The name chosen gets DefaultExt
// (without its dot) when it has no extension, and becomes a full path.  With
// ofPathMustExist a name in a directory that does not exist is refused with a
// box, and with ofOverwritePrompt the name of an existing file is asked about
// (Yes/No); either way the dialog comes again.  A name that the code page
// cannot represent is refused in the same way.
enum TOpenOption : unsigned { ofOverwritePrompt = 1, ofPathMustExist = 2 };
using TOpenOptions = unsigned;

// What one showing of a file dialog asks with.
struct TFileDialogRequest {
  std::string Title;
  std::string FileName;  // the name offered
  std::string InitialDir;
  std::string Filter;  // "Description|*.a;*.b|..."; empty: every file
  std::string DefaultExt;
  TOpenOptions Options = 0;
};

class TSaveDialog {
public:
  std::string FileName;
  std::string Filter;
  std::string DefaultExt;
  std::string Title;  // empty: "Save As"
  std::string InitialDir;
  TOpenOptions Options = 0;
  // True with FileName set when the user chose a name, false when cancelled.
  bool Execute();
};

// The test seam: a responder answers each showing instead of the user.
class TFileDialogResponder {
public:
  virtual ~TFileDialogResponder() = default;
  // True with the name chosen, false for Cancel.
  virtual bool Respond(const TFileDialogRequest& request, std::string& fileName) = 0;
};

// Installs a responder; nullptr brings the real dialogs back.  Returns the
// one installed before.
TFileDialogResponder* SetFileDialogResponder(TFileDialogResponder* responder);

// Records every showing while it lives and answers each with the next
// scripted name or Cancel; with the script used up, with Cancel.
class TFileDialogRecorder : public TFileDialogResponder {
public:
  TFileDialogRecorder();
  ~TFileDialogRecorder() override;
  TFileDialogRecorder(const TFileDialogRecorder&) = delete;
  TFileDialogRecorder& operator=(const TFileDialogRecorder&) = delete;

  void Answer(const std::string& fileName) { Script.emplace_back(fileName); }
  void Cancel() { Script.emplace_back(std::nullopt); }
  bool Respond(const TFileDialogRequest& request, std::string& fileName) override;

  std::vector<TFileDialogRequest> Dialogs;

private:
  std::deque<std::optional<std::string>> Script;
  TFileDialogResponder* Previous;
};

}  // namespace glimmerand
