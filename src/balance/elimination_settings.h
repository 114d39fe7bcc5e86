// The settings of a group's eliminations, kept beside the set file under its base name with
// the extension ".ELM": which analytic number the other firms of the group keep each firm
// under (its partner number), and which synthetic accounts hold amounts between the firms,
// as pairs of the holder's account and the counterpart's.
//
// A text file in code page 437, lines ended by CR LF (LF alone is read too):
//   partner NUMBER PATH        PATH the firm's directory exactly as the set names it
//   pair HOLDER COUNTERPART    two synthetic account numbers (3 or 4 digits) of classes 1 to 7,
//                              whose totals the balance's general total adds up
// Blank lines are skipped; a "#" at the start of a line or after a blank starts a comment.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "balance/consolidation_set.h"
#include "platform/dos/dos_error.h"

namespace brolaj {

constexpr const char* kEliminationExtension = ".ELM";

struct FirmPartner {
  uint16_t number = 0;  // the analytic number the other firms keep this firm under
  std::string path;     // the firm's directory as the set names it
};

// The holder keeps its amount with the counterpart in `holder`; the counterpart keeps its
// amount with the holder in `counterpart`.
struct ReciprocalPair {
  uint16_t holder = 0;
  uint16_t counterpart = 0;
  friend bool operator==(const ReciprocalPair&, const ReciprocalPair&) = default;
};

struct EliminationSettings {
  std::vector<FirmPartner> partners;  // at most one per firm, numbers all different
  std::vector<ReciprocalPair> pairs;  // no pair twice, in either order

  // The partner number of the firm `path`; none when it has none.
  std::optional<uint16_t> PartnerOf(std::string_view path) const;
};

struct EliminationSettingsRead {
  enum class Status {
    kRead,        // `settings` holds the file
    kMissing,     // there is no such file: no eliminations
    kUnreadable,  // the file cannot be reached or read
    kRefused,     // a line is wrong: `line` and `message` say which and why
  };
  Status status = Status::kRead;
  EliminationSettings settings;
  int line = 0;         // the refused line, from 1
  std::string message;  // what is wrong, naming the line (CP437); empty when read

  bool Ok() const { return status == Status::kRead; }
};

// Whether `number` can be a synthetic account: 100 to 9999.
bool SyntheticAccountNumber(uint16_t number);

// The settings in `text`, checked against the firms of the set, `setFirms` (their paths in
// set order): a partner number given twice, a firm given twice or not in the set, an account
// that is not synthetic or lies outside classes 1 to 7, a pair given twice, text where a number goes or an unknown line are
// refused, with the first such line named.
EliminationSettingsRead DecodeEliminationSettings(std::string_view text, const std::vector<std::string>& setFirms);

// The file's text for `settings`: a comment saying what the file is, the partners, the pairs.
std::string EncodeEliminationSettings(const EliminationSettings& settings);

// The settings file of the set `set`: its directory and base name with ".ELM".
std::string EliminationSettingsFile(const CurrentSetFile& set);

// Reads and checks the settings file `fileName` (a DOS name); a refusal's message starts
// with the file's name.
EliminationSettingsRead ReadEliminationSettings(const std::string& fileName,
                                                const std::vector<std::string>& setFirms);

// Replaces `fileName` with the text of `settings` through a temporary file beside it.
dos::DosError WriteEliminationSettings(const std::string& fileName, const EliminationSettings& settings);

}  // namespace brolaj
