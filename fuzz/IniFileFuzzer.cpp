// The settings file: arbitrary bytes read as one, through the keys the program
// reads and a few that the file itself names; then a key written into it must
// read back as written, with every other key of the file unchanged.
#include "FuzzSupport.h"
#include "IniFiles.h"
#include "SysUtils.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace glimmerand;

namespace {

// The first section and key names that the bytes themselves hold, so that the
// reads also reach what a mutated file names.
void NamesIn(const std::string& text, std::vector<std::pair<std::string, std::string>>& names) {
  std::string section;
  std::size_t start = 0;
  while (start < text.size() && names.size() < 8) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line[0] == '[') {
      section = line.substr(
          1, line.find(']') == std::string::npos ? std::string::npos : line.find(']') - 1);
    } else if (std::size_t eq = line.find('='); eq != std::string::npos) {
      names.emplace_back(section, line.substr(0, eq));
    }
  }
}

// A name as the file compares it, for plain ASCII names.
std::string Folded(const std::string& name) {
  std::size_t begin = name.find_first_not_of(" \t");
  if (begin == std::string::npos) return std::string();
  std::size_t end = name.find_last_not_of(" \t");
  return AsciiLowerCase(name.substr(begin, end - begin + 1));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::Initialize(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = fuzz::TempFile("settings.Ini");
  fuzz::WriteInput(path, data, size);
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::pair<std::string, std::string>> names = {
      {"SlideShow", "ShowWhat"}, {"SlideShow", "ChangeOn"}, {"SlideShow", "TimeSeconds"}};
  NamesIn(text, names);

  TIniFile ini(path);
  std::vector<std::string> before;
  for (const auto& [section, key] : names) {
    before.push_back(ini.ReadString(section, key, "\x01missing"));
    ini.ReadInteger(section, key, -7);
    ini.ReadBool(section, key, true);
  }

  // A write of a fresh key, then every key read before reads as before.  (A
  // read drops blanks and quotes around a value, so the value has none.)
  const std::string section = "Fuzz", key = "Written", value = "a value = with \"[brackets]";
  try {
    ini.WriteString(section, key, value);
  } catch (const Exception&) {
    return 0;
  }
  if (ini.ReadString(section, key, "") != value) {
    std::fprintf(stderr, "a key written does not read back\n");
    std::abort();
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (Folded(names[i].first) == "fuzz" && Folded(names[i].second) == "written") continue;
    if (ini.ReadString(names[i].first, names[i].second, "\x01missing") != before[i]) {
      std::fprintf(stderr, "a write changed another key: [%s] %s\n", names[i].first.c_str(),
                   names[i].second.c_str());
      std::abort();
    }
  }
  return 0;
}
