/*
 * Hands a document to the desktop, unless a responder is installed, which then gets the name
 * unconverted and supplies the answer.
 */
#include "Shell.h"

#include "SysUtils.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace glimmerand {

namespace {

TDocumentOpenResponder* Responder = nullptr;

}  // namespace

bool OpenDocument(const std::string& fileName) {
  if (Responder) return Responder->Respond(fileName);
  const QString native = QString::fromUtf8(NativeFileName(fileName));
  return QDesktopServices::openUrl(QUrl::fromLocalFile(native));
}

TDocumentOpenResponder* SetDocumentOpenResponder(TDocumentOpenResponder* responder) {
  TDocumentOpenResponder* previous = Responder;
  Responder = responder;
  return previous;
}

// Recorders form a chain through Previous, so nested ones must end in reverse order of their
// making; otherwise Responder could point to one already destroyed.
TDocumentOpenRecorder::TDocumentOpenRecorder() : Previous(SetDocumentOpenResponder(this)) {}

TDocumentOpenRecorder::~TDocumentOpenRecorder() { SetDocumentOpenResponder(Previous); }

bool TDocumentOpenRecorder::Respond(const std::string& fileName) {
  Opened.push_back(fileName);
  return Result;
}

}  // namespace glimmerand
