// Fuzz target: a collection file from another program, read as a firm's balance and as a
// settings collection, then walked as the consolidation walks it. Any input must give a
// collection or the loaders' message, never a crash. (A file that holds no object at all
// ends the program by design; such inputs are skipped.) The balance reader and the object
// stream must agree on every input: the same balance, or none from either; so must the image
// of the bytes, which is then added into that balance both ways.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "fuzz_directory.h"

#include "app/stream_types.h"
#include "balance/balance_account.h"
#include "balance/balance_file.h"
#include "balance/balance_image.h"
#include "balance/balance_reader.h"
#include "balance/consolidated_balance.h"
#include "balance/positional_sum.h"
#include "data/collection_file.h"
#include "platform/streams/stream.h"
#include "ui/message_box.h"
#include "ui/user_interface.h"

namespace {

// Answers every box without a user: no retry, and yes to giving the data up.
class SilentUserInterface : public brolaj::StderrUserInterface {
 public:
  uint16_t ShowMessage(const std::string& text, uint16_t) override {
    return text.find("MAI INCERCAM") != std::string::npos ? brolaj::cmNo : brolaj::cmYes;
  }
};

void Walk(brolaj::AccountCollection& balance, const std::string& prefix) {
  for (int i = 0; i < balance.Count(); ++i) {
    brolaj::BalanceAccount* account = balance.Account(i);
    const std::string key = prefix + std::to_string(account->Number);
    brolaj::FindAccount(balance, std::to_string(account->Number));
    if (account->HasAnalytics()) Walk(*account->Analytics, key + ".");
  }
}

std::string Stored(const brolaj::AccountCollection& balance) {
  streams::TMemoryStream out;
  out.Put(&balance);
  return out.bytes();
}

void CompareReaders(const std::string& bytes) {
  auto read = brolaj::ReadBalance(bytes);
  streams::TMemoryStream stream(bytes);
  auto root = stream.Get();
  auto* streamed = stream.Status() == streams::stOk ? dynamic_cast<brolaj::AccountCollection*>(root.get()) : nullptr;
  if (bool(read) != bool(streamed)) std::abort();
  if (read && Stored(*read) != Stored(*streamed)) std::abort();
  // The image of the same bytes holds that balance, and adds into it by position or by search.
  auto image = brolaj::BalanceImage::Of(bytes);
  if (bool(image) != bool(read)) std::abort();
  if (!image) return;
  if (Stored(*image->Balance()) != Stored(*read)) std::abort();
  brolaj::AddFirmBalance(*read, *image);
  brolaj::PositionalSum positional(*read);
  if (positional.Take(std::make_shared<const brolaj::BalanceImage>(std::move(*image)), 1)) positional.AddTaken(1);
}

const std::string& InputFile() {
  static const std::string name = std::string(fuzz_support::FuzzDirectory()) + "/CSimplu.dat";
  return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static SilentUserInterface ui;
  static const bool ready = [] {
    brolaj::RegisterStreamTypes();
    brolaj::SetUserInterface(&ui);
    return true;
  }();
  (void)ready;
  CompareReaders(std::string(reinterpret_cast<const char*>(data), size));
  if (size >= 2 && data[0] == 0 && data[1] == 0) return 0;
  {
    std::ofstream out(InputFile(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  auto balance = brolaj::LoadCollection(InputFile());
  brolaj::LeafCount(*balance);
  Walk(*balance, "");
  auto settings = brolaj::InitCollectionFile(InputFile());
  return 0;
}
