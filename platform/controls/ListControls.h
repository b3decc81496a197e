// Lists of ANSI lines: the list box, the combo box and the check-list box,
// with the event rules the windows are written against, and the dragging of
// a line from a list onto another control of the program.
//
// Events: the user's selections (mouse, keys) run OnClick, a combo box's
// OnChange, a check list's OnClickCheck; the program's own selections, check
// marks and item changes run no handler.
//
// Finding a line by its text (IndexOf) ignores letter case in the user's
// locale and takes the first match; a sorted list keeps its lines in the
// order of AnsiCompareText, a new line after the lines it equals.
#pragma once

#include "FormBase.h"

#include <QComboBox>
#include <QListWidget>
#include <QPointer>

#include <functional>
#include <string>
#include <vector>

namespace glimmerand {

// ---- Dragging ---------------------------------------------------------------
// A list whose drag mode is automatic starts a drag when the left button,
// pressed on it (which selects the line under the pointer), moves the pointer
// a few pixels.  While the drag lasts, the control under the pointer is asked
// whether it accepts the drag; releasing the button over a control that
// accepts it drops there.  Escape or the right button cancels the drag.
enum TDragMode { dmManual, dmAutomatic };

// Source: the control the drag started from; x, y: the pointer in the
// target's coordinates.  accept is true when the handler is called.
using TDragOverEvent = std::function<void(QWidget* source, int x, int y, bool& accept)>;
using TDragDropEvent = std::function<void(QWidget* source, int x, int y)>;

// Makes a control a drop target: it accepts a drag when its drag-over handler
// leaves accept true, and runs its drop handler when the drag ends on it.  A
// control without a drag-over handler accepts nothing.
void SetOnDragOver(QWidget* target, TDragOverEvent handler);
void SetOnDragDrop(QWidget* target, TDragDropEvent handler);

// ---- List box -----------------------------------------------------------------
class TListBox : public QListWidget {
  Q_OBJECT
public:
  explicit TListBox(QWidget* parent = nullptr);

  int Count() const { return count(); }
  // The index the line got (its sorted place in a sorted list).
  int Add(const std::string& text);
  // In a sorted list the line goes to its sorted place, as with Add.
  void Insert(int index, const std::string& text);
  void Delete(int index);
  void Clear();
  std::string Item(int index) const;
  // In a sorted list the line moves to the place of its new text.
  void SetItem(int index, const std::string& text);
  // The first line that equals text without regard to letter case; -1 when none.
  int IndexOf(const std::string& text) const;
  std::vector<std::string> Items() const;

  // The selected line (in a multiple-selection list the line with the focus
  // frame); -1 for none.  Setting it runs no handler; -1 selects nothing.
  int ItemIndex() const;
  void SetItemIndex(int index);

  bool Sorted() const { return SortedValue; }
  // Sorting sorts the lines there are.
  void SetSorted(bool sorted);

  // A multiple-selection list: each click and the space bar toggle one line.
  bool MultiSelect() const;
  void SetMultiSelect(bool multiSelect);
  bool Selected(int index) const;
  void SetSelected(int index, bool selected);  // runs no handler
  int SelCount() const;

  // The first line shown.
  int TopIndex() const;
  void SetTopIndex(int index);

  TDragMode DragMode = dmManual;
  bool Dragging() const { return DragState == TDrag::Dragging; }

  // The user's selection by mouse or keys; for a multiple-selection list every
  // toggle.
  std::function<void()> OnClick;
  std::function<void()> OnDblClick;
  // Setting key to 0 swallows the key.
  std::function<void(int& key, TShiftState shift)> OnKeyDown;
  std::function<void(char& key)> OnKeyPress;

protected:
  // A new line's item; the check list makes its lines checkable.
  virtual QListWidgetItem* MakeItem(const std::string& text) const;
  // Runs after each of the user's inputs that changed the selection.
  virtual void UserSelected();
  // A key that the key handlers left; true when the list acted on it.
  virtual bool UserKey(QKeyEvent* event);

  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  struct TSelectionState {
    int Current;
    std::vector<int> Rows;
    bool operator==(const TSelectionState&) const = default;
  };
  TSelectionState Selection() const;
  int SortedPlace(const std::string& text) const;
  // Runs a user input and OnClick when it changed the selection.
  template <typename Input>
  void RunUserInput(Input&& input);
  void EndDrag(bool drop, const QPoint& globalPos);

  enum class TDrag { None, Pressed, Dragging };
  bool SortedValue = false;
  TDrag DragState = TDrag::None;
  QPoint PressPos;
  QPointer<QWidget> DragTarget;
};

// ---- Check-list box -------------------------------------------------------------
// A list box whose lines carry check marks.  The user toggles a mark by
// clicking its box or with the space bar; the program's marks run nothing.
class TCheckListBox : public TListBox {
  Q_OBJECT
public:
  explicit TCheckListBox(QWidget* parent = nullptr);
  bool Checked(int index) const;
  void SetChecked(int index, bool checked);
  // The user's toggle of a check mark.
  std::function<void()> OnClickCheck;

protected:
  QListWidgetItem* MakeItem(const std::string& text) const override;

private:
  bool Setting = false;
};

// ---- Combo box --------------------------------------------------------------------
enum TComboBoxStyle { csDropDown, csDropDownList };

class TComboBox : public QComboBox {
  Q_OBJECT
public:
  explicit TComboBox(QWidget* parent = nullptr);

  // csDropDown (the default): an edit with a list; csDropDownList: only
  // listed lines can be chosen.
  TComboBoxStyle Style() const { return isEditable() ? csDropDown : csDropDownList; }
  void SetStyle(TComboBoxStyle style);

  int Count() const { return count(); }
  int Add(const std::string& text);
  void Insert(int index, const std::string& text);
  void Delete(int index);
  void Clear();
  std::string Item(int index) const;
  void SetItem(int index, const std::string& text);
  int IndexOf(const std::string& text) const;
  std::vector<std::string> Items() const;

  int ItemIndex() const { return currentIndex(); }
  void SetItemIndex(int index);  // runs no handler; -1 selects nothing

  bool Sorted() const { return SortedValue; }
  void SetSorted(bool sorted);

  // The edit's text, or the selected line's.  Setting it runs no handler; in
  // a drop-down list it selects the first line of that text (none when no
  // line has it).
  std::string Text() const;
  void SetText(const std::string& text);

  // The user's choice of a line that differs from the one shown, and the
  // user's typing.
  std::function<void()> OnChange;
  // Setting key to 0 swallows the key.  The keys of the opened list come
  // here too.
  std::function<void(char& key)> OnKeyPress;
  std::function<void(int& key, TShiftState shift)> OnKeyDown;

protected:
  // The user's choice or typing; runs OnChange.
  virtual void UserChanged();
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // Ends a change of the program: the next choice of the user is compared
  // with what the program left.
  void ProgramChanged();
  int SortedPlace(const std::string& text) const;
  bool SortedValue = false;
  bool IndexChanged = false;
};

}  // namespace glimmerand
