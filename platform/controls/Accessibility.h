// The controls on the accessibility bus, as the platform's own controls are
// there: the page control's tab rows are a page-tab list with one page tab
// for each visible tab; a field is named by the label the window places for
// it, and a field without one keeps an empty name; a drop-down list is named
// as any other field and tells its text as its value.  Nothing of this is
// drawn, and no key or event of the controls changes.
#pragma once

#include <QWidget>

#include <initializer_list>

namespace glimmerand {

class TLabel;
class TPageControl;

// Makes the toolkit ask this module for the page control's and the drop-down
// lists' interfaces.  The controls call it when they are made.
void InstallAccessibleControls();

// Tells a screen reader that the page control's selected tab changed, when
// one listens.
void TellSelectedTabChanged(TPageControl* control);

// A field and the label that the window places in front of it or just above
// it.  The field takes the label's text as it is shown (the access-key
// ampersand taken out, "&&" as one ampersand) as its accessible name, now and
// whenever the label's caption changes.
struct TLabelledField {
  TLabel* Label;
  QWidget* Field;
};
void NameFieldsByTheirLabels(std::initializer_list<TLabelledField> fields);

// Fields that have no label: their accessible name stays empty.  (The
// toolkit would otherwise name a field in a group box after the group.)
void KeepFieldsUnnamed(std::initializer_list<QWidget*> fields);

}  // namespace glimmerand
