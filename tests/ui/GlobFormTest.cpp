/*
 * Plays scripted sequences of BeginWait and EndWait on two forms that share the one screen cursor,
 * and checks the cursor and the acting form's OwnsWaitCursor after each step. BeginWait clears the
 * flag when the hourglass is already showing. EndWait restores the default cursor when the flag is
 * set, and otherwise just sets the flag again.
 */
#include "Forms.h"
#include "GlobFormUnit.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace glimmerand;

namespace {

struct WaitStep {
  int Form;        // which of the two forms
  bool Begin;      // BeginWait, else EndWait
  TCursor After;   // the screen cursor afterwards
  bool OwnsAfter;  // that form's flag afterwards
};

struct WaitCase {
  const char* Name;
  TCursor Before;  // set by code outside any pair
  std::vector<WaitStep> Steps;
};

}  // namespace

// Each row: the screen cursor and the acting form's flag after every step.
TEST(GlobFormWaitCursor, NestedPairsAndTheirEdgeCases) {
  // The flag cannot count depth: in the row with three pairs the first EndWait sets it again, so
  // the second ends the hourglass while one pair is still open.
  const std::vector<WaitCase> cases = {
      {"one pair", crDefault, {{0, true, crHourGlass, true}, {0, false, crDefault, true}}},
      {"pair inside a pair on one form",
       crDefault,
       {{0, true, crHourGlass, true},
        {0, true, crHourGlass, false},
        {0, false, crHourGlass, true},
        {0, false, crDefault, true}}},
      {"inner pair on another form",
       crDefault,
       {{0, true, crHourGlass, true},
        {1, true, crHourGlass, false},
        {1, false, crHourGlass, true},
        {0, false, crDefault, true}}},
      {"EndWait without BeginWait ends another form's hourglass",
       crDefault,
       {{1, true, crHourGlass, true}, {0, false, crDefault, true}}},
      {"three pairs on one form end the hourglass early",
       crDefault,
       {{0, true, crHourGlass, true},
        {0, true, crHourGlass, false},
        {0, true, crHourGlass, false},
        {0, false, crHourGlass, true},
        {0, false, crDefault, true},
        {0, false, crDefault, true}}},
      {"hourglass set outside any pair is left to its code",
       crHourGlass,
       {{0, true, crHourGlass, false}, {0, false, crHourGlass, true}}},
  };
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TGlobForm first;
    TGlobForm second;
    TGlobForm* forms[] = {&first, &second};
    EXPECT_TRUE(first.OwnsWaitCursor);
    Screen().SetCursor(c.Before);
    int step = 0;
    for (const WaitStep& s : c.Steps) {
      SCOPED_TRACE(step++);
      if (s.Begin) forms[s.Form]->BeginWait();
      else forms[s.Form]->EndWait();
      EXPECT_EQ(Screen().Cursor(), s.After);
      EXPECT_EQ(forms[s.Form]->OwnsWaitCursor, s.OwnsAfter);
    }
    // The cursor outlives the two forms, and the last row leaves the hourglass on, which would
    // leak into later tests.
    Screen().SetCursor(crDefault);
  }
}
