// The main window's page structure, the painting of the tabs of its four page
// controls and the layout that stretches and pins the controls at every
// change of the window's client size.
#include "mainform.h"

#include "ComCtrls.h"
#include "FileCtrls.h"
#include "ListControls.h"
#include "PageControl.h"
#include "PhotoWindowUnit.h"
#include "RichEdit.h"

#include <QPainter>

#include <algorithm>
#include <tuple>

namespace glimmerand {

// ---- Pages ----------------------------------------------------------------------

TTabSheet* Tfm_MainForm::AddPage(TPageControl* pageControl, const char* name,
                                 const std::string& caption) {
  // The sheet is created with the page control as its constructor argument, so the control must
  // exist before its first page is added.
  auto* page = new TTabSheet(pageControl);
  page->setObjectName(QString::fromLatin1(name));
  page->SetCaption(caption);
  SetContainerColor(page, clBtnFace);  // the window's sky blue is around the pages
  return page;
}

// The control is made at the design size and then aligned to the client area, so those numbers
// only serve until the alignment takes over. MakeMainTabs has to run before anything that puts
// controls on one of the ts_ pages, as these pointers are set here.
void Tfm_MainForm::MakeMainTabs() {
  pc_Album = Make<TPageControl>(this, "pc_Album", 0, 0, DesignClientWidth, DesignClientHeight);
  SetAlign(pc_Album, alClient);
  SetFontName(pc_Album, "MS Sans Serif");
  SetFontHeight(pc_Album, -12);
  SetFontColor(pc_Album, clBlack);
  ts_Albums = AddPage(pc_Album, "ts_Albums", "Albums (*.qal)");
  ts_Photos = AddPage(pc_Album, "ts_Photos", "Photos");
  ts_Objects = AddPage(pc_Album, "ts_Objects", "Objects");
  ts_Events = AddPage(pc_Album, "ts_Events", "Events");
  ts_Search = AddPage(pc_Album, "ts_Search", "Search");
  ts_HTML = AddPage(pc_Album, "ts_HTML", "HTML");
  ts_Help = AddPage(pc_Album, "ts_Help", "Help");
  // Bound after the pages are added, so that adding them cannot run pc_AlbumChange. That handler
  // dereferences PhotoWindow and, on the HTML page, pc_HTMLSTEPS without a check, so both must
  // exist by the time the user can change pages.
  pc_Album->OnChange = [this] { pc_AlbumChange(); };
}

// The photo window is kept only while the Photos page is active. Entering the HTML page puts its
// inner page control back on the first step, whichever step was left open before.
void Tfm_MainForm::pc_AlbumChange() {
  if (pc_Album->ActivePage() != ts_Photos) PhotoWindow->Hide();
  if (pc_Album->ActivePage() == ts_HTML) pc_HTMLSTEPS->SetActivePage(ts_HTMLSTEP1);
}

// ---- Tab painting -------------------------------------------------------------------

namespace {

// The inactive tabs are in the window's own colour.
constexpr TColor InactiveFill = clSkyBlue;
constexpr TColor InactiveText = clBlack;
// TColor holds blue in the high byte and red in the low one: 0xBBFFFF is red FF, green FF and blue
// BB. Written in the usual RGB order it would come out as a pale cyan, so new colours must follow
// the same order and pass through ColorToRgb before they reach QColor.
constexpr TColor LightYellow = 0xBBFFFF;
constexpr TColor LightRed = 0xC6C6FF;
constexpr TColor LightGreen = 0xBFFFBF;

// One tab: filled in its colour, its caption on one line centred one pixel
// below the middle, in the control's font.  The caption is that of the page
// the tab stands for among the visible pages, so that the captions follow
// the pages whatever state hid them.
void PaintTab(TPageControl* pageControl, QPainter& canvas, int tabIndex, const QRect& rect,
              bool active, TColor activeFill, TColor activeText) {
  const TTabSheet* page = pageControl->TabPage(tabIndex);
  const TColor fill = active ? activeFill : InactiveFill;
  // Filled before the page is looked at, so that a tab without a page still gets its colour and
  // only its caption is left out.
  canvas.fillRect(rect, QColor(ColorToRgb(fill)));
  if (!page) return;
  canvas.setPen(QColor(ColorToRgb(active ? activeText : InactiveText)));
  canvas.setBackground(QColor(ColorToRgb(fill)));
  canvas.drawText(rect.translated(0, 1), Qt::AlignCenter | Qt::TextSingleLine,
                  ShownCaptionText(page->Caption()));
}

}  // namespace

// The main tabs show the active page in white on navy; the three inner page controls below use a
// light fill with black text. Inactive tabs look alike on all four, since PaintTab takes their
// colours from the shared constants.
void Tfm_MainForm::pc_AlbumDrawTab(QPainter& canvas, int tabIndex, const QRect& rect, bool active) {
  PaintTab(pc_Album, canvas, tabIndex, rect, active, clNavy, clWhite);
}

void Tfm_MainForm::pc_AlbumsDrawTab(QPainter& canvas, int tabIndex, const QRect& rect,
                                    bool active) {
  PaintTab(pc_Albums, canvas, tabIndex, rect, active, LightYellow, clBlack);
}

void Tfm_MainForm::pc_PhotosDrawTab(QPainter& canvas, int tabIndex, const QRect& rect,
                                    bool active) {
  PaintTab(pc_Photos, canvas, tabIndex, rect, active, LightRed, clBlack);
}

void Tfm_MainForm::pc_HTMLSTEPSDrawTab(QPainter& canvas, int tabIndex, const QRect& rect,
                                       bool active) {
  PaintTab(pc_HTMLSTEPS, canvas, tabIndex, rect, active, LightGreen, clBlack);
}

// All four page controls must have been created, as their pointers are dereferenced here. The
// callbacks capture the form and read its members at each painting, so they may only be called
// while the form exists.
void Tfm_MainForm::BindTabPainting() {
  pc_Album->OnDrawTab = [this](QPainter& canvas, int tabIndex, const QRect& rect, bool active) {
    pc_AlbumDrawTab(canvas, tabIndex, rect, active);
  };
  pc_Albums->OnDrawTab = [this](QPainter& canvas, int tabIndex, const QRect& rect, bool active) {
    pc_AlbumsDrawTab(canvas, tabIndex, rect, active);
  };
  pc_Photos->OnDrawTab = [this](QPainter& canvas, int tabIndex, const QRect& rect, bool active) {
    pc_PhotosDrawTab(canvas, tabIndex, rect, active);
  };
  pc_HTMLSTEPS->OnDrawTab = [this](QPainter& canvas, int tabIndex, const QRect& rect, bool active) {
    pc_HTMLSTEPSDrawTab(canvas, tabIndex, rect, active);
  };
}

}  // namespace glimmerand

// ---- Layout -------------------------------------------------------------------------

namespace glimmerand {

namespace {

// The rules of the layout; m is a margin, g a gap, and "client" the client
// area of the control's container (a group box's or panel's whole extent).
int ClientWidthOf(const QWidget* control) { return control->parentWidget()->width(); }
// The control must have a parent widget; the result is dereferenced without a test.
int ClientHeightOf(const QWidget* control) { return control->parentWidget()->height(); }

// A control on a hidden page follows at once, as one on screen does.
void LeftTo(QWidget* c, int left) { SetBounds(c, QRect(left, c->y(), c->width(), c->height())); }
void TopTo(QWidget* c, int top) { SetBounds(c, QRect(c->x(), top, c->width(), c->height())); }
// Negative widths become 0. With a client width of 100, a control at x 120 and a margin of 5,
// RightStretch asks for 100 - 120 - 5 = -25 and the control collapses to nothing until the window
// grows again.
void WidthTo(QWidget* c, int width) {
  SetBounds(c, QRect(c->x(), c->y(), std::max(0, width), c->height()));
}
void HeightTo(QWidget* c, int height) {
  SetBounds(c, QRect(c->x(), c->y(), c->width(), std::max(0, height)));
}

// Stretching keeps the left edge and changes the width: in a client 600 wide, a control at x 7
// with margin 5 becomes 588 wide and ends at 595.
void RightStretch(QWidget* c, int m) { WidthTo(c, ClientWidthOf(c) - c->x() - m); }
void BottomStretch(QWidget* c, int m) { HeightTo(c, ClientHeightOf(c) - c->y() - m); }
// Pinning keeps the size and moves the control. The position is not limited as the sizes are, so
// in a container narrower than the control plus its margin the left edge becomes negative.
void RightPin(QWidget* c, int m) { LeftTo(c, ClientWidthOf(c) - c->width() - m); }
void BottomPin(QWidget* c, int m) { TopTo(c, ClientHeightOf(c) - c->height() - m); }
// Both controls need the same coordinate origin, and x must already be in its final place. With x
// at 400, c at 7 and a gap of 5, c becomes 388 wide and ends at 395.
void FillTo(QWidget* c, const QWidget* x, int g) { WidthTo(c, x->x() - c->x() - g); }
void FillDownTo(QWidget* c, const QWidget* x, int g) { HeightTo(c, x->y() - c->y() - g); }
void Above(QWidget* c, const QWidget* x, int g) { TopTo(c, x->y() - c->height() - g); }
void LeftOf(QWidget* c, const QWidget* x, int g) { LeftTo(c, x->x() - c->width() - g); }
void LeftAs(QWidget* c, const QWidget* x) { LeftTo(c, x->x()); }
void TopAs(QWidget* c, const QWidget* x) { TopTo(c, x->y()); }
// Copies the width alone; the right edges agree only when the left edges do.
void WidthAs(QWidget* c, const QWidget* x) { WidthTo(c, x->width()); }
void HeightAs(QWidget* c, const QWidget* x) { HeightTo(c, x->height()); }

}  // namespace

// Each rule reads the geometry that earlier rules have just set, so the order counts: containers
// go before their contents, and a pinned control goes before those that fill the space up to it.
// Moving a line up can make it work with the positions of the previous window size.
void Tfm_MainForm::FormResize() {
  // Albums tab
  RightStretch(eb_AlbumName, 5);
  RightPin(gb_AlbumAction, 5);
  FillTo(mm_AlbumDescription, gb_AlbumAction, 5);
  RightStretch(pc_Albums, 5);
  BottomStretch(pc_Albums, 5);
  //   Available albums
  RightPin(fl_Albums, 5);
  LeftAs(st_ExistingAlbums, fl_Albums);
  BottomStretch(fl_Albums, 5);
  FillTo(dc_Albums, fl_Albums, 5);
  WidthAs(dl_Albums, dc_Albums);
  BottomStretch(dl_Albums, 5);
  //   Recently used albums
  BottomPin(pb_OpenAlbum, 5);
  // Buttons in a row copy the top of the one that was pinned, which keeps their upper edges level.
  TopAs(pb_RemoveAlbumFromList, pb_OpenAlbum);
  FillDownTo(lb_RecentlyUsedAlbums, pb_OpenAlbum, 5);
  RightStretch(lb_RecentlyUsedAlbums, 5);
  //   Import albums
  BottomPin(pb_AddToImportAlbums, 5);
  TopAs(pb_ImportSelectedAlbums, pb_AddToImportAlbums);
  TopAs(pb_RemoveImportAlbum, pb_AddToImportAlbums);
  RightPin(pb_RemoveImportAlbum, 5);
  // The two columns share what remains after the left offset, a gap of 5 and a right margin of 5.
  // For a container 500 wide and an offset of 7, half is (500 - 7 - 10) / 2 = 241: the first
  // column ends at 248, the second runs from 253 to 494, and the odd pixel is left at the right.
  const int half = (ClientWidthOf(dc_ImportAlbums) - dc_ImportAlbums->x() - 10) / 2;
  for (QWidget* c : std::initializer_list<QWidget*>{dc_ImportAlbums, dl_ImportAlbums,
                                                    fl_ImportAlbums, lb_SelectedImportAlbums})
    WidthTo(c, half);
  LeftTo(lb_SelectedImportAlbums, dc_ImportAlbums->x() + half + 5);
  LeftAs(st_SelectedAlbums, lb_SelectedImportAlbums);
  // The filter list keeps its height and moves up from the button; the directory list then takes
  // the space that is left above it.
  Above(fl_ImportAlbums, pb_AddToImportAlbums, 5);
  FillDownTo(dl_ImportAlbums, fl_ImportAlbums, 5);
  FillDownTo(lb_SelectedImportAlbums, pb_RemoveImportAlbum, 5);

  // Photos tab
  RightStretch(pc_Photos, 5);
  BottomStretch(pc_Photos, 5);
  RightStretch(gb_PhotoInfo, 5);
  RightPin(lb_PhotoObjects, 5);
  LeftAs(st_PhotoObjects, lb_PhotoObjects);
  // This row is laid out from right to left: the year box is pinned, its label goes to its left,
  // and the event box further down fills the space up to the label.
  RightPin(eb_Year, 5);
  LeftOf(st_Year, eb_Year, 5);
  FillTo(eb_PhotoStatus, lb_PhotoObjects, 5);
  WidthAs(eb_PhotoName, eb_PhotoStatus);
  WidthAs(mm_PhotoDescription, eb_PhotoStatus);
  FillTo(cb_Event, st_Year, 5);
  //   Available photos
  BottomPin(pb_AddPhoto, 5);
  TopAs(pb_AddAllPhotos, pb_AddPhoto);
  RightPin(pb_AddAllPhotos, 5);
  RightPin(fl_Photo, 5);
  FillDownTo(fl_Photo, pb_AddPhoto, 5);
  LeftAs(st_ExistingPhotos, fl_Photo);
  // The left edge is moved before the width is computed, because FillTo measures from the current
  // left edge. With the list at 400 and the other button at 520 the width becomes 520 - 400 - 5 =
  // 115.
  LeftAs(pb_AddPhoto, fl_Photo);
  FillTo(pb_AddPhoto, pb_AddAllPhotos, 5);
  FillTo(dc_Photos, fl_Photo, 5);
  // These two get only their width here; their bottom anchors are set in SetDesignAnchors.
  WidthAs(dl_Photos, dc_Photos);
  WidthAs(filter_Photos, dc_Photos);
  //   Photos in album
  BottomPin(pb_RemovePhoto, 5);
  for (QWidget* c :
       std::initializer_list<QWidget*>{pb_RemoveAll, pb_ReplacePhotoInfo, CheckBoxAutoReplace})
    TopAs(c, pb_RemovePhoto);
  RightPin(bb_MovePhotoUpwards, 5);
  LeftAs(bb_MovePhotoDownwards, bb_MovePhotoUpwards);
  FillTo(lb_PhotosInAlbum, bb_MovePhotoUpwards, 5);
  FillDownTo(lb_PhotosInAlbum, pb_RemovePhoto, 5);
  HeightAs(pb_UpDown, lb_PhotosInAlbum);

  // Help text
  redHelp->update();

  // Objects and Events tabs
  for (const auto& [name, group, list, merge] :
       {std::tuple{eb_ObjectName, gb_AvailableObjects, lb_AvailableObjects, pnlObjectsMergeAction},
        std::tuple{eb_EventName, gb_AvailableEvents, lb_AvailableEvents, pnlEventsMergeAction}}) {
    RightStretch(name, 5);
    WidthAs(group, name);
    // The group box lies in the general panel and the merge panel on the page, but the general
    // panel starts at the page's top, so their y values can be compared. With the group at 91 and
    // the merge panel at 400 the height is 304, ending 5 pixels above the panel.
    HeightTo(group, merge->y() - group->y() - 5);
    RightStretch(list, 10);
    BottomStretch(list, 10);
  }

  // Search tab
  BottomPin(pb_SearchForPhotos, 5);
  TopAs(pb_ButtonResetSearchsettings, pb_SearchForPhotos);
  FillDownTo(gb_SearchConditions, pb_ButtonResetSearchsettings, 7);
  // From here the conditions are stacked upwards from the bottom, each needing the final top of
  // the one below it. The list of objects comes last and takes whatever height remains above the
  // year row, down to 0 in a low window.
  BottomPin(gb_ObjectsEvents, 7);
  Above(gb_HowManyObjects, gb_ObjectsEvents, 7);
  Above(eb_DescriptionKeyWords, gb_HowManyObjects, 7);
  Above(chb_Description, eb_DescriptionKeyWords, 7);
  Above(chb_YearSearch, chb_Description, 7);
  TopTo(eb_YearSearch, chb_YearSearch->y() - 2);
  RightStretch(eb_DescriptionKeyWords, 7);
  RightStretch(gb_HowManyObjects, 7);
  WidthAs(gb_ObjectsEvents, gb_HowManyObjects);
  FillDownTo(lb_ObjectsToSearchFor, eb_YearSearch, 7);
  HeightAs(lb_EventsToSearchFor, lb_ObjectsToSearchFor);
  RightStretch(lb_EventsToSearchFor, 7);

  // HTML step 1
  BottomPin(bt_RemoveHTMLButtons, 5);
  RightStretch(lb_HTMLSelectedAlbums, 7);
  // lb_SelectedAlbums is the reference for this page: FormResize only reads its position, which
  // follows the window through the bottom anchor set in SetDesignAnchors.
  TopTo(lb_HTMLSelectedAlbums, lb_SelectedAlbums->y() + lb_SelectedAlbums->height() + 5);
  HeightTo(dl_HTMLExistingAlbums, lb_SelectedAlbums->y() - dl_HTMLExistingAlbums->y() - 7);
  // Lines up the lower edges of button and list: a list at 40 with height 200 ends at 240, so a
  // button 25 high goes to 215.
  TopTo(bt_AddHTMLAlbums,
        dl_HTMLExistingAlbums->y() + dl_HTMLExistingAlbums->height() - bt_AddHTMLAlbums->height());
  TopAs(bt_ButtonAddAllHTMLalbums, bt_AddHTMLAlbums);
  FillDownTo(fl_HTMLExistingAlbums, bt_AddHTMLAlbums, 5);
  RightStretch(fl_HTMLExistingAlbums, 7);
  // HTML step 2
  RightStretch(gb_HTMLDestination, 7);
  RightStretch(eb_HTMLDirectory, 7);
  WidthAs(MemoHintHTMLStep2, gb_HTMLDestination);
  BottomStretch(MemoHintHTMLStep2, 5);
  // HTML step 3
  RightStretch(gb_StartPage, 7);
  WidthAs(gb_Pictures, gb_StartPage);
  RightStretch(eb_DirectoryStartPage, 7);
  WidthAs(eb_NameStartPage, eb_DirectoryStartPage);
  // HTML step 4
  RightStretch(ProgressBarHTMLGeneration, 7);
  WidthAs(ListBoxPhotosNotFound, ProgressBarHTMLGeneration);
  BottomStretch(ListBoxPhotosNotFound, 7);

  // Help tab
  RightStretch(ComboBoxFreeWareComponents, 1);
}

// The anchors cover directions for which FormResize has no rule, such as the width of
// gb_SearchConditions, the left edge of pb_ButtonResetSearchsettings and the top of
// lb_SelectedAlbums. Before an anchor is dropped, check that FormResize sets that edge itself.
void Tfm_MainForm::SetDesignAnchors() {
  SetAnchors(fl_Photo, akLeft | akTop | akRight | akBottom);
  SetAnchors(dl_Photos, akLeft | akTop | akBottom);
  SetAnchors(filter_Photos, akLeft | akBottom);
  SetAnchors(gb_SearchConditions, akLeft | akTop | akRight | akBottom);
  SetAnchors(pb_ButtonResetSearchsettings, akRight | akBottom);
  SetAnchors(lb_SelectedAlbums, akLeft | akBottom);
}

}  // namespace glimmerand
