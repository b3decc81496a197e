/*
 * Lets one wait run inside another: the inner begin finds the hourglass showing and disowns it,
 * and the inner end re-arms ownership.
 */
#include "GlobFormUnit.h"

#include "Forms.h"

namespace glimmerand {

TGlobForm::TGlobForm(QWidget* owner) : TForm(owner) { OwnsWaitCursor = true; }

void TGlobForm::BeginWait() {
  if (Screen().Cursor() == crHourGlass) {
    OwnsWaitCursor = false;
  } else {
    Screen().SetCursor(crHourGlass);
    OwnsWaitCursor = true;
  }
}

void TGlobForm::EndWait() {
  if (OwnsWaitCursor) Screen().SetCursor(crDefault);
  else OwnsWaitCursor = true;
}

}  // namespace glimmerand
