// The size of an album's thumbnail pictures (the photo area; the bitmap adds a
// 5-pixel frame on every side).  No range is enforced.
#pragma once

#include "StreamObjectUnit.h"

namespace glimmerand {

class TThumbNailInfo : public TStreamObject {
public:
  TThumbNailInfo() = default;

  void WriteTo(TWriter& writer) const override;
  void ReadFrom(TReader& reader) override;
  virtual void SetWidth(int value) { Width = value; }
  virtual void SetHeight(int value) { Height = value; }
  virtual int GetWidth() const { return Width; }
  virtual int GetHeight() const { return Height; }

private:
  int Width = 40;
  int Height = 40;
};

}  // namespace glimmerand
