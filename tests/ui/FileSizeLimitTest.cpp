// Writes past the file-size limit (ulimit -f): each in a child process under
// a real limit, with the signal of such a write as the program leaves it.
// Every writer reports the write as failed, as any write error, and the
// program goes on.
#include "../web/WebTestSupport.h"
#include "MainFormTestSupport.h"

#include "IniFiles.h"
#include "Jpeg.h"
#include "ListControls.h"
#include "PhotoListUnit.h"
#include "SysUtils.h"
#include "ThumbNailInfoUnit.h"

#include <QDir>

#include <functional>
#include <string>

using namespace glimmerand;
using namespace glimmerand::test;

namespace {

std::string Entries(const std::string& dir) {
  return QDir(QString::fromStdString(dir))
      .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
      .join(QLatin1Char(' '))
      .toStdString();
}

// What an action raised, or that it raised nothing.
std::string Raised(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "(nothing raised)";
}

}  // namespace

// The album saved from the main window: "Error while saving." with its
// question, the album kept open and modified, its file as it was.
TEST_F(MainFormTest, AnAlbumSavedPastTheFileSizeLimitIsASaveThatFailed) {
  const std::string path = Files.File("Trip.qal");
  {
    TAlbum album(path);
    album.SetDescription("as saved");
    for (int i = 0; i < 2000; ++i) {
      auto photo = std::make_unique<TPhoto>();
      photo->SetID(album.GetPhotos().NewID());
      photo->SetName("/pictures/holiday/" + std::to_string(i) + ".jpg");
      album.GetPhotos().Add(photo.release());
    }
    album.Save();
  }
  const std::string saved = ReadWholeFile(path);
  ASSERT_GT(saved.size(), 16384u);
  Tfm_MainForm& form = NewForm({path});
  ASSERT_NE(form.Album, nullptr);
  form.mm_AlbumDescription->SetText("edited");
  ASSERT_TRUE(form.Modified);
  ASSERT_TRUE(Boxes.Boxes.empty());

  const std::string outcome = OutcomeUnderFileSizeLimit(16384, [&] {
    form.pb_SaveAlbum->click();
    std::string text;
    for (const TMessageBox& box : Boxes.Boxes) text += box.Caption + " / " + box.Text + "\n";
    text += form.Album ? "open" : "closed";
    text += form.Modified ? ", modified" : ", not modified";
    return text;
  });
  EXPECT_EQ(outcome,
            "Error while saving. / Current album could not be saved, continue?\nopen, modified");
  EXPECT_EQ(ReadWholeFile(path), saved) << "the album file as it was";
  EXPECT_EQ(Entries(Files.Path()), "Trip.qal") << "nothing left beside it";
}

// The other writers, each with the error it raises for any failed write.
TEST(WritesPastTheFileSizeLimit, EveryWriterReportsAWritePastTheLimitAsFailed) {
  TempConfigDir config;
  SampleAlbum sample(1);
  const std::string albumFile = sample.Album->GetFileName();
  sample.Album->Save();
  TThumbNailInfo info;
  sample.Photo(0).CreateThumbNail(info, ' ');
  ASSERT_TRUE(sample.Photo(0).HasThumbNail());
  const std::string thumbDir = ThumbNailDirectory(albumFile);
  const std::string settings = TIniFile(SettingsFileName(ExeName())).Path();
  WriteWholeFile(settings, "[AlbumList]\r\nAmount=0\r\n");
  const std::string web = sample.Dir.File("web") + "/";
  MakeDir(web);
  const std::string converted = sample.Dir.File("converted.jpg");

  struct Case {
    const char* Name;
    unsigned long long Limit;
    std::function<void()> Write;
    std::string Raised;
  } cases[] = {
      {"the settings file", 0,
       [&] { TIniFile(SettingsFileName(ExeName())).WriteString("AlbumList", "Amount", "1"); },
       "Unable to write to " + settings},
      {"the thumbnail index", 0,
       [&] {
         std::string dir;
         sample.Photos().SaveThumbNails(info, albumFile, dir);
       },
       "Cannot write file \"" + thumbDir + "/thumbnails.qtc\". File too large"},
      // The index fits; the thumbnail's JPEG does not.
      {"a thumbnail picture", 256,
       [&] {
         std::string dir;
         sample.Photos().SaveThumbNails(info, albumFile, dir);
       },
       "Stream write error"},
      {"a web page", 0,
       [&] {
         GeneratorRun run;
         run.Albums = {albumFile};
         run.StartPageDirectory = web;
         run.Run();
       },
       "Cannot write file \"" + web +
           "GL2003_IndexPages/GL2003_Trip_PhotoBanner.htm\". File too large"},
      {"a converted picture", 0, [&] { EncodeJpegFile(TwoColourPicture(64, 48), converted); },
       "Stream write error"},
  };
  ASSERT_LT(albumFile.size(), 200u) << "the index of the thumbnail picture's row fits in 256 bytes";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(OutcomeUnderFileSizeLimit(c.Limit, [&] { return Raised(c.Write); }), c.Raised);
  }
  EXPECT_EQ(ReadWholeFile(settings), "[AlbumList]\r\nAmount=0\r\n") << "the settings as they were";
}
