#include "AlbumSamples.h"
#include "Forms.h"
#include "ModelTestSupport.h"
#include "StatusWindowLink.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <functional>
#include <set>

using namespace glimmerand;
using namespace glimmerand::test;

namespace {

// A status window that writes down what the batch does with it.
class FakeStatusWindow : public TStatusWindowLink {
public:
  void SetProgressMin(int value) override { Log.push_back("min " + std::to_string(Min = value)); }
  void SetProgressMax(int value) override { Log.push_back("max " + std::to_string(Max = value)); }
  int ProgressMin() const override { return Min; }
  int ProgressMax() const override { return Max; }
  int ProgressPosition() const override { return Position; }
  void StepProgress() override {
    Log.push_back("step");
    Position = std::min(Position + 1, Max);
  }
  void SetMessageCaption(const std::string& text) override {
    Log.push_back("message " + text);
    Message = text;
    ++Messages;
    if (OnMessage) OnMessage(Messages);
  }
  void SetNumberToGoCaption(const std::string& text) override {
    Log.push_back("to go " + text);
    NumberToGo = text;
  }
  bool IsCancelled() override {
    ++CancelTests;
    Log.push_back("cancelled?");
    return Cancelled;
  }
  void Show() override {
    Log.push_back("show");
    if (!Shown) Cancelled = false;
    Shown = true;
  }
  void Hide() override {
    Log.push_back("hide");
    if (Shown) Cancelled = true;
    Shown = false;
  }
  bool IsShown() const override { return Shown; }

  std::vector<std::string> Log;
  std::function<void(int)> OnMessage;  // given the number of messages so far
  int Messages = 0;
  int CancelTests = 0;
  int Min = 0, Max = 100, Position = 0;
  bool Cancelled = false, Shown = false;
  std::string Message, NumberToGo;
};

// Runs action when the messages now pending are processed.
void Later(std::function<void()> action) {
  QTimer::singleShot(0, QCoreApplication::instance(), std::move(action));
}

class ThumbNailBatch : public ::testing::Test {
protected:
  void SetUp() override {
    SetProcessMessagesObserver([this] {
      ++Processed;
      Status.Log.push_back("process");
    });
  }
  void TearDown() override {
    SetProcessMessagesObserver(nullptr);
    QCoreApplication::processEvents();  // nothing left for the next test
  }
  std::string Made(const std::string& path) {
    return "message Creating thumbnail of " + path + ".";
  }

  FakeStatusWindow Status;
  int Processed = 0;
};

TEST_F(ThumbNailBatch, ARunDrivesTheWindowAndProcessesMessagesOncePerPhoto) {
  SampleAlbum sample(2);
  sample.Album->CreateThumbNails(&Status);
  const std::vector<std::string> expected = {"min 0",
                                             "max 2",
                                             "to go 2",
                                             "show",
                                             "cancelled?",
                                             Made(sample.Photo(0).GetName()),
                                             "step",
                                             "to go 1",
                                             "process",
                                             "cancelled?",
                                             Made(sample.Photo(1).GetName()),
                                             "step",
                                             "to go 0",
                                             "process",
                                             "hide"};
  EXPECT_EQ(Status.Log, expected);
  EXPECT_EQ(Processed, 2);
  EXPECT_EQ(PictureWidth(sample.Photo(0)), 50);
  EXPECT_EQ(PictureWidth(sample.Photo(1)), 50);
  EXPECT_EQ(sample.Album->CountThumbNails(), 2);
}

TEST_F(ThumbNailBatch, ProcessesMessagesExactlyOncePerPhotoOverALongerRun) {
  SampleAlbum sample(7);
  sample.Album->SetThumbNailWidth(20);
  sample.Album->UpdateThumbNails(&Status);
  EXPECT_EQ(Processed, 7);
  EXPECT_EQ(Status.CancelTests, 7);
  EXPECT_EQ(Status.Messages, 7);
  EXPECT_EQ(Status.Message, "Updating thumbnail of " + sample.Photo(6).GetName() + ".");
  EXPECT_EQ(Status.NumberToGo, "0");
  EXPECT_EQ(sample.Album->CountThumbNails(), 7);
  EXPECT_EQ(PictureWidth(sample.Photo(3)), 30);
  // Nothing is out of date now: a second run decodes nothing but still
  // walks every photo once.
  int decodes = 0;
  SetJpegDecodeObserver([&](const TJpegDecodeInfo&) { ++decodes; });
  FakeStatusWindow second;
  sample.Album->UpdateThumbNails(&second);
  SetJpegDecodeObserver(nullptr);
  EXPECT_EQ(decodes, 0);
  EXPECT_EQ(Processed, 14);
}

TEST_F(ThumbNailBatch, WithoutAStatusWindowNothingIsMade) {
  SampleAlbum sample(3);
  sample.Album->CreateThumbNails(nullptr);
  sample.Album->UpdateThumbNails(nullptr);
  EXPECT_EQ(sample.Album->CountThumbNails(), 0);
  EXPECT_EQ(Processed, 0);
}

TEST_F(ThumbNailBatch, AnEmptyAlbumShowsZeroAndHidesAtOnce) {
  SampleAlbum sample(0);
  sample.Album->CreateThumbNails(&Status);
  const std::vector<std::string> expected = {"min 0", "max 0", "to go 0", "show", "hide"};
  EXPECT_EQ(Status.Log, expected);
}

TEST_F(ThumbNailBatch, ACancelSeenAtTheThirdPhotoSkipsEveryLaterOne) {
  SampleAlbum sample(5);
  // Older pictures at 20 x 20, to show which photos the run made anew.
  for (int i = 0; i < sample.Count(); ++i) sample.Photo(i).CreateThumbNail(SizeInfo(20, 20), ' ');
  Status.OnMessage = [&](int n) {
    if (n == 3) Later([&] { Status.Cancelled = true; });
  };
  sample.Album->CreateThumbNails(&Status);
  const int widths[] = {50, 50, 50, 30, 30};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(PictureWidth(sample.Photo(i)), widths[i]) << i;
  EXPECT_EQ(Status.CancelTests, 5) << "every position still asks";
  EXPECT_EQ(Processed, 3);
  EXPECT_EQ(Status.NumberToGo, "2");
  EXPECT_EQ(Status.Position, 3);
  EXPECT_FALSE(Status.Shown);
  EXPECT_EQ(Status.Log.back(), "hide");
}

TEST_F(ThumbNailBatch, TheDriveLetterAndSizeAreTheAlbums) {
  SampleAlbum sample(1);
  // Stored under another "drive": found with the album's first character.
  std::string moved = sample.Photo(0).GetName();
  moved[0] = '#';
  sample.Photo(0).SetName(moved);
  sample.Album->SetThumbNailWidth(30);
  sample.Album->SetThumbNailHeight(20);
  sample.Album->CreateThumbNails(&Status);
  ASSERT_TRUE(sample.Photo(0).HasThumbNail());
  EXPECT_EQ(PictureWidth(sample.Photo(0)), 40);
  EXPECT_EQ(sample.Photo(0).GetThumbNailImage()->Picture().Height(), 30);
  EXPECT_EQ(sample.Photo(0).GetName(), moved);
}

TEST_F(ThumbNailBatch, APhotoThatCannotBeReadGetsAPlainThumbnailAndTheRunGoesOn) {
  SampleAlbum sample(3);
  WriteWholeFile(sample.Photo(1).GetName(), "not a picture at all");
  sample.Album->CreateThumbNails(&Status);
  EXPECT_EQ(sample.Album->CountThumbNails(), 3);
  TBitmap& bitmap = sample.Photo(1).GetThumbNailImage()->Picture().Bitmap();
  EXPECT_EQ(bitmap.Pixel(25, 25), qRgb(255, 251, 240));
  EXPECT_EQ(Processed, 3);
}

TEST_F(ThumbNailBatch, AnUpdateErrorEndsTheRunHidesTheWindowAndReachesTheCaller) {
  SampleAlbum sample(4);
  sample.Album->CreateThumbNails(&Status);
  ASSERT_EQ(sample.Album->CountThumbNails(), 4);
  sample.Album->SetThumbNailWidth(60);  // every picture is out of date
  FakeStatusWindow status;
  Processed = 0;
  {
    UnreadableFile unreadable(sample.Photo(1).GetName());
    if (!unreadable.Effective()) GTEST_SKIP() << "the file stays readable here";
    EXPECT_THROW(sample.Album->UpdateThumbNails(&status), EFOpenError);
  }
  EXPECT_FALSE(status.Shown);
  EXPECT_EQ(status.Log.back(), "hide");
  EXPECT_EQ(status.Messages, 2);
  const int widths[] = {70, 50, 50, 50};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(PictureWidth(sample.Photo(i)), widths[i]) << i;
}

TEST_F(ThumbNailBatch, RemovingKeepsSizeAndStampAndCountsNone) {
  SampleAlbum sample(3);
  sample.Album->CreateThumbNails(&Status);
  EXPECT_EQ(sample.Album->CountThumbNails(), 3);
  const std::string before = Written(sample.Photo(0));
  sample.Photo(2).RemoveThumbNail();
  EXPECT_EQ(sample.Album->CountThumbNails(), 2);
  sample.Album->RemoveThumbNails();
  EXPECT_EQ(sample.Album->CountThumbNails(), 0);
  EXPECT_EQ(Written(sample.Photo(0)), before) << "size and stamp stay";
}

// Photos that a command handled during the run removes (and frees), as the
// thumbnail window does.
struct Removal {
  const char* Name;
  int AtMessage;                // handled while this photo's messages are processed
  std::vector<int> Positions;   // removed, highest first
  std::set<int> MadeOfTheRest;  // among the photos left, by original number
  int Messages;
};

void PrintTo(const Removal& c, std::ostream* os) { *os << c.Name; }

class ThumbNailBatchRemoval : public ThumbNailBatch,
                              public ::testing::WithParamInterface<Removal> {};

TEST_P(ThumbNailBatchRemoval, TakesEachPhotoAfreshAndEndsWhenTheListIsShorter) {
  const Removal& c = GetParam();
  SampleAlbum sample(5);
  std::vector<TPhoto*> original;
  for (int i = 0; i < 5; ++i) original.push_back(&sample.Photo(i));
  Status.OnMessage = [&](int n) {
    if (n != c.AtMessage) return;
    Later([&] {
      for (int position : c.Positions) {
        TPhoto* photo = sample.Photos().Photo(position);
        sample.Photos().Delete(position);
        delete photo;
        original[static_cast<std::size_t>(position)] = nullptr;
      }
    });
  };
  // The list may shrink below the position in hand; no error reaches here.
  ASSERT_NO_THROW(sample.Album->CreateThumbNails(&Status));
  std::set<int> made;
  for (int i = 0; i < 5; ++i)
    if (original[static_cast<std::size_t>(i)] &&
        original[static_cast<std::size_t>(i)]->HasThumbNail())
      made.insert(i);
  EXPECT_EQ(made, c.MadeOfTheRest);
  EXPECT_EQ(Status.Messages, c.Messages);
  EXPECT_EQ(Processed, c.Messages);
  EXPECT_FALSE(Status.Shown);
}

// Positions in a removal are those of the moment; removing the highest first
// keeps them the original numbers.
INSTANTIATE_TEST_SUITE_P(Cases, ThumbNailBatchRemoval,
                         ::testing::Values(
                             // 2 3 4 are left; position 1 is now photo 3, then photo 4.
                             Removal{"TheFirstTwo", 2, {1, 0}, {3, 4}, 3},
                             // Only photo 0 is left: the run ends after the messages.
                             Removal{"AllButTheFirst", 2, {4, 3, 2, 1}, {0}, 2},
                             // Photos 0 and 1 are left: photo 1 is made, and the next position
                             // finds no photo before its message.
                             Removal{"TheLastThree", 2, {4, 3, 2}, {0, 1}, 2},
                             Removal{"Everything", 1, {4, 3, 2, 1, 0}, {}, 1}),
                         [](const auto& test) { return std::string(test.param.Name); });

}  // namespace
