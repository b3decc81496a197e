// Small procedures shared across the program: loading a picture file into an
// image control, splitting a text into words, probing that a file can be
// created, and two path functions of the web album.
#pragma once

#include "ImageControl.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace glimmerand {

// A name that the picture loaders below read as a JPEG picture: its
// extension is ".jpg" or ".jpeg" in any letter case.
bool IsJpegName(const std::string& fileName);

// Loads the picture at full size into the control: a file whose extension is
// ".jpg" or ".jpeg" (any letter case) as a JPEG picture, raising the file or
// JPEG error; any other through the image library into a bitmap, which stays
// empty (0 x 0) when the library decodes nothing.
void LoadPictureFile(TImage& image, const std::string& fileName);
// The same for a picture that is to be drawn at about width x height: a JPEG
// is decoded only as large as needed to cover that size.
void LoadPictureFileToCover(TImage& image, const std::string& fileName, int width, int height);
// The same into a picture that belongs to no control, which any thread may
// do: JPEG pictures decode side by side, the image library one at a time.
void LoadPictureToCover(TPicture& picture, const std::string& fileName, int width, int height);
// LoadPictureToCover for a decode ahead, which its caller does again with
// LoadPictureToCover when it gives nothing: the image library decodes such
// pictures side by side too, and may refuse one that LoadPictureToCover
// decodes, never the reverse; what it decodes is the same picture.
void LoadPictureAheadToCover(TPicture& picture, const std::string& fileName, int width, int height);
// LoadPictureFile for a control that keeps showing its picture when the file
// gives none: an error leaves the picture as it was and goes to the caller;
// a file from which nothing is decoded (0 x 0) puts the previous picture back
// and gives false.
bool LoadPictureFileKeeping(TImage& image, const std::string& fileName);

// The words of text, split at blanks, each with control characters and blanks
// trimmed; caseMode 1 lower-cases A-Z, 2 upper-cases a-z, others keep them.
std::vector<std::string> ExtractWords(const std::string& text, std::uint8_t caseMode);

// Calls word(piece) for each word that ExtractWords gives, in order, before
// any change of case: piece is the trimmed part of text (empty for a part
// that is all control characters).  The walk stops when word returns false.
template <typename Word>
void ForEachWord(std::string_view text, Word word) {
  auto isTrimmed = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    std::size_t end = text.find(' ', i);
    if (end == std::string_view::npos) end = n;
    std::size_t first = i, last = end;
    while (first < last && isTrimmed(text[first])) ++first;
    while (last > first && isTrimmed(text[last - 1])) --last;
    if (!word(text.substr(first, last - first))) return;
    i = end + 1;
  }
}

// Deletes fileName and creates it anew, empty; true when that succeeded.
bool CreateEmptyFile(const std::string& fileName);

// Path without a leading "X:".
std::string StripDrive(const std::string& path);
// Path with every backslash turned into a slash.
std::string ToForwardSlashes(const std::string& path);

}  // namespace glimmerand
