// A demo suite root on which the module can be tried and tested: the access password
// kDemoPassword in the root's "Driver.dat", the module's data directory
// F0 with the period files of a single-user start and a consolidation set "GRUP.BRL", and
// three firm directories beside it whose balances consolidate (same chart, same month, not
// modified since built), each with its name in its "Firma.dat". The set names the firms
// relative to F0, so the root can be moved.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/streams/streamable.h"

namespace brolaj::suite {

// The demo's access password (the module's first parameter), which the README gives.
constexpr const char* kDemoPassword = "demo65";

// Builds the demo under `root` (created when missing; files already there are rewritten) for
// the working period `month`/`year`. The result is the reason of a failure, or none.
std::optional<std::string> BuildDemoSuite(const std::filesystem::path& root, uint8_t month, uint16_t year,
                                          streams::TypeRegistry& registry = streams::Registry());

}  // namespace brolaj::suite
