/*
 * Wraps a QMenu so that each line, separators included, is an item over one QAction. The action
 * holds the enabled, visible and checked state, while the item keeps name, caption and handler. A
 * user's choice arrives through the action's triggered signal, which puts the check mark back and
 * then takes the same queued path as a call of Click.
 */
#include "Menus.h"

#include "AnsiCodePage.h"
#include "Forms.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>

namespace glimmerand {

TMenuItem::TMenuItem(const std::string& name, const std::string& caption, QAction* action)
    : NameText(name), CaptionText(caption), Action(action) {}

bool TMenuItem::Enabled() const { return Action->isEnabled(); }
void TMenuItem::SetEnabled(bool enabled) { Action->setEnabled(enabled); }
bool TMenuItem::Visible() const { return Action->isVisible(); }
void TMenuItem::SetVisible(bool visible) { Action->setVisible(visible); }
bool TMenuItem::Checked() const { return Action->isChecked(); }

void TMenuItem::SetChecked(bool checked) {
  // A QAction that is not checkable reports unchecked whatever it is set to. The item stays
  // checkable afterwards, even when checked is false.
  Action->setCheckable(true);
  Action->setChecked(checked);
}

void TMenuItem::Click() {
  // Queued: the command may free the control whose event opened the menu, so
  // it runs once that event has returned.
  QPointer<QAction> action(Action);
  // OnClick is read when the timer fires, so a handler replaced in the meantime is the one that
  // runs.
  QTimer::singleShot(0, Action, [this, action] {
    if (!action) return;
    HandleEvent([&] {
      if (OnClick) OnClick();
    });
  });
}

TPopupMenu::TPopupMenu(QWidget* parent) : QObject(parent), MenuWidget(new QMenu(parent)) {
  MenuWidget->setObjectName(QStringLiteral("PopupMenu"));
}

TPopupMenu::~TPopupMenu() {
  // The items have no Qt parent, so nothing else deletes them.
  for (TMenuItem* item : Items) delete item;
}

TMenuItem* TPopupMenu::Add(const char* name, const std::string& caption) {
  QAction* action =
      caption == "-" ? MenuWidget->addSeparator() : MenuWidget->addAction(AnsiToQString(caption));
  action->setObjectName(QString::fromLatin1(name));
  auto* item = new TMenuItem(name, caption, action);
  Items.push_back(item);
  QObject::connect(action, &QAction::triggered, action, [item, action](bool checked) {
    // The check mark is the program's to set: choosing an item leaves it.
    if (action->isCheckable()) {
      // Qt has already flipped the mark: a checked item arrives with checked false and is set to
      // true again, without a second round of signals.
      const QSignalBlocker blocker(action);
      action->setChecked(!checked);
    }
    item->Click();
  });
  return item;
}

// Compares names exactly; of duplicates the first added wins.
TMenuItem* TPopupMenu::Item(const std::string& name) const {
  for (TMenuItem* item : Items)
    if (item->Name() == name) return item;
  return nullptr;
}

void TPopupMenu::Popup(int screenX, int screenY) { MenuWidget->popup(QPoint(screenX, screenY)); }

bool TPopupMenu::IsPopupShown() const { return MenuWidget->isVisible(); }

void TPopupMenu::CloseMenu() { MenuWidget->hide(); }

std::vector<std::string> TPopupMenu::ShownCaptions() const {
  std::vector<std::string> captions;
  for (TMenuItem* item : Items)
    if (item->Visible()) captions.push_back(item->Caption());
  return captions;
}

}  // namespace glimmerand
