// Helpers of the web album tests: albums written to disk, a generator run
// with its lent controls and its message boxes recorded, and pages read back
// line by line.
#pragma once

#include "AlbumUnit.h"
#include "ComCtrls.h"
#include "Dialogs.h"
#include "Forms.h"
#include "HTMLGeneratorUnit.h"
#include "Jpeg.h"
#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace glimmerand::test {

// One photo of an album to write.
struct PhotoSpec {
  std::string Path;
  std::string Description;
  std::string Year;
  std::vector<std::string> Objects;  // names in the album's object vocabulary
  std::string Event;                 // a name in the event vocabulary, or ""
};

// Writes an album file with these vocabularies (in order) and photos.
inline void WriteAlbum(const std::string& fileName, const std::vector<std::string>& objects,
                       const std::vector<std::string>& events, const std::vector<PhotoSpec>& photos,
                       const std::string& description = "") {
  TAlbum album(fileName);
  album.SetDescription(description);
  for (const auto& name : objects) album.GetObjects().AddName(name);
  for (const auto& name : events) album.GetEvents().AddName(name);
  for (const auto& spec : photos) {
    auto photo = std::make_unique<TPhoto>();
    photo->SetID(album.GetPhotos().NewID());
    photo->SetName(spec.Path);
    photo->SetDescription(spec.Description);
    photo->SetYear(spec.Year);
    for (const auto& object : spec.Objects)
      photo->GetObjectIDs().AddValue(album.ObjectIDOfName(object));
    if (!spec.Event.empty()) photo->SetEventID(album.EventIDOfName(spec.Event));
    album.GetPhotos().Add(photo.release());
  }
  album.Save();
}

// A small JPEG picture.
inline void WriteJpeg(const std::string& fileName, int width = 16, int height = 12) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(qRgb(200, 120, 40));
  EncodeJpegFile(image, fileName);
}

inline void MakeDir(const std::string& path) {
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(path))) << path;
}

// The lines of a page, each of which must end in CR LF.
inline std::vector<std::string> PageLines(const std::string& fileName) {
  const std::string text = ReadWholeFile(fileName);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start) + "<<no CR LF at the end>>");
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// Every file under dir, as paths relative to it.
inline std::set<std::string> FilesUnder(const std::string& dir) {
  std::set<std::string> files;
  const QString root = QString::fromStdString(dir);
  QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) files.insert(QDir(root).relativeFilePath(it.next()).toStdString());
  return files;
}

// The lent controls and the options of a run; Run makes a generator, runs
// it with the boxes recorded and keeps it for inspection.
struct GeneratorRun {
  // A run ends with the arrow cursor; the next test starts from the default one.
  ~GeneratorRun() { Screen().SetCursor(crDefault); }

  std::vector<std::string> Albums;
  bool InDifferentDirectory = false;
  std::string HTMLDirectory;
  std::string StartPageDirectory;  // with its trailing '/'
  std::string StartPageName = "index.htm";
  bool OnlyWebPictures = false;
  bool ConvertPictures = false;
  bool OverwriteJPG = true;

  TProgressBar ProgressBar;
  QLineEdit IndexGroupEdit, IndexItemEdit, ToDoEdit, CurrentPhotoEdit, ConvertingEdit;
  TMessageBoxRecorder Boxes;
  std::vector<std::string> NotFound;

  void Options(THTMLGenerator& generator) {
    generator.SetOptions(Albums, !InDifferentDirectory, InDifferentDirectory, HTMLDirectory,
                         StartPageDirectory, StartPageName, OnlyWebPictures, ConvertPictures,
                         &ProgressBar, &IndexGroupEdit, &IndexItemEdit, &ToDoEdit,
                         &CurrentPhotoEdit, &ConvertingEdit, OverwriteJPG);
  }

  template <typename Generator = THTMLGenerator>
  std::unique_ptr<Generator> Run() {
    auto generator = std::make_unique<Generator>();
    Options(*generator);
    NotFound = generator->Generate();
    return generator;
  }

  std::string IndexDir() const { return StartPageDirectory + "GL2003_IndexPages/"; }
};

}  // namespace glimmerand::test
