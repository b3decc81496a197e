/*
 * Loads picture files into pictures and image controls, and offers small helpers for words, file
 * creation and paths. The loaders all end in LoadPicture, which chooses between the JPEG decoder
 * and the image library by the file's extension alone. They differ in the cover size and flags
 * they pass on, and one of them puts the old picture back when nothing was decoded.
 */
#include "globprocunit.h"

#include "Jpeg.h"
#include "NViewLib.h"
#include "Streams.h"
#include "SysUtils.h"

#include <algorithm>
#include <memory>

namespace glimmerand {

bool IsJpegName(const std::string& fileName) {
  const std::string ext = AsciiLowerCase(ExtractFileExt(fileName));
  return ext == ".jpg" || ext == ".jpeg";
}

namespace {

// Cover 0 x 0 decodes at full size.  libraryFlags go to the image library.
void LoadPicture(TPicture& picture, const std::string& fileName, int coverWidth, int coverHeight,
                 int libraryFlags = 0) {
  if (IsJpegName(fileName)) {
    TJPEGImage jpeg;
    if (coverWidth > 0 && coverHeight > 0)
      jpeg.LoadFromFileToCover(fileName, coverWidth, coverHeight);
    else jpeg.LoadFromFile(fileName);
    // Reached only once the file has loaded, so a JPEG load that throws leaves picture as it was.
    picture.Assign(jpeg);
  } else {
    picture.Bitmap().SetHandle(NViewLibLoad(fileName, libraryFlags));
  }
}

}  // namespace

void LoadPictureToCover(TPicture& picture, const std::string& fileName, int width, int height) {
  // At least 1 each way, since a 0 would make LoadPicture decode a JPEG at full size: 0 x 50
  // becomes 1 x 50.
  LoadPicture(picture, fileName, std::max(width, 1), std::max(height, 1));
}

void LoadPictureAheadToCover(TPicture& picture, const std::string& fileName, int width,
                             int height) {
  LoadPicture(picture, fileName, std::max(width, 1), std::max(height, 1), NVIEWLIB_BESIDE_OTHERS);
}

void LoadPictureFile(TImage& image, const std::string& fileName) {
  LoadPicture(image.Picture(), fileName, 0, 0);
}

void LoadPictureFileToCover(TImage& image, const std::string& fileName, int width, int height) {
  LoadPictureToCover(image.Picture(), fileName, width, height);
}

bool LoadPictureFileKeeping(TImage& image, const std::string& fileName) {
  // Pictures share their pixels, so keeping the previous one copies none.
  const TGraphic* shown = image.Picture().Graphic();
  // Cloned before the load, which may replace the graphic that shown points to.
  std::unique_ptr<TGraphic> previous = shown ? shown->Clone() : nullptr;
  LoadPictureFile(image, fileName);
  const TGraphic* loaded = image.Picture().Graphic();
  if (loaded && !loaded->Empty()) return true;
  if (previous) image.Picture().Assign(*previous);
  return false;
}

std::vector<std::string> ExtractWords(const std::string& text, std::uint8_t caseMode) {
  std::vector<std::string> words;
  ForEachWord(text, [&](std::string_view piece) {
    std::string word(piece);
    if (caseMode == 1) word = AsciiLowerCase(std::move(word));
    else if (caseMode == 2) word = AsciiUpperCase(std::move(word));
    words.push_back(std::move(word));
    return true;
  });
  return words;
}

bool CreateEmptyFile(const std::string& fileName) {
  DeleteFile(fileName);
  try {
    TFileStream stream(fileName, TFileStream::fmCreate);
    // The result of Close is the answer, so a failure that shows only at closing counts too.
    return stream.Close();
  } catch (...) {
    return false;
  }
}

std::string StripDrive(const std::string& path) {
  // Only the colon in second place is tested, not the letter before it: "C:\a" gives "\a", and
  // "C:" gives an empty string.
  if (path.size() >= 2 && path[1] == ':') return path.substr(2);
  return path;
}

std::string ToForwardSlashes(const std::string& path) {
  std::string result = path;
  std::replace(result.begin(), result.end(), '\\', '/');
  return result;
}

}  // namespace glimmerand
