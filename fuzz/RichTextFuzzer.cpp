// The rich-text reader of the help control: arbitrary bytes read into a
// document that is laid out as it is filled and breaks lines as the
// control's does, then painted.  Every character of the document comes from
// at least one byte of the input, so the document never holds more
// characters than the input has bytes.
#include "FuzzSupport.h"
#include "RichEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <QTextOption>

#include <cstdio>
#include <cstdlib>
#include <string_view>

using namespace glimmerand;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::Initialize(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QTextDocument document;
  QTextOption lines = document.defaultTextOption();
  lines.setWrapMode(QTextOption::WordWrap);
  document.setDefaultTextOption(lines);
  document.setTextWidth(200);
  document.documentLayout();
  ReadRichText(document, std::string_view(reinterpret_cast<const char*>(data), size));
  // The last paragraph's end counts as one character.
  if (static_cast<std::size_t>(document.characterCount()) > size + 1) {
    std::fprintf(stderr, "%d characters from %zu bytes\n", document.characterCount(), size);
    std::abort();
  }
  QImage canvas(200, 150, QImage::Format_RGB32);
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  document.drawContents(&painter, QRectF(0, 0, 200, 150));
  return 0;
}
