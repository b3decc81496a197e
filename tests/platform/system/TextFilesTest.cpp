/*
 * Writes and reads text files in temporary directories and checks the bytes on disk, the errors
 * raised and how long a file stays held. The writer tests follow a file from opening, which
 * already empties it, through buffered lines to Close, which writes them out and releases the
 * file. The reader tests cover line ends, behaviour past the end of the file and the number of
 * read calls. File streams opened beside a writer or reader show whether the file is held at that
 * moment.
 */
#include "Streams.h"
#include "SysUtils.h"
#include "TestSupport.h"
#include "TextFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace glimmerand;
using namespace glimmerand::test;

namespace {

// The read calls this process has made so far.
long long ReadCalls() {
  // Linux lists the counters as pairs of name and number, which the loop reads until it meets the
  // one for read calls. Without that file or that entry the result is -1, and the caller skips its
  // test.
  std::ifstream io("/proc/self/io");
  std::string key;
  long long value = 0;
  while (io >> key >> value)
    if (key == "syscr:") return value;
  return -1;
}

TEST(TextFiles, WrittenLinesEndInCrLfAndTheFileIsReleasedOnClose) {
  TempDir dir;
  const std::string path = dir.File("index.txt");
  TTextFileWriter writer(path);
  writer.WriteLine("40");
  writer.WriteLine("");
  writer.WriteLine("/pics/caf\xE9.jpg");
  EXPECT_THROW(TFileStream(path, TFileStream::fmOpenRead), EFOpenError) << "held while open";
  // The writer object lives on to the end of the test, so the successful open below shows that
  // Close itself releases the file, not the destructor.
  writer.Close();
  EXPECT_EQ(ReadWholeFile(path), "40\r\n\r\n/pics/caf\xE9.jpg\r\n");
  EXPECT_NO_THROW(TFileStream(path, TFileStream::fmOpenRead));
}

// A file written again keeps nothing of a longer old content, also when the
// writer goes without Close, as when a step raises; a file held elsewhere is
// refused and stays whole.
TEST(TextFiles, AFileWrittenAgainKeepsNothingOfTheOldContent) {
  TempDir dir;
  const std::string path = dir.File("page.htm");
  // The old content is emptied when the writer opens the file, so it is gone even though the new
  // line never reaches the disk.
  WriteWholeFile(path, std::string(100000, 'x'));
  {
    TTextFileWriter writer(path);
    writer.WriteLine("a");
  }
  EXPECT_EQ(ReadWholeFile(path), "")
      << "the buffered line goes unwritten, and the old content with it";
  WriteWholeFile(path, "long old text");
  {
    // The holder only reads, yet the writer is refused. The refusal has to come before the file is
    // emptied, or the old text would be lost. The inner block ends the hold before the content is
    // read back.
    TFileStream holder(path, TFileStream::fmOpenRead);
    EXPECT_THROW(TTextFileWriter{path}, EInOutError);
  }
  EXPECT_EQ(ReadWholeFile(path), "long old text");
}

TEST(TextFiles, FilesThatCannotBeOpenedAreInputOutputErrors) {
  TempDir dir;
  EXPECT_THROW(TTextFileWriter(dir.File("no/such/dir/x.txt")), EInOutError);
  EXPECT_THROW(TTextFileReader(dir.File("missing.txt")), EInOutError);
  // The stream stays open to the end of the test, so the reader meets a file that exists but is
  // held.
  TFileStream held(dir.File("held.txt"), TFileStream::fmCreate);
  EXPECT_THROW(TTextFileReader(dir.File("held.txt")), EInOutError);
}

TEST(TextFiles, AWriteThatFailsIsReportedAndTheFileReleased) {
  TempDir dir;
  const std::string path = dir.File("full.txt");
  bool raised = false;
  {
    FileSizeLimit limit(1000);  // a full disk
    ASSERT_TRUE(limit.Active());
    try {
      TTextFileWriter writer(path);
      // The lines take 25 to 28 bytes each, about 279,000 in all against a limit of 1000. The
      // error may come from a WriteLine that empties the buffer or from Close, so both stand
      // inside the try.
      for (int i = 0; i < 10000; ++i)
        writer.WriteLine("/pictures/holiday/" + std::to_string(i) + ".jpg");
      writer.Close();
    } catch (const EInOutError& error) {
      raised = true;
      EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
    }
  }
  EXPECT_TRUE(raised);
  // Leaving the try block by the exception destroyed the writer, and that alone must free the
  // file.
  EXPECT_NO_THROW(TFileStream(path, TFileStream::fmOpenRead));
}

TEST(TextFiles, LinesOfAnyLengthAndEveryLineEnd) {
  TempDir dir;
  const std::string path = dir.File("lines.txt");
  const std::string longLine(200000, 'y');
  // Mixes CR LF, a lone LF and a lone CR. Two line ends in a row give an empty line, blanks at the
  // end of a line stay, and "last" counts as a line without a line end.
  WriteWholeFile(path, "a b \r\n" + longLine + "\r\nc\nd\re\r\n\r\nlast");
  TTextFileReader reader(path);
  std::vector<std::string> lines;
  while (!reader.Eof()) lines.push_back(reader.ReadLine());
  EXPECT_EQ(lines, std::vector<std::string>({"a b ", longLine, "c", "d", "e", "", "last"}));
  // Reading past the end raises nothing: it gives an empty text, or 0 for a number.
  EXPECT_EQ(reader.ReadLine(), "");
  EXPECT_EQ(reader.ReadIntegerLine(), 0) << "a number at the end of the file";
}

TEST(TextFiles, IsReadThroughABufferNotByteByByte) {
  TempDir dir;
  const std::string path = dir.File("many.txt");
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "/pictures/holiday/" + std::to_string(i) + ".jpg\r\n";
  WriteWholeFile(path, text);  // about 500 KB
  // Taken after the file is written and before the reader opens it, so that the difference covers
  // the reader and the few reads of the counter itself.
  const long long before = ReadCalls();
  if (before < 0) GTEST_SKIP() << "no read counter";
  TTextFileReader reader(path);
  int lines = 0;
  while (!reader.Eof()) {
    reader.ReadLine();
    ++lines;
  }
  const long long calls = ReadCalls() - before;
  EXPECT_EQ(lines, 20000);
  // The file has 568,890 bytes, so fewer than 100 calls means more than 5,600 bytes per call on
  // average.
  EXPECT_LT(calls, 100) << "one read call per buffer, not per line or byte";
}

}  // namespace
