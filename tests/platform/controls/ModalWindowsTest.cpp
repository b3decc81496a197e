// Modal windows and message boxes among the program's other windows: what a
// modal window leaves usable, the close requests of the windows it disables,
// the windows that stay on top stepping down while a box is shown, and a
// window without border icons.
#include "Controls.h"
#include "Dialogs.h"
#include "FormBase.h"
#include "ListControls.h"
#include "WindowManagerHints.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include <functional>
#include <string>
#include <vector>

using namespace glimmerand;

namespace {

class SampleForm : public TForm {
public:
  explicit SampleForm(QWidget* owner = nullptr) : TForm(owner) {
    setObjectName(QStringLiteral("fm_Sample"));
    SetClientSize(300, 200);
    Events = Make<TComboBox>(this, "cb_Events", 10, 10, 150, 21);
    Events->SetStyle(csDropDownList);
    for (const char* name : {"", "Holiday", "Wedding"}) Events->Add(name);
    OkButton = Make<TButton>(this, "bt_Ok", 220, 160, 75, 25, "&Ok");
    OkButton->ModalResult = mrOk;
    Create();
  }
  TComboBox* Events;
  TButton* OkButton;
};

// Shows form modally for real (no responder), runs during() once it is
// shown, and then ends the showing with mrOk.
int RunModal(TForm& form, const std::function<void()>& during) {
  EXPECT_EQ(SetModalResponder(nullptr), nullptr);
  QTimer::singleShot(0, &form, [&] {
    during();
    form.SetModalResult(mrOk);
  });
  return form.ShowModal();
}

// The window manager's close request, as the window system delivers it to
// the window: whether the window lets itself be closed.
bool RequestClose(QWidget& window) {
  QCloseEvent request;
  QSpontaneKeyEvent::setSpontaneous(&request);
  QCoreApplication::instance()->notify(&window, &request);  // sendEvent would make it the program's
  return request.isAccepted();
}

bool OnTopNow(const QWidget& window) {
  return window.windowHandle() && (window.windowHandle()->flags() & Qt::WindowStaysOnTopHint);
}

}  // namespace

// The modal window's own drop-down list opens and takes a click, also when
// the modal window was made with a window it disables as its parent.
TEST(ModalWindow, ItsOwnPopUpListsWorkWhileItIsModal) {
  SampleForm owner;
  owner.Show();
  struct Case {
    const char* What;
    QWidget* Parent;
  };
  for (const Case& c : {Case{"a window of its own", nullptr}, Case{"made with a parent", &owner}}) {
    SCOPED_TRACE(c.What);
    SampleForm modal(c.Parent);
    bool ownerEnabled = true, modalEnabled = false, listEnabled = false;
    int chosen = -1;
    EXPECT_EQ(RunModal(modal,
                       [&] {
                         ownerEnabled = owner.isEnabled();
                         modalEnabled = modal.isEnabled();
                         modal.Events->showPopup();
                         QAbstractItemView* list = modal.Events->view();
                         ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
                         listEnabled = list->window()->isEnabled();
                         const QRect line = list->visualRect(list->model()->index(2, 0));
                         QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, line.center());
                         chosen = modal.Events->ItemIndex();
                       }),
              mrOk);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(modalEnabled);
    EXPECT_TRUE(listEnabled);
    EXPECT_EQ(chosen, 2);
    EXPECT_TRUE(owner.isEnabled());
  }
}

// A close request from the window manager to a window that a modal window has
// disabled is not obeyed; once the modal window has closed it is again.
TEST(ModalWindow, TheWindowsItDisablesTakeNoCloseRequest) {
  SampleForm owner;
  int queries = 0;
  owner.OnCloseQuery = [&](bool&) { ++queries; };
  owner.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  SampleForm modal;
  bool closed = true;
  EXPECT_EQ(RunModal(modal, [&] { closed = RequestClose(owner); }), mrOk);
  EXPECT_FALSE(closed);
  EXPECT_EQ(queries, 0);
  // The modal window closed, the request is obeyed.
  EXPECT_TRUE(RequestClose(owner));
  EXPECT_EQ(queries, 1);
}

namespace {

// Answers every box, modal window and file dialog, and notes whether the
// watched window was on top while it was shown.
class OnTopObserver : public TMessageBoxResponder,
                      public TModalResponder,
                      public TFileDialogResponder {
public:
  explicit OnTopObserver(const QWidget& watched)
      : Watched(watched),
        PreviousBox(SetMessageBoxResponder(this)),
        PreviousModal(SetModalResponder(this)),
        PreviousFile(SetFileDialogResponder(this)) {}
  ~OnTopObserver() override {
    SetMessageBoxResponder(PreviousBox);
    SetModalResponder(PreviousModal);
    SetFileDialogResponder(PreviousFile);
  }
  int Respond(const TMessageBox& box) override {
    Seen.push_back("box " + box.Caption + (OnTopNow(Watched) ? ": on top" : ": lowered"));
    return static_cast<int>(box.DefaultButton);
  }
  int Respond(TForm& form) override {
    Seen.push_back("modal" + std::string(OnTopNow(Watched) ? ": on top" : ": lowered"));
    // A box that the modal window shows, and after it the modal window again.
    MessageBox("Inner", "Inner", MB_OK);
    Seen.push_back("modal again" + std::string(OnTopNow(Watched) ? ": on top" : ": lowered"));
    return mrOk;
  }
  bool Respond(const TFileDialogRequest&, std::string&) override {
    Seen.push_back("file dialog" + std::string(OnTopNow(Watched) ? ": on top" : ": lowered"));
    return false;
  }
  std::vector<std::string> Seen;

private:
  const QWidget& Watched;
  TMessageBoxResponder* PreviousBox;
  TModalResponder* PreviousModal;
  TFileDialogResponder* PreviousFile;
};

}  // namespace

// While a message box, a modal window or a file dialog is shown, the windows
// that stay on top are lowered, and afterwards raised again: a box is never
// hidden under the photo window.
TEST(StayOnTop, WindowsThatStayOnTopStepDownWhileABoxOrAModalWindowIsShown) {
  SampleForm photo;
  photo.SetStayOnTop(true);
  photo.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&photo));
  ASSERT_TRUE(OnTopNow(photo));
  SampleForm hidden;  // stays on top, but not shown: nothing to do
  hidden.SetStayOnTop(true);
  SampleForm modal;
  modal.SetStayOnTop(true);
  {
    SCOPED_TRACE("a modal window shown");
    bool photoOnTop = true, modalOnTop = false;
    EXPECT_EQ(RunModal(modal,
                       [&] {
                         photoOnTop = OnTopNow(photo);
                         modalOnTop = OnTopNow(modal);
                       }),
              mrOk);
    EXPECT_FALSE(photoOnTop);
    EXPECT_TRUE(modalOnTop);  // the modal window keeps its own place
    EXPECT_TRUE(OnTopNow(photo));
  }

  OnTopObserver observer(photo);
  MessageBox("Text", "Photo not available.", MB_OK);
  EXPECT_TRUE(OnTopNow(photo));
  EXPECT_EQ(modal.ShowModal(), mrOk);
  EXPECT_TRUE(OnTopNow(photo));
  TSaveDialog dialog;
  EXPECT_FALSE(dialog.Execute());
  EXPECT_TRUE(OnTopNow(photo));
  EXPECT_EQ(observer.Seen,
            (std::vector<std::string>{"box Photo not available.: lowered", "modal: lowered",
                                      "box Inner: lowered", "modal again: lowered",
                                      "file dialog: lowered"}));
  EXPECT_TRUE(photo.StayOnTop());
  EXPECT_TRUE(photo.isVisible());
  EXPECT_TRUE(hidden.StayOnTop());
}

// A stay-on-top window that stops staying on top while a box is shown is not
// put back on top when the box closes; one that goes meanwhile is passed over.
TEST(StayOnTop, AWindowChangedOrFreedMeanwhileIsLeftAsItIsThen) {
  SampleForm changed;
  changed.SetStayOnTop(true);
  changed.Show();
  auto* freed = new SampleForm;
  freed->SetStayOnTop(true);
  freed->Show();
  {
    const TStayOnTopLowered lowered;
    EXPECT_FALSE(OnTopNow(changed));
    changed.SetStayOnTop(false);
    delete freed;
  }
  EXPECT_FALSE(OnTopNow(changed));
  EXPECT_FALSE(changed.StayOnTop());
}

// A window without border icons that is minimised all the same comes back.
TEST(NoBorderIcons, AWindowMinimisedAllTheSameComesBack) {
  QWidget window(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  window.resize(200, 100);
  SetNoBorderIcons(&window);
  EXPECT_TRUE(HasNoBorderIcons(&window));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.setWindowState(Qt::WindowMinimized);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isMinimized(); }, 2000));
  EXPECT_TRUE(window.isVisible());
  // Hidden by the program, it stays hidden.
  window.setWindowState(Qt::WindowMinimized);
  window.hide();
  QTest::qWait(20);
  EXPECT_FALSE(window.isVisible());
}
