// The thumbnail window: its form, the rows of thumbnails, selection with the
// mouse, the info panel, the menu and its commands, the removals, the slide
// show, and who frees the thumbnail controls.
#include "AlbumSamples.h"
#include "Dialogs.h"
#include "Forms.h"
#include "MainFormLink.h"
#include "PhotoWindowUnit.h"
#include "SlideShowSettingsUnit.h"
#include "SlideShowWindowUnit.h"
#include "SysUtils.h"
#include "ThumbNailWindowUnit.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QAbstractItemView>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <climits>
#include <memory>
#include <unistd.h>
#include <vector>

using namespace glimmerand;
using namespace glimmerand::test;

namespace {

// Stands in for the main window behind TMainFormLink. Calls are written down as text in the order
// they arrive, so a test that compares the whole list also proves that nothing else was asked of
// the main window. EditPhotoInformation adds the path it was given, which shows which photo the
// command acted on.
class FakeMainForm : public TMainFormLink {
public:
  virtual ~FakeMainForm() = default;
  void EditPhotoInformation(const std::string& fileName) override {
    Calls.push_back("EditPhotoInformation " + fileName);
  }
  void FillPhotosInAlbum() override { Calls.push_back("FillPhotosInAlbum"); }
  void SetAlbumModified() override { Calls.push_back("SetAlbumModified"); }
  std::vector<std::string> Calls;
};

// A thumbnail window with an album of photos, the settings file in a
// temporary directory and every message box recorded.  The window goes
// before the album, as its owner makes sure.
struct Scene {
  // thumbSize 0: no thumbnails.
  explicit Scene(int photos, int thumbSize = 40) : Sample(photos) {
    // The pictures exist before the window gets the album. SetAlbum does not place them: the
    // controls stay without a parent until an activation, a resize or a direct ArrangeThumbNails
    // call.
    if (thumbSize > 0)
      for (int i = 0; i < photos; ++i) MakeThumbNail(i, thumbSize, thumbSize);
    Window.SetAlbum(Sample.Album.get());
  }
  // The cursor belongs to the whole application, so it is put back even when a check fails while a
  // busy cursor is set. Otherwise the next test that expects crDefault would fail as well.
  ~Scene() { Screen().SetCursor(crDefault); }

  // Width and height are those of the thumbnail itself. The control on the window is 10 pixels
  // larger each way, so the default 40 x 40 takes a 50 x 50 place, the figure behind most
  // coordinates below.
  void MakeThumbNail(int photo, int width, int height) {
    Sample.Photo(photo).CreateThumbNail(SizeInfo(width, height), ' ');
  }
  // The control belongs to the photo and is null while the photo has no thumbnail. Fetch it again
  // after a removal instead of keeping the pointer.
  TThumbNailImage* Image(int photo) const { return Sample.Photo(photo).GetThumbNailImage(); }
  std::string Path(int photo) const { return Sample.Photo(photo).GetName(); }
  // The place relative to the scroll box's visible area.
  QRect Place(int photo) const { return Window.ScrollBoxThumbNails->ControlBounds(Image(photo)); }
  // Waits until the window is really on the screen, so that mouse and focus events reach it. The
  // ASSERT returns from this helper only; the calling test goes on after a failure.
  void Show() {
    Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
  }
  // The photo must have a thumbnail. The click goes straight to its control at (10, 10), a point
  // relative to the control, so the result does not depend on where the thumbnail lies or how far
  // the box is scrolled.
  void Click(int photo, Qt::KeyboardModifiers keys = {}) {
    QTest::mouseClick(Image(photo), Qt::LeftButton, keys, QPoint(10, 10));
  }
  void RightClick(int photo) {
    QTest::mouseClick(Image(photo), Qt::RightButton, {}, QPoint(10, 10));
  }
  // Finds the command by its object name, so the text must match the form's spelling letter for
  // letter, "PopumMenuRemovePhotoFromAlbum" included. An unknown name gives null, which Choose
  // would then dereference.
  QAction* Action(const char* name) const {
    return Window.findChild<QAction*>(QString::fromLatin1(name));
  }
  // The user's choice of a menu command, and what it does once the event
  // that chose it has returned.
  void Choose(const char* name) {
    // The order matters: trigger() queues the command, ProcessMessages runs it, and CloseMenu
    // takes down a menu that a right click opened, since triggering the action from code does not
    // close it.
    Action(name)->trigger();
    ProcessMessages();
    Window.PopupMenuThumbNail->CloseMenu();
  }
  // Returns the names in menu order and leaves out separators, so comparing the result with a list
  // checks the order of the items too.
  std::vector<std::string> EnabledItems() const {
    std::vector<std::string> names;
    for (int i = 0; i < Window.PopupMenuThumbNail->Count(); ++i) {
      TMenuItem* item = Window.PopupMenuThumbNail->ItemAt(i);
      if (!item->IsSeparator() && item->Enabled()) names.push_back(item->Name());
    }
    return names;
  }

  // The order of these members is their lifetime. They are built from top to bottom and destroyed
  // from bottom to top: the settings directory and the message recorder are in place before the
  // window exists, and the window goes first, while the photos and the main form it points to are
  // still there.
  TempConfigDir Config;
  TMessageBoxRecorder Boxes;
  FakeMainForm Main;
  SampleAlbum Sample;
  Tfm_ThumbNailWindow Window{nullptr, &Main};
};

// The start of the caption once thumbnails are arranged, such as "Glimmerand 2003 - 3 thumbnails";
// 2003 is fixed text. When a photo is selected the window appends " : " and its path, which the
// tests add themselves.
std::string CountCaption(int count) {
  return "Glimmerand 2003 - " + std::to_string(count) + " thumbnails";
}

// The controls of the info panel that show a photo's information.
std::vector<QWidget*> InfoControls(const Tfm_ThumbNailWindow& w) {
  return {w.ComboBoxObjects, w.EditEvent, w.EditYear, w.MemoDescription};
}

}  // namespace

// ---- The form ------------------------------------------------------------------

TEST(ThumbNailWindowForm, ComponentsCaptionsAndGeometry) {
  Scene s(0);
  Tfm_ThumbNailWindow& w = s.Window;
  EXPECT_EQ(w.objectName(), QStringLiteral("fm_ThumbNailWindow"));
  EXPECT_EQ(w.Caption(), "Glimmerand - Thumbnails");
  EXPECT_FALSE(w.Visible());
  EXPECT_EQ(w.size(), QSize(625, 455));
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // Centred in the available area with integer division: on a 1920 x 1080 area at (0, 0) this
  // gives x = 1295 / 2 = 647 and y = 625 / 2 = 312.
  EXPECT_EQ(w.pos(), QPoint(screen.x() + (screen.width() - 625) / 2,
                            screen.y() + (screen.height() - 455) / 2));
  EXPECT_EQ(w.font().pixelSize(), 10);
  EXPECT_EQ(w.font().families().value(0), QStringLiteral("MS Sans Serif"));
  // Without key preview the form does not see keys typed into its child controls;
  // KeysGoToTheWindowOnlyWhileItHasTheFocus checks the effect.
  EXPECT_FALSE(w.KeyPreview());

  struct Component {
    QWidget* Control;
    const char* Name;
    QRect Geometry;
  };
  // The geometry adds up: the scroll box's 395 and the panel's 60 fill the 455 of height. The memo
  // starts at 72 and keeps 5 pixels free at the right, which makes it 548 wide.
  const Component components[] = {
      {w.ScrollBoxThumbNails, "ScrollBoxThumbNails", {0, 0, 625, 395}},
      {w.PanelPhotoInfo, "PanelPhotoInfo", {0, 395, 625, 60}},
      {w.ComboBoxObjects, "ComboBoxObjects", {72, 7, 124, 21}},
      {w.EditEvent, "EditEvent", {260, 7, 121, 21}},
      {w.EditYear, "EditYear", {429, 7, 121, 21}},
      {w.MemoDescription, "MemoDescription", {72, 33, 625 - 72 - 5, 20}},
  };
  for (const Component& c : components) {
    EXPECT_EQ(c.Control->objectName(), QString::fromLatin1(c.Name));
    EXPECT_EQ(c.Control->geometry(), c.Geometry) << c.Name;
  }
  EXPECT_EQ(Align(w.PanelPhotoInfo), alBottom);
  EXPECT_EQ(Align(w.ScrollBoxThumbNails), alClient);
  EXPECT_EQ(w.PanelPhotoInfo->frameShadow(), QFrame::Sunken);
  EXPECT_FALSE(w.PanelPhotoInfo->isHidden());
  EXPECT_EQ(w.ScrollBoxThumbNails->palette().color(QPalette::Window), QColor(255, 251, 240));
  std::vector<QWidget*> onPanel = InfoControls(w);
  onPanel.insert(onPanel.end(), {w.LabelObjects, w.LabelEvent, w.LabelYear, w.LabelDescription});
  for (QWidget* control : onPanel)
    EXPECT_EQ(control->parentWidget(), w.PanelPhotoInfo) << control->objectName().toStdString();
  EXPECT_EQ(w.LabelObjects->Caption(), "Objects:");
  EXPECT_EQ(w.LabelEvent->Caption(), "Event:");
  EXPECT_EQ(w.LabelYear->Caption(), "Year:");
  EXPECT_EQ(w.LabelDescription->Caption(), "Description:");
  EXPECT_EQ(w.LabelObjects->objectName(), QStringLiteral("LabelObjects"));
  EXPECT_EQ(w.LabelDescription->objectName(), QStringLiteral("LabelDescription"));
  EXPECT_TRUE(w.EditEvent->ReadOnly());
  EXPECT_TRUE(w.EditYear->ReadOnly());
  EXPECT_TRUE(w.MemoDescription->ReadOnly());
  EXPECT_FALSE(w.ComboBoxObjects->isEditable());
  // Cleared at construction.
  for (QWidget* info : InfoControls(w))
    EXPECT_FALSE(info->isEnabled()) << info->objectName().toStdString();

  // Name and caption of the items in menu order. The ampersand marks the access key, and a caption
  // of "-" is a separator.
  const std::vector<std::pair<std::string, std::string>> items = {
      {"PopupMenuShowPhoto", "Show &photo"},
      {"PopupMenuEditPhotoInformation", "&Edit photo information"},
      {"N3", "-"},
      {"PopupMenuRemoveThumbnail", "&Remove thumbnail"},
      {"PopupMenuRemoveSelectedThumbnails", "Remove &selected thumbnails"},
      {"N4", "-"},
      {"PopumMenuRemovePhotoFromAlbum", "Remove photo from &album"},
      {"N1", "-"},
      {"PopupMenuStartSlideShow", "Start slide sho&w"},
      {"N2", "-"},
      {"PopupMenuToggleInfo", "Show &info"},
  };
  // Fatal on purpose: the loop below runs to the menu's own count and indexes items with it, so a
  // longer menu would read past the end of the list.
  ASSERT_EQ(w.PopupMenuThumbNail->Count(), static_cast<int>(items.size()));
  for (int i = 0; i < w.PopupMenuThumbNail->Count(); ++i) {
    EXPECT_EQ(w.PopupMenuThumbNail->ItemAt(i)->Name(), items[i].first);
    EXPECT_EQ(w.PopupMenuThumbNail->ItemAt(i)->Caption(), items[i].second);
  }
  EXPECT_EQ(w.PopupMenuThumbNail->objectName(), QStringLiteral("PopupMenuThumbNail"));
  EXPECT_TRUE(w.PopupMenuToggleInfo->Checked());
  EXPECT_FALSE(w.PopupMenuThumbNail->IsPopupShown());

  ASSERT_TRUE(w.PhotoWindow);
  EXPECT_EQ(w.PhotoWindow->IniSection, "Photo Window Thumbnail");
  // Neither the photo window nor the slide show window has a Qt parent, so both are separate
  // top-level windows and Qt's deletion of children does not free them.
  EXPECT_EQ(w.PhotoWindow->parentWidget(), nullptr);
  EXPECT_FALSE(w.PhotoWindow->Visible());
  ASSERT_TRUE(w.SlideShowWindow);
  EXPECT_EQ(w.SlideShowWindow->parentWidget(), nullptr);
  EXPECT_FALSE(w.SlideShowWindow->Visible());
  EXPECT_EQ(w.SlideShowWindow->Album, s.Sample.Album.get());  // SetAlbum hands it on
  ASSERT_TRUE(w.SlideShowSettings);
  EXPECT_EQ(w.MenuFileName, "");
  EXPECT_EQ(w.ThumbNailCount, 0);
}

// Hiding the panel gives its 60 pixels to the scroll box, 395 + 60 = 455, and showing it takes
// them back. After the resize the panel keeps its height and sits at 500 - 60 = 440, while the
// memo grows to 800 - 72 - 5 = 723.
TEST(ThumbNailWindowForm, TheInfoPanelTogglesAndTheMemoFollowsTheWidth) {
  Scene s(1);
  s.Show();
  Tfm_ThumbNailWindow& w = s.Window;
  s.Choose("PopupMenuToggleInfo");
  EXPECT_FALSE(w.PopupMenuToggleInfo->Checked());
  EXPECT_TRUE(w.PanelPhotoInfo->isHidden());
  EXPECT_EQ(w.ScrollBoxThumbNails->geometry(), QRect(0, 0, 625, 455));
  s.Choose("PopupMenuToggleInfo");
  EXPECT_TRUE(w.PopupMenuToggleInfo->Checked());
  EXPECT_FALSE(w.PanelPhotoInfo->isHidden());
  EXPECT_EQ(w.ScrollBoxThumbNails->geometry(), QRect(0, 0, 625, 395));

  w.SetClientSize(800, 500);
  EXPECT_EQ(w.PanelPhotoInfo->geometry(), QRect(0, 440, 800, 60));
  EXPECT_EQ(w.MemoDescription->geometry(), QRect(72, 33, 800 - 72 - 5, 20));
}

// ---- The rows --------------------------------------------------------------------

TEST(ThumbNailRows, PlacesAndTheEndOfTheIntegerRange) {
  // One call of Next: the size asked for, whether it gets a place, and where. Place is not
  // compared when Placed is false.
  struct Step {
    int Width, Height;
    bool Placed;
    QPoint Place;
  };
  struct Case {
    const char* Name;
    int ClientWidth;
    std::vector<Step> Steps;
  };
  // In the first case 50 + 50 fills the 100 exactly, so the second still fits. It is 70 high, the
  // tallest of its row, so the third starts at y = 70. In the range cases the second row starts at
  // INT_MAX - 20: a height of 20 would put its bottom at INT_MAX and is refused, while 19 ends at
  // INT_MAX - 1 and is placed.
  const Case cases[] = {
      {"a full row and the next",
       100,
       {{50, 50, true, {0, 0}}, {50, 70, true, {50, 0}}, {50, 50, true, {0, 70}}}},
      {"wider than the window: row 0, then a new row",
       30,
       {{50, 50, true, {0, 0}}, {20, 20, true, {0, 50}}, {10, 10, true, {20, 50}}}},
      {"zero sizes take no room", 10, {{0, 0, true, {0, 0}}, {10, 10, true, {0, 0}}}},
      {"the bottom would pass the Integer range: nothing placed",
       10,
       {{10, INT_MAX - 20, true, {0, 0}}, {10, 20, false, {}}}},
      {"just inside", 10, {{10, INT_MAX - 20, true, {0, 0}}, {10, 19, true, {0, INT_MAX - 20}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new object for each case, because Next carries the current row, its height and the next
    // free x over from one call to the next.
    TThumbNailRows rows;
    for (const Step& step : c.Steps) {
      // No real place is negative, so (-1, -1) shows whether Next wrote to it. When it refuses a
      // size, the caller's point must stay as it was.
      QPoint place(-1, -1);
      EXPECT_EQ(rows.Next(c.ClientWidth, step.Width, step.Height, place), step.Placed);
      EXPECT_EQ(place, step.Placed ? step.Place : QPoint(-1, -1));
    }
  }
}

TEST(ThumbNailWindowLayout, RowsOverClientWidthsAndThumbnailSizes) {
  struct Case {
    const char* Name;
    int ClientWidth;
    std::vector<QSize> Sizes;    // thumbnail size of each photo; empty: no thumbnail
    std::vector<QPoint> Places;  // of each photo that has one
  };
  // A default-constructed QSize is (-1, -1) and not valid; the loops below take that as "this
  // photo gets no thumbnail".
  const QSize none;
  // The widths count the 10 extra pixels of a control. Four of 50 fill 200 exactly, and 199 has
  // room for three. The 140 x 20 thumbnail is 30 high on the window, so the row after it starts at
  // 50 + 30 = 80. In the last case 8 x 70 = 560 fits into 625 and a ninth would need 630.
  const Case cases[] = {
      {"200 wide, 50-pixel thumbnails: four a row, the fifth below the tallest",
       200,
       {{40, 40}, {40, 60}, {40, 40}, {40, 40}, {40, 40}},
       {{0, 0}, {50, 0}, {100, 0}, {150, 0}, {0, 70}}},
      {"199 wide holds three",
       199,
       {{40, 40}, {40, 40}, {40, 40}, {40, 40}, {40, 40}},
       {{0, 0}, {50, 0}, {100, 0}, {0, 50}, {50, 50}}},
      {"a first thumbnail wider than the window stands alone in row 0",
       100,
       {{140, 40}, {40, 40}, {40, 40}},
       {{0, 0}, {0, 50}, {50, 50}}},
      {"two wide ones, a row each",
       100,
       {{140, 40}, {140, 20}, {40, 40}},
       {{0, 0}, {0, 50}, {0, 80}}},
      {"photos without a thumbnail take no place",
       200,
       {{40, 40}, none, {40, 40}, none},
       {{0, 0}, {50, 0}}},
      {"60 x 60 in the designed width: eight a row",
       625,
       std::vector<QSize>(9, QSize(60, 60)),
       {{0, 0}, {70, 0}, {140, 0}, {210, 0}, {280, 0}, {350, 0}, {420, 0}, {490, 0}, {0, 70}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Starts with no thumbnails, so that the photos marked none really have nothing; the loop then
    // makes the others.
    Scene s(static_cast<int>(c.Sizes.size()), 0);
    for (std::size_t i = 0; i < c.Sizes.size(); ++i)
      if (c.Sizes[i].isValid())
        s.MakeThumbNail(static_cast<int>(i), c.Sizes[i].width(), c.Sizes[i].height());
    s.Window.SetClientSize(c.ClientWidth, 300);  // the resize handler arranges
    // Counts the photos that have a thumbnail and so indexes Places, which is shorter than Sizes
    // when some have none. The ASSERT_LT keeps the index in range, and the check after the loop
    // catches places that nobody took.
    std::size_t placed = 0;
    for (std::size_t i = 0; i < c.Sizes.size(); ++i) {
      if (!c.Sizes[i].isValid()) {
        EXPECT_EQ(s.Image(static_cast<int>(i)), nullptr);
        continue;
      }
      TThumbNailImage* image = s.Image(static_cast<int>(i));
      ASSERT_LT(placed, c.Places.size());
      EXPECT_EQ(s.Place(static_cast<int>(i)), QRect(c.Places[placed], c.Sizes[i] + QSize(10, 10)))
          << "photo " << i;
      EXPECT_EQ(image->parentWidget(), s.Window.ScrollBoxThumbNails->Content());
      EXPECT_FALSE(image->isHidden());
      EXPECT_EQ(image->GetFileName(), s.Path(static_cast<int>(i)));
      EXPECT_EQ(image->Hint(), s.Path(static_cast<int>(i)));
      // The control keeps the window through its interface. The cast is needed for a like-for-like
      // comparison, since the interface part of an object can have another address than the object
      // itself.
      EXPECT_EQ(image->ThumbNailWindow(), static_cast<IThumbNailWindow*>(&s.Window));
      ++placed;
    }
    EXPECT_EQ(placed, c.Places.size());
    EXPECT_EQ(s.Window.ThumbNailCount, static_cast<int>(placed));
    EXPECT_EQ(s.Window.Caption(), CountCaption(static_cast<int>(placed)));
  }
}

// Photos 0 and 1 get a 50 x 50 picture file for a 40 x 40 thumbnail, then one bitmap claims no
// width and the other no height. Arranging must fall back on the 50 recorded with the thumbnail.
// With the bitmap's zero width, photo 0 would take no room and photo 1 would land on top of it at
// x = 0. Photo 2 is an ordinary thumbnail that shows the row goes on correctly.
TEST(ThumbNailWindowLayout, ABitmapThatReportsNoSizeTakesTheThumbnailsRecordedSize) {
  Scene s(3, 0);
  const std::string jpeg = s.Sample.Dir.File("saved.jpg");
  EncodeJpegFile(TwoColourPicture(50, 50), jpeg);
  for (int i = 0; i < 2; ++i) s.Sample.Photo(i).LoadThumbNail(SizeInfo(40, 40), jpeg);
  s.MakeThumbNail(2, 40, 40);
  s.Image(0)->Picture().Bitmap().SetWidth(0);
  s.Image(1)->Picture().Bitmap().SetHeight(0);
  ASSERT_EQ(s.Image(0)->Picture().Width(), 0);
  // Checks that the recorded size is 50, border included, so that the places below can be told
  // apart from ones computed from 40.
  ASSERT_EQ(s.Sample.Photo(0).GetThumbNail().GetImageWidth(), 50);
  s.Window.SetClientSize(200, 300);
  EXPECT_EQ(s.Place(0), QRect(0, 0, 50, 50));
  EXPECT_EQ(s.Place(1), QRect(50, 0, 50, 50));
  EXPECT_EQ(s.Place(2), QRect(100, 0, 50, 50));
}

TEST(ThumbNailWindowLayout, PlacesAreRelativeToTheScrolledView) {
  Scene s(40);  // 10 rows of 50 in a 200-wide window
  s.Show();
  s.Window.SetClientSize(200, 300);
  ProcessMessages();
  TScrollBox* box = s.Window.ScrollBoxThumbNails;
  EXPECT_EQ(box->Content()->height(), 500);
  // The content is 500 high in a view of 300, so the box can scroll by up to 200 and 100 is
  // reachable.
  box->SetVertScrollPosition(100);
  ASSERT_EQ(box->VertScrollPosition(), 100);
  EXPECT_EQ(s.Place(0), QRect(0, -100, 50, 50));

  s.Window.ArrangeThumbNails();  // as on activation: no scrolling first
  EXPECT_EQ(box->VertScrollPosition(), 100);
  EXPECT_EQ(s.Place(0), QRect(0, 0, 50, 50));
  EXPECT_EQ(s.Place(39), QRect(150, 450, 50, 50));
  EXPECT_EQ(s.Image(0)->geometry(), QRect(0, 100, 50, 50));
  // Arranging counts from the top of the visible area, not of the content. With the view scrolled
  // by 100 the first row lies at content y = 100, and ten rows of 50 below it make the content 100
  // + 500 = 600 high.
  EXPECT_EQ(box->Content()->height(), 600);

  // Resizing scrolls to the top first.
  s.Window.SetClientSize(250, 300);
  EXPECT_EQ(box->VertScrollPosition(), 0);
  EXPECT_EQ(s.Place(0), QRect(0, 0, 50, 50));
  // At 250 wide there are five a row. Photo 39 is the fifth in the eighth row: x = 4 x 50, y = 7 x
  // 50.
  EXPECT_EQ(s.Place(39), QRect(200, 350, 50, 50));
}

TEST(ThumbNailWindowLayout, ActivationArrangesAndWithoutAnAlbumNothingHappens) {
  Scene s(2);
  // The event is sent by hand to a window that was not shown, so arranging must work from the
  // activation alone, without a visible window.
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(&s.Window, &activate);
  EXPECT_EQ(s.Window.Caption(), CountCaption(2));
  EXPECT_EQ(s.Place(1), QRect(50, 0, 50, 50));

  Scene empty(1);
  // Taking the album away also takes it from the slide show window. After that, resizing,
  // arranging, deselecting and removing must all do nothing: the caption stays as built, the
  // thumbnail stays without a parent, and the cursor is left at its default.
  empty.Window.SetAlbum(nullptr);
  EXPECT_EQ(empty.Window.SlideShowWindow->Album, nullptr);
  empty.Window.SetClientSize(300, 300);
  empty.Window.ArrangeThumbNails();
  EXPECT_EQ(empty.Window.Caption(), "Glimmerand - Thumbnails");
  EXPECT_EQ(empty.Image(0)->parentWidget(), nullptr);
  empty.Window.DeselectAll();
  empty.Window.RemoveSelectedThumbNails();
  EXPECT_EQ(empty.Window.SelectedCount(), 0);
  EXPECT_TRUE(empty.Sample.Photo(0).HasThumbNail());
  EXPECT_EQ(Screen().Cursor(), crDefault);
}

// ---- Selection, the info panel and the caption ------------------------------------

TEST(ThumbNailWindowSelection, ClicksWithAndWithoutCtrl) {
  // A plain click leaves at most the clicked thumbnail selected. Ctrl toggles one and keeps the
  // others: with photo 1 selected, Ctrl on 0 and 2 gives three, and Ctrl on 1 takes it out again.
  Scene s(3);
  s.Show();
  s.Click(0);
  EXPECT_TRUE(s.Image(0)->IsSelected());
  EXPECT_EQ(s.Window.Caption(), CountCaption(3) + " : " + s.Path(0));
  s.Click(1);
  EXPECT_FALSE(s.Image(0)->IsSelected());
  EXPECT_TRUE(s.Image(1)->IsSelected());
  EXPECT_EQ(s.Window.SelectedCount(), 1);
  EXPECT_EQ(s.Window.Caption(), CountCaption(3) + " : " + s.Path(1));

  s.Click(0, Qt::ControlModifier);
  s.Click(2, Qt::ControlModifier);
  EXPECT_EQ(s.Window.SelectedCount(), 3);
  s.Click(1, Qt::ControlModifier);
  EXPECT_FALSE(s.Image(1)->IsSelected());
  EXPECT_EQ(s.Window.SelectedCount(), 2);
  // Deselecting leaves the caption as it is.
  EXPECT_EQ(s.Window.Caption(), CountCaption(3) + " : " + s.Path(2));

  s.Click(0);  // a plain click on a selected one: none stays selected
  EXPECT_EQ(s.Window.SelectedCount(), 0);
  EXPECT_FALSE(s.Window.EditYear->isEnabled());
  EXPECT_EQ(Screen().Cursor(), crDefault);

  // Arranging writes the caption anew with the count alone, which drops the path left over from
  // the last selection.
  s.Window.ArrangeThumbNails();
  EXPECT_EQ(s.Window.Caption(), CountCaption(3));
}

TEST(ThumbNailWindowSelection, TheInfoPanelShowsTheSelectedPhoto) {
  Scene s(3);
  TAlbum& album = *s.Sample.Album;
  album.GetObjects().AddName("Ann");     // ID 0
  album.GetObjects().AddName("Bob");     // ID 1
  album.GetEvents().AddName("Holiday");  // ID 0
  TPhoto& photo = s.Sample.Photo(0);
  photo.SetYear("2003");
  photo.SetEventID(0);
  photo.SetDescription("At the beach");
  // The list box must follow the photo's own order of IDs, 1, 7, 0, and not the order of the
  // vocabulary. ID 7 has no name and shows as an empty line, so the list still has as many lines
  // as the photo has IDs.
  photo.GetObjectIDs().AddValue(1);
  photo.GetObjectIDs().AddValue(7);  // not in the vocabulary
  photo.GetObjectIDs().AddValue(0);
  TPhoto& plain = s.Sample.Photo(1);
  plain.SetEventID(5);  // not in the vocabulary
  s.Show();
  Tfm_ThumbNailWindow& w = s.Window;

  s.Click(0);
  EXPECT_EQ(w.EditYear->Text(), "2003");
  EXPECT_EQ(w.EditEvent->Text(), "Holiday");
  EXPECT_EQ(w.MemoDescription->Text(), "At the beach");
  ASSERT_EQ(w.ComboBoxObjects->count(), 3);
  EXPECT_EQ(w.ComboBoxObjects->itemText(0), QStringLiteral("Bob"));
  EXPECT_EQ(w.ComboBoxObjects->itemText(1), QString());
  EXPECT_EQ(w.ComboBoxObjects->itemText(2), QStringLiteral("Ann"));
  EXPECT_EQ(w.ComboBoxObjects->currentIndex(), 0);
  for (QWidget* info : InfoControls(w))
    EXPECT_TRUE(info->isEnabled()) << info->objectName().toStdString();

  // A selected photo without information leaves the fields empty but enabled. Disabled fields mean
  // that no photo is shown, as after ClearPhotoInfo.
  s.Click(1);
  EXPECT_EQ(w.EditYear->Text(), "");
  EXPECT_EQ(w.EditEvent->Text(), "");
  EXPECT_EQ(w.ComboBoxObjects->count(), 0);
  // With an empty list there is no current line, which Qt reports as -1.
  EXPECT_EQ(w.ComboBoxObjects->currentIndex(), -1);
  EXPECT_TRUE(w.ComboBoxObjects->isEnabled());

  // A path that is not in the album leaves the panel as it is.
  s.Click(0);
  // The path is looked up before the panel is touched. Clearing first would leave it empty for a
  // photo that is not found.
  w.ShowPhotoInfo("/nowhere/else.jpg");
  EXPECT_EQ(w.EditYear->Text(), "2003");
  EXPECT_EQ(w.ComboBoxObjects->count(), 3);

  w.ClearPhotoInfo();
  EXPECT_EQ(w.EditYear->Text(), "");
  EXPECT_EQ(w.EditEvent->Text(), "");
  EXPECT_EQ(w.MemoDescription->Text(), "");
  EXPECT_EQ(w.ComboBoxObjects->count(), 0);
  for (QWidget* info : InfoControls(w))
    EXPECT_FALSE(info->isEnabled()) << info->objectName().toStdString();
}

// A Qt line edit cuts its text at 32767 characters by default, so 40000 characters show that the
// fields raise that limit. The description is one long word that the memo has to wrap for display,
// and the wrapping must not get into the text it returns.
TEST(ThumbNailWindowSelection, TheInfoPanelShowsLongTextsWhole) {
  Scene s(1);
  const std::string event(40000, 'e');
  s.Sample.Album->GetEvents().AddName(event);  // ID 0
  TPhoto& photo = s.Sample.Photo(0);
  photo.SetYear(std::string(40000, '9'));
  photo.SetEventID(0);
  photo.SetDescription(std::string(50000, 'd'));  // one line without a blank
  s.Show();
  s.Click(0);
  EXPECT_EQ(s.Window.EditYear->Text(), photo.GetYear());
  EXPECT_EQ(s.Window.EditEvent->Text(), event);
  EXPECT_EQ(s.Window.MemoDescription->Text(), photo.GetDescription());
}

TEST(ThumbNailWindowSelection, SelectingFocusesTheShownWindowOnly) {
  Scene s(2);
  s.Show();
  // Qt reports a focus widget only for the active window, so the checks below mean nothing until
  // the activation has arrived.
  s.Window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&s.Window));
  s.Click(0);
  // The focus is put into a field first, so that the next click has to bring it back to the
  // window.
  s.Window.EditYear->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), s.Window.EditYear);
  s.Click(1);
  EXPECT_EQ(QApplication::focusWidget(), &s.Window);

  // Saving the thumbnails while the window is hidden deselects and selects
  // again: the panel is filled, the window stays hidden and unfocused.
  s.Window.Hide();
  s.Sample.Photo(1).SetYear("1999");
  // Emptying the panel, with the selection kept, makes the refill visible: the new year can only
  // appear if the photo is selected again during the save.
  s.Window.ClearPhotoInfo();
  std::string dir;
  s.Sample.Album->SaveThumbNails(dir);
  EXPECT_TRUE(s.Image(1)->IsSelected());
  EXPECT_EQ(s.Window.EditYear->Text(), "1999");
  EXPECT_FALSE(s.Window.Visible());
  EXPECT_NE(QApplication::focusWidget(), &s.Window);
}

// Two objects are needed, with the first one current, so that a key that got through would show.
// Down, End and PageDown would move to "Bob", and B would jump to it by its first letter.
TEST(ThumbNailWindowSelection, TheObjectsListTakesNoKeys) {
  Scene s(1);
  s.Sample.Album->GetObjects().AddName("Ann");
  s.Sample.Album->GetObjects().AddName("Bob");
  s.Sample.Photo(0).GetObjectIDs().AddValue(0);
  s.Sample.Photo(0).GetObjectIDs().AddValue(1);
  s.Show();
  s.Click(0);
  QComboBox* combo = s.Window.ComboBoxObjects;
  ASSERT_EQ(combo->currentIndex(), 0);
  for (Qt::Key key : {Qt::Key_Down, Qt::Key_End, Qt::Key_B, Qt::Key_PageDown}) {
    QTest::keyClick(combo, key);
    EXPECT_EQ(combo->currentIndex(), 0) << key;
  }
  // Opened (with the mouse), its list takes no keys either.
  combo->showPopup();
  // The opened list is a widget of its own that receives the keys, so it has to refuse them
  // separately. Down and then Return would otherwise choose "Bob".
  ASSERT_TRUE(combo->view()->isVisible());
  QTest::keyClick(combo->view(), Qt::Key_Down);
  QTest::keyClick(combo->view(), Qt::Key_Return);
  EXPECT_EQ(combo->currentIndex(), 0);
  combo->hidePopup();
}

// ---- The menu -----------------------------------------------------------------------

TEST(ThumbNailWindowMenu, EnablingOnThumbnailsAndOnEmptySpace) {
  // The seven commands in menu order, without separators. EnabledItems returns the same order.
  const std::vector<std::string> all = {"PopupMenuShowPhoto",
                                        "PopupMenuEditPhotoInformation",
                                        "PopupMenuRemoveThumbnail",
                                        "PopupMenuRemoveSelectedThumbnails",
                                        "PopumMenuRemovePhotoFromAlbum",
                                        "PopupMenuStartSlideShow",
                                        "PopupMenuToggleInfo"};
  struct Case {
    const char* Name;
    bool Album;
    bool Thumbnails;   // the photos have thumbnails
    bool Selection;    // one of them is selected
    bool OnThumbnail;  // the menu is opened on the first one, else on empty space
    std::vector<std::string> Enabled;
  };
  // What the table says: commands for one photo need the menu to be opened on a thumbnail, "Remove
  // selected" needs a selection wherever the menu was opened, the slide show needs thumbnails, and
  // the info toggle works in all cases. Without an album just the toggle is left, even with a path
  // given.
  const Case cases[] = {
      {"on a thumbnail",
       true,
       true,
       false,
       true,
       {"PopupMenuShowPhoto", "PopupMenuEditPhotoInformation", "PopupMenuRemoveThumbnail",
        "PopumMenuRemovePhotoFromAlbum", "PopupMenuStartSlideShow", "PopupMenuToggleInfo"}},
      {"on a thumbnail with a selection", true, true, true, true, all},
      {"empty space", true, true, false, false, {"PopupMenuStartSlideShow", "PopupMenuToggleInfo"}},
      {"empty space with a selection",
       true,
       true,
       true,
       false,
       {"PopupMenuRemoveSelectedThumbnails", "PopupMenuStartSlideShow", "PopupMenuToggleInfo"}},
      {"empty space, no thumbnails", true, false, false, false, {"PopupMenuToggleInfo"}},
      {"no album, empty space", false, true, false, false, {"PopupMenuToggleInfo"}},
      {"no album, a thumbnail's path", false, true, true, true, {"PopupMenuToggleInfo"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Scene s(3, c.Thumbnails ? 40 : 0);
    s.Show();
    if (c.Thumbnails) s.Window.ArrangeThumbNails();
    // Selects photo 2 while the menu opens on photo 0, so the clicked photo and the selected one
    // cannot be confused.
    if (c.Selection) s.Click(2);
    if (!c.Album) s.Window.SetAlbum(nullptr);
    if (c.OnThumbnail && c.Album) {
      s.RightClick(0);
    } else if (c.OnThumbnail) {
      // Passes the path to the menu directly. It must not enable the photo's commands when there
      // is no album to look it up in.
      s.Window.ShowThumbNailMenu(10, 10, s.Path(0));
    } else {
      // The scroll box's empty space, well below the thumbnails.
      QTest::mouseClick(s.Window.ScrollBoxThumbNails->viewport(), Qt::RightButton, {},
                        QPoint(300, 300));
    }
    EXPECT_TRUE(s.Window.PopupMenuThumbNail->IsPopupShown());
    EXPECT_EQ(s.Window.MenuFileName, c.OnThumbnail ? s.Path(0) : "");
    EXPECT_EQ(s.EnabledItems(), c.Enabled);
    if (c.Selection && c.Album) {
      EXPECT_TRUE(s.Image(2)->IsSelected());  // the menu changes no selection
    }
    s.Window.PopupMenuThumbNail->CloseMenu();
  }
}

TEST(ThumbNailWindowMenu, OpensAtThePressOnTheWindowAndOnAThumbnail) {
  Scene s(3);
  s.Show();
  TPopupMenu* menu = s.Window.PopupMenuThumbNail;
  // The form's own presses go to the same handler as the scroll box's.
  ASSERT_TRUE(s.Window.OnMouseDown);
  // The handler is called directly with a point relative to the window, and the menu has to appear
  // at the same point in screen coordinates.
  s.Window.OnMouseDown(&s.Window, TMouseButton::mbRight, 0, 30, 40);
  EXPECT_TRUE(menu->IsPopupShown());
  EXPECT_EQ(menu->Menu()->pos(), s.Window.mapToGlobal(QPoint(30, 40)));
  menu->CloseMenu();
  // A marker that shows whether a press writes to MenuFileName. Left and middle presses must
  // neither open the menu nor change the path it works on.
  s.Window.MenuFileName = "kept";
  s.Window.OnMouseDown(&s.Window, TMouseButton::mbLeft, 0, 30, 40);
  EXPECT_FALSE(menu->IsPopupShown());
  QTest::mouseClick(s.Window.ScrollBoxThumbNails->viewport(), Qt::MiddleButton, {},
                    QPoint(300, 300));
  EXPECT_FALSE(menu->IsPopupShown());
  EXPECT_EQ(s.Window.MenuFileName, "kept");

  // On the second thumbnail: at the press, through the image's place.
  QTest::mouseClick(s.Image(1), Qt::RightButton, {}, QPoint(7, 9));
  // The press at (7, 9) is relative to the second thumbnail, which lies at (50, 0), so the menu
  // opens at (57, 9) of the window.
  EXPECT_EQ(menu->Menu()->pos(), s.Window.mapToGlobal(QPoint(57, 9)));
  EXPECT_EQ(s.Window.MenuFileName, s.Path(1));
  menu->CloseMenu();
}

// Besides the two album commands one separator goes too. Removing just the commands would leave
// two separators side by side, because "Remove photo from album" stands alone between its pair.
TEST(ThumbNailWindowMenu, ThePhotoListWindowsInstanceHasNoAlbumCommands) {
  Scene s(1);
  s.Window.HideAlbumCommands();
  EXPECT_EQ(s.Window.PopupMenuThumbNail->ShownCaptions(),
            (std::vector<std::string>{"Show &photo", "-", "&Remove thumbnail",
                                      "Remove &selected thumbnails", "-", "Start slide sho&w", "-",
                                      "Show &info"}));
}

// The right click stores the path in MenuFileName, and the command hands that path on. Photo 1 is
// used so that a command that took the first photo would be noticed.
TEST(ThumbNailWindowMenu, EditPhotoInformationAsksTheMainWindow) {
  Scene s(2);
  s.Show();
  s.RightClick(1);
  s.Choose("PopupMenuEditPhotoInformation");
  EXPECT_EQ(s.Main.Calls, (std::vector<std::string>{"EditPhotoInformation " + s.Path(1)}));
}

// ---- Showing a photo ------------------------------------------------------------------

TEST(ThumbNailWindowPhoto, DoubleClickAndTheMenuShowThePhotoInThePhotoWindow) {
  Scene s(2);
  s.Show();
  QTest::mouseDClick(s.Image(1), Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_TRUE(s.Window.PhotoWindow->Visible());
  EXPECT_EQ(s.Window.PhotoWindow->ShownFile, s.Path(1));
  EXPECT_TRUE(s.Image(1)->IsSelected());
  // Hidden again so that the next check proves that the menu command shows the window.
  s.Window.PhotoWindow->Hide();

  s.RightClick(0);
  s.Choose("PopupMenuShowPhoto");
  EXPECT_TRUE(s.Window.PhotoWindow->Visible());
  EXPECT_EQ(s.Window.PhotoWindow->ShownFile, s.Path(0));
  EXPECT_TRUE(s.Boxes.Boxes.empty());

  // A file that cannot be loaded: its message, and the window is hidden.
  WriteWholeFile(s.Path(1), "not a picture");
  // The photo window is still open with photo 0 at this point, so a failed load has to hide it
  // actively, after exactly one message.
  s.Window.ShowPhoto(s.Path(1));
  EXPECT_FALSE(s.Window.PhotoWindow->Visible());
  EXPECT_EQ(s.Boxes.Boxes.size(), 1u);
}

TEST(ThumbNailWindowPhoto, LocatingThePhotoFile) {
  Scene s(1);
  Tfm_ThumbNailWindow& w = s.Window;
  const std::string exists = s.Path(0);
  struct Case {
    const char* Name;
    std::string AlbumFile;
    std::string Path;
    std::string Located;
  };
  char cwd[4096];
  ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
  // The working directory decides what the relative paths below mean. It belongs to the whole
  // process, so the old one is saved first and restored at the end.
  ASSERT_EQ(::chdir(s.Sample.Dir.Path().c_str()), 0);
  const std::string relativeMissing = "Pics/a.jpg";
  // The path is tried as given, then expanded, then with the album's drive letter, and that last
  // form is the result even if no file is there. "nosuchdir/../photo0.jpg" fails as given because
  // the directory is missing, but expands to the real file. The drive letter is the first
  // character of the album's file name and replaces the first character of the path: 'E' turns
  // "/Pics/a.jpg" into "EPics/a.jpg", and '/' leaves it the same.
  const Case cases[] = {
      {"a file that exists", "/albums/Trip.qal", exists, exists},
      {"a relative path that exists stays", "/albums/Trip.qal", "photo0.jpg", "photo0.jpg"},
      {"a path found once expanded", "/albums/Trip.qal", "nosuchdir/../photo0.jpg", exists},
      {"missing: the expanded path with the drive letter", "E:/Albums/Trip.qal", relativeMissing,
       DriveLetterPath(ExpandFileName(relativeMissing), 'E')},
      {"missing, absolute, drive letter '/': unchanged", "/albums/Trip.qal", "/Pics/a.jpg",
       "/Pics/a.jpg"},
      {"missing with the drive letter of a Windows-like path", "E:/Albums/Trip.qal", "/Pics/a.jpg",
       "EPics/a.jpg"},
      {"an album without a file name has no drive to try", "", "/Pics/a.jpg", "/Pics/a.jpg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TAlbum album(c.AlbumFile);
    w.SetAlbum(&album);
    std::string path = c.Path;
    w.LocatePhotoFile(path);
    EXPECT_EQ(path, c.Located);
    w.ShowFileInCaption(c.Path);  // the located path, whether or not a file is there
    EXPECT_EQ(w.Caption(), CountCaption(0) + " : " + c.Located);
    // The album lives for one round of the loop, so the window must let go of it before it is
    // destroyed.
    w.SetAlbum(nullptr);
  }
  ASSERT_EQ(::chdir(cwd), 0);
}

// ---- Removing thumbnails and photos --------------------------------------------------

TEST(ThumbNailWindowRemoval, TheMenuCommandFreesTheThumbnailAfterItsMouseHandlerReturned) {
  Scene s(3);
  s.Show();
  s.Window.ArrangeThumbNails();
  TThumbNailImage* image = s.Image(1);
  // A QPointer turns null when its object is deleted, which makes it possible to ask whether the
  // control still exists.
  QPointer<TThumbNailImage> watch(image);
  // Starts as false, so the test also fails if the wrapped handler does not run or stops at its
  // ASSERT.
  bool aliveWhenHandlerReturns = false;
  // A menu that ran its loop inside the press would deliver the choice here.
  image->OnMouseDown = [&, original = image->OnMouseDown](QObject* sender, TMouseButton button,
                                                          TShiftState shift, int x, int y) {
    original(sender, button, shift, x, y);
    ASSERT_TRUE(s.Window.PopupMenuThumbNail->IsPopupShown());
    // Chooses the command while the press is still being handled by the image. If the command ran
    // at once it would delete the control whose handler is on the call stack, so it has to wait in
    // the queue until ProcessMessages below.
    s.Action("PopupMenuRemoveThumbnail")->trigger();
    aliveWhenHandlerReturns = !watch.isNull() && s.Sample.Photo(1).HasThumbNail();
  };
  s.RightClick(1);
  EXPECT_TRUE(aliveWhenHandlerReturns);
  EXPECT_FALSE(watch.isNull());
  ProcessMessages();
  EXPECT_TRUE(watch.isNull());
  EXPECT_FALSE(s.Sample.Photo(1).HasThumbNail());
  // Photo 2 moves from x = 100 to 50, so the removal also arranges the rest anew.
  EXPECT_EQ(s.Place(2), QRect(50, 0, 50, 50));  // the rest closes up
  EXPECT_EQ(s.Window.Caption(), CountCaption(2));
  EXPECT_EQ(s.Sample.Count(), 3);  // the photo stays
  EXPECT_EQ(Screen().Cursor(), crDefault);
}

TEST(ThumbNailWindowRemoval, DeleteKeyAsksFirst) {
  // Selected names the photos clicked with Ctrl, Answer is the button the recorder presses in the
  // message box, and Left lists the photos that must still have a thumbnail afterwards.
  struct Case {
    const char* Name;
    std::vector<int> Selected;
    Qt::KeyboardModifiers Keys;
    int Answer;
    std::vector<int> Left;  // photos that keep their thumbnails
    std::vector<std::string> Texts;
  };
  const std::string none =
      "Select one or more thumbnails (with ctrl key pressed) before you use the delete key.";
  const std::string ask = "Do you want to remove the selected thumbnails?";
  const Case cases[] = {
      {"nothing selected", {}, {}, mrOk, {0, 1, 2, 3}, {none}},
      {"two selected, Yes", {1, 2}, {}, mrYes, {0, 3}, {ask}},
      {"two selected, No", {1, 2}, {}, mrNo, {0, 1, 2, 3}, {ask}},
      {"with modifiers, Yes",
       {0},
       Qt::ShiftModifier | Qt::ControlModifier,
       mrYes,
       {1, 2, 3},
       {ask}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Scene s(4);
    s.Show();
    s.Window.SetClientSize(625, 455);
    for (int photo : c.Selected) s.Click(photo, Qt::ControlModifier);
    // The window handles Delete only while it has the focus itself, so it is given the focus
    // before the key is sent.
    s.Window.SetFocus();
    s.Boxes.Answer(c.Answer);
    QTest::keyClick(&s.Window, Qt::Key_Delete, c.Keys);
    // Fatal because the box is read by index right after; each case expects one box.
    ASSERT_EQ(s.Boxes.Boxes.size(), c.Texts.size());
    const TMessageBox& box = s.Boxes.Boxes[0];
    EXPECT_EQ(box.Text, c.Texts[0]);
    EXPECT_EQ(box.Icon, TMsgIcon::Warning);
    if (c.Selected.empty()) {
      EXPECT_EQ(box.Caption, "No thumbnails selected.");
      EXPECT_EQ(box.Buttons, TMsgButtons{TMsgButton::OK});
    } else {
      EXPECT_EQ(box.Caption, "Removing thumbnails.");
      EXPECT_EQ(box.Buttons, (TMsgButtons{TMsgButton::Yes, TMsgButton::No}));
    }
    std::vector<int> left;
    for (int i = 0; i < 4; ++i)
      if (s.Sample.Photo(i).HasThumbNail()) left.push_back(i);
    EXPECT_EQ(left, c.Left);
    // Compares just the start of the caption. After "No" nothing is arranged anew, and the caption
    // still ends with the path of the last photo selected.
    EXPECT_EQ(s.Window.Caption().rfind(CountCaption(static_cast<int>(c.Left.size())), 0), 0u)
        << s.Window.Caption();
    for (std::size_t k = 0; k < left.size(); ++k)
      EXPECT_EQ(s.Place(left[k]).topLeft(), QPoint(50 * static_cast<int>(k), 0));
  }
}

TEST(ThumbNailWindowRemoval, KeysGoToTheWindowOnlyWhileItHasTheFocus) {
  Scene s(2);
  s.Show();
  // Selects a thumbnail first, so that a Delete that reached the window would have something to
  // remove.
  s.Click(0);
  s.Window.EditYear->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), s.Window.EditYear);
  QTest::keyClick(s.Window.EditYear, Qt::Key_Delete);
  QTest::keyClick(s.Window.EditYear, Qt::Key_S);
  EXPECT_TRUE(s.Boxes.Boxes.empty());
  EXPECT_TRUE(s.Sample.Photo(0).HasThumbNail());
  EXPECT_FALSE(s.Window.SlideShowWindow->Running);
}

TEST(ThumbNailWindowRemoval, TheMenuRemovesTheSelectedThumbnailsWithoutAsking) {
  Scene s(20);  // ten rows of two
  s.Show();
  s.Window.SetClientSize(100, 455);
  s.Click(0, Qt::ControlModifier);
  s.Click(19, Qt::ControlModifier);
  TScrollBox* box = s.Window.ScrollBoxThumbNails;
  // The content is 500 high and the box 455 - 60 = 395, so scrolling by 60 is possible. Removing
  // has to scroll to the top first, or the rows would be laid out 60 pixels down the content.
  box->SetVertScrollPosition(60);
  ASSERT_EQ(box->VertScrollPosition(), 60);
  // Opens the menu on a photo that is not selected. The command must remove photos 0 and 19 and
  // leave the clicked one alone.
  s.RightClick(18);
  s.Choose("PopupMenuRemoveSelectedThumbnails");
  EXPECT_TRUE(s.Boxes.Boxes.empty());
  EXPECT_FALSE(s.Sample.Photo(0).HasThumbNail());
  EXPECT_FALSE(s.Sample.Photo(19).HasThumbNail());
  EXPECT_EQ(box->VertScrollPosition(), 0);
  EXPECT_EQ(s.Place(1), QRect(0, 0, 50, 50));
  EXPECT_EQ(s.Place(2), QRect(50, 0, 50, 50));
  // Photo 18 is now the last of 18, the second in the ninth row: x = 50, y = 8 x 50 = 400.
  EXPECT_EQ(s.Place(18), QRect(50, 400, 50, 50));
  EXPECT_EQ(s.Window.Caption(), CountCaption(18));
  // The removed photo's information stays until another selection.
  EXPECT_TRUE(s.Window.EditYear->isEnabled());
}

TEST(ThumbNailWindowRemoval, SamePathTwice) {
  // Photos a, b, c, a again, d, all with thumbnails.
  Scene s(3);
  TPhoto& again = s.Sample.AddPhoto(s.Path(0));
  s.Sample.AddPhoto("photo3.jpg");
  s.MakeThumbNail(3, 40, 40);
  s.MakeThumbNail(4, 40, 40);
  s.Show();
  s.Window.ArrangeThumbNails();
  // Watches the second control for the same path, which must survive the first command and be
  // freed by the second.
  QPointer<TThumbNailImage> secondImage(again.GetThumbNailImage());
  const std::string a = s.Path(0);

  // "Remove thumbnail" frees only the first one's picture.
  s.RightClick(0);
  // The menu knows the photo by its path alone, so the search ends at the first photo with that
  // path that is found in the album.
  s.Choose("PopupMenuRemoveThumbnail");
  EXPECT_FALSE(s.Sample.Photo(0).HasThumbNail());
  EXPECT_TRUE(again.HasThumbNail());
  // Taking a thumbnail away leaves the photo list as it was, so the main window is not told
  // anything.
  EXPECT_EQ(s.Main.Calls, std::vector<std::string>{});

  // "Remove photo from album" on the second removes both photos.
  s.Click(4);
  s.Window.PhotoWindow->Show();
  QTest::mouseClick(secondImage, Qt::RightButton, {}, QPoint(10, 10));
  // The path is the same for both photos, so from here on nothing tells which of the two was
  // clicked. That is why the command removes both: 5 - 2 = 3 photos are left, and the references
  // to the removed ones must not be used again.
  ASSERT_EQ(s.Window.MenuFileName, a);
  s.Choose("PopumMenuRemovePhotoFromAlbum");
  ASSERT_EQ(s.Sample.Count(), 3);
  EXPECT_EQ(s.Sample.Photos().IndexOfName(a), -1);
  EXPECT_EQ(s.Sample.Photo(0).GetName(), s.Sample.Dir.File("photo1.jpg"));
  EXPECT_EQ(s.Sample.Photo(1).GetName(), s.Sample.Dir.File("photo2.jpg"));
  EXPECT_EQ(s.Sample.Photo(2).GetName(), s.Sample.Dir.File("photo3.jpg"));
  EXPECT_TRUE(secondImage.isNull());
  EXPECT_FALSE(s.Window.PhotoWindow->Visible());
  // The selected photo is still in the album, yet the panel is cleared, and the photo window is
  // hidden as well.
  EXPECT_FALSE(s.Window.EditYear->isEnabled());
  EXPECT_EQ(s.Window.ComboBoxObjects->count(), 0);
  // The main window refills its list and knows that the album changed.
  EXPECT_EQ(s.Main.Calls, (std::vector<std::string>{"FillPhotosInAlbum", "SetAlbumModified"}));
  EXPECT_EQ(s.Window.Caption(), CountCaption(3));
}

TEST(ThumbNailWindowRemoval, RemovingNoPhotoLeavesTheAlbumUnchanged) {
  Scene s(2);
  s.Show();
  s.Window.ShowThumbNailMenu(300, 300, "");
  // Calls the command directly, since the menu would not offer it for an empty path. The main
  // window's list is refilled in any case, but SetAlbumModified follows only when a photo was
  // really removed.
  s.Window.PopumMenuRemovePhotoFromAlbumClick();
  EXPECT_EQ(s.Sample.Count(), 2);
  EXPECT_EQ(s.Main.Calls, std::vector<std::string>{"FillPhotosInAlbum"});
  s.Window.ShowThumbNailMenu(0, 0, "/not/in/the/album.jpg");
  s.Window.PopumMenuRemovePhotoFromAlbumClick();
  EXPECT_EQ(s.Sample.Count(), 2);
  EXPECT_EQ(s.Main.Calls, (std::vector<std::string>{"FillPhotosInAlbum", "FillPhotosInAlbum"}));
  EXPECT_TRUE(s.Sample.Photo(0).HasThumbNail());
}

// ---- The slide show ------------------------------------------------------------------

TEST(ThumbNailWindowSlideShow, StartsOnlyWithAChangeOnOption) {
  struct Case {
    const char* Name;
    bool ChangeOn;
    Qt::Key Key;
    Qt::KeyboardModifiers Keys;
    bool Menu;
  };
  const Case cases[] = {
      {"no option, 's'", false, Qt::Key_S, {}, false},
      {"no option, the menu", false, Qt::Key_S, {}, true},
      {"space bar, 's'", true, Qt::Key_S, {}, false},
      {"space bar, 'S'", true, Qt::Key_S, Qt::ShiftModifier, false},
      {"space bar, the menu", true, Qt::Key_S, {}, true},
      {"space bar, another key", true, Qt::Key_A, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Scene s(3);
    // Leaves a gap at the start, so that the show has to skip a photo without a thumbnail.
    s.Sample.Photo(0).RemoveThumbNail();
    {
      // The options are written before the show is started, since starting it reads them from the
      // settings file. They ask for the photos in the album, so the checks below can tell that the
      // window switches its own copy to the thumbnails without changing the file.
      TSlideShowSettings written(ExeName());
      written.ClearChangeOn();
      if (c.ChangeOn) written.AddChangeOnSpaceBar();
      written.SetShowPhotosInAlbum();
      written.WriteSettings();
    }
    s.Show();
    s.Window.SetFocus();
    if (c.Menu) {
      s.Window.ShowThumbNailMenu(300, 300, "");
      s.Choose("PopupMenuStartSlideShow");
    } else {
      QTest::keyClick(&s.Window, c.Key, c.Keys);
    }
    Tfm_SlideShowWindow& show = *s.Window.SlideShowWindow;
    // The menu cases carry Key_S too, so one expression serves both ways of starting: an option
    // must be set, and the key, where one is pressed, must be s in either case.
    const bool starts = c.ChangeOn && c.Key == Qt::Key_S;
    EXPECT_EQ(show.Running, starts);
    EXPECT_EQ(show.Visible(), starts);
    if (starts) {
      EXPECT_EQ(show.Settings, s.Window.SlideShowSettings.get());
      EXPECT_TRUE(s.Window.SlideShowSettings->ShowsThumbNails());
      EXPECT_EQ(show.PhotoIndex, 2);  // photo 1 shown first: photo 0 has no thumbnail
      EXPECT_EQ(show.DriveLetter, s.Sample.Album->GetDriveLetter());
      TSlideShowSettings reread(ExeName());
      reread.ReadSettings();
      EXPECT_TRUE(reread.ShowsPhotosInAlbum());  // not written back
      EXPECT_TRUE(s.Boxes.Boxes.empty());
    } else if (!c.ChangeOn) {
      // One message and no more, whether the start came from the key or from the menu.
      ASSERT_EQ(s.Boxes.Boxes.size(), 1u);
      EXPECT_EQ(s.Boxes.Boxes[0].Text,
                "Please check one of the 'change photo on' options in the slide show tab and use "
                "the 's'-key again.");
      EXPECT_EQ(s.Boxes.Boxes[0].Caption, "No option selected.");
      EXPECT_EQ(s.Boxes.Boxes[0].Icon, TMsgIcon::Warning);
      EXPECT_EQ(s.Boxes.Boxes[0].Buttons, TMsgButtons{TMsgButton::OK});
    }
  }
}

TEST(ThumbNailWindowSlideShow, WithoutAnAlbumNoShowStarts) {
  Scene s(1);
  s.Window.SetAlbum(nullptr);
  s.Window.StartSlideShow();
  EXPECT_FALSE(s.Window.SlideShowWindow->Running);
  EXPECT_TRUE(s.Boxes.Boxes.empty());  // the default options change on the space bar
}

// ---- Who frees the thumbnail controls -------------------------------------------------

TEST(ThumbNailWindowOwnership, TheWindowLeavesItsThumbnailsToTheirPhotos) {
  // Supplies the settings directory and a second window that takes the thumbnails over at the end.
  // The album is separate so that it can outlive the first window.
  Scene s(0);
  constexpr int N = 100;  // many, as a large album has
  SampleAlbum album(N);
  for (int i = 0; i < N; ++i) album.Photo(i).CreateThumbNail(SizeInfo(40, 40), ' ');
  std::vector<QPointer<TThumbNailImage>> images;
  {
    FakeMainForm main;
    Tfm_ThumbNailWindow window(nullptr, &main);
    window.SetAlbum(album.Album.get());
    window.show();
    window.SetClientSize(300, 300);
    // Selected before the window goes, to show that the selection is kept by the control and not
    // lost with the window.
    album.Photo(1).GetThumbNailImage()->Select();
    for (int i = 0; i < N; ++i) images.emplace_back(album.Photo(i).GetThumbNailImage());
    // This control is freed by its photo while it is still a child of the window, and the window
    // must not touch it later.
    album.Photo(N - 1).RemoveThumbNail();  // one leaves the window before it goes
    EXPECT_TRUE(images[N - 1].isNull());
  }
  // Qt deletes the children of a widget together with it, so the window has to take the controls
  // out of its scroll box before that happens. They must come back without a parent and hidden,
  // since a visible widget without a parent would be a window of its own. The last image is
  // already gone, hence N - 1.
  for (int i = 0; i < N - 1; ++i) {
    ASSERT_FALSE(images[i].isNull()) << i;
    EXPECT_EQ(images[i]->parentWidget(), nullptr);
    EXPECT_FALSE(images[i]->isVisible());
  }
  EXPECT_TRUE(images[1]->IsSelected());
  // Another window takes them again; the album frees each once.
  Tfm_ThumbNailWindow& next = s.Window;
  next.SetAlbum(album.Album.get());
  next.ArrangeThumbNails();
  EXPECT_EQ(images[0]->parentWidget(), next.ScrollBoxThumbNails->Content());
  EXPECT_EQ(next.Caption(), CountCaption(N - 1));
  // The window must drop the album before it is destroyed, because the window lives on until the
  // end of the test.
  next.SetAlbum(nullptr);
  // Frees the photos and with them their controls, even those that the second window had placed.
  album.Album.reset();
  for (const auto& image : images) EXPECT_TRUE(image.isNull());
}
