// Long texts in the edits and memos: held whole and exact, wrapped as their
// words ask, laid out at the width they are shown at, and still editable.
#include "Controls.h"
#include "Forms.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <string>
#include <vector>

using namespace glimmerand;

namespace {

// count words of length x's, each but the last followed by a blank.
std::string Words(int count, int length) {
  std::string text;
  for (int i = 0; i < count; ++i) text += (i ? " " : "") + std::string(length, 'x');
  return text;
}

std::string Repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// A memo of the size of the Photos tab's description, shown in a window of
// its own; OnChange counts.
struct ShownMemo {
  ShownMemo() {
    Window.resize(400, 200);
    Memo = Make<TMemo>(&Window, "mm_Sample", 7, 7, 280, 46);
    Memo->OnChange = [this] { ++Changes; };
    Window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&Window));
  }
  // Where the lines of the first paragraph begin.
  std::vector<int> LineStarts() const {
    QTextLayout* layout = Memo->document()->firstBlock().layout();
    std::vector<int> starts;
    for (int i = 0; i < layout->lineCount(); ++i) starts.push_back(layout->lineAt(i).textStart());
    return starts;
  }
  // Lines break at blanks; a line that begins inside a word follows a line
  // that is all of that word, too long for a line of its own.
  void ExpectWordsWrapAtBlanks(const std::string& text) const {
    const std::vector<int> starts = LineStarts();
    ASSERT_GT(starts.size(), 2u);
    for (std::size_t i = 1; i < starts.size(); ++i) {
      if (text[starts[i] - 1] == ' ') continue;
      const std::string before = text.substr(starts[i - 1], starts[i] - starts[i - 1]);
      EXPECT_EQ(before.find(' '), std::string::npos) << "a word broken at line " << i;
    }
  }

  QWidget Window;
  TMemo* Memo;
  int Changes = 0;
};

const QTextOption::WrapMode AtWords = QTextOption::WrapAtWordBoundaryOrAnywhere;
const QTextOption::WrapMode Anywhere = QTextOption::WrapAnywhere;

}  // namespace

TEST(LongText, AMemoHoldsALineWithoutABlankWholeAndBreaksItAtTheEdge) {
  ShownMemo m;
  const std::string line(20000, 'x');
  m.Memo->SetText(line);
  EXPECT_EQ(m.Changes, 1);
  EXPECT_EQ(m.Memo->Text(), line);
  EXPECT_EQ(m.Memo->wordWrapMode(), Anywhere);
  // Every line but the last is full: the same number of characters.
  const std::vector<int> starts = m.LineStarts();
  ASSERT_GT(starts.size(), 10u);
  const int full = starts[1];
  for (std::size_t i = 1; i < starts.size(); ++i) EXPECT_EQ(starts[i], int(i) * full);
  EXPECT_LE(int(line.size()) - starts.back(), full);

  // Editable as any text.
  QTextCursor cursor = m.Memo->textCursor();
  cursor.setPosition(10000);
  m.Memo->setTextCursor(cursor);
  QTest::keyClick(m.Memo, Qt::Key_Y);
  EXPECT_EQ(m.Changes, 2);
  EXPECT_EQ(m.Memo->Text(), line.substr(0, 10000) + "y" + line.substr(10000));

  // The change events as for any text.
  m.Memo->SetText(m.Memo->Text());
  EXPECT_EQ(m.Changes, 2);
  const std::string words = Words(300, 5);
  m.Memo->SetText(words);
  EXPECT_EQ(m.Changes, 3);
  EXPECT_EQ(m.Memo->Text(), words);
  EXPECT_EQ(m.Memo->wordWrapMode(), AtWords);
  m.ExpectWordsWrapAtBlanks(words);
}

TEST(LongText, AMemoWrapsAtWordsUnlessARunCannotBreak) {
  const int run = TMemo::UnbreakableRun;
  struct Case {
    const char* What;
    std::string Text;
    QTextOption::WrapMode Wrap;
  };
  const Case cases[] = {
      {"words", Words(400, 5), AtWords},
      {"a word longer than a line among words",
       Words(40, 5) + " " + std::string(200, 'x') + " " + Words(40, 5), AtWords},
      {"the longest run that still wraps at words",
       Words(40, 5) + " " + std::string(run - 1, 'x') + " " + Words(40, 5), AtWords},
      {"a run that cannot break", std::string(run, 'x'), Anywhere},
      {"a run of words joined by no-break spaces", Repeated("x\xA0", run / 2), Anywhere},
      {"a run of words joined by hyphens", Repeated("x-", run), AtWords},
      {"a run in a later paragraph", Words(5, 5) + "\r\n" + std::string(run, 'x'), Anywhere},
  };
  ShownMemo m;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    m.Memo->SetText(c.Text);
    EXPECT_EQ(m.Memo->Text(), c.Text);
    EXPECT_EQ(m.Memo->wordWrapMode(), c.Wrap);
    if (c.Wrap == AtWords && c.Text.find(' ') != std::string::npos)
      m.ExpectWordsWrapAtBlanks(c.Text);
  }
}

TEST(LongText, TheUsersEditsChooseTheWrappingOfAMemo) {
  ShownMemo m;
  const std::string words = Words(50, 5);
  m.Memo->SetText(words);
  ASSERT_EQ(m.Memo->wordWrapMode(), AtWords);

  // A paste of a run that cannot break.
  m.Memo->moveCursor(QTextCursor::End);
  m.Memo->insertPlainText(QString(TMemo::UnbreakableRun, QLatin1Char('x')));
  EXPECT_EQ(m.Memo->wordWrapMode(), Anywhere);
  EXPECT_EQ(m.Memo->Text(), words + std::string(TMemo::UnbreakableRun, 'x'));
  EXPECT_EQ(m.Changes, 2);

  // A blank typed into its middle leaves two runs that are short enough.
  QTextCursor cursor = m.Memo->textCursor();
  cursor.setPosition(int(words.size()) + TMemo::UnbreakableRun / 2);
  m.Memo->setTextCursor(cursor);
  QTest::keyClick(m.Memo, Qt::Key_Space);
  EXPECT_EQ(m.Memo->wordWrapMode(), AtWords);
  EXPECT_EQ(m.Changes, 3);

  // A run pasted as a paragraph of its own, then all of the text taken out.
  m.Memo->moveCursor(QTextCursor::Start);
  m.Memo->insertPlainText(QString(TMemo::UnbreakableRun, QLatin1Char('y')) + QLatin1Char('\n'));
  EXPECT_EQ(m.Memo->wordWrapMode(), Anywhere);
  EXPECT_EQ(m.Memo->LineCount(), 2);
  m.Memo->selectAll();
  QTest::keyClick(m.Memo, Qt::Key_Delete);
  EXPECT_EQ(m.Memo->Text(), "");
  EXPECT_EQ(m.Memo->wordWrapMode(), AtWords);
  EXPECT_EQ(m.Changes, 5);
}

TEST(LongText, AMemoLaysALongTextOutAtTheWidthItIsShownAt) {
  ShownMemo m;
  QScrollBar* bar = m.Memo->verticalScrollBar();
  ASSERT_FALSE(bar->isVisible());
  for (const std::string& text : {Words(4000, 5), std::string(30000, 'x')}) {
    m.Memo->SetText("short");
    ProcessMessages();
    ASSERT_FALSE(bar->isVisible());
    // The text is laid out while SetText runs: the scroll bar it needs is
    // there by then, so the width does not change when it is shown.
    m.Memo->SetText(text);
    const int laidOut = m.Memo->viewport()->width();
    ProcessMessages();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(m.Memo->viewport()->width(), laidOut);
    EXPECT_EQ(m.Memo->Text(), text);
  }
  // A text that fits needs no scroll bar, as before.
  m.Memo->SetText("short");
  ProcessMessages();
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(m.Memo->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
}

TEST(LongText, AnEditHoldsALongTextWhole) {
  TEdit edit;
  int changes = 0;
  edit.OnChange = [&] { ++changes; };
  for (int length : {32767, 32768, 100000}) {
    const std::string text = Repeated("0123456789", length / 10) + std::string(length % 10, 'x');
    edit.SetText(text);
    EXPECT_EQ(edit.Text(), text) << length;
  }
  EXPECT_EQ(changes, 3);
}

TEST(Memo, KeepsItsNoBreakSpaces) {
  TMemo memo;
  int changes = 0;
  memo.OnChange = [&] { ++changes; };
  const std::string text = "10\xA0km\r\nfrom\xA0here";  // no-break spaces of the code page
  memo.SetText(text);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(memo.Text(), text);
  EXPECT_EQ(memo.Line(1), "from\xA0here");
  memo.SetText(text);
  EXPECT_EQ(changes, 1) << "the text it holds";
}
