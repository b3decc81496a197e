// Errors, path and file helpers shared by every layer.
//
// Texts are single-byte strings in the program's ANSI code page (see
// AnsiCodePage.h).  File names handed to these helpers are ANSI too; they are
// converted to the native UTF-8 names at this border only.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace glimmerand {

inline constexpr char PathDelim = '/';

// Given to an error with its message when that message is native (UTF-8)
// text instead of ANSI: it names a file by its native name, which the code
// page may not hold.
struct TNativeMessage {};
inline constexpr TNativeMessage NativeMessage{};

// Base of every error the program raises; carries the message shown to the user.
class Exception : public std::exception {
public:
  explicit Exception(std::string message) : Message(std::move(message)) {}
  Exception(std::string message, TNativeMessage) : Message(std::move(message)), Native(true) {}
  const char* what() const noexcept override { return Message.c_str(); }
  const std::string& GetMessage() const noexcept { return Message; }
  // The message is native text (TNativeMessage), not ANSI.
  bool IsNativeMessage() const noexcept { return Native; }

private:
  std::string Message;
  bool Native = false;
};

#define GLIMMERAND_EXCEPTION(Name, Base) \
  class Name : public Base {             \
  public:                                \
    using Base::Base;                    \
  };

GLIMMERAND_EXCEPTION(EStreamError, Exception)
GLIMMERAND_EXCEPTION(EReadError, EStreamError)
GLIMMERAND_EXCEPTION(EWriteError, EStreamError)
GLIMMERAND_EXCEPTION(EFileStreamError, EStreamError)
GLIMMERAND_EXCEPTION(EFOpenError, EFileStreamError)
GLIMMERAND_EXCEPTION(EFCreateError, EFileStreamError)
GLIMMERAND_EXCEPTION(EListError, Exception)
GLIMMERAND_EXCEPTION(EInOutError, Exception)
GLIMMERAND_EXCEPTION(EConvertError, Exception)
GLIMMERAND_EXCEPTION(EIniFileException, Exception)
GLIMMERAND_EXCEPTION(EJPEG, Exception)

#undef GLIMMERAND_EXCEPTION

// The messages of the errors above, formed in one place.
namespace msg {
inline const char* const StreamRead = "Stream read error";
inline const char* const StreamWrite = "Stream write error";
inline const char* const InvalidPropertyValue = "Invalid property value";
std::string ListIndexOutOfBounds(int index);             // "List index out of bounds (%d)"
std::string CannotOpenFile(const std::string& fileName,  // "Cannot open file "%s". %s"
                           const std::string& reason);
std::string CannotCreateFile(const std::string& fileName,  // "Cannot create file "%s". %s"
                             const std::string& reason);
std::string JpegError(int code);                          // "JPEG error #%d"
std::string UnableToWrite(const std::string& fileName);   // "Unable to write to %s"
std::string CannotWriteFile(const std::string& fileName,  // "Cannot write file "%s". %s"
                            const std::string& reason);
// The reason a file name is refused that the code page cannot hold.
inline const char* const UnusableFileName = "The file name holds characters that cannot be used.";
inline const char* const InvalidNumericInput = "Invalid numeric input";
inline const char* const FileNotOpen = "File not open";
std::string NotAnInteger(const std::string& text);  // "'%s' is not a valid integer value"
}  // namespace msg

// The system's text for an errno value, in the ANSI code page.
std::string SysErrorMessage(int error);
// The text reported when a file is held by another process.
std::string SharingViolationMessage();

std::string IntToStr(std::int64_t value);
// A decimal integer with an optional sign and blanks around it; EConvertError otherwise.
int StrToInt(const std::string& text);

// Native (UTF-8) form of an ANSI file name.  Every file access goes through it.
std::string NativeFileName(const std::string& ansiName);
// ANSI form of a native file name; false when the code page cannot represent it.
bool AnsiFileName(const std::string& nativeName, std::string& ansiName);

bool FileExists(const std::string& fileName);  // a file (not a directory) exists
// The same for a native (UTF-8) name.
bool NativeFileExists(const std::string& nativeName);
// The native directory of the running executable, with its trailing
// delimiter; "" when it cannot be found.  The program's own files (the help
// text, the image library) are found by it, whatever the code page holds.
std::string ExeDirectoryNative();
// The text without the blanks and control characters at both ends.
std::string Trim(const std::string& text);
bool DirectoryExists(const std::string& dirName);
bool DeleteFile(const std::string& fileName);
bool ForceDirectories(const std::string& dirName);  // creates missing parents too

// Pure path functions on '/'-delimited paths.
std::string ExtractFileName(const std::string& path);  // last component
std::string ExtractFilePath(const std::string& path);  // up to and including the last delimiter
std::string ExtractFileDir(const std::string& path);   // without the trailing delimiter
std::string ExtractFileExt(
    const std::string& path);  // from the last '.' of the last component, dot included
std::string ChangeFileExt(const std::string& path, const std::string& ext);
std::string ExpandFileName(const std::string& path);  // absolute, '.' and '..' resolved
std::string IncludeTrailingPathDelimiter(const std::string& path);
std::string ExcludeTrailingPathDelimiter(const std::string& path);
std::string AsciiLowerCase(std::string text);
std::string AsciiUpperCase(std::string text);

}  // namespace glimmerand
