#include "balance/consolidation_run.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "balance/balance_disposal.h"
#include "balance/balance_file.h"
#include "balance/balance_loads.h"
#include "balance/consolidated_balance.h"
#include "balance/consolidation_messages.h"
#include "balance/positional_sum.h"
#include "data/collection_file.h"
#include "data/working_period.h"
#include "platform/dos/current_directory.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/file.h"
#include "platform/dos/file_attributes.h"
#include "platform/text/coding.h"
#include "tools/firm_data.h"
#include "ui/message_box.h"
#include "ui/user_interface.h"

namespace brolaj {

int ConsolidationJobs = 0;

namespace {

constexpr const char* kWaitHeading = "Asteapta!...Prelucrez:";

// A refusal whose message was shown already.
ConsolidationOutcome Refused(ConsolidationStatus status, std::string message) {
  ConsolidationOutcome outcome;
  outcome.status = status;
  outcome.message = std::move(message);
  return outcome;
}

ConsolidationOutcome Refuse(ConsolidationStatus status, std::string message) {
  MessageBox(message, kConsolidationMessageFlags);
  return Refused(status, std::move(message));
}

std::string InFirm(const std::string& path, std::string_view name) {
  std::string file;
  file.reserve(path.size() + 1 + name.size());
  file.append(path).append(1, '\\').append(name);
  return file;
}

// The bytes at the start of a firm's small state file, at most `size` of them; none when the
// file does not open. A failed close sounds the two bells and keeps what was read; a failed
// read keeps what came before it.
std::optional<std::string> ReadStateFile(const std::string& name, size_t size) {
  dos::File file;
  if (file.Open(name, dos::OpenMode::kRead) != dos::kOk) return std::nullopt;
  std::string bytes(size, '\0');
  size_t got = 0;
  file.Read(bytes.data(), size, got);
  bytes.resize(got);
  if (file.Close() != dos::kOk) {
    CurrentUserInterface().Beep();
    CurrentUserInterface().Beep();
  }
  return bytes;
}

// A name relative to the current directory, made absolute.
std::string Absolute(const std::string& name) {
  std::string current;
  if (dos::GetCurrentDirectory(current) != dos::kOk) current.assign(1, '\\');
  return dos::ExpandDosName(name, current);
}

// Where a firm's path leads, so that two spellings of one directory compare equal: the
// absolute name with "." and ".." worked out, each existing component in its spelling on
// disk; and the directory found there (device and inode), which a symbolic link, a bind
// mount or a way through a linked parent reach as well. A name that cannot be resolved
// stands for itself, in one letter case.
struct DirectoryIdentity {
  bool resolved = false;
  std::string name;
  std::optional<std::pair<uint64_t, uint64_t>> directory;

  bool SameAs(const DirectoryIdentity& other) const {
    return (resolved == other.resolved && name == other.name) || (directory && directory == other.directory);
  }
};

DirectoryIdentity IdentityOf(const std::string& path) {
  DirectoryIdentity identity;
  std::string name = Absolute(path);
  while (name.size() > 1 && name.back() == '\\') name.pop_back();
  identity.resolved = dos::ResolveDosName(name, identity.name) == dos::kOk;
  if (!identity.resolved) {
    for (char& c : name) c = char(dos::FoldCase(uint8_t(c)));
    identity.name = std::move(name);
    return identity;
  }
  dos::FileStatus status;
  if (dos::CurrentFileSystem().Status(identity.name, status) == dos::kOk && status.isDirectory)
    identity.directory.emplace(status.device, status.inode);
  return identity;
}

std::optional<ConsolidationOutcome> CheckNoFirmTwice(const std::vector<std::string>& paths) {
  std::vector<DirectoryIdentity> seen;
  for (const std::string& path : paths) {
    DirectoryIdentity identity = IdentityOf(path);
    for (const DirectoryIdentity& earlier : seen)
      if (earlier.SameAs(identity)) return Refuse(ConsolidationStatus::kFirmTwice, FirmTwiceMessage(path));
    seen.push_back(std::move(identity));
  }
  return std::nullopt;
}

// The firm's directory can be looked into, and holds no error mark. A mark that exists but
// cannot be opened (a directory, a file nobody may read) is a mark all the same.
std::optional<ConsolidationOutcome> CheckFirmDirectory(const std::string& path) {
  uint8_t attributes = 0;
  const dos::DosError e = dos::GetAttributes(path, attributes);
  if (e == dos::kFileNotFound || e == dos::kPathNotFound)
    return Refuse(ConsolidationStatus::kNoFirmDirectory, NoFirmDirectoryMessage(path));
  if (e != dos::kOk) return Refuse(ConsolidationStatus::kUnreadableDirectory, UnreadableDirectoryMessage(path));
  if (!(attributes & dos::kDirectory))
    return Refuse(ConsolidationStatus::kNotADirectory, NotADirectoryMessage(path));
  const dos::DosError mark = dos::GetAttributes(InFirm(path, "error.!!!"), attributes);
  if (mark == dos::kOk) return Refuse(ConsolidationStatus::kErrorMark, ErrorMarkMessage(path));
  if (mark != dos::kFileNotFound)
    return Refuse(ConsolidationStatus::kUnreadableDirectory, UnreadableDirectoryMessage(path));
  return std::nullopt;
}

// Every firm at one month. A firm whose period file does not open, or is empty, is not
// compared: the month in CurrentMonth then (the last one read, or the module's own) becomes
// the reference for the firms after it. Only the month refuses the run; the year each firm
// gives is kept in `years` (none for a firm whose file gives no year).
std::optional<ConsolidationOutcome> CheckSameMonth(const std::vector<std::string>& paths,
                                                   std::vector<std::optional<uint16_t>>& years) {
  bool referenceSet = false;
  uint8_t reference = 0;
  for (const std::string& path : paths) {
    const auto period = ReadStateFile(InFirm(path, "Luna&an.Dat"), 3);
    std::optional<uint16_t>& year = years.emplace_back();
    if (period && !period->empty()) {
      CurrentMonth = uint8_t((*period)[0]);
      if (period->size() >= 3) {
        CurrentYear = text::DecodeU16(reinterpret_cast<const uint8_t*>(period->data()) + 1);
        year = CurrentYear;
      }
    } else {
      referenceSet = false;
    }
    if (!referenceSet) {
      reference = CurrentMonth;
      referenceSet = true;
    } else if (CurrentMonth != reference) {
      return Refuse(ConsolidationStatus::kMonthDiffers, MonthDiffersMessage());
    }
  }
  return std::nullopt;
}

// No firm changed since its balance was built; a missing or empty "Modificat.dat" counts as
// changed.
std::optional<ConsolidationOutcome> CheckNotModified(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    const auto flag = ReadStateFile(InFirm(path, "Modificat.dat"), 1);
    DataModified = !flag || flag->empty() || (*flag)[0] != 0;
    if (DataModified) return Refuse(ConsolidationStatus::kModified, RebuildBalanceMessage(path));
  }
  return std::nullopt;
}

// Firms at the same month of different years are consolidated, and the user told so: the
// first firm that gives a year against those whose year is another.
void TellYearsDiffer(const std::vector<std::string>& paths, const std::vector<std::optional<uint16_t>>& years) {
  std::optional<FirmYear> reference;
  std::vector<FirmYear> others;
  for (size_t k = 0; k < paths.size(); ++k) {
    if (!years[k]) continue;
    if (!reference) {
      reference = FirmYear{paths[k], *years[k]};
    } else if (*years[k] != reference->year) {
      others.push_back({paths[k], *years[k]});
    }
  }
  if (!others.empty()) MessageBox(YearsDifferMessage(*reference, others), kConsolidationMessageFlags);
}

// A firm's balance as the run took it (its accounts, or its image), and its file as it stood
// before it was read (none when there was none).
struct FirmBalance {
  std::unique_ptr<AccountCollection> accounts;
  std::shared_ptr<const BalanceImage> image;
  bool found = false;
  std::optional<dos::FileStatus> state;
};

// Where the run takes each firm's balance from: read there and then, one firm after the
// other, with one worker; read ahead on `workers` threads otherwise. The firms after the
// first come as images.
class FirmBalances {
 public:
  FirmBalances(const FirmTable& firms, int count, int workers) {
    for (int k = 1; k <= count; ++k) {
      files_.push_back(FirmBalanceFile(firms[k]));
      absolutes_.push_back(Absolute(files_.back()));
    }
    if (workers > 1) ahead_.emplace(files_, absolutes_, workers, kFirstImage);
  }

  // Firm k's balance (1 for the first), taken in firm order.
  FirmLoad Take(int k) {
    const size_t index = size_t(k - 1);
    return ahead_ ? ahead_->Take(index) : LoadFirmBalance(files_[index], absolutes_[index], index >= kFirstImage);
  }
  // No more firms are wanted: the loads under way end.
  void Stop() { ahead_.reset(); }

 private:
  static constexpr size_t kFirstImage = 1;
  std::vector<std::string> files_, absolutes_;
  std::optional<FirmLoads> ahead_;
};

// The number of firms loaded at once: the one set for the run, or what the machine and the
// balances' sizes allow.
int WorkersFor(const FirmTable& firms, int count) {
  if (ConsolidationJobs == 1 || count < 2) return 1;
  uint64_t largest = 0;
  for (int k = 1; k <= count; ++k) {
    if (const auto state = BalanceFileState(Absolute(FirmBalanceFile(firms[k]))))
      largest = std::max<uint64_t>(largest, uint64_t(state->size));
  }
  return LoadWorkers(ConsolidationJobs, count, largest);
}

// Takes the balance of set entry k. A file that is there but cannot be read refuses the run
// with the loader's one message; so does a file that is not the same after it was read as
// before (rewritten in place or replaced meanwhile), whose figures may mix two versions of it.
std::optional<ConsolidationOutcome> LoadFirm(const FirmTable& firms, int k, FirmBalances& loads,
                                             FirmBalance& balance) {
  FirmLoad load = loads.Take(k);
  balance.state = load.before;
  balance.found = load.loaded.load != BalanceFileLoad::kMissing;
  if (load.loaded.load == BalanceFileLoad::kNoObject) loads.Stop();  // the program ends
  TellLoadProblem(load.loaded, FirmBalanceFile(firms[k]));
  balance.accounts = std::move(load.loaded.accounts);
  if (load.image) balance.image = std::make_shared<const BalanceImage>(std::move(*load.image));
  if (load.loaded.load == BalanceFileLoad::kUnreadable)
    return Refused(ConsolidationStatus::kBalanceUnreadable, std::move(load.loaded.message));
  if (!SameFileState(load.before, load.after))
    return Refuse(ConsolidationStatus::kBalanceChanged, BalanceChangedMessage(firms[k].Path()));
  return std::nullopt;
}

// The firm of set entry `firm` as the sources keep it: its balance file named whole, as it
// stood before it was read (`state`), and the firm's name.
FirmSource SourceOf(const FirmEntry& firm, const std::optional<dos::FileStatus>& state) {
  FirmSource source;
  source.path = firm.Path();
  source.balanceFile = Absolute(FirmBalanceFile(firm));
  source.state = state;
  source.name = FirmNameIn(source.path);
  return source;
}

// Adds the firms after the first into `sum`, loading each in turn and disposing of it once
// added. A firm whose number of leaf accounts is not firm 1's refuses the run
// before anything it holds is reported. The firms whose charts are the sum's own wait to be
// added together, position by position, before the next firm added otherwise and at the end:
// they have nothing to report, and the sources take their amounts from their images.
std::optional<ConsolidationOutcome> AddLaterFirms(const FirmTable& firms, int count, int workers, FirmBalances& loads,
                                                  AccountCollection& sum, std::vector<LeftOutAmount>& leftOut,
                                                  bool& anyFound, ConsolidationSources* sources) {
  const uint32_t leaves = LeafCount(sum);
  std::optional<PositionalSum> positional;
  if (count > 1) positional.emplace(sum);
  UserInterface& ui = CurrentUserInterface();
  for (int k = 2; k <= count; ++k) {
    const std::string path = firms[k].Path();
    ui.ShowNotice(kWaitHeading, "Brolare " + path);
    FirmBalance loaded;
    if (auto refused = LoadFirm(firms, k, loads, loaded)) {
      ui.HideNotice();
      return refused;
    }
    anyFound = anyFound || loaded.found;
    if (sources) sources->BeginFirm(SourceOf(firms[k], loaded.state));
    if (loaded.image && positional->Take(loaded.image, workers)) {
      if (sources) sources->EndFirm(std::move(loaded.image), k == count);
      ui.HideNotice();
      continue;
    }
    positional->AddTaken(workers);
    // The sources are told of each account added, which only a firm's accounts can be.
    std::unique_ptr<AccountCollection> firm = std::move(loaded.accounts);
    std::shared_ptr<const BalanceImage> image = std::move(loaded.image);
    if (image && sources) firm = std::exchange(image, nullptr)->Balance();
    // The adding counts the firm's leaves as it goes; the sum goes unprinted if they differ.
    MergeTally tally = image ? AddFirmBalance(sum, *image, workers) : AddFirmBalance(sum, *firm, sources, workers);
    positional->AddedElsewhere(image ? std::optional(image->LargestExponent()) : std::nullopt);
    if (tally.overflowKey) tally.leaves = LeafCount(image ? *image->Balance() : *firm);
    if (tally.leaves != leaves) {
      ConsolidationOutcome refused = Refuse(ConsolidationStatus::kChartDiffers, ChartDiffersMessage(path));
      DisposeOfBalance(std::move(firm));
      ui.HideNotice();
      return refused;
    }
    if (sources) sources->EndFirm(std::move(firm), k == count);
    for (LeftOutAccount& account : tally.leftOut) {
      const bool synthetic = account.key.find('.') == std::string::npos;
      MessageBox(ChartDiffersMessage(synthetic ? path + "(" + account.key + ")" : account.key),
                 kConsolidationMessageFlags);
      leftOut.push_back({k, path, std::move(account)});
    }
    DisposeOfBalance(std::move(firm));
    ui.HideNotice();
    if (tally.overflowKey)
      return Refuse(ConsolidationStatus::kSumOverflow, SumOverflowMessage(path, *tally.overflowKey));
  }
  if (positional) positional->AddTaken(workers);
  return std::nullopt;
}

// The sources read firm 1's balance on a thread while the run goes on: waits for them, however
// the run ends, before the sum goes.
struct FirmOneReadBeforeTheSumGoes {
  ConsolidationSources* sources;
  ~FirmOneReadBeforeTheSumGoes() {
    if (sources) sources->FirmOneRead();
  }
};

}  // namespace

std::string FirmBalanceFile(const FirmEntry& firm) {
  return InFirm(firm.Path(), firm.Intruders() != 0 ? "CIntrusi.dat" : "CSimplu.dat");
}

ConsolidationOutcome RunConsolidation(const FirmTable& firms, const SetFileRead& setRead,
                                      const std::string& setFileName, ConsolidationSources* sources) {
  if (setRead.status == SetFileStatus::kDamaged)
    return Refuse(ConsolidationStatus::kSetDamaged, DamagedSetMessage(setFileName, setRead.Problem()));
  const int count = firms.FirmCount();
  if (count == 0) return Refuse(ConsolidationStatus::kNoFirms, NoFirmsMessage());
  std::vector<std::string> paths;
  for (int k = 1; k <= count; ++k) paths.push_back(firms[k].Path());

  if (auto refused = CheckNoFirmTwice(paths)) return std::move(*refused);
  for (const std::string& path : paths)
    if (auto refused = CheckFirmDirectory(path)) return std::move(*refused);
  std::vector<std::optional<uint16_t>> years;
  if (auto refused = CheckSameMonth(paths, years)) return std::move(*refused);
  if (auto refused = CheckNotModified(paths)) return std::move(*refused);

  const int workers = WorkersFor(firms, count);
  FirmBalances loads(firms, count, workers);
  FirmBalance first;
  if (auto refused = LoadFirm(firms, 1, loads, first)) return std::move(*refused);
  bool anyFound = first.found;
  std::unique_ptr<AccountCollection> sum = std::move(first.accounts);
  if (sources) sources->BeginSum(*sum, SourceOf(firms[1], first.state));
  const FirmOneReadBeforeTheSumGoes readFirst{sources};
  std::vector<LeftOutAmount> leftOut;
  if (auto refused = AddLaterFirms(firms, count, workers, loads, *sum, leftOut, anyFound, sources)) {
    refused->leftOut = std::move(leftOut);
    return std::move(*refused);
  }
  if (sources) sources->EndSum();
  TellYearsDiffer(paths, years);
  if (!anyFound) MessageBox(NoBalanceFoundMessage(), kConsolidationMessageFlags);
  ConsolidationOutcome outcome;
  outcome.balance = std::move(sum);
  outcome.leftOut = std::move(leftOut);
  return outcome;
}

}  // namespace brolaj
