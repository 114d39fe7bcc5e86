// A list's settings files under a suite root on disk: CONFIG.LST/Con + key + .dat and
// CONFIG.LST/Col + key + .dat, found whatever the case of their names (a new file gets the
// spelling given), read into and written from ListSettings.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "suite/list_text.h"

namespace brolaj::suite {

struct ListSettingsRead {
  std::optional<ListSettings> settings;  // none when both files are missing, or one is damaged
  std::vector<std::string> warnings;     // a missing file, bytes that nothing reads
  std::string error;
};

// `key` is UTF-8, as typed: it must have a code page 437 form without \ or /.
ListSettingsRead ReadListSettings(const std::filesystem::path& root, const std::string& key);

// Writes the files that `settings` holds (each whole, through a temporary file), creating
// CONFIG.LST when missing. The result is the reason of a failure, or none.
std::optional<std::string> WriteListSettings(const std::filesystem::path& root, const std::string& key,
                                             const ListSettings& settings);

}  // namespace brolaj::suite
