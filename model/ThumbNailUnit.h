// A photo's thumbnail: the small picture, in its image control, and the size
// and date stamp of the photo file when the picture was made, which are saved
// with the album and tell whether the picture is out of date.
#pragma once

#include "EntityUnit.h"
#include "ThumbNailInfoUnit.h"

#include <memory>
#include <string>

namespace glimmerand {

class TThumbNailImage;

class TThumbNail : public TEntity {
public:
  TThumbNail();
  ~TThumbNail() override;

  void WriteTo(TWriter& writer) const override;
  void ReadFrom(TReader& reader) override;
  // Detaches the image control from its parent, frees it, and leaves no picture.
  virtual void FreeImage();

  void CreateFromPhoto(const TThumbNailInfo& info, const std::string& fileName, char driveLetter);
  bool Update(const TThumbNailInfo& info, const std::string& fileName, char driveLetter);
  void LoadFromJpeg(const TThumbNailInfo& info, const std::string& fileName);
  void SaveToJpeg(const std::string& fileName);
  TThumbNailImage* GetImage() const { return Image.get(); }
  void RemoveImage() { FreeImage(); }
  bool HasImage() const { return Image != nullptr; }

  int GetFileSize() const { return FileSize; }
  const std::string& GetDateStamp() const { return DateStamp; }
  int GetImageWidth() const { return ImageWidth; }
  int GetImageHeight() const { return ImageHeight; }

private:
  int FileSize = -1;      // -1: never made
  std::string DateStamp;  // "mm/dd/yyyy/hh/nn" with the locale's date separator
  std::unique_ptr<TThumbNailImage> Image;
  int ImageWidth = 0;
  int ImageHeight = 0;
};

}  // namespace glimmerand
