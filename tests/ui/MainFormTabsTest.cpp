// The main window's tabs: which are shown with and without an album, the
// painting of the tabs of its four page controls, the main tab change and the
// layout at every change of the window's size.
#include "MainFormTestSupport.h"

#include "ListControls.h"
#include "PageControl.h"
#include "PhotoWindowUnit.h"

#include <QImage>
#include <QPainter>

using namespace glimmerand;
using namespace glimmerand::test;

namespace {

// Counts tabs, not pages, so a page whose tab is hidden leaves no entry: without an album pc_Album
// gives three captions although its PageCount is 7. The order is that of the tabs from left to
// right, and the comparisons below depend on it.
std::vector<std::string> TabCaptions(const TPageControl* control) {
  std::vector<std::string> captions;
  for (int i = 0; i < control->TabCount(); ++i) captions.push_back(control->TabPage(i)->Caption());
  return captions;
}

// The user's click on a tab.
void ClickTab(TPageControl* control, int tabIndex) {
  // Sends a mouse event through the control, so the change handling runs, which a call of
  // SetActivePage does not start. The index counts the tabs shown; callers take it from the page's
  // TabIndex(), because a page's tab moves when others are hidden.
  QTest::mouseClick(control, Qt::LeftButton, {}, control->TabRect(tabIndex).center());
}

// Forces the alpha byte to FF. The pixels read from images get the same treatment, so a comparison
// depends on red, green and blue alone.
QRgb Rgb(TColor color) { return ColorToRgb(color) | 0xFF000000u; }

// The colours of the pixels of the image within rect.
std::vector<QRgb> PixelsIn(const QImage& image, const QRect& rect) {
  std::vector<QRgb> pixels;
  // The bounds are inclusive: QRect's bottom() is top + height - 1, so a rectangle at 0 with
  // height 20 ends at 19. With < instead of <= the last row and column would be left out.
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x)
      pixels.push_back(image.pixel(x, y) | 0xFF000000u);
  return pixels;
}

// Looks for an exact match without tolerance. A caption drawn with smoothed edges passes as long
// as at least one of its pixels has the full text colour.
bool Contains(const std::vector<QRgb>& pixels, QRgb colour) {
  return std::find(pixels.begin(), pixels.end(), colour) != pixels.end();
}

}  // namespace

// ---- Tabs shown -----------------------------------------------------------------------

TEST_F(MainFormTest, WithoutAnAlbumOnlyAlbumsHtmlAndHelpAreShown) {
  Tfm_MainForm& form = NewForm();
  EXPECT_EQ(TabCaptions(form.pc_Album),
            (std::vector<std::string>{"Albums (*.qal)", "HTML", "Help"}));
  EXPECT_EQ(TabCaptions(form.pc_Albums),
            (std::vector<std::string>{"Available albums", "Recently used albums"}));
  EXPECT_EQ(TabCaptions(form.pc_Photos),
            (std::vector<std::string>{"Available photos", "Photos in album", "Thumbnails",
                                      "Slide show"}));
  EXPECT_EQ(TabCaptions(form.pc_HTMLSTEPS),
            (std::vector<std::string>{"Step 1", "Step 2", "Step 3", "Step 4"}));
  // The hidden pages still exist: seven pages, three of them with a tab. Hiding a tab must not
  // take its page out of the control, since the album brings it back.
  EXPECT_EQ(form.pc_Album->PageCount(), 7);
}

TEST_F(MainFormTest, WithAnAlbumAllSevenTabsAreShownInPageOrder) {
  Tfm_MainForm& form = NewForm({AlbumFile("trip.qal")});
  // Ends the test here if the album did not open, as each check below assumes one.
  ASSERT_NE(form.Album, nullptr);
  EXPECT_EQ(TabCaptions(form.pc_Album),
            (std::vector<std::string>{"Albums (*.qal)", "Photos", "Objects", "Events", "Search",
                                      "HTML", "Help"}));
  // The import page needs an open album to import into, so this inner page control gains a tab as
  // well. Without an album it has two.
  EXPECT_EQ(
      TabCaptions(form.pc_Albums),
      (std::vector<std::string>{"Available albums", "Recently used albums", "Import albums"}));
  // While an album is open its name is fixed and no other can be created; saving and closing
  // become possible. The name can be edited again once the album is closed, as checked at the end.
  EXPECT_FALSE(form.pb_CreateNewAlbum->isEnabled());
  EXPECT_TRUE(form.pb_SaveAlbum->isEnabled() && form.pb_CloseAlbum->isEnabled());
  EXPECT_TRUE(form.eb_AlbumName->ReadOnly());

  // Closing the album and refreshing the controls are two steps here. The tabs are looked at after
  // UpdateAlbumControls, which fits them to whether form.Album is set.
  ASSERT_TRUE(form.CloseCurrentAlbum());
  form.UpdateAlbumControls();
  EXPECT_EQ(TabCaptions(form.pc_Album),
            (std::vector<std::string>{"Albums (*.qal)", "HTML", "Help"}));
  EXPECT_FALSE(form.eb_AlbumName->ReadOnly());
}

// ---- Tab painting -----------------------------------------------------------------------

// What a tab handler paints into a tab of 100 x 20.
QImage PaintedTab(const std::function<void(QPainter&, int, const QRect&, bool)>& handler,
                  const QFont& font, int tabIndex, bool active) {
  QImage image(100, 20, QImage::Format_RGB32);
  // Magenta is none of the colours expected of a tab, so a pixel the handler leaves unpainted
  // makes the image differ from a reference filled completely.
  image.fill(Qt::magenta);
  QPainter painter(&image);
  // A painter opened on an image does not start with the font of the page control, so it is handed
  // over here. Without it the captions could differ from the reference in size or face.
  painter.setFont(font);
  handler(painter, tabIndex, QRect(0, 0, 100, 20), active);
  return image;
}

// An album that became current without its tabs (a new album whose first
// save failed): the tabs still show the captions of the pages they stand for.
TEST_F(MainFormTest, TheTabCaptionsAreThoseOfTheVisiblePagesWhateverHidThem) {
  Tfm_MainForm& form = NewForm();
  // Captures the form by reference, so the same handler paints from the form's state at the moment
  // of each call, first without an album and later with one.
  const auto handler = [&](QPainter& canvas, int tabIndex, const QRect& rect, bool active) {
    form.pc_AlbumDrawTab(canvas, tabIndex, rect, active);
  };
  const QFont font = form.pc_Album->font();
  std::vector<QImage> withoutAlbum;
  for (int i = 0; i < 3; ++i) withoutAlbum.push_back(PaintedTab(handler, font, i, false));
  // Guards the comparison further down: a handler that painted the fill but no caption would give
  // equal images before and after, and the test would pass for nothing.
  EXPECT_NE(withoutAlbum[1], withoutAlbum[2]) << "two captions";

  // Sets the album directly and leaves out UpdateAlbumControls, which makes the state wanted here:
  // an album exists, but the tabs are still the three of a window without one.
  form.Album = std::make_unique<TAlbum>(Files.File("new.qal"));
  ASSERT_FALSE(form.ts_Photos->TabVisible());
  // Tab 1 must still read HTML. A handler that judged by form.Album instead of by the visible
  // pages would take tab 1 for the second of all seven pages and paint Photos.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(PaintedTab(handler, font, i, false), withoutAlbum[i]) << "tab " << i;
}

// The fill of the whole rectangle, the caption on one line centred in the
// rectangle moved one pixel down, in the control's font.
TEST_F(MainFormTest, ATabIsFilledAndItsCaptionCentredOnePixelLower) {
  Tfm_MainForm& form = NewForm();
  const QFont font = form.pc_Album->font();
  // Without an album tab 1 is HTML, the caption drawn in the reference. Both states are painted
  // because fill and text colour change together.
  for (bool active : {true, false}) {
    const QImage painted =
        PaintedTab([&](QPainter& canvas, int tabIndex, const QRect& rect,
                       bool isActive) { form.pc_AlbumDrawTab(canvas, tabIndex, rect, isActive); },
                   font, 1, active);
    // Draws the expected tab independently of the form. The rectangle keeps its height and moves
    // by down: with 1 it covers rows 1 to 20 instead of 0 to 19, so the centred caption sits one
    // pixel lower while the fill still covers the whole image.
    const auto reference = [&](int down) {
      QImage image(100, 20, QImage::Format_RGB32);
      image.fill(QColor(ColorToRgb(active ? clNavy : clSkyBlue)));
      QPainter painter(&image);
      painter.setFont(font);
      painter.setPen(QColor(ColorToRgb(active ? clWhite : clBlack)));
      painter.drawText(QRect(0, down, 100, 20), Qt::AlignCenter | Qt::TextSingleLine,
                       QStringLiteral("HTML"));
      return image;
    };
    EXPECT_EQ(painted, reference(1)) << "active " << active;
    // Shows that the comparison can tell one pixel apart. If the caption looked the same at both
    // heights, the equality above would prove nothing about the shift.
    EXPECT_NE(painted, reference(0)) << "active " << active;
  }
}

// One row for each page control. Only the colours of the selected tab differ between the controls;
// those of the other tabs are the same for all four and are therefore written in the test itself.
struct TabColourCase {
  // The object name, by which findChild looks the control up. It also becomes the last part of the
  // test's name, so it must be unique among the rows and hold only letters, digits and
  // underscores.
  const char* Control;
  const char* Page;  // the main page that holds it
  TColor ActiveFill;
  TColor ActiveText;
};

// GoogleTest finds this function by the argument's type and prints the control's name in its
// messages; otherwise it would show the bytes of the struct.
void PrintTo(const TabColourCase& c, std::ostream* os) { *os << c.Control; }

class TabColours : public MainFormTest, public ::testing::WithParamInterface<TabColourCase> {};

// On screen: the selected tab in its colours, every other tab sky blue with
// black text, as the window's background.
TEST_P(TabColours, TheSelectedTabStandsOutTheOthersAreInTheWindowColour) {
  const TabColourCase& c = GetParam();
  // An album is needed because the Photos tab, whose page holds pc_Photos, is hidden without one.
  Tfm_MainForm& form = NewForm({AlbumFile("trip.qal")});
  // The page that holds the control has to be the one shown before the picture is taken. For
  // pc_Album itself the page is one of its own, which makes Albums the selected tab.
  form.pc_Album->SetActivePage(form.findChild<TTabSheet*>(QLatin1String(c.Page)));
  auto* control = form.findChild<TPageControl*>(QLatin1String(c.Control));
  ASSERT_NE(control, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // Taken once, so that every tab is judged from the same picture. TabRect's coordinates are then
  // used directly as pixel positions in it.
  const QImage image = control->grab().toImage();
  // With a single tab there would be no unselected one, and half of the rule would go unchecked.
  ASSERT_GE(control->TabCount(), 2);
  for (int i = 0; i < control->TabCount(); ++i) {
    const bool active = i == control->TabIndex();
    // Inside the tab's frame.
    const QRect inside = control->TabRect(i).adjusted(3, 3, -4, -3);
    const std::vector<QRgb> pixels = PixelsIn(image, inside);
    const QRgb fill = Rgb(active ? c.ActiveFill : clSkyBlue);
    const QRgb text = Rgb(active ? c.ActiveText : clBlack);
    // The caption is centred, so two opposite corners of the inner rectangle show the fill without
    // text. Checking both also catches a fill that stops short of the far edge.
    EXPECT_EQ(image.pixel(inside.topLeft()) | 0xFF000000u, fill) << "tab " << i;
    EXPECT_EQ(image.pixel(inside.bottomRight()) | 0xFF000000u, fill) << "tab " << i;
    EXPECT_TRUE(Contains(pixels, text)) << "tab " << i << ": its caption";
  }
  // Ties the colour of the unselected tabs to the window's background: if one of them is changed
  // alone, the tabs no longer blend in and this fails.
  EXPECT_EQ(Rgb(clSkyBlue), form.palette().color(QPalette::Window).rgb() | 0xFF000000u);
}

INSTANTIATE_TEST_SUITE_P(
    PageControls, TabColours,
    ::testing::Values(TabColourCase{"pc_Album", "ts_Albums", clNavy, clWhite},
                      TabColourCase{"pc_Albums", "ts_Albums", 0xBBFFFF, clBlack},
                      TabColourCase{"pc_Photos", "ts_Photos", 0xC6C6FF, clBlack},
                      TabColourCase{"pc_HTMLSTEPS", "ts_HTML", 0xBFFFBF, clBlack}),
    [](const auto& test) { return std::string(test.param.Control); });

// ---- The main tab change ----------------------------------------------------------------------

TEST_F(MainFormTest, EnteringTheHtmlTabShowsStepOne) {
  Tfm_MainForm& form = NewForm();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // Puts the steps on page 3 first, without change handling, so that the return to step 1 can only
  // come from the click that follows.
  form.pc_HTMLSTEPS->SetActivePage(form.ts_HTMLStep3);
  // TabIndex gives the place among the tabs shown. Without an album HTML is tab 1; with one it
  // would be tab 5.
  ClickTab(form.pc_Album, form.ts_HTML->TabIndex());
  // Makes sure the click reached the tab. If it missed, the check of the step below would blame
  // the wrong thing.
  ASSERT_EQ(form.pc_Album->ActivePage(), form.ts_HTML);
  EXPECT_EQ(form.pc_HTMLSTEPS->ActivePage(), form.ts_HTMLSTEP1);
}

TEST_F(MainFormTest, LeavingThePhotosTabHidesThePhotoWindowAndReturningDoesNotShowIt) {
  Tfm_MainForm& form = NewForm({AlbumFile("trip.qal")});
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  ClickTab(form.pc_Album, form.ts_Photos->TabIndex());
  ASSERT_EQ(form.pc_Album->ActivePage(), form.ts_Photos);
  // Shows the window directly, without choosing a photo, because only its hiding matters here.
  form.PhotoWindow->Show();
  ClickTab(form.pc_Album, form.ts_Search->TabIndex());
  EXPECT_FALSE(form.PhotoWindow->isVisible());
  // Coming back must not reopen what leaving has closed: the window stays hidden until something
  // else shows it.
  ClickTab(form.pc_Album, form.ts_Photos->TabIndex());
  EXPECT_FALSE(form.PhotoWindow->isVisible());
}

TEST_F(MainFormTest, SelectingATabFromTheProgramRunsNoChangeHandling) {
  Tfm_MainForm& form = NewForm();
  form.pc_HTMLSTEPS->SetActivePage(form.ts_HTMLStep3);
  form.pc_Album->SetActivePage(form.ts_HTML);
  // The counterpart of EnteringTheHtmlTabShowsStepOne: the same page is entered, but by
  // SetActivePage, so step 3 stays. Code that selects the HTML tab itself and wants step 1 has to
  // set it too.
  EXPECT_EQ(form.pc_HTMLSTEPS->ActivePage(), form.ts_HTMLStep3);
}

// ---- Layout ----------------------------------------------------------------------------------

namespace {

// The window's client sizes of the table; the second gives an odd width to
// halve on the Import albums page (650: 316 each, the selection at 328).
const QSize LayoutSizes[] = {{677, 549}, {678, 560}, {900, 700}, {600, 480}};

// The first index of Bounds is that of the client size in LayoutSizes, the second picks left, top,
// width or height. Left and top are relative to the control's parent, not to the window.
struct LayoutRow {
  const char* Control;
  // Left, top, width, height per size; -1: not laid out (a label's own
  // size), or following the width of a caption in the font (the year
  // label's, the remove button's), checked by its rule below.
  int Bounds[4][4];
};

// Two examples of how the numbers hang together: at 677 x 549 a main page is 669 x 521. pc_Albums
// starts at 7, 163 and keeps 5 free to the right and below, so it is 669 - 7 - 5 = 657 wide and
// 521 - 163 - 5 = 353 high. gb_AlbumAction keeps its width of 124 and moves with the right edge:
// 669 - 5 - 124 = 540. A new size needs an entry in LayoutSizes and a further set of four in each
// row.
const LayoutRow LayoutTable[] = {
    {"eb_AlbumName", {{7, 24, 657, 21}, {7, 24, 658, 21}, {7, 24, 880, 21}, {7, 24, 580, 21}}},
    {"gb_AlbumAction",
     {{540, 52, 124, 105}, {541, 52, 124, 105}, {763, 52, 124, 105}, {463, 52, 124, 105}}},
    {"mm_AlbumDescription",
     {{7, 72, 528, 85}, {7, 72, 529, 85}, {7, 72, 751, 85}, {7, 72, 451, 85}}},
    {"pc_Albums", {{7, 163, 657, 353}, {7, 163, 658, 364}, {7, 163, 880, 504}, {7, 163, 580, 284}}},
    {"fl_Albums",
     {{435, 29, 209, 291}, {436, 29, 209, 302}, {658, 29, 209, 442}, {358, 29, 209, 222}}},
    {"st_ExistingAlbums", {{435, 8, -1, -1}, {436, 8, -1, -1}, {658, 8, -1, -1}, {358, 8, -1, -1}}},
    {"dc_Albums", {{7, 29, 423, 19}, {7, 29, 424, 19}, {7, 29, 646, 19}, {7, 29, 346, 19}}},
    {"dl_Albums", {{7, 59, 423, 261}, {7, 59, 424, 272}, {7, 59, 646, 412}, {7, 59, 346, 192}}},
    {"pb_OpenAlbum", {{7, 299, 98, 21}, {7, 310, 98, 21}, {7, 450, 98, 21}, {7, 230, 98, 21}}},
    {"pb_RemoveAlbumFromList",
     {{124, 299, 234, 21}, {124, 310, 234, 21}, {124, 450, 234, 21}, {124, 230, 234, 21}}},
    {"lb_RecentlyUsedAlbums",
     {{7, 26, 637, 268}, {7, 26, 638, 279}, {7, 26, 860, 419}, {7, 26, 560, 199}}},
    {"pb_AddToImportAlbums",
     {{7, 299, 85, 21}, {7, 310, 85, 21}, {7, 450, 85, 21}, {7, 230, 85, 21}}},
    {"pb_ImportSelectedAlbums",
     {{117, 299, 124, 21}, {117, 310, 124, 21}, {117, 450, 124, 21}, {117, 230, 124, 21}}},
    {"pb_RemoveImportAlbum",
     {{-1, 299, -1, 21}, {-1, 310, -1, 21}, {-1, 450, -1, 21}, {-1, 230, -1, 21}}},
    {"dc_ImportAlbums", {{7, 26, 316, 22}, {7, 26, 316, 22}, {7, 26, 427, 22}, {7, 26, 277, 22}}},
    {"fl_ImportAlbums",
     {{7, 214, 316, 80}, {7, 225, 316, 80}, {7, 365, 427, 80}, {7, 145, 277, 80}}},
    {"dl_ImportAlbums",
     {{7, 52, 316, 157}, {7, 52, 316, 168}, {7, 52, 427, 308}, {7, 52, 277, 88}}},
    {"lb_SelectedImportAlbums",
     {{328, 26, 316, 268}, {328, 26, 316, 279}, {439, 26, 427, 419}, {289, 26, 277, 199}}},
    {"st_SelectedAlbums", {{328, 7, -1, -1}, {328, 7, -1, -1}, {439, 7, -1, -1}, {289, 7, -1, -1}}},
    {"pc_Photos", {{7, 189, 657, 327}, {7, 189, 658, 338}, {7, 189, 880, 478}, {7, 189, 580, 258}}},
    {"gb_PhotoInfo", {{7, 7, 657, 176}, {7, 7, 658, 176}, {7, 7, 880, 176}, {7, 7, 580, 176}}},
    {"lb_PhotoObjects",
     {{418, 39, 234, 105}, {419, 39, 234, 105}, {641, 39, 234, 105}, {341, 39, 234, 105}}},
    {"st_PhotoObjects",
     {{418, 20, -1, -1}, {419, 20, -1, -1}, {641, 20, -1, -1}, {341, 20, -1, -1}}},
    {"eb_Year", {{564, 150, 88, 24}, {565, 150, 88, 24}, {787, 150, 88, 24}, {487, 150, 88, 24}}},
    {"st_Year", {{-1, 156, -1, -1}, {-1, 156, -1, -1}, {-1, 156, -1, -1}, {-1, 156, -1, -1}}},
    {"eb_PhotoStatus",
     {{52, 20, 361, 24}, {52, 20, 362, 24}, {52, 20, 584, 24}, {52, 20, 284, 24}}},
    {"eb_PhotoName", {{52, 46, 361, 24}, {52, 46, 362, 24}, {52, 46, 584, 24}, {52, 46, 284, 24}}},
    {"mm_PhotoDescription",
     {{7, 98, 361, 46}, {7, 98, 362, 46}, {7, 98, 584, 46}, {7, 98, 284, 46}}},
    {"cb_Event", {{52, 150, -1, 21}, {52, 150, -1, 21}, {52, 150, -1, 21}, {52, 150, -1, 21}}},
    {"pb_AddPhoto",
     {{285, 274, 256, 20}, {285, 285, 257, 20}, {285, 425, 479, 20}, {285, 205, 179, 20}}},
    {"pb_AddAllPhotos",
     {{546, 274, 98, 21}, {547, 285, 98, 21}, {769, 425, 98, 21}, {469, 205, 98, 21}}},
    {"fl_Photo",
     {{285, 26, 359, 243}, {285, 26, 360, 254}, {285, 26, 582, 394}, {285, 26, 282, 174}}},
    {"st_ExistingPhotos", {{285, 7, -1, -1}, {285, 7, -1, -1}, {285, 7, -1, -1}, {285, 7, -1, -1}}},
    {"dc_Photos", {{7, 26, 273, 19}, {7, 26, 273, 19}, {7, 26, 273, 19}, {7, 26, 273, 19}}},
    {"dl_Photos", {{7, 53, 273, 218}, {7, 53, 273, 229}, {7, 53, 273, 369}, {7, 53, 273, 149}}},
    {"filter_Photos", {{7, 276, 273, 21}, {7, 287, 273, 21}, {7, 427, 273, 21}, {7, 207, 273, 21}}},
    {"pb_RemovePhoto",
     {{20, 274, 91, 20}, {20, 285, 91, 20}, {20, 425, 91, 20}, {20, 205, 91, 20}}},
    {"pb_RemoveAll",
     {{118, 274, -1, -1}, {118, 285, -1, -1}, {118, 425, -1, -1}, {118, 205, -1, -1}}},
    {"pb_ReplacePhotoInfo",
     {{221, 274, -1, -1}, {221, 285, -1, -1}, {221, 425, -1, -1}, {221, 205, -1, -1}}},
    {"CheckBoxAutoReplace",
     {{352, 274, -1, -1}, {352, 285, -1, -1}, {352, 425, -1, -1}, {352, 205, -1, -1}}},
    {"bb_MovePhotoUpwards",
     {{590, 27, 54, 32}, {591, 27, 54, 32}, {813, 27, 54, 32}, {513, 27, 54, 32}}},
    {"bb_MovePhotoDownwards",
     {{590, 85, 55, 33}, {591, 85, 55, 33}, {813, 85, 55, 33}, {513, 85, 55, 33}}},
    {"lb_PhotosInAlbum",
     {{20, 25, 565, 244}, {20, 25, 566, 255}, {20, 25, 788, 395}, {20, 25, 488, 175}}},
    {"pb_UpDown", {{4, 25, 15, 244}, {4, 25, 15, 255}, {4, 25, 15, 395}, {4, 25, 15, 175}}},
    {"eb_ObjectName", {{7, 33, 657, 21}, {7, 33, 658, 21}, {7, 33, 880, 21}, {7, 33, 580, 21}}},
    {"gb_AvailableObjects",
     {{7, 91, 657, 392}, {7, 91, 658, 403}, {7, 91, 880, 543}, {7, 91, 580, 323}}},
    {"lb_AvailableObjects",
     {{7, 20, 640, 362}, {7, 20, 641, 373}, {7, 20, 863, 513}, {7, 20, 563, 293}}},
    {"eb_EventName", {{7, 33, 657, 21}, {7, 33, 658, 21}, {7, 33, 880, 21}, {7, 33, 580, 21}}},
    {"gb_AvailableEvents",
     {{7, 91, 657, 392}, {7, 91, 658, 403}, {7, 91, 880, 543}, {7, 91, 580, 323}}},
    {"lb_AvailableEvents",
     {{7, 20, 640, 362}, {7, 20, 641, 373}, {7, 20, 863, 513}, {7, 20, 563, 293}}},
    {"pb_SearchForPhotos",
     {{7, 496, 163, 20}, {7, 507, 163, 20}, {7, 647, 163, 20}, {7, 427, 163, 20}}},
    {"pb_ButtonResetSearchsettings",
     {{180, 496, 146, 20}, {181, 507, 146, 20}, {403, 647, 146, 20}, {103, 427, 146, 20}}},
    {"gb_SearchConditions",
     {{7, 7, 533, 482}, {7, 7, 534, 493}, {7, 7, 756, 633}, {7, 7, 456, 413}}},
    {"gb_ObjectsEvents",
     {{13, 416, 513, 59}, {13, 427, 514, 59}, {13, 567, 736, 59}, {13, 347, 436, 59}}},
    {"gb_HowManyObjects",
     {{13, 350, 513, 59}, {13, 361, 514, 59}, {13, 501, 736, 59}, {13, 281, 436, 59}}},
    {"eb_DescriptionKeyWords",
     {{26, 322, 500, 21}, {26, 333, 501, 21}, {26, 473, 723, 21}, {26, 253, 423, 21}}},
    {"chb_Description",
     {{13, 301, 215, 14}, {13, 312, 215, 14}, {13, 452, 215, 14}, {13, 232, 215, 14}}},
    {"chb_YearSearch",
     {{13, 281, -1, 13}, {13, 292, -1, 13}, {13, 432, -1, 13}, {13, 212, -1, 13}}},
    {"eb_YearSearch", {{-1, 279, 98, 21}, {-1, 290, 98, 21}, {-1, 430, 98, 21}, {-1, 210, 98, 21}}},
    {"lb_ObjectsToSearchFor",
     {{13, 39, 215, 233}, {13, 39, 215, 244}, {13, 39, 215, 384}, {13, 39, 215, 164}}},
    {"lb_EventsToSearchFor",
     {{234, 39, 292, 233}, {234, 39, 293, 244}, {234, 39, 515, 384}, {234, 39, 215, 164}}},
    {"pc_HTMLSTEPS", {{0, 41, 669, 480}, {0, 41, 670, 491}, {0, 41, 892, 631}, {0, 41, 592, 411}}},
    {"bt_RemoveHTMLButtons",
     {{9, 428, 168, 19}, {9, 439, 168, 19}, {9, 579, 168, 19}, {9, 359, 168, 19}}},
    {"lb_SelectedAlbums", {{8, 218, -1, 13}, {8, 229, -1, 13}, {8, 369, -1, 13}, {8, 149, -1, 13}}},
    {"lb_HTMLSelectedAlbums",
     {{8, 236, 646, 90}, {8, 247, 647, 90}, {8, 387, 869, 90}, {8, 167, 569, 90}}},
    {"dl_HTMLExistingAlbums",
     {{8, 78, 272, 133}, {8, 78, 272, 144}, {8, 78, 272, 284}, {8, 78, 272, 64}}},
    {"bt_AddHTMLAlbums",
     {{293, 190, 97, 21}, {293, 201, 97, 21}, {293, 341, 97, 21}, {293, 121, 97, 21}}},
    {"bt_ButtonAddAllHTMLalbums",
     {{396, 190, 109, 21}, {396, 201, 109, 21}, {396, 341, 109, 21}, {396, 121, 109, 21}}},
    {"fl_HTMLExistingAlbums",
     {{293, 56, 361, 129}, {293, 56, 362, 140}, {293, 56, 584, 280}, {293, 56, 284, 60}}},
    {"gb_HTMLDestination",
     {{4, 8, 650, 129}, {4, 8, 651, 129}, {4, 8, 873, 129}, {4, 8, 573, 129}}},
    {"eb_HTMLDirectory",
     {{128, 98, 515, 24}, {128, 98, 516, 24}, {128, 98, 738, 24}, {128, 98, 438, 24}}},
    {"MemoHintHTMLStep2",
     {{4, 144, 650, 303}, {4, 144, 651, 314}, {4, 144, 873, 454}, {4, 144, 573, 234}}},
    {"gb_StartPage", {{4, 8, 650, 84}, {4, 8, 651, 84}, {4, 8, 873, 84}, {4, 8, 573, 84}}},
    {"gb_Pictures", {{4, 99, 650, 129}, {4, 99, 651, 129}, {4, 99, 873, 129}, {4, 99, 573, 129}}},
    {"eb_DirectoryStartPage",
     {{152, 24, 491, 24}, {152, 24, 492, 24}, {152, 24, 714, 24}, {152, 24, 414, 24}}},
    {"eb_NameStartPage",
     {{152, 50, 491, 24}, {152, 50, 492, 24}, {152, 50, 714, 24}, {152, 50, 414, 24}}},
    {"ProgressBarHTMLGeneration",
     {{7, 68, 647, 17}, {7, 68, 648, 17}, {7, 68, 870, 17}, {7, 68, 570, 17}}},
    {"ListBoxPhotosNotFound",
     {{7, 221, 647, 224}, {7, 221, 648, 235}, {7, 221, 870, 375}, {7, 221, 570, 155}}},
    {"PanelAbout", {{0, 432, 669, 89}, {0, 443, 670, 89}, {0, 583, 892, 89}, {0, 363, 592, 89}}},
    {"ComboBoxFreeWareComponents",
     {{104, 21, 564, 21}, {104, 21, 565, 21}, {104, 21, 787, 21}, {104, 21, 487, 21}}},
};

}  // namespace

// The parameter is the object name of the main page shown while the sizes are tried.
class Layout : public MainFormTest, public ::testing::WithParamInterface<const char*> {};

// Whatever main page is shown, and on the pages that are hidden as well as on
// the one shown, the layout leaves the same places.
TEST_P(Layout, EachSizeLeavesThePlacesOfTheTable) {
  // No album is open, so some of the pages named by the parameters have no tab at this time. Their
  // places are checked all the same.
  Tfm_MainForm& form = NewForm();
  form.pc_Album->SetActivePage(form.findChild<TTabSheet*>(QLatin1String(GetParam())));
  // One form goes through the sizes in turn, growing twice and then shrinking from 900 x 700 to
  // 600 x 480. A layout that moved controls from where they last stood, instead of working from
  // the new size, would drift and fail at a later size.
  for (std::size_t size = 0; size < std::size(LayoutSizes); ++size) {
    form.SetClientSize(LayoutSizes[size].width(), LayoutSizes[size].height());
    // Stops if the window did not take the size, for example because of a minimum size; otherwise
    // each row of the table would fail.
    ASSERT_EQ(form.size(), LayoutSizes[size]);
    // A second row of tabs would take height from the pages and shift the values that depend on
    // it, so this is settled before the table is read.
    for (TPageControl* control : {form.pc_Album, form.pc_Albums, form.pc_Photos, form.pc_HTMLSTEPS})
      ASSERT_EQ(control->RowCount(), 1) << "one row of tabs";
    // The frame and the tab row take 8 from the width and 28 from the height: 677 x 549 leaves 669
    // x 521. The table's values rest on this.
    ASSERT_EQ(form.ts_Albums->size(), LayoutSizes[size] - QSize(8, 28));
    for (const LayoutRow& row : LayoutTable) {
      const auto* control = form.findChild<QWidget*>(QLatin1String(row.Control));
      ASSERT_NE(control, nullptr) << row.Control;
      const int* b = row.Bounds[size];
      // The order must match that of the last index of Bounds.
      const int actual[4] = {control->x(), control->y(), control->width(), control->height()};
      for (int k = 0; k < 4; ++k) {
        if (b[k] < 0) continue;
        EXPECT_EQ(actual[k], b[k]) << row.Control << " at " << LayoutSizes[size].width() << " x "
                                   << LayoutSizes[size].height() << ", value " << k;
      }
    }
    // QRect's right() is the last column inside the button, hence the further - 1 to get the free
    // space beside it. The button's width follows its caption, so the gap of 5 is checked instead
    // of fixed numbers.
    EXPECT_EQ(form.ts_ImportAlbums->width() - form.pb_RemoveImportAlbum->geometry().right() - 1, 5);
    // The year label 5 pixels left of the year, the event list 5 left of the label.
    EXPECT_EQ(form.st_Year->x(), form.eb_Year->x() - form.st_Year->width() - 5);
    EXPECT_EQ(form.cb_Event->x() + form.cb_Event->width() + 5, form.st_Year->x());
  }
}

// Five of the seven main pages take a turn as the one shown. The whole table is checked each time,
// so controls on pages without a turn are covered as hidden ones.
INSTANTIATE_TEST_SUITE_P(ShownPage, Layout,
                         ::testing::Values("ts_Albums", "ts_Photos", "ts_Search", "ts_HTML",
                                           "ts_Help"),
                         [](const auto& test) { return std::string(test.param); });

// The search tab at the designed size: the conditions stack upwards from
// the buttons.
TEST_F(MainFormTest, TheSearchConditionsAtTheDesignedSize) {
  Tfm_MainForm& form = NewForm();
  form.SetClientSize(677, 549);
  ASSERT_EQ(form.ts_Search->height(), 521);
  // The page is 521 high and the button 20, which leaves 5 below it: 521 - 5 - 20 = 496.
  EXPECT_EQ(form.pb_SearchForPhotos->y(), 496);
  // The box starts at 7 and ends at 489, 7 above the buttons.
  EXPECT_EQ(form.gb_SearchConditions->height(), 482);
  // From here upwards each item ends 7 above the next one. This box is 59 high and ends at 475, 7
  // before the end of the surrounding box at 482; the one above it starts at 416 - 7 - 59 = 350.
  EXPECT_EQ(form.gb_ObjectsEvents->y(), 416);
  EXPECT_EQ(form.gb_HowManyObjects->y(), 350);
  EXPECT_EQ(form.eb_DescriptionKeyWords->y(), 322);
  EXPECT_EQ(form.chb_Description->y(), 301);
  EXPECT_EQ(form.chb_YearSearch->y(), 281);
  // The year's edit field starts 2 higher than its check box and so sets the limit for the lists
  // above: they start at 39 and end at 279 - 7 = 272, which gives the height of 233.
  EXPECT_EQ(form.eb_YearSearch->y(), 279);
  EXPECT_EQ(form.lb_ObjectsToSearchFor->height(), 233);
  EXPECT_EQ(form.ts_Search->width() - form.gb_SearchConditions->geometry().right() - 1, 129);
  // The step pages lose 28 of the height of their page control: 480 - 28 = 452. The remove button,
  // 19 high, ends 5 above that: 452 - 5 - 19 = 428.
  EXPECT_EQ(form.ts_HTMLSTEP1->height(), 452);
  EXPECT_EQ(form.bt_RemoveHTMLButtons->y(), 428);
  EXPECT_EQ(form.lb_HTMLSelectedAlbums->y(), 236);
  // bottom() is the last row inside the list, so + 1 gives its edge: 236 + 90 = 326.
  EXPECT_EQ(form.lb_HTMLSelectedAlbums->geometry().bottom() + 1, 326);
}
