// Opening a file with the desktop's default application (the browser for a
// web page).  The file is handed over as a file URL, so no command line is
// formed from its name.
//
// A test installs a responder (TDocumentOpenRecorder) that sees each request
// instead of the desktop and answers it, so that no test starts a program.
#pragma once

#include <string>
#include <vector>

namespace glimmerand {

// Asks the desktop to open the local file (an ANSI path) with its default
// application.  False when that could not be started.
bool OpenDocument(const std::string& fileName);

// ---- The test seam -----------------------------------------------------
class TDocumentOpenResponder {
public:
  virtual ~TDocumentOpenResponder() = default;
  // True when the document counts as opened.
  virtual bool Respond(const std::string& fileName) = 0;
};

// Installs a responder; nullptr brings the desktop back.  Returns the one
// installed before.
TDocumentOpenResponder* SetDocumentOpenResponder(TDocumentOpenResponder* responder);

// Records every request while it lives and answers each with Result.
class TDocumentOpenRecorder : public TDocumentOpenResponder {
public:
  TDocumentOpenRecorder();
  ~TDocumentOpenRecorder() override;
  TDocumentOpenRecorder(const TDocumentOpenRecorder&) = delete;
  TDocumentOpenRecorder& operator=(const TDocumentOpenRecorder&) = delete;

  bool Respond(const std::string& fileName) override;

  bool Result = true;
  std::vector<std::string> Opened;

private:
  TDocumentOpenResponder* Previous;
};

}  // namespace glimmerand
