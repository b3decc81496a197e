#include "LocaleSettings.h"

#include "AnsiCodePage.h"

#include <QLocale>

namespace glimmerand {

namespace {

// The first printable ASCII character of a date or time format that is no
// letter, digit or blank, quoted text passed over; with afterHour, only one
// that follows an hour field.  Bidirectional marks and the like are skipped.
char SeparatorOf(const QString& format, bool afterHour, char fallback) {
  bool quoted = false;
  bool hourSeen = !afterHour;
  for (QChar c : format) {
    if (c == QLatin1Char('\'')) {
      quoted = !quoted;
      continue;
    }
    if (quoted) continue;
    if (c == QLatin1Char('h') || c == QLatin1Char('H')) hourSeen = true;
    if (!hourSeen || c.isLetterOrNumber() || c.isSpace()) continue;
    if (c.unicode() > 0x20 && c.unicode() < 0x7F) return static_cast<char>(c.unicode());
  }
  return fallback;
}

}  // namespace

char DateSeparator() { return SeparatorOf(QLocale().dateFormat(QLocale::ShortFormat), false, '/'); }

char TimeSeparator() { return SeparatorOf(QLocale().timeFormat(QLocale::ShortFormat), true, ':'); }

std::string LongMonthName(int month) {
  return QStringToAnsi(QLocale().standaloneMonthName(month, QLocale::LongFormat));
}

}  // namespace glimmerand
