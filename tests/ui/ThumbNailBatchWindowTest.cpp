// The thumbnail batches driving the status window, cancelled with its
// Cancel button.
#include "AlbumSamples.h"
#include "ComCtrls.h"
#include "Forms.h"
#include "statuswindowunit.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <set>

using namespace glimmerand;
using namespace glimmerand::test;

namespace {

// The status window with a look at each message the batch writes into it.
class WatchedStatusWindow : public Tfm_StatusWindow {
public:
  void SetMessageCaption(const std::string& text) override {
    Tfm_StatusWindow::SetMessageCaption(text);
    ++Messages;
    if (OnMessage) OnMessage(Messages);
  }
  std::function<void(int)> OnMessage;
  int Messages = 0;
};

// Runs action when the messages now pending are next processed.
void Post(QObject* context, std::function<void()> action) {
  QMetaObject::invokeMethod(context, std::move(action), Qt::QueuedConnection);
}

// A click on the button, waiting among the pending messages.
void PostClick(QPushButton* button) {
  Post(button, [button] { QTest::mouseClick(button, Qt::LeftButton); });
}

struct CancelCase {
  const char* Name;
  int PostedAt;          // while the batch writes this photo's message
  bool MadeDuringWork;   // the click comes while that photo is being made
  std::set<int> Made;    // the photos given new pictures
  int HandledAtProcess;  // the message processing that handles the click
};

void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.Name; }

class CancelledBatch : public ::testing::TestWithParam<CancelCase> {
protected:
  void SetUp() override {
    SetProcessMessagesObserver([this] { ++Processed; });
  }
  void TearDown() override {
    SetProcessMessagesObserver(nullptr);
    Screen().SetCursor(crDefault);
  }
  int Processed = 0;
};

TEST_P(CancelledBatch, MakesThePhotosUpToTheClickAndSkipsTheRest) {
  const CancelCase& c = GetParam();
  constexpr int N = 5;
  SampleAlbum sample(N);
  // Earlier pictures at 20 x 20 show which photos the run made anew.
  for (int i = 0; i < N; ++i) sample.Photo(i).CreateThumbNail(SizeInfo(20, 20), ' ');

  // As the callers do: a new window, shown and painted before the run.
  WatchedStatusWindow window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  int handledAt = -1;
  QObject::connect(window.ButtonCancel, &QPushButton::clicked, [&] { handledAt = Processed; });
  window.OnMessage = [&](int n) {
    if (n != c.PostedAt) return;
    // A click made during the work is queued behind the messages that this
    // photo's processing handles.
    if (c.MadeDuringWork) Post(&window, [&] { PostClick(window.ButtonCancel); });
    else PostClick(window.ButtonCancel);
  };
  Processed = 0;
  sample.Album->CreateThumbNails(&window);

  EXPECT_EQ(handledAt, c.HandledAtProcess);
  std::set<int> made;
  for (int i = 0; i < N; ++i) {
    const int width = PictureWidth(sample.Photo(i));
    if (width == 50) made.insert(i);
    else EXPECT_EQ(width, 30) << "photo " << i << " stays as it was";
  }
  EXPECT_EQ(made, c.Made);
  const int done = static_cast<int>(c.Made.size());
  EXPECT_EQ(Processed, done) << "messages are processed only for the photos made";
  EXPECT_EQ(window.Messages, done);
  EXPECT_EQ(window.LabelNumberToGo->text(), QString::number(N - done));
  EXPECT_EQ(window.StatusProgressBar->Position(), done);
  EXPECT_EQ(window.LabelMessage->text().toStdString(),
            "Creating thumbnail of " + sample.Photo(done - 1).GetName() + ".");
  EXPECT_FALSE(window.isVisible()) << "hidden at the end";
  EXPECT_TRUE(window.IsCancelled());
}

INSTANTIATE_TEST_SUITE_P(Clicks, CancelledBatch,
                         ::testing::Values(
                             // Handled while the 3rd photo's messages are processed: it is still
                             // made, every later one skipped.
                             CancelCase{"HandledAtTheThirdPhoto", 3, false, {0, 1, 2}, 3},
                             // Made while the 1st photo is made: handled at the 2nd photo's
                             // processing, so the 2nd is made too.
                             CancelCase{"MadeWhileTheFirstIsMade", 1, true, {0, 1}, 2},
                             CancelCase{"MadeWhileTheThirdIsMade", 3, true, {0, 1, 2, 3}, 4}),
                         [](const auto& test) { return std::string(test.param.Name); });

TEST(CancelledBatchBeforeItStarts, SkipsEveryPhotoAndStillShowsAndHides) {
  SampleAlbum sample(3);
  WatchedStatusWindow window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // Clicked while the caller processes messages before the run.
  PostClick(window.ButtonCancel);
  ProcessMessages();
  ASSERT_TRUE(window.IsCancelled());
  sample.Album->CreateThumbNails(&window);
  EXPECT_EQ(sample.Album->CountThumbNails(), 0);
  EXPECT_EQ(window.Messages, 0);
  EXPECT_EQ(window.LabelNumberToGo->text(), "3");
  EXPECT_EQ(window.StatusProgressBar->Max(), 3);
  EXPECT_FALSE(window.isVisible()) << "the run hides the window it was given";
}

TEST(BatchWindow, AnUpdateErrorHidesTheWindowAndReachesTheCaller) {
  SampleAlbum sample(3);
  Tfm_StatusWindow first;
  first.show();
  sample.Album->CreateThumbNails(&first);
  sample.Album->SetThumbNailWidth(60);
  Tfm_StatusWindow window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  UnreadableFile unreadable(sample.Photo(1).GetName());
  if (!unreadable.Effective()) GTEST_SKIP() << "the file stays readable here";
  EXPECT_THROW(sample.Album->UpdateThumbNails(&window), EFOpenError);
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.StatusProgressBar->Position(), 2);
  EXPECT_EQ(PictureWidth(sample.Photo(0)), 70);
  EXPECT_EQ(PictureWidth(sample.Photo(2)), 50);
}

}  // namespace
