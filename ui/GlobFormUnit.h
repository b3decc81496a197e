// The base of the program's main windows: a form with a wait cursor that one
// begin and end pair can use inside another, on this form or on another.
#pragma once

#include "FormBase.h"

namespace glimmerand {

class TGlobForm : public TForm {
  Q_OBJECT
public:
  explicit TGlobForm(QWidget* owner = nullptr);

  // Shows the hourglass unless it is shown already, in which case an outer
  // caller owns it and this form leaves it alone.
  virtual void BeginWait();
  // Ends the hourglass when this form switched it on; otherwise only re-arms.
  virtual void EndWait();

  bool OwnsWaitCursor = true;
};

}  // namespace glimmerand
