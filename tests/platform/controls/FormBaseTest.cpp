/*
 * Drives forms and basic controls as real Qt widgets and compares the events, texts and geometry
 * that follow with literal expectations. SampleForm supplies a small form whose handlers write to
 * a log, which the tests clear between steps. TMessageBoxRecorder and TModalRecorder note the
 * message boxes and modal showings that come up while they live, so a test makes one before the
 * call it should catch. Queued work, such as menu commands and deferred deletion, happens only
 * when a test pumps events itself.
 */
#include "Controls.h"
#include "Dialogs.h"
#include "FormBase.h"
#include "Menus.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

using namespace glimmerand;

namespace {

// A form with a few components, made as the program's windows make theirs.
class SampleForm : public TForm {
public:
  // The order matters. The handlers are set before SetClientSize so that the first resize is
  // logged, and Create() comes last so that the create handler runs when the panel, the edit and
  // the button exist. A new form's log therefore holds "resize 300x200" and then "create".
  SampleForm() {
    setObjectName(QStringLiteral("fm_Sample"));
    OnCreate = [this] { Log.push_back("create"); };
    OnResize = [this] {
      Log.push_back("resize " + std::to_string(ClientWidth()) + "x" +
                    std::to_string(ClientHeight()));
    };
    SetClientSize(300, 200);
    Panel = Make<TPanel>(this, "PanelBottom", 0, 0, 300, 40);
    Edit = Make<TEdit>(this, "EditName", 10, 10, 100, 21);
    OkButton = Make<TButton>(this, "bt_Ok", 220, 160, 75, 25, "&Ok");
    Create();
  }
  // Plain pointers are enough: the controls are made as children of the form, and Qt deletes
  // children with their parent.
  TPanel* Panel;
  TEdit* Edit;
  TButton* OkButton;
  std::vector<std::string> Log;
};

}  // namespace

TEST(Form, CreateEventAfterTheComponentsAndResizeAtEveryClientSizeChange) {
  SampleForm form;
  EXPECT_EQ(form.Log, (std::vector<std::string>{"resize 300x200", "create"}));
  form.Log.clear();

  form.SetClientWidth(320);  // hidden: still at once
  EXPECT_EQ(form.Log, std::vector<std::string>{"resize 320x200"});
  form.SetClientHeight(200);  // unchanged: nothing
  EXPECT_EQ(form.Log.size(), 1u);

  form.Log.clear();
  form.Show();  // the first showing runs the handler, though the size is the same
  EXPECT_EQ(form.Log, std::vector<std::string>{"resize 320x200"});
  form.Hide();
  form.Log.clear();
  form.Show();  // later showings do not
  EXPECT_TRUE(form.Log.empty());
  // The name given to Make is also the Qt object name, so the button can be looked up by it. The
  // caption keeps its ampersand.
  EXPECT_EQ(form.findChild<TButton*>(QStringLiteral("bt_Ok")), form.OkButton);
  EXPECT_EQ(form.OkButton->geometry(), QRect(220, 160, 75, 25));
  EXPECT_EQ(form.OkButton->Caption(), "&Ok");
}

// Close asks OnCloseQuery first, and a refusal ends it there: in the third row OnClose never runs,
// so that row's caHide has no effect. Otherwise OnClose may replace the action it is offered, and
// caNone turns the closing into a refusal with the window still shown.
TEST(Form, CloseFollowsTheQueryAndTheAction) {
  struct Case {
    bool CanClose;
    TCloseAction Action;
    bool Returns;
    bool VisibleAfter;
    bool Freed;
  };
  const Case cases[] = {
      {true, caHide, true, false, false},
      {true, caNone, false, true, false},
      {false, caHide, false, true, false},
      {true, caFree, true, false, true},
  };
  for (const Case& c : cases) {
    // Puts both inputs of a row into one number for the failure message: the last digit is
    // CanClose, the digits before it are the action's value.
    SCOPED_TRACE(static_cast<int>(c.Action) * 10 + c.CanClose);
    // Made on the heap because the caFree row lets the form delete itself, which a form on the
    // stack could not survive.
    auto* form = new SampleForm;
    // QPointer becomes null when the form is destroyed, so it can still be asked after the form is
    // gone.
    QPointer<SampleForm> alive(form);
    bool closeRan = false;
    form->OnCloseQuery = [&](bool& canClose) { canClose = c.CanClose; };
    form->OnClose = [&](TCloseAction& action) {
      EXPECT_EQ(action, caHide);  // what a handler is offered
      action = c.Action;
      closeRan = true;
    };
    form->Show();
    EXPECT_EQ(form->Close(), c.Returns);
    EXPECT_EQ(closeRan, c.CanClose);
    EXPECT_EQ(form->Visible(), c.VisibleAfter);
    // A deletion requested through deleteLater waits for an event loop, and none runs here, so
    // pending requests are delivered by hand before the pointer is looked at.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(alive.isNull(), c.Freed);
    // Frees the forms that were only hidden or stayed open. For the freed one data() is null, and
    // deleting null does nothing.
    delete alive.data();
  }
}

TEST(Form, AnErrorInACloseHandlerKeepsTheWindowAndReachesTheErrorBox) {
  TMessageBoxRecorder boxes;
  SampleForm form;
  form.OnClose = [](TCloseAction&) { throw std::runtime_error("cannot close now"); };
  form.Show();
  // The exception does not come out of Close: the caller sees false, as for a refused closing, and
  // the text goes to the error box with a full stop added.
  EXPECT_FALSE(form.Close());
  EXPECT_TRUE(form.Visible());
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_EQ(boxes.Boxes[0].Text, "cannot close now.");
}

// Top and bottom take the full width first, left takes the height between them, and client gets
// the rest. At 400 x 300 that leaves 300 - 30 - 60 = 210 for the height of left and 400 - 50 = 350
// for the width of client.
TEST(Form, AlignmentAndAnchorsFollowEveryResize) {
  TForm form;
  form.SetClientSize(400, 300);
  auto* top = Make<TPanel>(&form, "Top", 0, 0, 10, 30);
  auto* bottom = Make<TPanel>(&form, "Bottom", 0, 0, 10, 60);
  auto* client = Make<TPanel>(&form, "Client", 0, 0, 10, 10);
  auto* left = Make<TPanel>(&form, "Left", 0, 0, 50, 10);
  SetAlign(client, alClient);  // aligned first, laid out last
  SetAlign(bottom, alBottom);
  SetAlign(left, alLeft);
  SetAlign(top, alTop);
  // Ends 5 pixels from the right (400 - 320 - 75) and 5 from the bottom (300 - 270 - 25). Anchored
  // to those two edges it keeps its size and moves: at 600 x 500 it stands at 520, 470.
  auto* corner = Make<TButton>(&form, "Corner", 320, 270, 75, 25);
  SetAnchors(corner, akRight | akBottom);
  // Anchored left and right, it keeps 60 pixels on the left and 40 on the right, so its width
  // changes instead: 600 - 60 - 40 = 500.
  auto* stretch = Make<TEdit>(&form, "Stretch", 60, 40, 300, 21);
  SetAnchors(stretch, akLeft | akTop | akRight);

  struct Expect {
    int Width, Height;
    QRect Top, Bottom, Left, Client, Corner, Stretch;
  };
  // The first row repeats the size the form already has, so the anchored controls must still be
  // where they were put. The others grow and then shrink the same form, so an error left by one
  // resize shows in the next row.
  const Expect rows[] = {
      {400,
       300,
       {0, 0, 400, 30},
       {0, 240, 400, 60},
       {0, 30, 50, 210},
       {50, 30, 350, 210},
       {320, 270, 75, 25},
       {60, 40, 300, 21}},
      {600,
       500,
       {0, 0, 600, 30},
       {0, 440, 600, 60},
       {0, 30, 50, 410},
       {50, 30, 550, 410},
       {520, 470, 75, 25},
       {60, 40, 500, 21}},
      {200,
       100,
       {0, 0, 200, 30},
       {0, 40, 200, 60},
       {0, 30, 50, 10},
       {50, 30, 150, 10},
       {120, 70, 75, 25},
       {60, 40, 100, 21}},
  };
  for (const Expect& e : rows) {
    SCOPED_TRACE(e.Width);
    form.SetClientSize(e.Width, e.Height);
    EXPECT_EQ(top->geometry(), e.Top);
    EXPECT_EQ(bottom->geometry(), e.Bottom);
    EXPECT_EQ(left->geometry(), e.Left);
    EXPECT_EQ(client->geometry(), e.Client);
    EXPECT_EQ(corner->geometry(), e.Corner);
    EXPECT_EQ(stretch->geometry(), e.Stretch);
  }
  // A control the program moves keeps its new distance to the edge.
  corner->move(100, 50);  // 25 from the right, 25 from the bottom of 200 x 100
  // The form grows by 100 each way from the last row's 200 x 100, so the corner goes from 100, 50
  // to 200, 150.
  form.SetClientSize(300, 200);
  EXPECT_EQ(corner->geometry(), QRect(200, 150, 75, 25));
}

TEST(Form, KeyHandlersSeeOnlyTheKeysTheFormItselfHasTheFocusFor) {
  SampleForm form;
  std::string pressed;
  std::vector<int> down;
  form.OnKeyPress = [&](char& key) { pressed += key; };
  form.OnKeyDown = [&](int& key, TShiftState) { down.push_back(key); };
  form.Show();
  // Keyboard focus only takes effect in the active window, so the form is activated before
  // setFocus is used.
  form.activateWindow();

  form.Edit->setFocus();
  QTest::keyClick(form.Edit, Qt::Key_Escape);  // the edit ignores it; it reaches the form
  QTest::keyClicks(form.Edit, "ab");
  EXPECT_EQ(pressed, "");
  EXPECT_TRUE(down.empty());
  EXPECT_EQ(form.Edit->Text(), "ab");

  form.setFocus();
  QTest::keyClicks(&form, "s ");
  QTest::keyClick(&form, Qt::Key_Escape);
  QTest::keyClick(&form, Qt::Key_Delete);
  QTest::keyClick(&form, Qt::Key_F5);
  // The space and Escape do make characters, so five key strokes give five key-down events but
  // only three characters.
  EXPECT_EQ(pressed, "s \x1B");  // Delete and F5 make no character
  // Key-down reports the key and not the character: a typed lower-case s arrives as 'S'.
  EXPECT_EQ(down, (std::vector<int>{'S', VK_SPACE, VK_ESCAPE, VK_DELETE, VK_F1 + 4}));
}

TEST(Form, ModalShowingGoesThroughTheResponderInTests) {
  SampleForm form;
  TModalRecorder modal;
  // Answers are used in the order they were given. One is a fixed result; the other is a function
  // that works on the shown form, as a user would, and returns the result.
  modal.Answer(mrOk);
  modal.Answer([](TForm& shown) {
    // The cast holds because this test shows no other form than a SampleForm.
    static_cast<SampleForm&>(shown).Edit->SetText("typed");
    return static_cast<int>(mrCancel);
  });
  EXPECT_EQ(form.ShowModal(), mrOk);
  EXPECT_EQ(form.ModalResult(), mrOk);
  EXPECT_EQ(form.ShowModal(), mrCancel);
  EXPECT_EQ(form.Edit->Text(), "typed");
  EXPECT_EQ(form.ShowModal(), mrCancel);  // script used up
  EXPECT_EQ(modal.Shown, (std::vector<std::string>{"fm_Sample", "fm_Sample", "fm_Sample"}));
  EXPECT_FALSE(form.Visible());
}

// Without a responder: the windows that exist are disabled while the modal
// window runs, one that it opens stays usable, and a button's modal result
// ends the showing.
TEST(Form, ModalWindowDisablesTheOtherWindowsThatExistWhenItOpens) {
  SampleForm owner;
  owner.Show();
  SampleForm modal;
  modal.OkButton->ModalResult = mrOk;
  bool ownerEnabledDuring = true;
  bool openedEnabled = false;
  QPointer<SampleForm> opened;
  // ShowModal blocks, so the checks are queued beforehand and run inside its event loop. The click
  // at the end is what lets ShowModal return; without it the test would hang.
  QTimer::singleShot(0, &modal, [&] {
    ownerEnabledDuring = owner.isEnabled();
    opened = new SampleForm;
    opened->Show();
    openedEnabled = opened->isEnabled();
    modal.OkButton->click();
  });
  EXPECT_EQ(modal.ShowModal(), mrOk);
  EXPECT_FALSE(ownerEnabledDuring);
  EXPECT_TRUE(openedEnabled);
  EXPECT_TRUE(owner.isEnabled());
  EXPECT_FALSE(modal.Visible());
  // This form was made without a parent, so the test has to delete it.
  delete opened.data();

  // Closed by its close box: mrCancel.
  QTimer::singleShot(0, &modal, [&] { modal.Close(); });
  // The same form ended with mrOk before, so this also shows that an old result is not carried
  // into the next showing.
  EXPECT_EQ(modal.ShowModal(), mrCancel);
}

TEST(Edit, ChangeEventRules) {
  TEdit edit;
  int changes = 0;
  edit.OnChange = [&] { ++changes; };
  struct Step {
    const char* What;
    std::function<void()> Do;
    int Changes;
  };
  // The steps share one edit and build on each other, so their order counts: the text goes from
  // empty to "abc", "abcd" and back to empty. Clear reports a change even when there is nothing to
  // clear, while SetText with an equal text does not.
  const Step steps[] = {
      {"clear an empty edit", [&] { edit.Clear(); }, 1},
      {"set a text", [&] { edit.SetText("abc"); }, 1},
      {"set the same text", [&] { edit.SetText("abc"); }, 0},
      {"type a character", [&] { QTest::keyClick(&edit, Qt::Key_D); }, 1},
      {"clear", [&] { edit.Clear(); }, 1},
      {"clear again", [&] { edit.Clear(); }, 1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.What);
    changes = 0;
    step.Do();
    EXPECT_EQ(changes, step.Changes);
  }

  // The length limit holds for typing only.
  edit.SetMaxLength(4);
  // Eight characters, twice the limit, are kept whole when the program sets them.
  edit.SetText("\xE9t\xE9 2003");  // e-acute in the code page
  EXPECT_EQ(edit.Text(), "\xE9t\xE9 2003");
  edit.SetText("ab");
  edit.setCursorPosition(2);
  // With two characters present, c and d fill the limit of four, and e and f are dropped.
  QTest::keyClicks(&edit, "cdef");
  EXPECT_EQ(edit.Text(), "abcd");
}

TEST(Memo, ChangeEventRulesAndLineEnds) {
  TMemo memo;
  int changes = 0;
  memo.OnChange = [&] { ++changes; };
  memo.Clear();
  EXPECT_EQ(changes, 0);  // clearing an empty memo changes nothing
  memo.SetText("one\r\ntwo\rthree\nfour");
  EXPECT_EQ(changes, 1);
  // Each kind of line end, CR LF, CR or LF alone, comes back as CR LF. Lines count from 0, so
  // Line(2) is the third.
  EXPECT_EQ(memo.Text(), "one\r\ntwo\r\nthree\r\nfour");
  EXPECT_EQ(memo.LineCount(), 4);
  EXPECT_EQ(memo.Line(2), "three");
  // This is the earlier text in its converted form, so it counts as unchanged and the handler
  // stays quiet.
  memo.SetText("one\r\ntwo\r\nthree\r\nfour");
  EXPECT_EQ(changes, 1);
  memo.moveCursor(QTextCursor::End);
  QTest::keyClicks(&memo, "x");
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(memo.Line(3), "fourx");
  memo.Clear();
  EXPECT_EQ(changes, 3);
  // An empty memo reports no lines, although a Qt text document keeps one block even when empty.
  EXPECT_EQ(memo.LineCount(), 0);
}

TEST(CheckBox, OnlyTheUsersClicksRunTheHandler) {
  TCheckBox box;
  box.resize(100, 20);
  int clicks = 0;
  box.OnClick = [&] { ++clicks; };
  box.SetChecked(true);
  box.SetChecked(false);
  EXPECT_EQ(clicks, 0);
  // The point lies near the left edge at half the height, where the box is drawn; the resize above
  // makes that position dependable.
  QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(5, 10));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(box.Checked());
}

TEST(Timer, RunsOnlyWhenEnabledWithAnIntervalAboveZero) {
  TTimer timer;
  int ticks = 0;
  timer.OnTimer = [&] { ++ticks; };
  EXPECT_TRUE(timer.Running());  // enabled with 1000 ms, as made
  timer.SetInterval(0);
  EXPECT_FALSE(timer.Running());
  timer.SetEnabled(true);
  EXPECT_FALSE(timer.Running());
  // The timer is still enabled here, but a negative interval stops it just as 0 does. The next
  // positive interval starts it with no further SetEnabled.
  timer.SetInterval(-5);
  EXPECT_FALSE(timer.Running());
  timer.SetInterval(5);
  EXPECT_TRUE(timer.Running());
  QTest::qWait(50);
  // Asks for just one tick, though 50 ms have room for about ten, so that a busy machine does not
  // fail the test.
  EXPECT_GT(ticks, 0);
  timer.SetEnabled(false);
  EXPECT_FALSE(timer.Running());
  const int before = ticks;
  QTest::qWait(30);
  EXPECT_EQ(ticks, before);
}

TEST(ScrollBox, ControlsArePlacedRelativeToTheViewAndTheRangeFollowsThem) {
  TScrollBox box;
  box.resize(200, 150);
  box.show();
  auto* far = new TLabel;
  box.PlaceControl(far, 0, 500, 50, 50);
  far->show();
  box.UpdateRange();
  // The content reaches to the farthest right and bottom edges of its controls: 0 + 50 and 500 +
  // 50. That is higher than the box, hence the scroll range.
  EXPECT_EQ(box.Content()->size(), QSize(50, 550));
  EXPECT_GT(box.verticalScrollBar()->maximum(), 0);

  box.SetVertScrollPosition(100);
  ASSERT_EQ(box.VertScrollPosition(), 100);
  auto* placed = new TLabel;
  box.PlaceControl(placed, 10, 20, 30, 30);  // at the top of the view, not of the content
  placed->show();
  // 20 from the top of the view plus the 100 scrolled gives 120 in the content. ControlBounds
  // takes the scrolling off again.
  EXPECT_EQ(placed->geometry(), QRect(10, 120, 30, 30));
  EXPECT_EQ(box.ControlBounds(placed), QRect(10, 20, 30, 30));

  delete far;  // the range shrinks once the box has seen the change
  QCoreApplication::processEvents();
  // Only the second label is left, with its edges at 10 + 30 = 40 and 120 + 30 = 150.
  EXPECT_EQ(box.Content()->size(), QSize(40, 150));
  delete placed;
}

TEST(PopupMenu, CommandsRunQueuedAndItemsKeepTheirStates) {
  QWidget owner;
  TPopupMenu menu(&owner);
  TMenuItem* show = menu.Add("PopupShow", "Show &photo");
  menu.Add("N1", "-");
  TMenuItem* info = menu.Add("PopupInfo", "Show &info");
  info->SetChecked(true);
  int runs = 0;
  show->OnClick = [&] { ++runs; };

  show->Click();
  EXPECT_EQ(runs, 0);  // not inside the event that chose it
  QCoreApplication::processEvents();
  EXPECT_EQ(runs, 1);

  // Chosen through the menu's own action, as the user does.
  menu.Menu()->actions().first()->trigger();
  QCoreApplication::processEvents();
  EXPECT_EQ(runs, 2);

  EXPECT_TRUE(info->Checked());
  show->SetVisible(false);
  // A hidden item is left out here, yet it keeps its place in the menu: its action is still the
  // first one below.
  EXPECT_EQ(menu.ShownCaptions(), (std::vector<std::string>{"-", "Show &info"}));
  EXPECT_EQ(menu.Item("PopupInfo"), info);
  EXPECT_TRUE(menu.ItemAt(1)->IsSeparator());
  EXPECT_EQ(menu.Menu()->actions().first()->text(), QStringLiteral("Show &photo"));
}

TEST(Colours, AFontColourLeavesTheGreyOfDisabledControls) {
  TForm form;
  auto* panel = Make<TPanel>(&form, "Panel", 0, 0, 200, 100);
  auto* button = Make<TButton>(panel, "Button", 10, 10, 75, 25, "&Save");
  // Set on the panel and read from its button, so the colour has to reach child controls. Only the
  // active and inactive groups may take it; a disabled button in red would no longer look
  // disabled.
  SetFontColor(panel, clRed);
  const QPalette palette = button->palette();
  EXPECT_EQ(palette.color(QPalette::Active, QPalette::ButtonText), QColor(255, 0, 0));
  EXPECT_EQ(palette.color(QPalette::Inactive, QPalette::ButtonText), QColor(255, 0, 0));
  EXPECT_NE(palette.color(QPalette::Disabled, QPalette::ButtonText), QColor(255, 0, 0));
  EXPECT_NE(palette.color(QPalette::Disabled, QPalette::ButtonText),
            palette.color(QPalette::Active, QPalette::ButtonText));
}
