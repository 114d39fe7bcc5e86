#include "app/app_settings.h"

#include <algorithm>
#include <charconv>

#include "data/file_access.h"
#include "data/text_file.h"

namespace brolaj {
namespace {

// The text before the first "=" of a setting line.
std::string ValueOf(const std::string& line) { return line.substr(0, line.find('=')); }

// The whole text must be a number: "12" gives 12, while "", "12 ", "+5" or a value too large for
// int gives none.
std::optional<int> ParseInteger(const std::string& s) {
  int value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

std::optional<bool> ParseBoolean(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  if (s == "TRUE") return true;
  if (s == "FALSE") return false;
  return std::nullopt;
}

}  // namespace

AppSettings ReadAppSettings(const std::string& fileName) {
  AppSettings settings;
  WaitFileAccess(fileName);
  const auto lines = ReadTextFile(fileName);
  if (!lines) return settings;
  // An empty first line keeps the default palette name.
  if (!lines->empty() && !(*lines)[0].empty()) settings.paletteName = (*lines)[0];
  if (lines->size() > 1) settings.doubleDelay = ParseInteger(ValueOf((*lines)[1]));
  if (lines->size() > 2) settings.mouseReverse = ParseBoolean(ValueOf((*lines)[2]));
  return settings;
}

uint16_t WriteAppSettings(const std::string& paletteName, int doubleDelay, bool mouseReverse,
                          const std::string& fileName) {
  WaitFileAccess(fileName);
  return WriteWholeFile(fileName, JoinTextLines({paletteName, std::to_string(doubleDelay) + "=DoubleDelay",
                                                 std::string(mouseReverse ? "True" : "False") + "=MouseReverse"}));
}

}  // namespace brolaj
