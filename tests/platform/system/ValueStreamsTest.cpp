/*
 * Checks a binary format in which integers and strings start with a tag byte that tells their
 * form, while a boolean is a single byte. Values go through a buffering writer into a stream and
 * come back through a buffering reader, and the bytes between them are compared as hex text.
 * Hand-written bytes cover forms the writer does not choose, as well as truncated and mismatched
 * input. A stream that counts calls and limits its size shows how often the buffers reach the
 * stream and how a refused write is reported. Written data is complete in the stream only after
 * FlushBuffer, so the tests call it before looking there.
 */
#include "TestSupport.h"
#include "ValueStreams.h"

#include <gtest/gtest.h>

#include <functional>

using namespace glimmerand;
using glimmerand::test::Bytes;
using glimmerand::test::Hex;

namespace {

// Returns the bytes that the given calls produce on a fresh stream. The flush has to come before
// the data is taken, or values still in the buffer would be missing.
std::string Written(const std::function<void(TWriter&)>& write) {
  TMemoryStream stream;
  {
    TWriter writer(stream);
    write(writer);
    writer.FlushBuffer();
  }
  return stream.Data();
}

// A stream that counts the calls that reach it and takes at most Limit bytes.
class CountingStream : public TStream {
public:
  explicit CountingStream(std::string bytes = {}, std::int64_t limit = INT64_MAX)
      : Inner(std::move(bytes)), Limit(limit) {}
  std::int64_t Read(void* buffer, std::int64_t count) override {
    ++Reads;
    return Inner.Read(buffer, count);
  }
  std::int64_t Write(const void* buffer, std::int64_t count) override {
    ++Writes;
    // A write that does not fit is cut short rather than raised: with a limit of 10 and 7 bytes
    // stored, a write of 5 takes 3 and the next takes 0. The lower bound of zero matters when the
    // initial bytes already exceed the limit.
    std::int64_t n = std::min(count, Limit - Inner.Size());
    return Inner.Write(buffer, std::max<std::int64_t>(n, 0));
  }
  std::int64_t Position() const override { return Inner.Position(); }
  std::int64_t Size() const override { return Inner.Size(); }

  TMemoryStream Inner;
  std::int64_t Limit;
  int Reads = 0;
  int Writes = 0;
};

struct IntCase {
  std::int32_t value;
  const char* bytes;
};

// The tag 02, 03 or 04 announces a signed value of one, two or four bytes, lowest byte first. 300
// is 0x012C and gives 2C 01. The pairs around 127, -128, 32767 and -32768 mark where the next
// wider form begins: 128 as one byte would read back as -128, so it takes two.
const IntCase kIntegers[] = {
    {1, "02 01"},
    {300, "03 2C 01"},
    {-200, "03 38 FF"},
    {123456, "04 40 E2 01 00"},
    {40, "02 28"},
    {-1, "02 FF"},
    {0, "02 00"},
    {127, "02 7F"},
    {128, "03 80 00"},
    {-128, "02 80"},
    {-129, "03 7F FF"},
    {32767, "03 FF 7F"},
    {32768, "04 00 80 00 00"},
    {-32768, "03 00 80"},
    {-32769, "04 FF 7F FF FF"},
    {INT32_MAX, "04 FF FF FF 7F"},
    {INT32_MIN, "04 00 00 00 80"},
};

}  // namespace

TEST(ValueStreams, IntegersTakeTheShortestFormAndReadBack) {
  for (const auto& c : kIntegers) {
    std::string bytes = Written([&](TWriter& w) { w.WriteIntegerValue(c.value); });
    EXPECT_EQ(Hex(bytes), c.bytes) << c.value;
    TMemoryStream in(bytes);
    TReader reader(in);
    EXPECT_EQ(reader.ReadIntegerValue(), c.value);
  }
}

TEST(ValueStreams, IntegersOfAnyWidthAreAccepted) {
  // The reader goes by the tag and does not insist on the shortest form. Narrow values keep their
  // sign: 03 FF FF is -1, not 65535.
  const std::pair<const char*, std::int32_t> cases[] = {{"04 01 00 00 00", 1},
                                                        {"03 01 00", 1},
                                                        {"03 FF FF", -1},
                                                        {"04 28 00 00 00", 40},
                                                        {"02 80", -128}};
  for (const auto& [hex, value] : cases) {
    TMemoryStream in(Bytes(hex));
    TReader reader(in);
    EXPECT_EQ(reader.ReadIntegerValue(), value) << hex;
  }
}

TEST(ValueStreams, StringsTakeTheirForm) {
  const std::string x300(300, 'x');
  const std::string eAcute200(200, '\xE9');
  struct Case {
    std::string text;
    std::string prefix;  // the tag and length bytes
    std::size_t total;
  } cases[] = {
      {"", Bytes("06 00"), 2},
      {"Sea", Bytes("06 03"), 5},
      {std::string(255, 'a'), Bytes("06 FF"), 257},
      {std::string(256, 'a'), Bytes("0C 00 01 00 00"), 261},
      {x300, Bytes("0C 2C 01 00 00"), 305},
      {"Caf\xE9", Bytes("14 05 00 00 00"), 10},
      {eAcute200, Bytes("14 90 01 00 00"), 405},
  };
  for (const auto& c : cases) {
    std::string bytes = Written([&](TWriter& w) { w.WriteStringValue(c.text); });
    EXPECT_EQ(bytes.size(), c.total) << c.text.size();
    EXPECT_EQ(Hex(bytes.substr(0, c.prefix.size())), Hex(c.prefix));
    TMemoryStream in(bytes);
    TReader reader(in);
    EXPECT_EQ(reader.ReadStringValue(), c.text);
  }
  EXPECT_EQ(Hex(Written([](TWriter& w) { w.WriteStringValue("Caf\xE9"); })),
            "14 05 00 00 00 43 61 66 C3 A9");
  EXPECT_EQ(Hex(Written([](TWriter& w) { w.WriteStringValue("Sea"); })), "06 03 53 65 61");
  std::string e200 = Written([&](TWriter& w) { w.WriteStringValue(eAcute200); });
  // Starts behind the tag and the four length bytes and steps through the two-byte pairs, each of
  // which must be the UTF-8 form of 0xE9.
  for (std::size_t i = 5; i < e200.size(); i += 2) ASSERT_EQ(Hex(e200.substr(i, 2)), "C3 A9");
}

TEST(ValueStreams, EveryStringFormIsRead) {
  // Tag 12 holds UTF-16 with the low byte first, and its length counts 16-bit units, not bytes: 03
  // is followed by six bytes. Malformed UTF-8 empties the whole text, while a valid character
  // without an ANSI byte becomes '?'.
  const std::pair<const char*, std::string> cases[] = {
      {"06 03 53 65 61", "Sea"},
      {"0C 03 00 00 00 53 65 61", "Sea"},
      {"14 03 00 00 00 53 65 61", "Sea"},
      {"12 03 00 00 00 53 00 65 00 61 00", "Sea"},
      {"12 04 00 00 00 43 00 61 00 66 00 E9 00", "Caf\xE9"},
      {"12 01 00 00 00 AC 20", "\x80"},  // the euro sign, 0x80 in Windows-1252
      {"14 03 00 00 00 E2 82 AC", "\x80"},
      {"14 03 00 00 00 E6 97 A5", "?"},  // a character the code page lacks
      {"14 02 00 00 00 C3 28", ""},      // malformed UTF-8 reads as the empty text
      {"14 02 00 00 00 C0 80", ""},      // an overlong form is malformed too
      {"12 01 00 00 00 00 D8", "?"},     // an unpaired surrogate
      {"0C 00 00 00 00", ""},
  };
  for (const auto& [hex, text] : cases) {
    // The integer 7 behind each string shows that the reader consumed exactly the string's bytes,
    // also when the text was rejected and read as empty.
    TMemoryStream in(Bytes(hex) + Bytes("02 07"));
    TReader reader(in);
    EXPECT_EQ(reader.ReadStringValue(), text) << hex;
    EXPECT_EQ(reader.ReadIntegerValue(), 7) << "the value after " << hex;
  }
}

TEST(ValueStreams, EveryAnsiByteSurvivesTheUtf8Form) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  std::string bytes = Written([&](TWriter& w) { w.WriteStringValue(all); });
  // The bytes from 0x80 up force the UTF-8 form, so this check makes sure that the round trip
  // below really goes through it.
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), valUTF8String);
  TMemoryStream in(bytes);
  TReader reader(in);
  EXPECT_EQ(reader.ReadStringValue(), all);
}

TEST(ValueStreams, BooleansAreOneByteAndAnyOtherByteIsFalse) {
  EXPECT_EQ(Hex(Written([](TWriter& w) {
              w.WriteBooleanValue(true);
              w.WriteBooleanValue(false);
            })),
            "09 08");
  // After 09 for true, the next four bytes all read as false. The first 02 is among them although
  // it is also an integer tag; the second 02 then starts the integer 5.
  TMemoryStream in(Bytes("09 08 00 01 02 02 05"));
  TReader reader(in);
  EXPECT_TRUE(reader.ReadBooleanValue());
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(reader.ReadBooleanValue());
  EXPECT_EQ(reader.ReadIntegerValue(), 5) << "each boolean consumes exactly one byte";
}

TEST(ValueStreams, BadInputFailsWithTheReadErrors) {
  enum Kind { Int, Str, Bool };
  const struct {
    const char* hex;
    Kind kind;
    const char* message;
  } cases[] = {
      {"", Int, "Stream read error"},
      {"", Str, "Stream read error"},
      {"", Bool, "Stream read error"},
      {"03 01", Int, "Stream read error"},
      {"04 01 00 00", Int, "Stream read error"},
      {"06 05 61 62", Str, "Stream read error"},
      {"06", Str, "Stream read error"},
      {"0C 05 00 00 00 61 62", Str, "Stream read error"},
      {"0C 05 00", Str, "Stream read error"},
      {"0C FF FF FF 7F 61", Str, "Stream read error"},  // a length far past the end
      {"0C FF FF FF FF 61", Str, "Stream read error"},  // a negative length
      {"14 00 00 00 80", Str, "Stream read error"},
      {"12 FF FF FF 7F 00 00", Str, "Stream read error"},
      {"12 02 00 00 00 41 00 42", Str, "Stream read error"},
      {"02 05", Str, "Invalid property value"},
      {"09", Str, "Invalid property value"},
      {"06 00", Int, "Invalid property value"},
      {"05 00 00 00 00", Int, "Invalid property value"},
      {"08", Int, "Invalid property value"},
  };
  for (const auto& c : cases) {
    TMemoryStream in(Bytes(c.hex));
    TReader reader(in);
    EXPECT_TRUE(test::Raises<EReadError>(
        [&] {
          if (c.kind == Int) reader.ReadIntegerValue();
          else if (c.kind == Str) reader.ReadStringValue();
          else reader.ReadBooleanValue();
        },
        c.message))
        << c.hex;
  }
}

TEST(ValueStreams, TheReaderStopsAtTheLastValueAskedFor) {
  // The three FF bytes are not a value. The reader may be destroyed with them left over, and it
  // must not try to interpret them.
  CountingStream in(Bytes("02 01 FF FF FF"));
  TReader reader(in);
  EXPECT_EQ(reader.ReadIntegerValue(), 1);
}

TEST(ValueStreams, WriterAndReaderBufferTheirStream) {
  CountingStream out;
  {
    TWriter writer(out);
    for (int i = 0; i < 20000; ++i) {
      writer.WriteIntegerValue(i);
      writer.WriteStringValue("photo");
      writer.WriteBooleanValue(i % 2 == 0);
    }
    writer.FlushBuffer();
  }
  // Each round adds 11 bytes, or 10 while the integer is below 128: 20000 * 11 - 128 = 219,872
  // bytes for 60,000 values. Four writes at most therefore means about 55,000 bytes per write.
  EXPECT_GT(out.Inner.Size(), 150000);
  EXPECT_LE(out.Writes, 4) << "one stream write per buffer, not per value";

  CountingStream in(out.Inner.Data());
  TReader reader(in);
  for (int i = 0; i < 20000; ++i) {
    ASSERT_EQ(reader.ReadIntegerValue(), i);
    ASSERT_EQ(reader.ReadStringValue(), "photo");
    ASSERT_EQ(reader.ReadBooleanValue(), i % 2 == 0);
  }
  EXPECT_LE(in.Reads, 4);
}

TEST(ValueStreams, LongStringsCrossTheBuffers) {
  const std::string big(200000, 'q');
  const std::string mixed = std::string(70000, 'a') + "\xE9" + std::string(70000, 'b');
  TMemoryStream stream;
  {
    // With 16-byte buffers both strings are far larger than the buffer, one in the long ASCII form
    // and one in UTF-8. The integers around them show that writer and reader are still in step
    // afterwards.
    TWriter writer(stream, 16);
    writer.WriteIntegerValue(3);
    writer.WriteStringValue(big);
    writer.WriteStringValue(mixed);
    writer.WriteIntegerValue(-3);
    writer.FlushBuffer();
  }
  TMemoryStream in(stream.Data());
  TReader reader(in, 16);
  EXPECT_EQ(reader.ReadIntegerValue(), 3);
  EXPECT_EQ(reader.ReadStringValue(), big);
  EXPECT_EQ(reader.ReadStringValue(), mixed);
  EXPECT_EQ(reader.ReadIntegerValue(), -3);
}

TEST(ValueStreams, AWriteTheStreamRefusesFailsWithStreamWriteError) {
  CountingStream out({}, 10);
  TWriter writer(out);
  // The strings take 7 and 25 bytes, 32 against a limit of 10. Both stay in the buffer without an
  // error, so the refusal appears only in FlushBuffer, when the stream takes fewer bytes than it
  // was given.
  writer.WriteStringValue("short");
  writer.WriteStringValue("this one no longer fits");
  EXPECT_TRUE(test::Raises<EWriteError>([&] { writer.FlushBuffer(); }, "Stream write error"));

  CountingStream direct({}, 100);
  // With an 8-byte buffer the error comes out of WriteStringValue itself, without a flush.
  TWriter small(direct, 8);
  EXPECT_THROW(small.WriteStringValue(std::string(1000, 'z')), EWriteError)
      << "a value larger than the buffer goes straight to the stream";
}
