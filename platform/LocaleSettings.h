// Settings of the user's locale that the model's texts use.
#pragma once

namespace glimmerand {

// The date separator of the user's locale: the first printable ASCII character
// of the locale's short date format that is no letter, digit or blank (quoted
// text passed over), '/' when there is none.
char DateSeparator();

}  // namespace glimmerand
