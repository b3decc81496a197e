#include "PageControl.h"

#include "Accessibility.h"
#include "AnsiCodePage.h"
#include "Forms.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>

namespace glimmerand {

namespace {

// Pixels around the tabs and the pages.
constexpr int StripMargin = 2;   // left of the first tab, above the top row
constexpr int ActiveGrowth = 2;  // the selected tab stands out by this much
constexpr int PageFrame = 4;     // between the page area and the control's edge
constexpr int CaptionPadding = 6;

}  // namespace

// ---- Page control ----------------------------------------------------------------

TPageControl::TPageControl(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  InstallAccessibleControls();
}

TPageControl::~TPageControl() {
  // The pages go with the control's children; they need not leave it one by one.
  for (TTabSheet* page : PageList) page->Control = nullptr;
}

TTabSheet* TPageControl::Pages(int index) const {
  return index >= 0 && index < PageCount() ? PageList[static_cast<std::size_t>(index)] : nullptr;
}

TTabSheet* TPageControl::TabPage(int tabIndex) const {
  return tabIndex >= 0 && tabIndex < TabCount() ? Tabs[static_cast<std::size_t>(tabIndex)].Page
                                                : nullptr;
}

int TPageControl::ActivePageIndex() const { return Active ? Active->PageIndex() : -1; }

void TPageControl::SetActivePageIndex(int index) { SetActivePage(Pages(index)); }

void TPageControl::SetActivePage(TTabSheet* page) {
  if (page && page->Control != this) return;
  Show(page);
}

int TPageControl::TabIndex() const { return Active ? Active->TabIndex() : -1; }

int TPageControl::TabHeight() const {
  if (TabHeightValue > 0) return TabHeightValue;
  return std::max(18, fontMetrics().height() + 4);
}

void TPageControl::SetTabHeight(int height) {
  TabHeightValue = std::max(0, height);
  LayoutTabs();
}

void TPageControl::SetTabWidth(int width) {
  TabWidthValue = std::max(0, width);
  LayoutTabs();
}

QRect TPageControl::TabRect(int tabIndex) const {
  if (tabIndex < 0 || tabIndex >= TabCount()) return {};
  QRect rect = Tabs[static_cast<std::size_t>(tabIndex)].Rect;
  if (tabIndex == TabIndex()) rect.adjust(-ActiveGrowth, -ActiveGrowth, ActiveGrowth, 1);
  return rect;
}

int TPageControl::TabRow(int tabIndex) const {
  return tabIndex >= 0 && tabIndex < TabCount() ? Tabs[static_cast<std::size_t>(tabIndex)].Row : -1;
}

QRect TPageControl::DisplayRect() const {
  const int strip = Rows > 0 ? StripMargin + Rows * TabHeight() : 0;
  return QRect(PageFrame, strip + PageFrame, std::max(0, width() - 2 * PageFrame),
               std::max(0, height() - strip - 2 * PageFrame));
}

void TPageControl::AddPage(TTabSheet* page) {
  PageList.push_back(page);
  page->setVisible(false);
  if (!Active && page->TabVisibleValue) Active = page;
  LayoutTabs();
  if (Active == page) page->setVisible(true);
}

void TPageControl::RemovePage(TTabSheet* page) {
  const int tabIndex = page->TabIndex();
  PageList.erase(std::remove(PageList.begin(), PageList.end(), page), PageList.end());
  if (Active == page) {
    Active = nullptr;
    LayoutTabs();
    Show(TabPage(std::min(tabIndex, TabCount() - 1)));
  } else {
    LayoutTabs();
  }
}

void TPageControl::TabShowingChanged(TTabSheet* page) {
  if (page == Active && !page->TabVisibleValue) {
    // The tab now at the hidden tab's place is selected, or the last one;
    // the page itself goes out of sight with its tab.
    const auto place = std::find_if(Tabs.begin(), Tabs.end(),
                                    [page](const TTab& tab) { return tab.Page == page; });
    const int tabIndex = static_cast<int>(place - Tabs.begin());
    LayoutTabs();
    Show(TabPage(std::min(tabIndex, TabCount() - 1)));
    return;
  }
  if (!Active && page->TabVisibleValue) {
    LayoutTabs();
    Show(page);
    return;
  }
  LayoutTabs();
}

void TPageControl::Show(TTabSheet* page) {
  TTabSheet* old = Active;
  Active = page;
  LayoutTabs();  // the rows turn so that the selected tab's row is next to the page
  if (old != page) {
    // The focus does not stay on a page that goes out of sight.
    QWidget* focus = QApplication::focusWidget();
    if (old && focus && (focus == old || old->isAncestorOf(focus))) setFocus(Qt::OtherFocusReason);
    if (page) page->setVisible(true);
  }
  // Only the active page is on screen.
  for (TTabSheet* other : PageList)
    if (other != page && !other->isHidden()) other->setVisible(false);
  update();
  if (old != page) TellSelectedTabChanged(this);
}

void TPageControl::LayoutTabs() {
  Tabs.clear();
  for (TTabSheet* page : PageList)
    if (page->TabVisibleValue) Tabs.push_back({page, QRect(), 0});

  // Rows in tab order: a tab that does not fit the rest of a row starts the next.
  const QFontMetrics metrics = fontMetrics();
  const int available = std::max(1, width() - 2 * StripMargin);
  std::vector<int> widths;
  std::vector<std::vector<std::size_t>> rows;
  int rowWidth = 0;
  for (std::size_t i = 0; i < Tabs.size(); ++i) {
    const int w = TabWidthValue > 0
                      ? TabWidthValue
                      : metrics.horizontalAdvance(ShownCaptionText(Tabs[i].Page->CaptionValue)) +
                            2 * CaptionPadding;
    widths.push_back(w);
    if (rows.empty() || (rowWidth + w > available && !rows.back().empty())) {
      rows.emplace_back();
      rowWidth = 0;
    }
    rows.back().push_back(i);
    rowWidth += w;
  }
  Rows = static_cast<int>(rows.size());

  // The row of the selected tab lies next to the page; the rows after it follow
  // upwards, and the rows before it above those.
  int activeRow = 0;
  for (int r = 0; r < Rows; ++r)
    for (std::size_t i : rows[static_cast<std::size_t>(r)])
      if (Tabs[i].Page == Active) activeRow = r;
  const int tabHeight = TabHeight();
  for (int r = 0; r < Rows; ++r) {
    const std::vector<std::size_t>& row = rows[static_cast<std::size_t>(r)];
    const int shownRow = (r - activeRow + Rows) % Rows;
    const int top = StripMargin + (Rows - 1 - shownRow) * tabHeight;
    // Several rows each fill the width, the extra pixels shared out among
    // their tabs.
    int total = 0;
    for (std::size_t i : row) total += widths[i];
    const int extra = Rows > 1 ? std::max(0, available - total) : 0;
    int left = StripMargin;
    for (std::size_t k = 0; k < row.size(); ++k) {
      const int n = static_cast<int>(row.size());
      const int kk = static_cast<int>(k);
      const int share = extra * (kk + 1) / n - extra * kk / n;
      const int w = widths[row[k]] + share;
      Tabs[row[k]].Rect = QRect(left, top, w, tabHeight);
      Tabs[row[k]].Row = shownRow;
      left += w;
    }
  }

  const QRect display = DisplayRect();
  for (TTabSheet* page : PageList) {
    if (page->geometry() == display) continue;
    page->setGeometry(display);
    if (!page->isVisible()) {
      // A hidden page hears of its new size now, so that its controls follow
      // it at once and not only when it is shown.
      QResizeEvent resize(display.size(), page->size());
      QCoreApplication::sendEvent(page, &resize);
      page->setAttribute(Qt::WA_PendingResizeEvent, false);
    }
  }
  update();
}

int TPageControl::TabAt(const QPoint& point) const {
  const int active = TabIndex();
  if (active >= 0 && TabRect(active).contains(point)) return active;
  for (int i = 0; i < TabCount(); ++i)
    if (Tabs[static_cast<std::size_t>(i)].Rect.contains(point)) return i;
  return -1;
}

void TPageControl::UserSelects(int tabIndex) {
  TTabSheet* page = TabPage(tabIndex);
  if (!page || page == Active) return;
  bool allow = true;
  if (OnChanging) OnChanging(allow);
  if (!allow) return;
  Show(page);
  if (OnChange) OnChange();
}

void TPageControl::paintEvent(QPaintEvent*) {
  HandleEvent([&] {
    QPainter painter(this);
    const QPalette& colours = palette();
    const QColor light = colours.color(QPalette::Light);
    const QColor dark = colours.color(QPalette::Dark);
    const QColor shadow = colours.color(QPalette::Shadow);
    const int active = TabIndex();

    auto drawTab = [&](int i) {
      const QRect r = TabRect(i);
      painter.setPen(light);
      painter.drawLine(r.left(), r.bottom(), r.left(), r.top() + 2);
      painter.drawLine(r.left(), r.top() + 2, r.left() + 2, r.top());
      painter.drawLine(r.left() + 2, r.top(), r.right() - 2, r.top());
      painter.setPen(shadow);
      painter.drawLine(r.right() - 1, r.top() + 1, r.right(), r.top() + 2);
      painter.drawLine(r.right(), r.top() + 2, r.right(), r.bottom());
      painter.setPen(dark);
      painter.drawLine(r.right() - 1, r.top() + 2, r.right() - 1, r.bottom());
      const QRect inside = r.adjusted(1, 1, -2, i == active ? 0 : -1);
      painter.save();
      painter.setClipRect(inside);
      painter.setFont(font());
      painter.setPen(colours.color(QPalette::WindowText));
      if (OnDrawTab) {
        OnDrawTab(painter, i, inside, i == active);
      } else {
        painter.fillRect(inside, colours.color(QPalette::Button));
        painter.drawText(inside.translated(0, 1), Qt::AlignCenter | Qt::TextSingleLine,
                         ShownCaptionText(TabPage(i)->CaptionValue));
      }
      painter.restore();
      if (i == active && hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = inside.adjusted(2, 2, -2, -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
      }
    };

    for (int i = 0; i < TabCount(); ++i)
      if (i != active) drawTab(i);

    // The raised frame around the pages.
    const int strip = Rows > 0 ? StripMargin + Rows * TabHeight() : 0;
    const QRect frame(0, strip, width(), height() - strip);
    painter.setPen(light);
    painter.drawLine(frame.topLeft(), frame.topRight());
    painter.drawLine(frame.topLeft(), frame.bottomLeft());
    painter.setPen(shadow);
    painter.drawLine(frame.bottomLeft(), frame.bottomRight());
    painter.drawLine(frame.topRight(), frame.bottomRight());
    painter.setPen(dark);
    painter.drawLine(frame.left() + 1, frame.bottom() - 1, frame.right() - 1, frame.bottom() - 1);
    painter.drawLine(frame.right() - 1, frame.top() + 1, frame.right() - 1, frame.bottom() - 1);

    if (active >= 0) drawTab(active);
  });
}

void TPageControl::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  HandleEvent([&] { LayoutTabs(); });
}

void TPageControl::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) HandleEvent([&] { LayoutTabs(); });
}

void TPageControl::mousePressEvent(QMouseEvent* event) {
  HandleEvent([&] {
    if (event->button() != Qt::LeftButton) return;
    const int tab = TabAt(event->position().toPoint());
    if (tab < 0) return;
    setFocus(Qt::MouseFocusReason);
    UserSelects(tab);
  });
}

void TPageControl::keyPressEvent(QKeyEvent* event) {
  HandleEvent([&] {
    const int tab = TabIndex();
    if (event->key() == Qt::Key_Left && tab > 0) UserSelects(tab - 1);
    else if (event->key() == Qt::Key_Right && tab >= 0 && tab + 1 < TabCount())
      UserSelects(tab + 1);
    else QWidget::keyPressEvent(event);
  });
}

// ---- Tab sheet ----------------------------------------------------------------------

TTabSheet::TTabSheet(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
    Connect(app, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { FocusMovedTo(now); });
  }
  if (auto* control = qobject_cast<TPageControl*>(parent)) {
    Control = control;
    control->AddPage(this);
  }
}

TTabSheet::~TTabSheet() {
  if (Control) Control->RemovePage(this);
}

void TTabSheet::FocusMovedTo(QWidget* now) {
  // The focus is followed within this page's window only: the page is
  // entered when the window's focus moves onto it from a control of the same
  // window outside it.  A window that becomes active again (after a message
  // box, a modal window, a pop-up list or another window) gives the focus
  // back to the control that had it, which is no entering, and so is the
  // window's very first focus.
  if (!now || now->window() != window()) return;
  QWidget* before = WindowFocus;
  WindowFocus = now;
  auto inside = [this](QWidget* widget) { return widget == this || isAncestorOf(widget); };
  if (inside(now) && before && !inside(before) && OnEnter) OnEnter();
}

void TTabSheet::SetCaption(const std::string& caption) {
  CaptionValue = caption;
  if (Control) Control->LayoutTabs();
}

void TTabSheet::SetTabVisible(bool visible) {
  if (visible == TabVisibleValue) return;
  TabVisibleValue = visible;
  if (Control) Control->TabShowingChanged(this);
}

int TTabSheet::PageIndex() const {
  if (!Control) return -1;
  const auto& pages = Control->PageList;
  return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

int TTabSheet::TabIndex() const {
  if (!Control) return -1;
  const auto& tabs = Control->Tabs;
  for (std::size_t i = 0; i < tabs.size(); ++i)
    if (tabs[i].Page == this) return static_cast<int>(i);
  return -1;
}

}  // namespace glimmerand
