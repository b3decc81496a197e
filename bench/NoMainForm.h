// A main window for the benchmarks that show a thumbnail window on its own:
// it is asked for nothing they measure.
#pragma once

#include "MainFormLink.h"

#include <string>

namespace glimmerand::bench {

class NoMainForm : public TMainFormLink {
public:
  virtual ~NoMainForm() = default;
  void EditPhotoInformation(const std::string&) override {}
  void FillPhotosInAlbum() override {}
  void SetAlbumModified() override {}
};

}  // namespace glimmerand::bench
