// Comparing ANSI texts as the user reads them: without regard to letter case,
// in the order of the user's locale.  Lists of names, paths and the like that
// are searched, de-duplicated or sorted for the user go through these.
//
// Two texts are the same text when their case-folded forms are equal; the
// order is the locale's collation of the case-folded forms, texts that it
// does not tell apart being ordered by their folded characters, so that the
// order and the sameness agree.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace glimmerand {

// < 0, 0 or > 0.
int AnsiCompareText(std::string_view a, std::string_view b);
bool AnsiSameText(std::string_view a, std::string_view b);
// A key that is equal for two texts exactly when they are the same text:
// for hash tables that stand in for a linear search with AnsiSameText.
std::string AnsiTextKey(std::string_view text);
// Sorts in the order of AnsiCompareText; texts that are the same text keep
// their order.
void AnsiSortText(std::vector<std::string>& texts);

}  // namespace glimmerand
