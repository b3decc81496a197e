#include "ListControls.h"

#include "Accessibility.h"
#include "AnsiCodePage.h"
#include "AnsiStrings.h"
#include "Forms.h"
#include "SysUtils.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <algorithm>
#include <unordered_map>

namespace glimmerand {

namespace {

// The ANSI text of a line, kept beside the Unicode text shown, so that every
// byte comes back as it was given.
constexpr int AnsiRole = Qt::UserRole;
constexpr int CheckedRole = Qt::UserRole + 1;

std::string AnsiOf(const QVariant& data) { return data.toByteArray().toStdString(); }
QByteArray AnsiData(const std::string& text) {
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

void CheckIndex(int index, int count) {
  if (index < 0 || index >= count) throw EListError(msg::ListIndexOutOfBounds(index));
}

// The place of a new line in lines sorted by AnsiCompareText: after the lines
// it equals.
template <typename ItemAt>
int SortedPlaceAmong(int count, ItemAt itemAt, const std::string& text) {
  int low = 0;
  int high = count;
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (AnsiCompareText(itemAt(middle), text) <= 0) low = middle + 1;
    else high = middle;
  }
  return low;
}

template <typename ItemAt>
int IndexOfAmong(int count, ItemAt itemAt, const std::string& text) {
  const std::string key = AnsiTextKey(text);
  for (int i = 0; i < count; ++i)
    if (AnsiTextKey(itemAt(i)) == key) return i;
  return -1;
}

template <typename ItemAt>
std::vector<std::string> ItemsAmong(int count, ItemAt itemAt) {
  std::vector<std::string> items;
  items.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) items.push_back(itemAt(i));
  return items;
}

// Runs a control's key-down and key-press handlers; true when one swallowed
// the key.
bool RunKeyHandlers(QKeyEvent* event, const std::function<void(int&, TShiftState)>& onKeyDown,
                    const std::function<void(char&)>& onKeyPress) {
  if (onKeyDown) {
    int key = VirtualKey(event->key());
    if (key != 0) {
      onKeyDown(key, ShiftState(event->modifiers()));
      if (key == 0) return true;
    }
  }
  if (onKeyPress) {
    char c = KeyChar(*event);
    if (c != 0) {
      onKeyPress(c);
      if (c == 0) return true;
    }
  }
  return false;
}

// ---- Drop targets ----------------------------------------------------------------

struct TDropHandlers {
  TDragOverEvent Over;
  TDragDropEvent Drop;
};

std::unordered_map<const QWidget*, TDropHandlers>& DropTargets() {
  static std::unordered_map<const QWidget*, TDropHandlers> targets;
  return targets;
}

TDropHandlers& EnsureDropTarget(QWidget* target) {
  auto [place, added] = DropTargets().try_emplace(target);
  if (added)
    QObject::connect(target, &QObject::destroyed, [target] { DropTargets().erase(target); });
  return place->second;
}

// The drop target under a point of the screen: the control there or the
// nearest of its parents that is one.
QWidget* DropTargetAt(QWidget* source, const QPoint& globalPos) {
  QWidget* widget = QApplication::widgetAt(globalPos);
  if (!widget) {
    QWidget* window = source->window();
    widget = window->childAt(window->mapFromGlobal(globalPos));
  }
  for (; widget; widget = widget->parentWidget())
    if (DropTargets().count(widget)) return widget;
  return nullptr;
}

bool Accepts(QWidget* source, QWidget* target, const QPoint& globalPos) {
  const TDropHandlers& handlers = DropTargets().at(target);
  if (!handlers.Over) return false;
  bool accept = true;
  const QPoint at = target->mapFromGlobal(globalPos);
  handlers.Over(source, at.x(), at.y(), accept);
  return accept;
}

}  // namespace

void SetOnDragOver(QWidget* target, TDragOverEvent handler) {
  EnsureDropTarget(target).Over = std::move(handler);
}

void SetOnDragDrop(QWidget* target, TDragDropEvent handler) {
  EnsureDropTarget(target).Drop = std::move(handler);
}

// ---- List box -----------------------------------------------------------------------

TListBox::TListBox(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setDragEnabled(false);
  setUniformItemSizes(true);
}

QListWidgetItem* TListBox::MakeItem(const std::string& text) const {
  auto* item = new QListWidgetItem(AnsiToQString(text));
  item->setData(AnsiRole, AnsiData(text));
  return item;
}

int TListBox::SortedPlace(const std::string& text) const {
  return SortedPlaceAmong(
      count(), [this](int i) { return Item(i); }, text);
}

int TListBox::Add(const std::string& text) {
  const int index = SortedValue ? SortedPlace(text) : count();
  insertItem(index, MakeItem(text));
  return index;
}

void TListBox::Insert(int index, const std::string& text) {
  if (index < 0 || index > count()) throw EListError(msg::ListIndexOutOfBounds(index));
  insertItem(SortedValue ? SortedPlace(text) : index, MakeItem(text));
}

void TListBox::Delete(int index) {
  CheckIndex(index, count());
  // The other lines keep their selection: taking the line out must not
  // select the one that takes its place.
  std::vector<QListWidgetItem*> selected;
  for (QListWidgetItem* line : selectedItems())
    if (row(line) != index) selected.push_back(line);
  const int current = currentRow();
  delete takeItem(index);
  clearSelection();
  const int newCurrent = current < index ? current : current > index ? current - 1 : -1;
  selectionModel()->setCurrentIndex(newCurrent >= 0 ? model()->index(newCurrent, 0) : QModelIndex(),
                                    QItemSelectionModel::NoUpdate);
  for (QListWidgetItem* line : selected) line->setSelected(true);
}

void TListBox::Clear() { clear(); }

std::string TListBox::Item(int index) const {
  CheckIndex(index, count());
  return AnsiOf(item(index)->data(AnsiRole));
}

void TListBox::SetItem(int index, const std::string& text) {
  CheckIndex(index, count());
  QListWidgetItem* line = item(index);
  line->setText(AnsiToQString(text));
  line->setData(AnsiRole, AnsiData(text));
  if (!SortedValue) return;
  const bool selected = line->isSelected();
  const bool current = currentRow() == index;
  takeItem(index);
  const int place = SortedPlace(text);
  insertItem(place, line);
  if (current)
    selectionModel()->setCurrentIndex(indexFromItem(line), QItemSelectionModel::NoUpdate);
  line->setSelected(selected);
}

int TListBox::IndexOf(const std::string& text) const {
  return IndexOfAmong(
      count(), [this](int i) { return Item(i); }, text);
}

std::vector<std::string> TListBox::Items() const {
  return ItemsAmong(count(), [this](int i) { return Item(i); });
}

int TListBox::ItemIndex() const {
  if (MultiSelect()) return currentRow();
  const QModelIndexList rows = selectionModel()->selectedIndexes();
  return rows.isEmpty() ? -1 : rows.first().row();
}

void TListBox::SetItemIndex(int index) {
  const bool valid = index >= 0 && index < count();
  if (MultiSelect()) {
    selectionModel()->setCurrentIndex(valid ? model()->index(index, 0) : QModelIndex(),
                                      QItemSelectionModel::NoUpdate);
  } else if (valid) {
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
  } else {
    clearSelection();
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  }
  if (valid) scrollToItem(item(index));
}

void TListBox::SetSorted(bool sorted) {
  if (sorted == SortedValue) return;
  SortedValue = sorted;
  if (!sorted || count() < 2) return;
  // Re-inserts every line at its place, which keeps equal lines in their order.
  std::vector<QListWidgetItem*> lines;
  while (count() > 0) lines.push_back(takeItem(0));
  for (QListWidgetItem* line : lines) insertItem(SortedPlace(AnsiOf(line->data(AnsiRole))), line);
}

bool TListBox::MultiSelect() const { return selectionMode() == QAbstractItemView::MultiSelection; }

void TListBox::SetMultiSelect(bool multiSelect) {
  if (multiSelect == MultiSelect()) return;
  clearSelection();
  setSelectionMode(multiSelect ? QAbstractItemView::MultiSelection
                               : QAbstractItemView::SingleSelection);
}

bool TListBox::Selected(int index) const {
  CheckIndex(index, count());
  return item(index)->isSelected();
}

void TListBox::SetSelected(int index, bool selected) {
  CheckIndex(index, count());
  if (MultiSelect()) item(index)->setSelected(selected);
  else if (selected) SetItemIndex(index);
  else if (ItemIndex() == index) SetItemIndex(-1);
}

int TListBox::SelCount() const {
  return static_cast<int>(selectionModel()->selectedIndexes().size());
}

int TListBox::TopIndex() const { return std::max(0, indexAt(QPoint(1, 1)).row()); }

void TListBox::SetTopIndex(int index) {
  if (index >= 0 && index < count()) scrollToItem(item(index), QAbstractItemView::PositionAtTop);
}

TListBox::TSelectionState TListBox::Selection() const {
  TSelectionState state{currentRow(), {}};
  for (const QModelIndex& index : selectionModel()->selectedIndexes())
    state.Rows.push_back(index.row());
  std::sort(state.Rows.begin(), state.Rows.end());
  return state;
}

template <typename Input>
void TListBox::RunUserInput(Input&& input) {
  const TSelectionState before = Selection();
  input();
  if (Selection() != before) UserSelected();
}

void TListBox::UserSelected() {
  if (OnClick) OnClick();
}

bool TListBox::UserKey(QKeyEvent*) { return false; }

void TListBox::mousePressEvent(QMouseEvent* event) {
  HandleEvent([&] {
    if (DragState == TDrag::Dragging) {
      EndDrag(false, event->globalPosition().toPoint());  // another button cancels
      return;
    }
    // Only the left button selects; a press below the last line changes nothing.
    if (event->button() != Qt::LeftButton || !indexAt(event->position().toPoint()).isValid()) {
      setFocus(Qt::MouseFocusReason);
      return;
    }
    QListWidget::mousePressEvent(event);
    if (DragMode == dmAutomatic) {
      DragState = TDrag::Pressed;
      PressPos = event->position().toPoint();
    }
    // A click on a line is the user's selection, also of the line selected already.
    UserSelected();
  });
}

void TListBox::mouseMoveEvent(QMouseEvent* event) {
  HandleEvent([&] {
    const QPoint globalPos = event->globalPosition().toPoint();
    if (DragState == TDrag::Pressed) {
      if (!(event->buttons() & Qt::LeftButton)) {
        DragState = TDrag::None;
      } else {
        if ((event->position().toPoint() - PressPos).manhattanLength() <
            QApplication::startDragDistance())
          return;
        DragState = TDrag::Dragging;
      }
    }
    if (DragState == TDrag::Dragging) {
      QWidget* target = DropTargetAt(this, globalPos);
      DragTarget = target && Accepts(this, target, globalPos) ? target : nullptr;
      setCursor(DragTarget ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
      return;
    }
    // A held button sweeps the selection of a single-selection list only: in a
    // multiple-selection list each click toggles one line.
    if (MultiSelect() && (event->buttons() & Qt::LeftButton)) return;
    RunUserInput([&] { QListWidget::mouseMoveEvent(event); });
  });
}

void TListBox::mouseReleaseEvent(QMouseEvent* event) {
  HandleEvent([&] {
    if (DragState == TDrag::Dragging) {
      if (event->button() == Qt::LeftButton) EndDrag(true, event->globalPosition().toPoint());
      return;
    }
    DragState = TDrag::None;
    RunUserInput([&] { QListWidget::mouseReleaseEvent(event); });
  });
}

void TListBox::mouseDoubleClickEvent(QMouseEvent* event) {
  HandleEvent([&] {
    if (event->button() != Qt::LeftButton) return;
    RunUserInput([&] { QListWidget::mouseDoubleClickEvent(event); });
    if (OnDblClick) OnDblClick();
  });
}

void TListBox::keyPressEvent(QKeyEvent* event) {
  HandleEvent([&] {
    if (DragState == TDrag::Dragging) {
      if (event->key() == Qt::Key_Escape) EndDrag(false, QCursor::pos());
      return;
    }
    if (RunKeyHandlers(event, OnKeyDown, OnKeyPress) || UserKey(event)) return;
    // Without a selection the first arrow key selects the first line, not the
    // one after the line that took the focus frame.
    if (!MultiSelect() && ItemIndex() < 0)
      selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    RunUserInput([&] { QListWidget::keyPressEvent(event); });
  });
}

void TListBox::EndDrag(bool drop, const QPoint& globalPos) {
  DragState = TDrag::None;
  DragTarget = nullptr;
  unsetCursor();
  if (!drop) return;
  QWidget* target = DropTargetAt(this, globalPos);
  if (!target || !Accepts(this, target, globalPos)) return;
  const TDropHandlers& handlers = DropTargets().at(target);
  if (!handlers.Drop) return;
  const QPoint at = target->mapFromGlobal(globalPos);
  handlers.Drop(this, at.x(), at.y());
}

// ---- Check-list box ------------------------------------------------------------------

TCheckListBox::TCheckListBox(QWidget* parent) : TListBox(parent) {
  Connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* line) {
    const bool checked = line->checkState() == Qt::Checked;
    if (checked == line->data(CheckedRole).toBool()) return;  // not the check mark
    line->setData(CheckedRole, checked);
    if (!Setting && OnClickCheck) OnClickCheck();
  });
}

QListWidgetItem* TCheckListBox::MakeItem(const std::string& text) const {
  QListWidgetItem* line = TListBox::MakeItem(text);
  line->setFlags(line->flags() | Qt::ItemIsUserCheckable);
  line->setCheckState(Qt::Unchecked);
  line->setData(CheckedRole, false);
  return line;
}

bool TCheckListBox::Checked(int index) const {
  CheckIndex(index, count());
  return item(index)->checkState() == Qt::Checked;
}

void TCheckListBox::SetChecked(int index, bool checked) {
  CheckIndex(index, count());
  Setting = true;
  item(index)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  Setting = false;
}

// ---- Combo box ---------------------------------------------------------------------------

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent) {
  InstallAccessibleControls();
  setInsertPolicy(QComboBox::NoInsert);
  SetStyle(csDropDown);
  installEventFilter(this);
  // The opened list's keys are the combo box's too.
  view()->installEventFilter(this);
  QObject::connect(this, &QComboBox::currentIndexChanged, this, [this] { IndexChanged = true; });
  Connect(this, &QComboBox::activated, this, [this] {
    // The user's choice; choosing the line shown again changes nothing.
    if (!IndexChanged) return;
    IndexChanged = false;
    UserChanged();
  });
}

void TComboBox::UserChanged() {
  if (OnChange) OnChange();
}

void TComboBox::SetStyle(TComboBoxStyle style) {
  if (style == Style()) return;
  setEditable(style == csDropDown);
  if (QLineEdit* edit = lineEdit()) {
    edit->installEventFilter(this);
    Connect(edit, &QLineEdit::textEdited, this, [this] { UserChanged(); });
  }
  ProgramChanged();
}

void TComboBox::ProgramChanged() { IndexChanged = false; }

int TComboBox::SortedPlace(const std::string& text) const {
  return SortedPlaceAmong(
      count(), [this](int i) { return Item(i); }, text);
}

int TComboBox::Add(const std::string& text) {
  const int index = SortedValue ? SortedPlace(text) : count();
  Insert(index, text);
  return index;
}

void TComboBox::Insert(int index, const std::string& text) {
  if (index < 0 || index > count()) throw EListError(msg::ListIndexOutOfBounds(index));
  const int before = currentIndex();
  const QString shown = isEditable() ? lineEdit()->text() : QString();
  insertItem(SortedValue ? SortedPlace(text) : index, AnsiToQString(text), AnsiData(text));
  // The first line is not selected by itself, and an edit keeps its text.
  if (before < 0 && currentIndex() >= 0) setCurrentIndex(-1);
  if (isEditable() && lineEdit()->text() != shown) lineEdit()->setText(shown);
  ProgramChanged();
}

void TComboBox::Delete(int index) {
  CheckIndex(index, count());
  // Deleting the selected line leaves no line selected.
  const bool current = currentIndex() == index;
  const QString shown = isEditable() ? lineEdit()->text() : QString();
  removeItem(index);
  if (current) setCurrentIndex(-1);
  if (isEditable()) lineEdit()->setText(shown);
  ProgramChanged();
}

void TComboBox::Clear() {
  const QString shown = isEditable() ? lineEdit()->text() : QString();
  clear();
  if (isEditable()) lineEdit()->setText(shown);
  ProgramChanged();
}

std::string TComboBox::Item(int index) const {
  CheckIndex(index, count());
  return AnsiOf(itemData(index, AnsiRole));
}

void TComboBox::SetItem(int index, const std::string& text) {
  CheckIndex(index, count());
  if (SortedValue) {
    const bool current = currentIndex() == index;
    removeItem(index);
    const int place = SortedPlace(text);
    insertItem(place, AnsiToQString(text), AnsiData(text));
    if (current) setCurrentIndex(place);
  } else {
    setItemText(index, AnsiToQString(text));
    setItemData(index, AnsiData(text), AnsiRole);
  }
  ProgramChanged();
}

int TComboBox::IndexOf(const std::string& text) const {
  return IndexOfAmong(
      count(), [this](int i) { return Item(i); }, text);
}

std::vector<std::string> TComboBox::Items() const {
  return ItemsAmong(count(), [this](int i) { return Item(i); });
}

void TComboBox::SetItemIndex(int index) {
  setCurrentIndex(index >= 0 && index < count() ? index : -1);
  ProgramChanged();
}

void TComboBox::SetSorted(bool sorted) {
  if (sorted == SortedValue) return;
  SortedValue = sorted;
  if (!sorted || count() < 2) return;
  // Re-inserts every line at its place, which keeps equal lines in their order.
  const std::vector<std::string> items = Items();
  const int current = currentIndex();
  const QString shown = isEditable() ? lineEdit()->text() : QString();
  clear();
  int selected = -1;
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    const std::string& text = items[static_cast<std::size_t>(i)];
    const int place = SortedPlace(text);
    insertItem(place, AnsiToQString(text), AnsiData(text));
    if (selected >= place) ++selected;
    if (i == current) selected = place;
  }
  setCurrentIndex(selected);
  if (isEditable()) lineEdit()->setText(shown);
  ProgramChanged();
}

std::string TComboBox::Text() const {
  if (isEditable()) return QStringToAnsi(lineEdit()->text());
  return currentIndex() >= 0 ? Item(currentIndex()) : std::string();
}

void TComboBox::SetText(const std::string& text) {
  if (isEditable()) lineEdit()->setText(AnsiToQString(text));
  else setCurrentIndex(IndexOf(text));
  ProgramChanged();
}

bool TComboBox::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress &&
      (watched == this || watched == lineEdit() || watched == view())) {
    bool swallowed = false;
    HandleEvent(
        [&] { swallowed = RunKeyHandlers(static_cast<QKeyEvent*>(event), OnKeyDown, OnKeyPress); });
    if (swallowed) return true;
  }
  return QComboBox::eventFilter(watched, event);
}

}  // namespace glimmerand
