// The module's settings file "AppBrol.dat" in the data directory, three text lines: the
// palette file's name, "<n>=DoubleDelay" and "True|False=MouseReverse". Missing or unusable
// values leave the built-in ones.
#pragma once

#include <optional>
#include <string>

#include "tools/palette_file.h"

namespace brolaj {

constexpr const char* kAppSettingsFile = "AppBrol.dat";

struct AppSettings {
  std::string paletteName = kDefaultPaletteName;
  std::optional<int> doubleDelay;    // none: keep the platform's
  std::optional<bool> mouseReverse;  // none: keep the platform's
};

AppSettings ReadAppSettings(const std::string& fileName = kAppSettingsFile);
// Reports nothing when it fails: the DOS error code.
uint16_t WriteAppSettings(const std::string& paletteName, int doubleDelay, bool mouseReverse,
                          const std::string& fileName = kAppSettingsFile);

}  // namespace brolaj
