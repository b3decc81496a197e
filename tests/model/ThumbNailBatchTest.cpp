#include "AlbumSamples.h"
#include "Forms.h"
#include "ModelTestSupport.h"
#include "StatusWindowLink.h"
#include "SysUtils.h"
#include "ThumbNailDecodeAhead.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTimer>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>

using namespace glimmerand;
using namespace glimmerand::test;

namespace {

// A status window that writes down what the batch does with it.
class FakeStatusWindow : public TStatusWindowLink {
public:
  // The assignment inside the call stores the value and passes it on, so Min and the log entry
  // cannot differ.
  void SetProgressMin(int value) override { Log.push_back("min " + std::to_string(Min = value)); }
  void SetProgressMax(int value) override { Log.push_back("max " + std::to_string(Max = value)); }
  int ProgressMin() const override { return Min; }
  int ProgressMax() const override { return Max; }
  int ProgressPosition() const override { return Position; }
  void StepProgress() override {
    Log.push_back("step");
    // The position stops at Max, so surplus steps do not show in Position; they remain visible as
    // "step" entries in Log.
    Position = std::min(Position + 1, Max);
  }
  void SetMessageCaption(const std::string& text) override {
    Log.push_back("message " + text);
    Message = text;
    ++Messages;
    // Called after the counter has gone up, so n is 1 for the first photo. At this moment the
    // photo has been announced but its picture is not yet made.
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
    // A cancel is forgotten only when a hidden window is shown; showing a visible window again
    // must not lose one. Hide does the reverse and leaves a visible window cancelled, so one fake
    // can serve several runs.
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
  // A timer of 0 ms does not run the action here; it waits in the event queue until the batch next
  // processes messages. That lets a test act between the announcement of a photo and the making of
  // its picture.
  QTimer::singleShot(0, QCoreApplication::instance(), std::move(action));
}

class ThumbNailBatch : public ::testing::Test {
protected:
  void SetUp() override {
    // The observer captures this fixture, so TearDown has to remove it before the fixture is
    // destroyed. Its "process" entries go into the same log as the window calls, which lets a test
    // check their order relative to each other.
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

// The complete log fixes the order of the calls: range and count are set before the window is
// shown, and the cancel question comes before each announcement. The pictures are 50 wide because
// they measure 10 more than the thumbnail size of 40.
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
  // A width of 20 gives a picture 30 wide.
  EXPECT_EQ(PictureWidth(sample.Photo(3)), 30);
  // Nothing is out of date now: a second run decodes nothing but still
  // walks every photo once.
  int decodes = 0;
  SetJpegDecodeObserver([&](const TJpegDecodeInfo&) { ++decodes; });
  FakeStatusWindow second;
  sample.Album->UpdateThumbNails(&second);
  SetJpegDecodeObserver(nullptr);
  EXPECT_EQ(decodes, 0);
  // Processed belongs to the fixture and was not reset, so 14 is 7 from each run.
  EXPECT_EQ(Processed, 14);
}

TEST_F(ThumbNailBatch, WithoutAStatusWindowNothingIsMade) {
  SampleAlbum sample(3);
  sample.Album->CreateThumbNails(nullptr);
  sample.Album->UpdateThumbNails(nullptr);
  EXPECT_EQ(sample.Album->CountThumbNails(), 0);
  EXPECT_EQ(Processed, 0);
}

// With no positions to visit, the log holds neither a cancel question nor a "process" entry, but
// the window is still shown and hidden.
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
  // The cancel is set while messages are processed for the third photo. The question for that
  // photo has been asked already, so its picture is still made; the fourth and fifth find the
  // cancel and keep their old pictures, 20 + 10 = 30 wide.
  Status.OnMessage = [&](int n) {
    if (n == 3) Later([&] { Status.Cancelled = true; });
  };
  sample.Album->CreateThumbNails(&Status);
  const int widths[] = {50, 50, 50, 30, 30};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(PictureWidth(sample.Photo(i)), widths[i]) << i;
  EXPECT_EQ(Status.CancelTests, 5) << "every position still asks";
  // Skipped positions neither step the progress nor process messages, so the count to go stays at
  // 5 - 3 = 2.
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
  // No file exists under the changed name, so a picture of the right size proves that the first
  // character was replaced for the lookup. The photo's own name must keep the '#'.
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
  // (25, 25) is the middle of the 50 x 50 picture, where a decoded photo would show its own
  // colours in place of this plain one.
  EXPECT_EQ(bitmap.Pixel(25, 25), qRgb(255, 251, 240));
  EXPECT_EQ(Processed, 3);
}

// Unlike a file with unusable contents, a file that cannot be opened stops an update. The first
// photo is already renewed at 60 + 10 = 70; the second was announced but fails, so it and the
// later ones keep their width of 50.
TEST_F(ThumbNailBatch, AnUpdateErrorEndsTheRunHidesTheWindowAndReachesTheCaller) {
  SampleAlbum sample(4);
  sample.Album->CreateThumbNails(&Status);
  ASSERT_EQ(sample.Album->CountThumbNails(), 4);
  sample.Album->SetThumbNailWidth(60);  // every picture is out of date
  FakeStatusWindow status;
  Processed = 0;
  {
    UnreadableFile unreadable(sample.Photo(1).GetName());
    // Removing the read permission does not keep every user out, for example root. The test cannot
    // provoke the error then, so it is skipped and not failed.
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
  // The text is taken while the photo has a picture and compared after the removal, so dropping a
  // picture must not alter what is written for the photo.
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

// GoogleTest finds this overload by argument lookup and prints the case name in its messages;
// without it the parameter would appear as raw bytes.
void PrintTo(const Removal& c, std::ostream* os) { *os << c.Name; }

class ThumbNailBatchRemoval : public ThumbNailBatch,
                              public ::testing::WithParamInterface<Removal> {};

// The photo is looked up again after messages are processed, because a handler may have freed the
// one announced. In TheFirstTwo, photo 1 is announced and then photos 1 and 0 go, leaving 2, 3, 4.
// Position 1 now holds photo 3, which is made without an announcement of its own, and position 2
// holds photo 4. That makes three messages, and photo 2 is passed over.
TEST_P(ThumbNailBatchRemoval, TakesEachPhotoAfreshAndEndsWhenTheListIsShorter) {
  const Removal& c = GetParam();
  SampleAlbum sample(5);
  // Indexed by original number. An entry is set to null when its photo is freed, so the check
  // after the run never follows a dangling pointer.
  std::vector<TPhoto*> original;
  for (int i = 0; i < 5; ++i) original.push_back(&sample.Photo(i));
  Status.OnMessage = [&](int n) {
    if (n != c.AtMessage) return;
    Later([&] {
      for (int position : c.Positions) {
        // The pointer is fetched before Delete takes the entry out of the list, since the photo
        // itself still has to be freed here.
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

// The number of thumbnail workers while it lives.
class Workers {
public:
  // The previous value is put back by the destructor, so a forced count ends with the scope. An
  // old value that was empty is restored as unset, which means the same to ThumbNailWorkerCount.
  explicit Workers(int count) {
    if (const char* old = std::getenv(Name)) Saved = old;
    setenv(Name, std::to_string(count).c_str(), 1);
  }
  ~Workers() {
    if (Saved.empty()) unsetenv(Name);
    else setenv(Name, Saved.c_str(), 1);
  }

private:
  static constexpr const char* Name = "GLIMMERAND_THUMBNAIL_WORKERS";
  std::string Saved;
};

// Counts the JPEG decodes of every thread while it lives.
class DecodeCounter {
public:
  // The observer holds a pointer to this object, so the destructor has to remove it. Setting it
  // replaces the observer used before, so two counters must not be alive together.
  DecodeCounter() {
    SetJpegDecodeObserver([this](const TJpegDecodeInfo&) { ++Decodes; });
  }
  ~DecodeCounter() { SetJpegDecodeObserver(nullptr); }
  // Waits until at least n decodes happened; false when that takes a minute.
  bool AwaitAtLeast(int n) const {
    // The steady clock is unaffected by changes of the system time. The limit turns a decode that
    // never comes into a failed expectation instead of a hanging test.
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (Decodes.load() < n)
      if (std::chrono::steady_clock::now() > end) return false;
      else std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
  }
  // Atomic because the observer is called on worker threads while the test thread reads the count.
  std::atomic<int> Decodes{0};
};

TEST(ThumbNailWorkers, TheEnvironmentForcesTheCountAndOtherwiseItIsOnePerCore) {
  Workers forced(3);  // gives the environment back as it was
  EXPECT_EQ(ThumbNailWorkerCount(), 3);
  for (const char* ignored : {"0", "-2", "many", "4x", ""}) {
    setenv("GLIMMERAND_THUMBNAIL_WORKERS", ignored, 1);
    EXPECT_EQ(ThumbNailWorkerCount(),
              static_cast<int>(std::max(1U, std::thread::hardware_concurrency())))
        << ignored;
  }
}

// The pixels of every thumbnail, the bytes of the saved directory and the
// pixels loaded back from it, for photos of every format, made, saved and
// loaded with so many workers.
struct TMadeThumbNails {
  std::vector<QImage> Pictures;
  std::map<std::string, std::string> Saved;  // file name -> bytes
  std::vector<QImage> Loaded;
};

std::vector<QImage> PicturesOf(SampleAlbum& sample) {
  std::vector<QImage> pictures;
  for (int i = 0; i < sample.Count(); ++i) {
    const TThumbNailImage* image = sample.Photo(i).GetThumbNailImage();
    // A photo without a thumbnail gives a null image and is not left out, so index i in the result
    // remains photo i.
    pictures.push_back(image ? image->Picture().Graphic()->Pixels() : QImage());
  }
  return pictures;
}

TMadeThumbNails MakeWith(int workers, SampleAlbum& sample,
                         std::function<void(int)> onMessage = nullptr) {
  Workers forced(workers);
  sample.Album->RemoveThumbNails();
  FakeStatusWindow status;
  status.OnMessage = std::move(onMessage);
  sample.Album->CreateThumbNails(&status);
  TMadeThumbNails made;
  made.Pictures = PicturesOf(sample);
  // One selected thumbnail is saved without its frame.
  sample.Photo(1).GetThumbNailImage()->Select();
  std::string dir;
  sample.Photos().SaveThumbNails(
      SizeInfo(sample.Album->GetThumbNailWidth(), sample.Album->GetThumbNailHeight()),
      sample.Album->GetFileName(), dir);
  EXPECT_TRUE(sample.Photo(1).GetThumbNailImage()->IsSelected());
  sample.Album->RemoveThumbNails();
  bool found = false;
  TThumbNailInfo loadedSize;
  sample.Photos().LoadThumbNails(sample.Album->GetFileName(), found, loadedSize, dir);
  EXPECT_TRUE(found);
  made.Loaded = PicturesOf(sample);
  for (const QString& name : QDir(QString::fromStdString(dir)).entryList(QDir::Files)) {
    const std::string path = dir + "/" + name.toStdString();
    made.Saved[name.toStdString()] = ReadWholeFile(path);
    DeleteFile(path);
  }
  return made;
}

TEST_F(ThumbNailBatch, ManyWorkersMakeAndSaveExactlyWhatOneMakes) {
  SampleAlbum sample(0);
  for (const auto& [ext, coder] : EveryFormat) {
    for (int i = 0; i < 3; ++i) {
      const std::string path = sample.Dir.File("f" + std::to_string(i) + coder.toStdString() + ext);
      // The three sizes of each format are 64 x 48, 81 x 53 and 98 x 58. The thumbnail sizes below
      // lie on both sides of them: 40 x 40 is smaller than all three, 140 x 90 larger.
      ASSERT_TRUE(WriteSample(TwoColourPicture(64 + 17 * i, 48 + 5 * i), path, coder)) << path;
      sample.AddPhoto(path);
    }
  }
  sample.AddPhoto(sample.Dir.File("missing.jpg"), false);
  WriteWholeFile(sample.Dir.File("broken.jpg"), "not a picture");
  sample.AddPhoto(sample.Dir.File("broken.jpg"));
  for (const auto& [width, height] : {std::pair{40, 40}, std::pair{140, 90}}) {
    sample.Album->SetThumbNailWidth(width);
    sample.Album->SetThumbNailHeight(height);
    const TMadeThumbNails one = MakeWith(1, sample);
    const TMadeThumbNails many = MakeWith(6, sample);
    // The loop indexes both vectors, so the sizes must match before it runs.
    ASSERT_EQ(one.Pictures.size(), many.Pictures.size());
    for (std::size_t i = 0; i < one.Pictures.size(); ++i)
      EXPECT_TRUE(one.Pictures[i] == many.Pictures[i]) << sample.Photo(int(i)).GetName();
    EXPECT_EQ(sample.Album->CountThumbNails(), sample.Count() - 1) << "all but the missing one";
    // The missing photo has no JPEG, which leaves Count() - 1 of them; the index file brings the
    // total back to Count().
    EXPECT_EQ(one.Saved.size(), static_cast<std::size_t>(sample.Count()));  // and the index
    EXPECT_TRUE(one.Saved == many.Saved);
    ASSERT_EQ(one.Loaded.size(), many.Loaded.size());
    for (std::size_t i = 0; i < one.Loaded.size(); ++i)
      EXPECT_TRUE(one.Loaded[i] == many.Loaded[i]) << sample.Photo(int(i)).GetName();
    EXPECT_FALSE(many.Loaded[0].isNull());
    // The missing photo was added last but one, before the broken one, hence size - 2.
    EXPECT_TRUE(many.Loaded[many.Loaded.size() - 2].isNull()) << "the missing photo's";
  }
}

// Saving stops at the first thumbnail that cannot be written, and loading at
// the first saved JPEG that cannot be read, with the same error and the same
// files and pictures behind it however many workers encoded or decoded ahead.
TEST_F(ThumbNailBatch, SavingAndLoadingStopAtTheFirstErrorWhateverTheWorkersDidAhead) {
  struct TOutcome {
    std::string SaveError, LoadError;
    std::set<std::string> Written;
    std::vector<bool> Loaded;
  };
  auto runWith = [](int workers) {
    Workers forced(workers);
    SampleAlbum sample(8);
    for (int i = 0; i < sample.Count(); ++i) sample.Photo(i).CreateThumbNail(SizeInfo(20, 20), ' ');
    const SizeInfo size(20, 20);
    const std::string dir = ThumbNailDirectory(sample.Album->GetFileName());
    // A directory where the fourth JPEG would go.
    ForceDirectories(ThumbNailFileName(dir, 3, sample.Photo(3).GetName()));
    TOutcome outcome;
    // The messages name the album's own directory.
    auto inGeneral = [&dir](std::string message) {
      for (std::size_t at; (at = message.find(dir)) != std::string::npos;)
        message.replace(at, dir.size(), "<dir>");
      return message;
    };
    std::string thumbDir;
    try {
      sample.Photos().SaveThumbNails(size, sample.Album->GetFileName(), thumbDir);
    } catch (const Exception& e) {
      outcome.SaveError = inGeneral(e.GetMessage());
    }
    // QDir::Files leaves out the directory standing in for the fourth JPEG, so the set holds just
    // what was really written.
    for (const QString& name : QDir(QString::fromStdString(dir)).entryList(QDir::Files))
      outcome.Written.insert(name.toStdString());
    // Every JPEG saved once more, then the sixth one spoilt.
    ::rmdir(ThumbNailFileName(dir, 3, sample.Photo(3).GetName()).c_str());
    sample.Photos().SaveThumbNails(size, sample.Album->GetFileName(), thumbDir);
    WriteWholeFile(ThumbNailFileName(dir, 5, sample.Photo(5).GetName()), "not a JPEG");
    // Without this the photos would keep the pictures made above, and HasThumbNail would say
    // nothing about how far the load came.
    sample.Album->RemoveThumbNails();
    bool found = false;
    TThumbNailInfo loadedSize;
    try {
      sample.Photos().LoadThumbNails(sample.Album->GetFileName(), found, loadedSize, thumbDir);
    } catch (const Exception& e) {
      outcome.LoadError = inGeneral(e.GetMessage());
    }
    for (int i = 0; i < sample.Count(); ++i)
      outcome.Loaded.push_back(sample.Photo(i).HasThumbNail());
    return outcome;
  };
  const TOutcome one = runWith(1);
  EXPECT_FALSE(one.SaveError.empty());
  EXPECT_EQ(one.Written.size(), 4U) << "the index and the first three";
  EXPECT_FALSE(one.LoadError.empty());
  // The JPEG at position 5 is the spoilt one, so positions 0 to 4 are loaded and 5 to 7 stay
  // empty.
  EXPECT_EQ(one.Loaded, (std::vector<bool>{true, true, true, true, true, false, false, false}));
  for (int workers : {2, 6}) {
    const TOutcome many = runWith(workers);
    EXPECT_EQ(many.SaveError, one.SaveError) << workers;
    EXPECT_EQ(many.Written, one.Written) << workers;
    EXPECT_EQ(many.LoadError, one.LoadError) << workers;
    EXPECT_EQ(many.Loaded, one.Loaded) << workers;
  }
}

TEST_F(ThumbNailBatch, ACancelAtTheThirdPhotoLeavesTheRestAlthoughWorkersDecodedThem) {
  Workers forced(4);
  SampleAlbum sample(6);
  for (int i = 0; i < sample.Count(); ++i) sample.Photo(i).CreateThumbNail(SizeInfo(20, 20), ' ');
  const std::string before = Written(sample.Photo(4));
  // Created after the 20 x 20 pictures, so their decodes are not counted and the expected number
  // is one per photo.
  DecodeCounter counter;
  bool decodedAhead = false;
  Status.OnMessage = [&](int n) {
    if (n != 3) return;
    // Every photo's picture has been decoded by the workers by now.
    decodedAhead = counter.AwaitAtLeast(6);
    Later([&] { Status.Cancelled = true; });
  };
  sample.Album->CreateThumbNails(&Status);
  EXPECT_TRUE(decodedAhead);
  const int widths[] = {50, 50, 50, 30, 30, 30};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(PictureWidth(sample.Photo(i)), widths[i]) << i;
  EXPECT_EQ(Written(sample.Photo(4)), before);
  EXPECT_EQ(counter.Decodes.load(), 6) << "none decoded twice";
  EXPECT_EQ(Status.CancelTests, 6);
  EXPECT_EQ(Processed, 3);
}

TEST_F(ThumbNailBatch, AFileReplacedAfterTheWorkersDecodedItGivesTheNewPicture) {
  Workers forced(4);
  SampleAlbum sample(4);
  const std::string replaced = sample.Photo(2).GetName();
  DecodeCounter counter;
  bool decodedAhead = false;
  Status.OnMessage = [&](int n) {
    if (n != 1) return;
    // All four files, the third included, must have been decoded before it is replaced. Otherwise
    // a worker might read the new file straight away and the stale result would never arise.
    decodedAhead = counter.AwaitAtLeast(4);
    QImage green(64, 48, QImage::Format_RGB32);
    green.fill(qRgb(0, 200, 0));
    EncodeJpegFile(green, replaced + ".new");
    // Renaming over the old name swaps in a finished file, so no reader meets a half-written JPEG.
    // A failing ASSERT_EQ leaves just this lambda, not the test.
    ASSERT_EQ(std::rename((replaced + ".new").c_str(), replaced.c_str()), 0);
  };
  sample.Album->CreateThumbNails(&Status);
  EXPECT_TRUE(decodedAhead);
  // Four decodes ahead plus one for the replaced file. This has to be checked before the photo
  // below makes its thumbnail, since that decode would be counted as well.
  EXPECT_EQ(counter.Decodes.load(), 5) << "the replaced photo once more";
  // The same picture as a photo of that file makes on its own.
  TPhoto alone;
  alone.SetName(replaced);
  alone.CreateThumbNail(SizeInfo(40, 40), ' ');
  const QImage made = sample.Photo(2).GetThumbNailImage()->Picture().Graphic()->Pixels();
  EXPECT_TRUE(made == alone.GetThumbNailImage()->Picture().Graphic()->Pixels());
  // JPEG is lossy, so colours are compared with a tolerance of 8. Photo 3 still shows the sample
  // colour at the same point, so the replacement affected no other photo there.
  EXPECT_TRUE(Near(made.pixel(10, 25), qRgb(0, 200, 0), 8));
  EXPECT_TRUE(
      Near(sample.Photo(3).GetThumbNailImage()->Picture().Bitmap().Pixel(10, 25), SampleRed, 8));
}

// Waits until done() holds; false when that takes a minute.
bool AwaitThat(const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!done())
    if (std::chrono::steady_clock::now() > end) return false;
    else std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

// A take of the budget on a thread of its own.
class TTaker {
public:
  TTaker(TAheadBudget& budget, std::int64_t amount, std::uint64_t turn)
      : Thread([this, &budget, amount, turn] {
          Hold = budget.Take(amount, turn);
          Taken = true;
        }) {}
  ~TTaker() { Join(); }
  void Join() {
    if (Thread.joinable()) Thread.join();
  }
  std::atomic<bool> Taken{false};
  TAheadBudget::THold Hold;

private:
  std::thread Thread;
};

TEST(ThumbNailWorkers, ABudgetServesTheEarliestTurnFirstAndRefusesMoreThanTheWhole) {
  TAheadBudget budget(100);
  const std::uint64_t first = budget.NextTurn(), second = budget.NextTurn(),
                      third = budget.NextTurn(), fourth = budget.NextTurn();
  EXPECT_LT(first, second);
  // More than the whole budget: nothing, at once, even with nothing held.
  EXPECT_FALSE(budget.Take(101, first));
  {
    TAheadBudget::THold held = budget.Take(80, first);
    ASSERT_TRUE(held);
    EXPECT_EQ(budget.Held(), 80);
    EXPECT_FALSE(budget.Take(101, second)) << "also while some is held";
    // 50 is more than what is left: it waits.  10 would fit, but it waits
    // behind the earlier turn, so that the turn a run takes next is not
    // passed over by later ones.
    TTaker fifty(budget, 50, third);
    ASSERT_TRUE(AwaitThat([&] { return budget.Waiting() == 1; }));
    TTaker ten(budget, 10, fourth);
    ASSERT_TRUE(AwaitThat([&] { return budget.Waiting() == 2; }));
    EXPECT_FALSE(fifty.Taken);
    EXPECT_FALSE(ten.Taken);
    EXPECT_EQ(budget.Held(), 80);
    // With the 80 given back, both fit.
    held = TAheadBudget::THold();
    fifty.Join();
    ten.Join();
    EXPECT_TRUE(fifty.Hold);
    EXPECT_TRUE(ten.Hold);
    EXPECT_EQ(budget.Held(), 60);
    EXPECT_EQ(budget.Waiting(), 0);
  }
  EXPECT_EQ(budget.Held(), 0) << "every hold gives back its part";
  // A take that waits while the limit falls below it gets nothing.
  TAheadBudget::THold most = budget.Take(100, budget.NextTurn());
  TTaker waiting(budget, 60, budget.NextTurn());
  ASSERT_TRUE(AwaitThat([&] { return budget.Waiting() == 1; }));
  budget.SetLimit(50);
  waiting.Join();
  EXPECT_FALSE(waiting.Hold);
}

// The budget of the image library's pictures decoded ahead set to so many
// pixels while it lives, and what the workers tell of those decodes.
class LibraryDecodesAhead {
public:
  explicit LibraryDecodesAhead(std::int64_t limit)
      : Saved(TThumbNailDecodeAhead::LibraryBudget().GetLimit()) {
    TThumbNailDecodeAhead::LibraryBudget().SetLimit(limit);
    TThumbNailDecodeAhead::SetLibraryObserver([this](const TLibraryDecodeAhead& event) {
      std::unique_lock<std::mutex> guard(Lock);
      Events.push_back(event);
      if (event.Done) --InDecode;
      else MostInDecode = std::max(MostInDecode, ++InDecode);
      const bool held = !event.Done && ++Begun <= HeldBegun;
      guard.unlock();
      if (held) Hold();
    });
  }
  ~LibraryDecodesAhead() {
    TThumbNailDecodeAhead::SetLibraryObserver(nullptr);
    TThumbNailDecodeAhead::LibraryBudget().SetLimit(Saved);
  }

  // The most pixels that the pictures decoded ahead had at once, counted
  // from each decode's start to the end of its picture.
  std::int64_t MostPixelsAtOnce() const {
    std::unique_lock<std::mutex> guard(Lock);
    std::map<std::string, std::vector<std::size_t>> begins;  // file -> events
    std::vector<std::int64_t> change(Events.size() + 1, 0);
    for (std::size_t i = 0; i < Events.size(); ++i) {
      std::vector<std::size_t>& open = begins[Events[i].FileName];
      if (!Events[i].Done) {
        open.push_back(i);
      } else if (!open.empty()) {
        change[open.front()] += Events[i].Pixels;
        change[i] -= Events[i].Pixels;
        open.erase(open.begin());
      }
    }
    std::int64_t now = 0, most = 0;
    for (std::int64_t step : change) most = std::max(most, now += step);
    return most;
  }
  std::set<std::string> FilesDecoded() const {
    std::unique_lock<std::mutex> guard(Lock);
    std::set<std::string> files;
    for (const TLibraryDecodeAhead& event : Events)
      if (event.Done && event.Pixels > 0) files.insert(event.FileName);
    return files;
  }
  int Begins() const {
    std::unique_lock<std::mutex> guard(Lock);
    return Begun;
  }
  int MostAtOnce() const {
    std::unique_lock<std::mutex> guard(Lock);
    return MostInDecode;
  }

  // The first HeldBegun decodes wait until they run beside each other and
  // the budget keeps another worker waiting, or a third decode runs beside
  // them: so the pictures meet where the budget allows and where it would
  // not.
  static constexpr int HeldBegun = 2;

private:
  void Hold() {
    AwaitThat([this] {
      std::unique_lock<std::mutex> guard(Lock);
      return MostInDecode >= HeldBegun &&
             (MostInDecode > HeldBegun || TThumbNailDecodeAhead::LibraryBudget().Waiting() > 0);
    });
  }

  const std::int64_t Saved;
  mutable std::mutex Lock;
  std::vector<TLibraryDecodeAhead> Events;
  int InDecode = 0, MostInDecode = 0, Begun = 0;
};

TEST_F(ThumbNailBatch, PicturesDecodedAheadHoldNoMoreThanTheirBudgetAndMakeWhatOneWorkerMakes) {
  // Room for two pictures of 160 x 120 at once, not for three, and never for
  // the one of 400 x 300.
  constexpr std::int64_t Budget = 50000;
  SampleAlbum sample(0);
  std::string large;
  for (int i = 0; i < 2; ++i)
    for (const auto& [ext, coder] : EveryFormat) {
      if (ext == ".jpg") continue;
      const std::string path = sample.Dir.File("p" + std::to_string(i) + coder.toStdString() + ext);
      const QStringList options =
          ext == ".rle" ? QStringList{"-colors", "256", "-compress", "RLE"} : QStringList{};
      ASSERT_TRUE(WriteSample(ManyColourPicture(160, 120), path, coder, options)) << path;
      sample.AddPhoto(path);
      if (sample.Count() == 12) {
        large = sample.Dir.File("large.bmp");
        ASSERT_TRUE(WriteSample(ManyColourPicture(400, 300), large, "bmp"));
        sample.AddPhoto(large);
      }
    }
  const TMadeThumbNails one = MakeWith(1, sample);
  LibraryDecodesAhead ahead(Budget);
  // The run takes its first photo once two decodes ahead began.
  const TMadeThumbNails many = MakeWith(6, sample, [&ahead](int n) {
    if (n == 1) AwaitThat([&ahead] { return ahead.Begins() >= LibraryDecodesAhead::HeldBegun; });
  });
  EXPECT_LE(ahead.MostPixelsAtOnce(), Budget);
  EXPECT_GE(ahead.MostAtOnce(), 2) << "side by side where the budget allows";
  EXPECT_GE(ahead.FilesDecoded().size(), 3U);
  EXPECT_EQ(ahead.FilesDecoded().count(large), 0U) << "left to the run itself";
  EXPECT_EQ(TThumbNailDecodeAhead::LibraryBudget().Held(), 0);
  ASSERT_EQ(one.Pictures.size(), many.Pictures.size());
  for (std::size_t i = 0; i < one.Pictures.size(); ++i) {
    EXPECT_FALSE(one.Pictures[i].isNull()) << sample.Photo(int(i)).GetName();
    EXPECT_TRUE(one.Pictures[i] == many.Pictures[i]) << sample.Photo(int(i)).GetName();
  }
  EXPECT_TRUE(one.Saved == many.Saved);
}

}  // namespace
