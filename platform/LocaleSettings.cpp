#include "LocaleSettings.h"

#include <QLocale>

namespace glimmerand {

char DateSeparator() {
  const QString format = QLocale().dateFormat(QLocale::ShortFormat);
  bool quoted = false;
  for (QChar c : format) {
    if (c == QLatin1Char('\'')) {
      quoted = !quoted;
      continue;
    }
    if (quoted || c.isLetterOrNumber() || c.isSpace()) continue;
    // Only a plain character: bidirectional marks and the like are skipped.
    if (c.unicode() > 0x20 && c.unicode() < 0x7F) return static_cast<char>(c.unicode());
  }
  return '/';
}

}  // namespace glimmerand
