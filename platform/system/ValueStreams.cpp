#include "ValueStreams.h"

#include "AnsiCodePage.h"
#include "SysUtils.h"

#include <cstring>

namespace glimmerand {

// ---- TWriter ----------------------------------------------------------------

TWriter::TWriter(TStream& stream, std::size_t bufferSize)
    : Stream(stream), Buffer(bufferSize > 0 ? bufferSize : 1) {}

TWriter::~TWriter() {
  try {
    FlushBuffer();
  } catch (const Exception&) {
  }
}

void TWriter::FlushBuffer() {
  if (Used == 0) return;
  std::size_t count = Used;
  Used = 0;
  if (Stream.Write(Buffer.data(), static_cast<std::int64_t>(count)) !=
      static_cast<std::int64_t>(count))
    throw EWriteError(msg::StreamWrite);
}

void TWriter::WriteBytes(const void* data, std::size_t count) {
  const auto* p = static_cast<const unsigned char*>(data);
  if (count >= Buffer.size()) {
    FlushBuffer();
    if (Stream.Write(p, static_cast<std::int64_t>(count)) != static_cast<std::int64_t>(count))
      throw EWriteError(msg::StreamWrite);
    return;
  }
  if (Used + count > Buffer.size()) FlushBuffer();
  std::memcpy(Buffer.data() + Used, p, count);
  Used += count;
}

void TWriter::WriteByte(unsigned char b) {
  if (Used == Buffer.size()) FlushBuffer();
  Buffer[Used++] = b;
}

void TWriter::WriteInt32LE(std::int32_t value) {
  auto u = static_cast<std::uint32_t>(value);
  unsigned char bytes[4] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                            static_cast<unsigned char>(u >> 16),
                            static_cast<unsigned char>(u >> 24)};
  WriteBytes(bytes, 4);
}

void TWriter::WriteIntegerValue(std::int32_t value) {
  if (value >= -128 && value <= 127) {
    WriteByte(valInt8);
    WriteByte(static_cast<unsigned char>(static_cast<std::int8_t>(value)));
  } else if (value >= -32768 && value <= 32767) {
    auto u = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
    WriteByte(valInt16);
    WriteByte(static_cast<unsigned char>(u));
    WriteByte(static_cast<unsigned char>(u >> 8));
  } else {
    WriteByte(valInt32);
    WriteInt32LE(value);
  }
}

void TWriter::WriteStringValue(const std::string& value) {
  if (IsSevenBit(value)) {
    if (value.size() <= 255) {
      WriteByte(valString);
      WriteByte(static_cast<unsigned char>(value.size()));
    } else {
      WriteByte(valLString);
      WriteInt32LE(static_cast<std::int32_t>(value.size()));
    }
    WriteBytes(value.data(), value.size());
  } else {
    std::string utf8 = AnsiToUtf8(value);
    WriteByte(valUTF8String);
    WriteInt32LE(static_cast<std::int32_t>(utf8.size()));
    WriteBytes(utf8.data(), utf8.size());
  }
}

void TWriter::WriteBooleanValue(bool value) { WriteByte(value ? valTrue : valFalse); }

// ---- TReader ----------------------------------------------------------------

TReader::TReader(TStream& stream, std::size_t bufferSize)
    : Stream(stream), Buffer(bufferSize > 0 ? bufferSize : 1) {}

bool TReader::Fill() {
  Pos = 0;
  std::int64_t n = Stream.Read(Buffer.data(), static_cast<std::int64_t>(Buffer.size()));
  End = n > 0 ? static_cast<std::size_t>(n) : 0;
  return End > 0;
}

unsigned char TReader::ReadByte() {
  if (Pos == End && !Fill()) throw EReadError(msg::StreamRead);
  return Buffer[Pos++];
}

void TReader::ReadBytes(void* data, std::size_t count) {
  auto* p = static_cast<unsigned char*>(data);
  while (count > 0) {
    if (Pos == End) {
      if (count >= Buffer.size()) {
        // Large blocks go straight from the stream into place.
        std::int64_t n = Stream.Read(p, static_cast<std::int64_t>(count));
        if (n != static_cast<std::int64_t>(count)) throw EReadError(msg::StreamRead);
        return;
      }
      if (!Fill()) throw EReadError(msg::StreamRead);
    }
    std::size_t n = std::min(count, End - Pos);
    std::memcpy(p, Buffer.data() + Pos, n);
    Pos += n;
    p += n;
    count -= n;
  }
}

std::int32_t TReader::ReadInt32LE() {
  unsigned char b[4];
  ReadBytes(b, 4);
  return static_cast<std::int32_t>(
      static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
      static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24);
}

std::size_t TReader::CheckedLength(std::int64_t length) {
  if (length < 0) throw EReadError(msg::StreamRead);
  auto wanted = static_cast<std::uint64_t>(length);
  if (wanted > End - Pos) {
    std::int64_t left = Stream.Size() - Stream.Position();
    if (left < 0) left = 0;
    if (wanted > (End - Pos) + static_cast<std::uint64_t>(left)) throw EReadError(msg::StreamRead);
  }
  return static_cast<std::size_t>(wanted);
}

std::int32_t TReader::ReadIntegerValue() {
  switch (ReadByte()) {
    case valInt8: return static_cast<std::int8_t>(ReadByte());
    case valInt16: {
      unsigned char b[2];
      ReadBytes(b, 2);
      return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[0] | b[1] << 8));
    }
    case valInt32: return ReadInt32LE();
    default: throw EReadError(msg::InvalidPropertyValue);
  }
}

std::string TReader::ReadStringValue() {
  switch (ReadByte()) {
    case valString: {
      std::string text(ReadByte(), '\0');
      ReadBytes(text.data(), text.size());
      return text;
    }
    case valLString: {
      std::string text(CheckedLength(ReadInt32LE()), '\0');
      ReadBytes(text.data(), text.size());
      return text;
    }
    case valUTF8String: {
      std::string utf8(CheckedLength(ReadInt32LE()), '\0');
      ReadBytes(utf8.data(), utf8.size());
      std::string text;
      Utf8ToAnsi(utf8, text);  // malformed UTF-8 reads as the empty text
      return text;
    }
    case valWString: {
      std::int64_t units = ReadInt32LE();
      std::vector<unsigned char> bytes(CheckedLength(units < 0 ? units : units * 2));
      ReadBytes(bytes.data(), bytes.size());
      return Utf16LeToAnsi(bytes.data(), bytes.size() / 2);
    }
    default: throw EReadError(msg::InvalidPropertyValue);
  }
}

bool TReader::ReadBooleanValue() { return ReadByte() == valTrue; }

}  // namespace glimmerand
