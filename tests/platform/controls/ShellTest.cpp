// Opening a document: the request reaches the desktop as a file URL, and the
// test seam answers in its place.
#include "Shell.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QObject>
#include <QUrl>

namespace glimmerand {
namespace {

// Stands in for the desktop's handler of file URLs.
class FileUrlHandler : public QObject {
  Q_OBJECT
public:
  FileUrlHandler() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
  ~FileUrlHandler() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
  std::vector<QUrl> Urls;
public slots:
  void Open(const QUrl& url) { Urls.push_back(url); }
};

TEST(OpenDocument, TheFileGoesToTheDesktopAsAFileUrl) {
  FileUrlHandler handler;
  // Characters that a command line or a URL would read otherwise stay part of the name.
  const std::string name = "/tmp/a b;$(echo x)#1?.htm";
  EXPECT_TRUE(OpenDocument(name));
  ASSERT_EQ(handler.Urls.size(), 1u);
  EXPECT_TRUE(handler.Urls[0].isLocalFile());
  EXPECT_EQ(handler.Urls[0].toLocalFile().toStdString(), name);
}

TEST(OpenDocument, TheRecorderAnswersInsteadOfTheDesktop) {
  FileUrlHandler handler;
  {
    TDocumentOpenRecorder recorder;
    recorder.Result = false;
    EXPECT_FALSE(OpenDocument("/site/index.htm"));
    EXPECT_EQ(recorder.Opened, std::vector<std::string>{"/site/index.htm"});
  }
  EXPECT_TRUE(handler.Urls.empty());
  EXPECT_TRUE(OpenDocument("/site/index.htm")) << "the desktop again";
  EXPECT_EQ(handler.Urls.size(), 1u);
}

}  // namespace
}  // namespace glimmerand

#include "ShellTest.moc"
