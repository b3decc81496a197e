#include "FormBase.h"
#include "Forms.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

using namespace glimmerand;

namespace {

TApplication& App() { return *static_cast<TApplication*>(QCoreApplication::instance()); }

// A form that notes its destruction in a shared log.
class LoggedForm : public TForm {
public:
  LoggedForm(std::string name, std::vector<std::string>& log) : Name(std::move(name)), Log(log) {
    setObjectName(QString::fromStdString(Name));
    SetClientSize(200, 100);
    Create();
  }
  ~LoggedForm() override { Log.push_back("destroy " + Name); }

private:
  std::string Name;
  std::vector<std::string>& Log;
};

// Runs the steps one after another from the message loop, each once the
// events of the one before have been handled, and then the loop itself.
// The loop is ended after 10 s whatever happens; returns false then.
bool RunSteps(const std::vector<std::function<void()>>& steps) {
  bool timedOut = false;
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [&] {
    timedOut = true;
    App().Terminate();
  });
  watchdog.start(10000);
  // Steps still pending when the loop ends go with it.
  QObject context;
  std::size_t next = 0;
  std::function<void()> step = [&] {
    if (next == steps.size()) return;
    steps[next++]();
    QTimer::singleShot(0, &context, step);
  };
  QTimer::singleShot(0, &context, step);
  App().Run();
  return !timedOut;
}

// Whether an event loop started now runs until it is ended, as the loop of a
// modal window does: the end of the message loop ends no loop after it.
bool ALoopRunsUntilItIsEnded() {
  QEventLoop loop;
  QTimer::singleShot(0, &loop, [&] { loop.exit(1); });
  return loop.exec() == 1;
}

}  // namespace

TEST(ApplicationMainForm, ClosingTheMainFormEndsTheLoopWhateverElseIsOpen) {
  std::vector<std::string> log;
  auto* main = App().CreateForm<LoggedForm>("main", log);
  auto* other = App().CreateForm<LoggedForm>("other", log);
  App().CreateForm<LoggedForm>("hidden", log);  // never shown
  EXPECT_EQ(App().MainForm(), main);
  main->Show();
  other->Show();
  auto* third = App().CreateForm<LoggedForm>("third", log);
  third->Show();
  EXPECT_EQ(App().MainForm(), main) << "only the first form made becomes the main form";

  bool stillRunning = false;
  ASSERT_TRUE(RunSteps({
      // Closing another window leaves the loop running.
      [&] { EXPECT_TRUE(third->Close()); },
      // The last visible window closed is not the main form: still running.
      [&] { main->Hide(); },
      [&] { EXPECT_TRUE(other->Close()); },
      [&] {
        stillRunning = true;
        main->Show();
        other->Show();
      },
      // The main form closes while another window is open: the end.
      [&] { EXPECT_TRUE(main->Close()); },
      [&] { ADD_FAILURE() << "the loop went on after the main form closed"; },
  }));
  EXPECT_TRUE(stillRunning);
  // The application destroys its forms after the loop, the last made first.
  EXPECT_EQ(log, (std::vector<std::string>{"destroy third", "destroy hidden", "destroy other",
                                           "destroy main"}));
  EXPECT_EQ(App().MainForm(), nullptr);
  EXPECT_TRUE(ALoopRunsUntilItIsEnded());
}

TEST(ApplicationMainForm, AMainFormThatKeepsItselfOpenKeepsTheLoopRunning) {
  std::vector<std::string> log;
  auto* main = App().CreateForm<LoggedForm>("main", log);
  App().CreateForm<LoggedForm>("other", log);
  main->Show();
  QPointer<QWidget> alive = main;
  ASSERT_TRUE(RunSteps({
      [&] {
        main->OnCloseQuery = [](bool& canClose) { canClose = false; };
        EXPECT_FALSE(main->Close());
      },
      [&] {
        main->OnCloseQuery = nullptr;
        main->OnClose = [](TCloseAction& action) { action = caNone; };
        EXPECT_FALSE(main->Close());
      },
      [&] {
        EXPECT_TRUE(main->isVisible());
        // Freed by its close action: the loop ends and the form is freed once.
        main->OnClose = [](TCloseAction& action) { action = caFree; };
        EXPECT_TRUE(main->Close());
      },
      [&] { ADD_FAILURE() << "the loop went on after the main form closed"; },
  }));
  EXPECT_TRUE(alive.isNull());
  // The main form went with its close; the other one after the loop.
  EXPECT_EQ(log, (std::vector<std::string>{"destroy main", "destroy other"}));
  EXPECT_TRUE(ALoopRunsUntilItIsEnded());
}

TEST(ApplicationMainForm, RunReturnsAtOnceWithoutAMainFormOrWhenItClosedBefore) {
  App().Run();  // no forms at all

  std::vector<std::string> log;
  auto* main = App().CreateForm<LoggedForm>("main", log);
  main->Show();
  EXPECT_TRUE(main->Close());
  EXPECT_TRUE(ALoopRunsUntilItIsEnded()) << "the main form closed before the loop ran";
  ASSERT_TRUE(RunSteps({[&] { ADD_FAILURE() << "the loop ran after the main form had closed"; }}));
  EXPECT_EQ(log, std::vector<std::string>{"destroy main"});

  // The next form made is a main form again, and its loop runs.
  bool ran = false;
  auto* next = App().CreateForm<LoggedForm>("next", log);
  next->Show();
  ASSERT_TRUE(RunSteps({[&] { ran = true; }, [&] { next->Close(); }}));
  EXPECT_TRUE(ran);
  EXPECT_TRUE(ALoopRunsUntilItIsEnded());
}
