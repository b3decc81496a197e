// The main window's tests: a temporary settings directory, the message-box
// and modal responders, and album files to open.
#pragma once

#include "AlbumSamples.h"
#include "Dialogs.h"
#include "FormBase.h"
#include "Forms.h"
#include "TestSupport.h"
#include "mainform.h"

#include <gtest/gtest.h>

#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace glimmerand::test {

class MainFormTest : public ::testing::Test {
protected:
  void TearDown() override {
    Form.reset();
    Screen().SetCursor(crDefault);
  }
  Tfm_MainForm& NewForm(std::vector<std::string> arguments = {}) {
    Form = std::make_unique<Tfm_MainForm>(nullptr, std::move(arguments));
    return *Form;
  }
  // An empty album file of version 1 in the test's directory.
  std::string AlbumFile(const std::string& name) {
    const std::string path = Files.File(name);
    TAlbum(path).Save();
    return path;
  }

  TempConfigDir Config;
  TempDir Files;
  TMessageBoxRecorder Boxes;
  TModalRecorder Modals;
  std::unique_ptr<Tfm_MainForm> Form;  // freed first
};

// A main window with an album of three photos whose files exist, with
// objects and events:
//   photo0  objects Sea, Beach  event Holiday  year 2001  "sunny day"
//   photo1  object Beach        event Party    year 2002  "rain"
//   photo2  object Dog          no event       year 2001  "sunny dog"
// Sample's album is saved and opened by OpenSample.
class SampleFormTest : public MainFormTest {
protected:
  SampleFormTest() : Sample(3) {
    TAlbum& album = *Sample.Album;
    for (const char* name : {"Sea", "Beach", "Dog", "Sand"}) album.GetObjects().AddName(name);
    for (const char* name : {"Holiday", "Party", "Trip"}) album.GetEvents().AddName(name);
    const auto photo = [&](int i, std::vector<const char*> objects, const char* event,
                           const char* year, const char* description) {
      TPhoto& p = Sample.Photo(i);
      for (const char* object : objects) p.GetObjectIDs().AddValue(album.ObjectIDOfName(object));
      p.SetEventID(event ? album.EventIDOfName(event) : -1);
      p.SetYear(year);
      p.SetDescription(description);
    };
    photo(0, {"Sea", "Beach"}, "Holiday", "2001", "sunny day");
    photo(1, {"Beach"}, "Party", "2002", "rain");
    photo(2, {"Dog"}, nullptr, "2001", "sunny dog");
  }
  Tfm_MainForm& OpenSample() {
    Sample.Album->Save();
    return NewForm({Sample.Album->GetFileName()});
  }
  std::string Path(int i) const { return Sample.Photo(i).GetName(); }
  // The open album of the form.
  TAlbum& Open() const { return *Form->Album; }
  TPhoto& OpenPhoto(int i) const { return *Form->Album->GetPhotos().Photo(i); }

  SampleAlbum Sample;
};

}  // namespace glimmerand::test
