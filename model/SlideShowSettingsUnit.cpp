/*
 * Holds what a slide show displays, what makes it advance and its time in seconds, and moves these
 * options to and from one section of an ini file. The named choices go through a few general
 * methods working on a byte and a bit mask. Construction loads nothing, so stored values arrive
 * only with ReadSettings.
 */
#include "SlideShowSettingsUnit.h"

#include "IniFiles.h"
#include "SysUtils.h"

namespace glimmerand {

namespace {
const char* const Section = "Slide Show";
const char* const KeyShowWhat = "Show what";
const char* const KeyChangeOn = "Change on";
const char* const KeyTimeSeconds = "Time seconds";
}  // namespace

TSlideShowSettings::TSlideShowSettings(std::string exeName) : ExeName(std::move(exeName)) {}

void TSlideShowSettings::SetShowPhotosInAlbum() { SetShowWhat(0); }
void TSlideShowSettings::SetShowThumbNails() { SetShowWhat(1); }
void TSlideShowSettings::AddChangeOnSpaceBar() { AddChangeOn(ChangeOnSpaceBar); }
void TSlideShowSettings::AddChangeOnLeftMouseButton() { AddChangeOn(ChangeOnLeftMouseButton); }
void TSlideShowSettings::AddChangeOnTime() { AddChangeOn(ChangeOnTime); }
void TSlideShowSettings::SetTimeSeconds(int seconds) { TimeSeconds = seconds; }
bool TSlideShowSettings::ShowsPhotosInAlbum() { return IsShowWhat(0); }
bool TSlideShowSettings::ShowsThumbNails() { return IsShowWhat(1); }
bool TSlideShowSettings::ChangesOnSpaceBar() { return HasChangeOn(ChangeOnSpaceBar); }
bool TSlideShowSettings::ChangesOnLeftMouseButton() { return HasChangeOn(ChangeOnLeftMouseButton); }
bool TSlideShowSettings::ChangesOnTime() { return HasChangeOn(ChangeOnTime); }
int TSlideShowSettings::GetTimeSeconds() { return TimeSeconds; }
bool TSlideShowSettings::AnyChangeOn() { return ChangeOn != 0; }

void TSlideShowSettings::SetShowWhat(std::uint8_t value) { ShowWhat = value; }
void TSlideShowSettings::AddChangeOn(std::uint8_t mask) {
  // Bits outside the three members are dropped, so AnyChangeOn is true only when a known member is
  // set.
  ChangeOn |= mask & (ChangeOnSpaceBar | ChangeOnLeftMouseButton | ChangeOnTime);
}
bool TSlideShowSettings::IsShowWhat(std::uint8_t value) { return ShowWhat == value; }
// With ChangeOn 5, mask 4 holds but mask 6 does not, as bit 2 is missing.
bool TSlideShowSettings::HasChangeOn(std::uint8_t mask) { return (ChangeOn & mask) == mask; }
void TSlideShowSettings::ClearChangeOn() { ChangeOn = 0; }

std::string TSlideShowSettings::IniFileName() const { return SettingsFileName(ExeName); }

void TSlideShowSettings::ReadSettings() {
  TIniFile ini(IniFileName());
  // The current value is the default; only the low byte is kept, so a stored 257 becomes 1.
  ShowWhat = static_cast<std::uint8_t>(ini.ReadInteger(Section, KeyShowWhat, ShowWhat) & 0xFF);
  const std::string changeOn = ini.ReadString(Section, KeyChangeOn, "");
  // A stored string replaces the whole set, so "000" leaves no member; a missing or empty one
  // keeps the current set.
  if (!changeOn.empty()) {
    ClearChangeOn();
    const std::uint8_t members[] = {ChangeOnSpaceBar, ChangeOnLeftMouseButton, ChangeOnTime};
    // One character per member, in the order WriteSettings writes them: "101" gives 1 + 4 = 5. A
    // shorter string leaves the remaining members off.
    for (std::size_t k = 0; k < 3; ++k)
      if (k < changeOn.size() && changeOn[k] == '1') AddChangeOn(members[k]);
  }
  TimeSeconds = ini.ReadInteger(Section, KeyTimeSeconds, TimeSeconds);
}

void TSlideShowSettings::WriteSettings() {
  TIniFile ini(IniFileName());
  ini.WriteString(Section, KeyShowWhat, IntToStr(ShowWhat));
  std::string changeOn;
  for (std::uint8_t member : {ChangeOnSpaceBar, ChangeOnLeftMouseButton, ChangeOnTime})
    changeOn += HasChangeOn(member) ? '1' : '0';
  ini.WriteString(Section, KeyChangeOn, changeOn);
  ini.WriteString(Section, KeyTimeSeconds, IntToStr(TimeSeconds));
}

}  // namespace glimmerand
