// The value writer and reader of the album file: one tag byte per value and a
// little-endian payload.
//
//   0x02 8-bit integer      0x06 string, 1-byte length     0x08 false
//   0x03 16-bit integer     0x0C string, 4-byte length     0x09 true
//   0x04 32-bit integer     0x14 UTF-8 string, 4-byte byte count
//                           0x12 UTF-16LE string, 4-byte unit count (read only)
//
// Both buffer their stream, so that a value costs no system call.
#pragma once

#include "Streams.h"
#include "SysUtils.h"

#include <cstdint>
#include <string>
#include <vector>

namespace glimmerand {

enum TValueType : unsigned char {
  valInt8 = 0x02,
  valInt16 = 0x03,
  valInt32 = 0x04,
  valString = 0x06,
  valFalse = 0x08,
  valTrue = 0x09,
  valLString = 0x0C,
  valWString = 0x12,
  valUTF8String = 0x14,
};

class TWriter {
public:
  explicit TWriter(TStream& stream, std::size_t bufferSize = 64 * 1024);
  TWriter(const TWriter&) = delete;
  TWriter& operator=(const TWriter&) = delete;
  // Writes what is still buffered; a failure here is lost, so callers that
  // must know call FlushBuffer first.
  ~TWriter();

  void WriteIntegerValue(std::int32_t value);
  void WriteStringValue(const std::string& value);
  void WriteBooleanValue(bool value);

  // Hands every buffered byte to the stream; EWriteError "Stream write error"
  // when the stream does not take them all.
  void FlushBuffer();

private:
  void WriteBytes(const void* data, std::size_t count);
  void WriteByte(unsigned char b);
  void WriteInt32LE(std::int32_t value);

  TStream& Stream;
  std::vector<unsigned char> Buffer;
  std::size_t Used = 0;
};

class TReader {
public:
  explicit TReader(TStream& stream, std::size_t bufferSize = 64 * 1024);
  TReader(const TReader&) = delete;
  TReader& operator=(const TReader&) = delete;

  // EReadError "Invalid property value" for a tag of another kind, "Stream
  // read error" when the stream ends before the value does.
  std::int32_t ReadIntegerValue();
  std::string ReadStringValue();
  bool ReadBooleanValue();

private:
  unsigned char ReadByte();
  void ReadBytes(void* data, std::size_t count);
  std::int32_t ReadInt32LE();
  // A length read from the stream, checked against what the stream still holds
  // before anything is allocated for it.
  std::size_t CheckedLength(std::int64_t length);
  bool Fill();

  TStream& Stream;
  std::vector<unsigned char> Buffer;
  std::size_t Pos = 0;
  std::size_t End = 0;
};

}  // namespace glimmerand
