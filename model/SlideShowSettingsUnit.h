// The options of a slide show and their section "Slide Show" of the settings
// file.
#pragma once

#include <cstdint>
#include <string>

namespace glimmerand {

class TSlideShowSettings {
public:
  // Members of the change-on set.
  static constexpr std::uint8_t ChangeOnSpaceBar = 1;
  static constexpr std::uint8_t ChangeOnLeftMouseButton = 2;
  static constexpr std::uint8_t ChangeOnTime = 4;

  // Shows the photos in the album, changes on the space bar, 3 seconds.
  // Nothing is read.  The settings file is named after exeName.
  explicit TSlideShowSettings(std::string exeName);
  virtual ~TSlideShowSettings() = default;

  virtual void SetShowPhotosInAlbum();
  virtual void SetShowThumbNails();
  virtual void AddChangeOnSpaceBar();
  virtual void AddChangeOnLeftMouseButton();
  virtual void AddChangeOnTime();
  virtual void SetTimeSeconds(int seconds);
  virtual bool ShowsPhotosInAlbum();
  virtual bool ShowsThumbNails();
  virtual bool ChangesOnSpaceBar();
  virtual bool ChangesOnLeftMouseButton();
  virtual bool ChangesOnTime();
  virtual int GetTimeSeconds();
  virtual bool AnyChangeOn();
  // Missing keys and values that are not numbers keep the current values;
  // reading never fails.
  virtual void ReadSettings();
  // Creates or replaces the three keys; EIniFileException when the file
  // cannot be written.
  virtual void WriteSettings();
  virtual void SetShowWhat(std::uint8_t value);
  virtual void AddChangeOn(std::uint8_t mask);
  virtual bool IsShowWhat(std::uint8_t value);
  virtual bool HasChangeOn(std::uint8_t mask);  // every bit of mask is set
  void ClearChangeOn();

private:
  std::string IniFileName() const;

  std::uint8_t ShowWhat = 0;  // 0 the photos in the album, 1 only those with a thumbnail
  std::uint8_t ChangeOn = ChangeOnSpaceBar;
  int TimeSeconds = 3;
  std::string ExeName;
};

}  // namespace glimmerand
