/*
 * Compares, keys and sorts ANSI texts by their case-folded Unicode forms. Sameness is decided on
 * the folded forms alone, and the collator of the default locale is asked only about the order of
 * texts that differ. Sorting takes the same steps as a single comparison, but works out the folded
 * form and the collation key once per text.
 */
#include "AnsiStrings.h"

#include "AnsiCodePage.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>

#include <algorithm>
#include <numeric>

namespace glimmerand {

namespace {

QString Folded(std::string_view text) { return AnsiToQString(text).toCaseFolded(); }

QCollator LocaleCollator() {
  QCollator collator{QLocale()};
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  return collator;
}

int Sign(int value) { return (value > 0) - (value < 0); }

}  // namespace

int AnsiCompareText(std::string_view a, std::string_view b) {
  const QString fa = Folded(a), fb = Folded(b);
  if (fa == fb) return 0;
  const int order = LocaleCollator().compare(fa, fb);
  return order != 0 ? Sign(order) : Sign(fa.compare(fb));
}

bool AnsiSameText(std::string_view a, std::string_view b) { return Folded(a) == Folded(b); }

std::string AnsiTextKey(std::string_view text) {
  // For ASCII, folding only lowers A to Z, so this gives the same bytes as the longer way:
  // "IMG_1.JPG" becomes "img_1.jpg".
  if (IsSevenBit(text)) {
    std::string key(text);
    for (char& c : key)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return key;
  }
  return Folded(text).toStdString();
}

void AnsiSortText(std::vector<std::string>& texts) {
  if (texts.size() < 2) return;
  const QCollator collator = LocaleCollator();
  std::vector<QString> folded;
  std::vector<QCollatorSortKey> keys;
  folded.reserve(texts.size());
  keys.reserve(texts.size());
  for (const auto& text : texts) {
    folded.push_back(Folded(text));
    keys.push_back(collator.sortKey(folded.back()));
  }
  // Indices are sorted instead of the texts, so that folded and keys still match them by position
  // during the sort.
  std::vector<std::size_t> order(texts.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
    if (folded[x] == folded[y]) return false;
    const int c = keys[x].compare(keys[y]);
    return c != 0 ? c < 0 : folded[x] < folded[y];
  });
  std::vector<std::string> sorted;
  sorted.reserve(texts.size());
  // order holds each index once, so no text is moved from twice.
  for (std::size_t i : order) sorted.push_back(std::move(texts[i]));
  texts = std::move(sorted);
}

}  // namespace glimmerand
