// The popup menu: items with an accelerator ('&'), a check mark, enabling and
// visibility, and separators.  A command runs after the event that chose it
// has returned, so that it may free the control the menu was opened on.
#pragma once

#include <QObject>

#include <functional>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace glimmerand {

class TMenuItem {
public:
  std::string Name() const { return NameText; }
  std::string Caption() const { return CaptionText; }
  bool IsSeparator() const { return CaptionText == "-"; }
  bool Enabled() const;
  void SetEnabled(bool enabled);
  bool Visible() const;
  void SetVisible(bool visible);
  // The check mark changes only through SetChecked, not by choosing the item.
  bool Checked() const;
  void SetChecked(bool checked);
  // Runs the command as a choice of the user would: queued.
  void Click();
  std::function<void()> OnClick;

private:
  friend class TPopupMenu;
  TMenuItem(const std::string& name, const std::string& caption, QAction* action);
  std::string NameText;
  std::string CaptionText;
  QAction* Action;
};

class TPopupMenu : public QObject {
  Q_OBJECT
public:
  explicit TPopupMenu(QWidget* parent);
  ~TPopupMenu() override;
  // A caption of "-" makes a separator.
  TMenuItem* Add(const char* name, const std::string& caption);
  TMenuItem* Item(const std::string& name) const;
  int Count() const { return static_cast<int>(Items.size()); }
  TMenuItem* ItemAt(int index) const { return Items[index]; }
  // Opens the menu at a screen position; returns at once.
  void Popup(int screenX, int screenY);
  bool IsPopupShown() const;
  void CloseMenu();
  QMenu* Menu() const { return MenuWidget; }
  // The items the menu shows now, in order, with the separators: for tests
  // and for looking.
  std::vector<std::string> ShownCaptions() const;

private:
  QMenu* MenuWidget;
  std::vector<TMenuItem*> Items;
};

}  // namespace glimmerand
