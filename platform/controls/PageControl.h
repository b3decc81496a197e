// The page control: pages (tab sheets) of which one is shown, chosen by the
// user through a strip of tabs.  The tabs wrap into several rows when they do
// not fit the control's width; the row of the selected tab lies next to the
// page, the other rows following it in their turn.  The control paints its
// tabs itself, or lets OnDrawTab paint the inside of each.
//
// Events: a tab click or an arrow key of the user runs OnChanging, which may
// refuse the change, and then OnChange.  The program's own selection of a
// page runs neither.
#pragma once

#include "Controls.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QPainter;

namespace glimmerand {

class TTabSheet;

class TPageControl : public QWidget {
  Q_OBJECT
public:
  explicit TPageControl(QWidget* parent = nullptr);
  ~TPageControl() override;

  // Every page, in page order, hidden tabs included.
  int PageCount() const { return static_cast<int>(PageList.size()); }
  TTabSheet* Pages(int index) const;

  // The page shown; nullptr when there is none.  Setting it runs no handler.
  // A page whose tab is hidden can be shown; it then has no selected tab.
  TTabSheet* ActivePage() const { return Active; }
  void SetActivePage(TTabSheet* page);
  int ActivePageIndex() const;  // among all pages; -1 for none
  void SetActivePageIndex(int index);

  // The tabs are those of the pages whose tab is visible, in page order.
  int TabCount() const { return static_cast<int>(Tabs.size()); }
  TTabSheet* TabPage(int tabIndex) const;
  // The selected tab among the visible tabs; -1 when the page shown has none.
  int TabIndex() const;
  // Selects a visible tab as the user's click on it does: OnChanging may
  // refuse, then OnChange runs.  (The tabs' press action on the
  // accessibility bus.)
  void SelectTabAsUser(int tabIndex) { UserSelects(tabIndex); }

  // A tab's height and width in pixels; 0 (the default) takes them from the
  // font and, for the width, the caption.
  int TabHeight() const;
  void SetTabHeight(int height);
  int TabWidth() const { return TabWidthValue; }
  void SetTabWidth(int width);

  // The layout of the tabs: the rectangle of each visible tab on the control
  // (the selected tab's stands out by 2 pixels), the number of rows, and the
  // row of each tab, 0 being the row next to the page.
  QRect TabRect(int tabIndex) const;
  int RowCount() const { return Rows; }
  int TabRow(int tabIndex) const;
  // The area of the pages.
  QRect DisplayRect() const;

  std::function<void(bool& allowChange)> OnChanging;
  std::function<void()> OnChange;
  // Paints the inside of one tab: the painter holds the control's font;
  // tabIndex counts the visible tabs from 0; rect is the tab's inside on the
  // control; active tells whether it is the selected tab.
  std::function<void(QPainter& canvas, int tabIndex, const QRect& rect, bool active)> OnDrawTab;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  friend class TTabSheet;
  struct TTab {
    TTabSheet* Page;
    QRect Rect;
    int Row;
  };
  void AddPage(TTabSheet* page);
  void RemovePage(TTabSheet* page);
  void TabShowingChanged(TTabSheet* page);
  // Places the tabs in rows and the pages in the display area.
  void LayoutTabs();
  void Show(TTabSheet* page);
  void UserSelects(int tabIndex);
  int TabAt(const QPoint& point) const;

  std::vector<TTabSheet*> PageList;
  std::vector<TTab> Tabs;
  TTabSheet* Active = nullptr;
  int Rows = 0;
  int TabHeightValue = 0;
  int TabWidthValue = 0;
};

// One page.  Made with its page control as parent, it becomes the control's
// last page; its controls are its children, placed in its client area.
class TTabSheet : public QWidget {
  Q_OBJECT
public:
  explicit TTabSheet(QWidget* parent = nullptr);
  ~TTabSheet() override;

  TPageControl* PageControl() const { return Control; }
  std::string Caption() const { return CaptionValue; }
  void SetCaption(const std::string& caption);
  bool TabVisible() const { return TabVisibleValue; }
  // Hiding the selected page's tab selects the tab that takes its place (the
  // next visible tab, or the last one), without a handler.
  void SetTabVisible(bool visible);
  int PageIndex() const;
  int TabIndex() const;  // among the visible tabs; -1 while hidden

  // The input focus moves onto the page or one of its controls from another
  // control of the same window; a window that gets the focus back, after a
  // box or another window had it, does not enter the page.
  std::function<void()> OnEnter;

private:
  friend class TPageControl;
  void FocusMovedTo(QWidget* now);
  // The control of this page's window that had the focus last.
  QPointer<QWidget> WindowFocus;
  TPageControl* Control = nullptr;
  std::string CaptionValue;
  bool TabVisibleValue = true;
};

}  // namespace glimmerand
