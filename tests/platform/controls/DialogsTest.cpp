#include "Dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

using namespace glimmerand;
using B = TMsgButton;

TEST(MessageDlg, CaptionIconButtonsAndDefaultFollowTheType) {
  struct Case {
    TMsgDlgType type;
    const char* caption;
    TMsgIcon icon;
  };
  const Case cases[] = {
      {TMsgDlgType::mtWarning, "Warning", TMsgIcon::Warning},
      {TMsgDlgType::mtError, "Error", TMsgIcon::Error},
      {TMsgDlgType::mtInformation, "Information", TMsgIcon::Information},
      {TMsgDlgType::mtConfirmation, "Confirm", TMsgIcon::Question},
      {TMsgDlgType::mtCustom, "Glimmerand 2003", TMsgIcon::None},
  };
  for (const auto& c : cases) {
    TMessageBoxRecorder boxes;
    boxes.Answer(mrNo);
    EXPECT_EQ(MessageDlg("Do you want to view the html pages?", c.type, {B::Yes, B::No}), mrNo);
    ASSERT_EQ(boxes.Boxes.size(), 1u);
    const TMessageBox& box = boxes.Boxes[0];
    EXPECT_EQ(box.Text, "Do you want to view the html pages?");
    EXPECT_EQ(box.Caption, c.caption);
    EXPECT_EQ(box.Icon, c.icon);
    EXPECT_EQ(box.Buttons, (TMsgButtons{B::Yes, B::No}));
    EXPECT_EQ(box.DefaultButton, B::Yes);
  }
}

TEST(ShowMessage, PlainBoxUnderTheApplicationTitle) {
  TMessageBoxRecorder boxes;
  ShowMessage("help.rtf is missing.");
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_EQ(boxes.Boxes[0].Text, "help.rtf is missing.");
  EXPECT_EQ(boxes.Boxes[0].Caption, "Glimmerand 2003");
  EXPECT_EQ(boxes.Boxes[0].Icon, TMsgIcon::None);
  EXPECT_EQ(boxes.Boxes[0].Buttons, TMsgButtons{B::OK});
}

TEST(MessageBox, FlagsChooseButtonsIconAndDefault) {
  struct Case {
    unsigned flags;
    TMsgButtons buttons;
    TMsgIcon icon;
    B defaultButton;
  };
  const Case cases[] = {
      {MB_OK, {B::OK}, TMsgIcon::None, B::OK},
      {MB_OK | MB_ICONEXCLAMATION, {B::OK}, TMsgIcon::Warning, B::OK},
      {MB_OKCANCEL | MB_ICONWARNING, {B::OK, B::Cancel}, TMsgIcon::Warning, B::OK},
      {MB_YESNO | MB_ICONINFORMATION, {B::Yes, B::No}, TMsgIcon::Information, B::Yes},
      {MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3,
       {B::Yes, B::No, B::Cancel},
       TMsgIcon::Question,
       B::Cancel},
      {MB_OK | MB_ICONSTOP, {B::OK}, TMsgIcon::Error, B::OK},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2,
       {B::Abort, B::Retry, B::Ignore},
       TMsgIcon::None,
       B::Retry},
      {MB_RETRYCANCEL | MB_DEFBUTTON3, {B::Retry, B::Cancel}, TMsgIcon::None, B::Retry},
  };
  for (const auto& c : cases) {
    TMessageBoxRecorder boxes;
    // Unscripted, the recorder answers with the default button.
    EXPECT_EQ(MessageBox("text\r\rmore", "File missing", c.flags),
              static_cast<int>(c.defaultButton));
    ASSERT_EQ(boxes.Boxes.size(), 1u);
    EXPECT_EQ(boxes.Boxes[0].Text, "text\r\rmore");
    EXPECT_EQ(boxes.Boxes[0].Caption, "File missing");
    EXPECT_EQ(boxes.Boxes[0].Buttons, c.buttons) << c.flags;
    EXPECT_EQ(boxes.Boxes[0].Icon, c.icon) << c.flags;
    EXPECT_EQ(boxes.Boxes[0].DefaultButton, c.defaultButton) << c.flags;
  }
}

TEST(MessageBoxRecorder, AnswersInScriptOrderAndNestsWithAnOuterRecorder) {
  TMessageBoxRecorder outer;
  {
    TMessageBoxRecorder inner;
    inner.Answer(IDNO);
    inner.Answer(IDCANCEL);
    EXPECT_EQ(MessageBox("a", "c", MB_YESNOCANCEL), IDNO);
    EXPECT_EQ(MessageBox("b", "c", MB_YESNOCANCEL), IDCANCEL);
    EXPECT_EQ(MessageBox("c", "c", MB_YESNOCANCEL), IDYES);
    EXPECT_EQ(inner.Boxes.size(), 3u);
  }
  ShowMessage("after");
  ASSERT_EQ(outer.Boxes.size(), 1u);
  EXPECT_EQ(outer.Boxes[0].Text, "after");
}

// A native text is ANSI in the box when the code page holds all of it, and
// stays native otherwise.
TEST(NativeMessageBox, TheTextIsAnsiWhereTheCodePageHoldsIt) {
  TMessageBoxRecorder boxes;
  NativeMessageBox("caf\xC3\xA9.qal cannot be opened.", "Album", MB_OKCANCEL | MB_ICONSTOP);
  ShowNativeMessage("Missing /opt/\u0424\u043e\u0442\u043e/help.rtf.");
  ASSERT_EQ(boxes.Boxes.size(), 2u);
  EXPECT_EQ(boxes.Boxes[0].Text, "caf\xE9.qal cannot be opened.");
  EXPECT_FALSE(boxes.Boxes[0].NativeText);
  EXPECT_EQ(boxes.Boxes[0].Caption, "Album");
  EXPECT_EQ(boxes.Boxes[0].Buttons, (TMsgButtons{TMsgButton::OK, TMsgButton::Cancel}));
  EXPECT_EQ(boxes.Boxes[0].Icon, TMsgIcon::Error);
  EXPECT_EQ(boxes.Boxes[1].Text, "Missing /opt/\u0424\u043e\u0442\u043e/help.rtf.");
  EXPECT_TRUE(boxes.Boxes[1].NativeText);
  EXPECT_EQ(boxes.Boxes[1].Caption, ApplicationTitle());
}

// The real box, answered by a click that a timer makes inside its modal loop.
TEST(RealMessageBox, ShowsTheTextWithLineBreaksAndReturnsTheButtonClicked) {
  ASSERT_EQ(SetMessageBoxResponder(nullptr), nullptr);
  QString shownText, shownTitle;
  int buttonCount = 0;
  QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
  auto clickNo = [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return false;
    shownText = box->text();
    shownTitle = box->windowTitle();
    shownIcon = box->icon();
    buttonCount = static_cast<int>(box->buttons().size());
    box->button(QMessageBox::No)->click();
    return true;
  };
  QTimer timer;
  timer.setInterval(10);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (clickNo()) timer.stop();
  });
  timer.start();
  const int result = MessageBox("Photo <b>x</b> is't available.\r\rPerhaps", "Photo not available.",
                                MB_YESNOCANCEL | MB_ICONEXCLAMATION);
  EXPECT_EQ(result, IDNO);
  EXPECT_EQ(shownText, QStringLiteral("Photo <b>x</b> is't available.\n\nPerhaps"));
  EXPECT_EQ(shownTitle, QStringLiteral("Photo not available."));
  EXPECT_EQ(shownIcon, QMessageBox::Warning);
  EXPECT_EQ(buttonCount, 3);

  // A native text shows the name as it is.
  timer.start();
  NativeMessageBox("/home/u/\u0424\u043e\u0442\u043e.qal\rcannot be opened.", "Album", MB_YESNO);
  EXPECT_EQ(shownText, QStringLiteral("/home/u/\u0424\u043e\u0442\u043e.qal\ncannot be opened."));
}
