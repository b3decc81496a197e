// A photo's thumbnail: the small picture, in its image control, and the size
// and date stamp of the photo file when the picture was made, which are saved
// with the album and tell whether the picture is out of date.
#pragma once

#include "EntityUnit.h"
#include "ThumbNailInfoUnit.h"

#include <QImage>

#include <functional>
#include <memory>
#include <string>

namespace glimmerand {

class TGraphic;
class TThumbNailImage;

// A picture already decoded for the photo file found at the given name, to
// cover width x height; null when there is none and the thumbnail decodes the
// file itself.
using TDecodedAhead =
    std::function<std::unique_ptr<TGraphic>(const std::string& fileName, int width, int height)>;

class TThumbNail : public TEntity {
public:
  TThumbNail();
  ~TThumbNail() override;

  void WriteTo(TWriter& writer) const override;
  void ReadFrom(TReader& reader) override;
  // Detaches the image control from its parent, frees it, and leaves no picture.
  virtual void FreeImage();

  void CreateFromPhoto(const TThumbNailInfo& info, const std::string& fileName, char driveLetter,
                       const TDecodedAhead& decoded = {});
  bool Update(const TThumbNailInfo& info, const std::string& fileName, char driveLetter,
              const TDecodedAhead& decoded = {});
  void LoadFromJpeg(const TThumbNailInfo& info, const std::string& fileName);
  // The two steps of LoadFromJpeg after the file was found: the decode, which
  // touches nothing of a thumbnail and may run on any thread, and showing
  // its result.
  static QImage DecodeJpeg(const std::string& fileName);
  void ShowDecodedJpeg(const TThumbNailInfo& info, QImage decoded);
  void SaveToJpeg(const std::string& fileName);
  // The pixels that SaveToJpeg encodes, without the selection frame; a null
  // image when it would write nothing.
  QImage PixelsToSave();
  TThumbNailImage* GetImage() const { return Image.get(); }
  void RemoveImage() { FreeImage(); }
  bool HasImage() const { return Image != nullptr; }
  // A picture made for that thumbnail size (whether its file changed since
  // is not looked at).
  bool HasImageOfSize(const TThumbNailInfo& info) const;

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
