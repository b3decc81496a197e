// Settings of the user's locale that the model's texts use.
#pragma once

#include <string>

namespace glimmerand {

// The date separator of the user's locale: the first printable ASCII character
// of the locale's short date format that is no letter, digit or blank (quoted
// text passed over), '/' when there is none.
char DateSeparator();
// The time separator of the user's locale: the first printable ASCII character
// that follows the hour in the locale's short time format and is no letter,
// digit or blank, ':' when there is none.
char TimeSeparator();
// The locale's long name of the month 1 to 12 as it stands alone (Finnish
// "joulukuu", not "joulukuuta" as inside a date), in the ANSI code page.
std::string LongMonthName(int month);

}  // namespace glimmerand
