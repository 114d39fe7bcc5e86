#include "balance/balance_file.h"

#include "balance/balance_reader.h"
#include "data/collection_file.h"
#include "platform/dos/file.h"
#include "platform/streams/dos_stream.h"

namespace brolaj {
namespace {

// A balance stored as a plain collection of accounts is taken over as an AccountCollection,
// keeping its order; anything else is not a balance.
std::unique_ptr<AccountCollection> AsAccountCollection(std::unique_ptr<streams::TStreamable> root) {
  if (auto* accounts = dynamic_cast<AccountCollection*>(root.get())) {
    root.release();
    return std::unique_ptr<AccountCollection>(accounts);
  }
  auto* plain = dynamic_cast<streams::TCollection*>(root.get());
  if (!plain) return nullptr;
  for (int i = 0; i < plain->Count(); ++i)
    if (!dynamic_cast<BalanceAccount*>(plain->At(i))) return nullptr;
  auto accounts = std::make_unique<AccountCollection>(plain->Limit(), plain->Delta());
  accounts->Duplicates = true;
  for (int i = 0; i < plain->Count(); ++i) accounts->Append(std::move(*static_cast<BalanceAccount*>(plain->At(i))));
  return accounts;
}

}  // namespace

LoadedBalance ReadBalanceFile(const std::string& fileName) {
  LoadedBalance loaded;
  // Read only: a balance file that another module left read-only is read all the same,
  // rather than silently counting as an empty balance.
  dos::File file;
  if (const dos::DosError e = file.Open(fileName, dos::OpenMode::kRead); e != dos::kOk) {
    loaded.accounts = NewAccountCollection();
    if (e != dos::kFileNotFound && e != dos::kPathNotFound) loaded.load = BalanceFileLoad::kUnreadable;
    return loaded;
  }
  loaded.load = BalanceFileLoad::kLoaded;
  if ((loaded.accounts = ReadBalance(file))) return loaded;

  // Not a plain balance, or it cannot be read: the object stream reads it from the start,
  // and finds what is wrong with it.
  streams::TDosStream stream(std::move(file));
  auto root = stream.Get();
  const bool readFailed = stream.Status() != streams::stOk;
  const bool noObject = !readFailed && !root;
  stream.Close();
  if (!readFailed && !noObject) loaded.accounts = AsAccountCollection(std::move(root));
  if (!loaded.accounts) {
    loaded.load = noObject ? BalanceFileLoad::kNoObject : BalanceFileLoad::kUnreadable;
    loaded.accounts = NewAccountCollection();
  }
  return loaded;
}

std::optional<BalanceImage> ReadBalanceImage(const std::string& fileName) {
  dos::File file;
  if (file.Open(fileName, dos::OpenMode::kRead) != dos::kOk) return std::nullopt;
  return BalanceImage::Read(file);
}

void TellLoadProblem(LoadedBalance& loaded, const std::string& fileName) {
  if (loaded.load == BalanceFileLoad::kNoObject) FatalLoad(fileName);
  if (loaded.load == BalanceFileLoad::kUnreadable) loaded.message = CannotLoad(fileName);
}

LoadedBalance LoadBalanceFile(const std::string& fileName) {
  LoadedBalance loaded = ReadBalanceFile(fileName);
  TellLoadProblem(loaded, fileName);
  return loaded;
}

std::unique_ptr<AccountCollection> LoadCollection(const std::string& fileName) {
  return LoadBalanceFile(fileName).accounts;
}

}  // namespace brolaj
