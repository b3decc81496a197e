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

}  // namespace glimmerand::test
