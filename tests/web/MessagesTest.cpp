// The messages that wait are processed during a run: at the first photo
// entry, at the next entry once the interval has passed, and after the last
// entry of the index pages when entries came since the last time.
#include "WebTestSupport.h"

#include "Forms.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <chrono>
#include <thread>

namespace glimmerand::test {
namespace {

// Twelve photos in one album, four years: five items (the album and the
// years), every one with photo entries.
void WriteCollection(const std::string& root, GeneratorRun& run) {
  const std::string web = root + "/Web/", photos = root + "/Photos/";
  MakeDir(web);
  MakeDir(photos);
  std::vector<PhotoSpec> specs;
  for (int i = 0; i < 12; ++i) {
    const std::string name = photos + "p" + std::to_string(i) + ".jpg";
    WriteJpeg(name, 2, 2);
    specs.push_back({name, "", std::to_string(2000 + i % 4), {}, ""});
  }
  WriteAlbum(root + "/A.qal", {}, {}, specs);
  run.Albums = {root + "/A.qal"};
  run.StartPageDirectory = web;
}
constexpr int Entries = 24;  // each photo under its album and its year
constexpr int Items = 5;

// Posts a message after each item page (or before it) and records whether
// it had arrived when the page was done, or whether it arrived while the run
// was still going.
class PostingGenerator : public THTMLGenerator {
public:
  explicit PostingGenerator(int messageInterval = MessageInterval) {
    SetMessageInterval(messageInterval);
  }

  bool Running = false;
  int Banners = 0;
  // Before each item page from the second on: posts, waits longer than the
  // interval and records whether the message arrived during the page.
  bool PostBeforeEachPage = false;
  std::vector<bool> ArrivedDuringPage;
  // After the first item page: posts one message and records whether it
  // arrived before the run ended.
  bool PostAfterFirstPage = false;
  bool ArrivedInRun = false;

protected:
  void WriteItemBanner(const std::string& mainIndexName, const std::string& groupPagePath,
                       const std::string& bannerPath, const std::string& itemName,
                       std::uint8_t group, std::vector<std::string>& photos) override {
    bool arrived = false;
    if (PostBeforeEachPage && Banners > 0) {
      QMetaObject::invokeMethod(
          QCoreApplication::instance(), [&arrived] { arrived = true; }, Qt::QueuedConnection);
      std::this_thread::sleep_for(std::chrono::milliseconds(2 * MessageInterval + 1));
    }
    THTMLGenerator::WriteItemBanner(mainIndexName, groupPagePath, bannerPath, itemName, group,
                                    photos);
    if (PostBeforeEachPage && Banners > 0) {
      ArrivedDuringPage.push_back(arrived);
      // A message that had not arrived must not touch this frame later.
      QCoreApplication::removePostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
    }
    if (PostAfterFirstPage && Banners == 0)
      QMetaObject::invokeMethod(
          QCoreApplication::instance(), [this] { ArrivedInRun = Running; }, Qt::QueuedConnection);
    ++Banners;
  }
};

struct RunCase {
  const char* Name;
  int Interval;
};

class MessagesAfterTheLastEntry : public ::testing::TestWithParam<RunCase> {};

// A message posted after the first item page arrives before the run ends,
// however fast the entries that follow are; with an interval of 0 the
// messages are processed at every entry.
TEST_P(MessagesAfterTheLastEntry, ArriveBeforeTheRunEnds) {
  const RunCase c = GetParam();
  TempDir root;
  GeneratorRun run;
  WriteCollection(root.Path(), run);
  PostingGenerator generator(c.Interval);
  generator.PostAfterFirstPage = true;
  run.Options(generator);
  int processed = 0;
  SetProcessMessagesObserver([&] { ++processed; });
  generator.Running = true;
  run.NotFound = generator.Generate();
  generator.Running = false;
  SetProcessMessagesObserver(nullptr);
  QCoreApplication::removePostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
  EXPECT_EQ(generator.Banners, Items);
  EXPECT_TRUE(generator.ArrivedInRun);
  EXPECT_GE(processed, 1);
  if (c.Interval == 0) EXPECT_EQ(processed, Entries);
  else EXPECT_LE(processed, Entries + 1);
  EXPECT_EQ(run.ToDoEdit.text().toStdString(), "0");
}

INSTANTIATE_TEST_SUITE_P(Intervals, MessagesAfterTheLastEntry,
                         ::testing::Values(RunCase{"Default", MessageInterval},
                                           RunCase{"EveryEntry", 0}),
                         [](const auto& param) { return std::string(param.param.Name); });

// Once the interval has passed, the next entry processes what is waiting:
// a message posted before an item page, the interval waited, has arrived
// when the page is done.
TEST(MessagesDuringALongRun, ArriveAtTheFirstEntryAfterTheInterval) {
  TempDir root;
  GeneratorRun run;
  WriteCollection(root.Path(), run);
  PostingGenerator generator;
  generator.PostBeforeEachPage = true;
  run.Options(generator);
  run.NotFound = generator.Generate();
  EXPECT_EQ(generator.ArrivedDuringPage, std::vector<bool>(Items - 1, true));
}

}  // namespace
}  // namespace glimmerand::test
