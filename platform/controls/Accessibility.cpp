/*
 * Gives the toolkit accessibility interfaces for the page control and the drop-down list, and sets
 * the accessible names of fields. ControlsFactory makes the interface when the toolkit asks for a
 * control's. The page control's interface registers a tab list, which in turn registers an
 * interface for a tab when that tab is first asked for. The links between them are register ids,
 * and ownership runs the same way down: the control's interface deletes the list, and the list
 * deletes its tabs.
 */
#include "Accessibility.h"

#include "Controls.h"
#include "ListControls.h"
#include "PageControl.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <vector>

namespace glimmerand {

namespace {

// ---- The page control ------------------------------------------------------------
// The control holds a page-tab list, made of its visible tabs, and its pages.
// The list and its tabs are drawn by the control itself and are no widgets:
// their interfaces are made here and kept in the toolkit's register under an
// id, and the control's own interface frees them with itself.

class TTabListAccessible;

// Id 0 stands for an interface that has not been made and gives null. Holding ids instead of
// pointers means that an interface already deleted is looked up as null and not followed.
QAccessibleInterface* Registered(QAccessible::Id id) {
  return id ? QAccessible::accessibleInterface(id) : nullptr;
}

// One tab, known by its index and not by its page: when tabs come or go, the same interface speaks
// for whichever tab now has that index. While the index is past the last tab it is invalid, and
// its text, rectangle and actions are empty.
class TPageTabAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
  TPageTabAccessible(TPageControl* control, QAccessible::Id list, int tabIndex)
      : Control(control), List(list), Index(tabIndex) {}

  bool isValid() const override { return Control && Index < Control->TabCount(); }
  // A tab is no QObject, so events about it have to be built from the interface, as
  // TellSelectedTabChanged does.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return Control ? Control->window()->windowHandle() : nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return Registered(List); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name || !isValid()) return {};
    return ShownCaptionText(Control->TabPage(Index)->Caption());
  }
  void setText(QAccessible::Text, const QString&) override {}
  // TabRect is in the control's coordinates; the toolkit expects screen coordinates, so the corner
  // is mapped and the size kept.
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect tab = Control->TabRect(Index);
    return QRect(Control->mapToGlobal(tab.topLeft()), tab.size());
  }
  QAccessible::Role role() const override { return QAccessible::PageTab; }
  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) {
      state.invisible = true;
      return state;
    }
    state.selectable = true;
    state.focusable = true;
    state.selected = Index == Control->TabIndex();
    // The keyboard focus lies on the control as a whole; it is reported on the selected tab.
    state.focused = state.selected && Control->hasFocus();
    state.invisible = !Control->isVisible();
    state.disabled = !Control->isEnabled();
    return state;
  }
  // The cast to the action base is needed before the pointer becomes void*: that base lies at
  // another address than the start of the object, and the caller casts straight back to it.
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }

  // Pressing the tab, or giving it the focus, selects it as the user's click
  // on it does.
  QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
  void doAction(const QString& name) override {
    if (!isValid() || !Control->isEnabled()) return;
    if (name == pressAction() || name == setFocusAction()) {
      // The focus moves before the tab changes, so a field that loses it gets its focus-out event
      // while its own page is still the selected one.
      Control->setFocus(Qt::OtherFocusReason);
      Control->SelectTabAsUser(Index);
    }
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
  // Becomes null when the control is destroyed. An interface can outlive its control for a while,
  // so the methods test this before they use it.
  QPointer<TPageControl> Control;
  QAccessible::Id List;
  int Index;
};

// The strip of tabs between the control and its tab interfaces. Tabs holds an id for each index
// asked for so far, 0 where no interface was made yet; it grows but does not shrink, so a tab that
// comes back at an old index finds its interface again.
class TTabListAccessible : public QAccessibleInterface {
public:
  explicit TTabListAccessible(TPageControl* control) : Control(control) {}
  ~TTabListAccessible() override {
    for (QAccessible::Id tab : Tabs)
      if (tab) QAccessible::deleteAccessibleInterface(tab);
  }

  bool isValid() const override { return Control; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return Control ? Control->window()->windowHandle() : nullptr; }
  // The point is in screen coordinates, as is each tab's rect. The search makes the interfaces of
  // the tabs it passes.
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < childCount(); ++i)
      if (QAccessibleInterface* tab = child(i); tab && tab->rect().contains(x, y)) return tab;
    return nullptr;
  }
  QAccessibleInterface* parent() const override {
    return Control ? QAccessible::queryAccessibleInterface(Control.data()) : nullptr;
  }
  // Makes the tab's interface at the first request. With Tabs empty, child(2) grows it to three
  // entries, 0, 0 and the new id; later calls with index 2 return the same interface. The list's
  // own id, which the tab keeps as its parent, exists by then because the page control's interface
  // registers the list when it is made.
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    if (Tabs.size() <= static_cast<std::size_t>(index)) Tabs.resize(index + 1, 0);
    QAccessible::Id& id = Tabs[static_cast<std::size_t>(index)];
    if (!id)
      id = QAccessible::registerAccessibleInterface(new TPageTabAccessible(
          Control, QAccessible::uniqueId(const_cast<TTabListAccessible*>(this)), index));
    return Registered(id);
  }
  int childCount() const override { return Control ? Control->TabCount() : 0; }
  // Looks through the interfaces already made and makes none: a tab that the caller holds must be
  // among them.
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (std::size_t i = 0; i < Tabs.size(); ++i)
      if (Tabs[i] && Registered(Tabs[i]) == child) return static_cast<int>(i);
    return -1;
  }
  QString text(QAccessible::Text) const override { return {}; }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!Control) return {};
    // Starts as a null rectangle, which a union ignores, and grows to enclose the tabs: (0, 0, 50,
    // 20) and (50, 0, 60, 20) give (0, 0, 110, 20).
    QRect strip;
    for (int i = 0; i < Control->TabCount(); ++i) strip |= Control->TabRect(i);
    return QRect(Control->mapToGlobal(strip.topLeft()), strip.size());
  }
  QAccessible::Role role() const override { return QAccessible::PageTabList; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.focusable = true;
    state.focused = Control && Control->hasFocus();
    state.invisible = !Control || !Control->isVisible();
    state.disabled = Control && !Control->isEnabled();
    return state;
  }

private:
  QPointer<TPageControl> Control;
  mutable std::vector<QAccessible::Id> Tabs;
};

// The page control's own interface. It creates and owns the tab list, so deleting it takes the
// list and the tab interfaces out of the register too.
class TPageControlAccessible : public QAccessibleWidget {
public:
  explicit TPageControlAccessible(TPageControl* control)
      : QAccessibleWidget(control, QAccessible::Pane),
        List(QAccessible::registerAccessibleInterface(new TTabListAccessible(control))) {}
  ~TPageControlAccessible() override { QAccessible::deleteAccessibleInterface(List); }

  // The tab list first, then the pages.
  int childCount() const override { return 1 + Pages(); }
  QAccessibleInterface* child(int index) const override {
    if (index == 0) return Registered(List);
    // The cast holds because the constructor takes nothing but a TPageControl.
    auto* control = static_cast<TPageControl*>(widget());
    // Child 0 is the tab list, so child 1 is page 0; indexOfChild adds the 1 back.
    TTabSheet* page = control->Pages(index - 1);
    return page ? QAccessible::queryAccessibleInterface(page) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    if (child == Registered(List)) return 0;
    auto* control = static_cast<TPageControl*>(widget());
    for (int i = 0; i < control->PageCount(); ++i)
      if (child->object() == control->Pages(i)) return i + 1;
    return -1;
  }

private:
  int Pages() const { return static_cast<TPageControl*>(widget())->PageCount(); }
  QAccessible::Id List;
};

// ---- The drop-down list --------------------------------------------------------
// Named as every field is; its text is its value.  Its children are the list
// that drops down and, when it takes typing, its edit.  Opening the list is
// its action.
class TComboBoxAccessible : public QAccessibleWidget {
public:
  explicit TComboBoxAccessible(TComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

  QString text(QAccessible::Text t) const override {
    switch (t) {
      // Returned even when empty. The inherited text would fall back to a buddy label or the group
      // box's title.
      case QAccessible::Name: return box()->accessibleName();
      case QAccessible::Value:
        return box()->isEditable() ? box()->lineEdit()->text() : box()->currentText();
      default: return QAccessibleWidget::text(t);
    }
  }
  int childCount() const override { return box()->isEditable() ? 2 : 1; }
  QAccessibleInterface* child(int index) const override {
    if (index == 0) return QAccessible::queryAccessibleInterface(box()->view());
    if (index == 1 && box()->isEditable())
      return QAccessible::queryAccessibleInterface(box()->lineEdit());
    return nullptr;
  }
  // Has to keep the same order as child: the list is 0 and the edit 1.
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    if (child->object() == box()->view()) return 0;
    if (box()->isEditable() && child->object() == box()->lineEdit()) return 1;
    return -1;
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    // Read from the list itself, as doAction does, so the state told and the effect of the next
    // press agree.
    state.expanded = box()->view()->isVisible();
    state.editable = box()->isEditable();
    return state;
  }
  QStringList actionNames() const override {
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
  }
  // Both actions toggle: an open list is closed and a closed one opened. Other names go to the
  // inherited actions.
  void doAction(const QString& name) override {
    if (name == showMenuAction() || name == pressAction()) {
      if (box()->view()->isVisible()) box()->hidePopup();
      else box()->showPopup();
      return;
    }
    QAccessibleWidget::doAction(name);
  }

private:
  TComboBox* box() const { return static_cast<TComboBox*>(widget()); }
};

// The toolkit calls this with the object's class name and then with those of its base classes
// until an interface comes back, so a class derived from one of these two is served as well. The
// names must match the full class names, namespace included; that match is what makes the casts
// valid. Null leaves the object to the toolkit's other factories.
QAccessibleInterface* ControlsFactory(const QString& key, QObject* object) {
  if (key == QLatin1String("glimmerand::TPageControl"))
    return new TPageControlAccessible(static_cast<TPageControl*>(object));
  if (key == QLatin1String("glimmerand::TComboBox"))
    return new TComboBoxAccessible(static_cast<TComboBox*>(object));
  return nullptr;
}

}  // namespace

void InstallAccessibleControls() {
  // The initialiser of the static runs at the first call and not again, however many controls are
  // made. The comma gives the void call a value to store.
  static const bool installed = (QAccessible::installFactory(&ControlsFactory), true);
  (void)installed;
}

// Call it after the selection has changed: a listener that gets the event reads the tab's state
// anew. Without an active listener no interface is made.
void TellSelectedTabChanged(TPageControl* control) {
  if (!QAccessible::isActive()) return;
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(control)->child(0);
  if (!list) return;
  // Marks which state changed, not its new value. It is therefore sent for the tab that lost the
  // selection as well as for the one that gained it, simply by telling every tab.
  QAccessible::State selected;
  selected.selected = true;
  for (int i = 0; i < list->childCount(); ++i) {
    QAccessibleStateChangeEvent change(list->child(i), selected);
    QAccessible::updateAccessibility(&change);
  }
}

// A label remembers one field. If it is listed twice, both fields take its present text, but later
// caption changes reach the last one alone. Label must not be null.
void NameFieldsByTheirLabels(std::initializer_list<TLabelledField> fields) {
  for (const TLabelledField& labelled : fields) labelled.Label->SetNamedField(labelled.Field);
}

void KeepFieldsUnnamed(std::initializer_list<QWidget*> fields) {
  for (QWidget* field : fields) {
    field->setAccessibleName(QString());
    // The toolkit names a field after the label whose buddy it is, else
    // after the group box it lies in: an empty label of its own, never
    // shown, keeps the name empty.
    if (qobject_cast<QGroupBox*>(field->parentWidget())) {
      // The group box owns the label and frees it. Each call adds another one, so a field should
      // be passed once.
      auto* none = new QLabel(field->parentWidget());
      none->setObjectName(field->objectName() + QStringLiteral("_NoLabel"));
      none->hide();
      none->setBuddy(field);
    }
  }
}

}  // namespace glimmerand
