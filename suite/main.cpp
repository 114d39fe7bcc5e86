// brolaj-suite: stands in for the suite's other programs, which write the files the module
// reads. It turns balance text into balance files and back, and lays out a demo suite root.
// Exit codes: 0 done, 1 failed (the reason on standard error), 2 wrong arguments.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "balance/balance_account.h"
#include "suite/atomic_file.h"
#include "suite/balance_file.h"
#include "suite/balance_text.h"
#include "suite/demo_suite.h"
#include "suite/set_text.h"
#include "suite/firm_state.h"

namespace {

using namespace brolaj::suite;

constexpr std::string_view kUsage =
    "usage: brolaj-suite balance-write FILE   read a balance as text on standard input, write FILE\n"
    "       brolaj-suite balance-dump FILE    print the balance file FILE as text\n"
    "       brolaj-suite set-write FILE       read a consolidation set as text on standard input, write FILE\n"
    "       brolaj-suite set-dump FILE        print the consolidation-set file FILE (.BRL) as text\n"
    "       brolaj-suite demo DIR             lay out a demo suite root in DIR\n"
    "       brolaj-suite firm-state DIR [--period M.YYYY] [--modified N] [--error]\n"
    "                  [--shorten FILE=N] [--remove FILE]...\n"
    "                                         write, shorten or remove a firm's Luna&an.Dat,\n"
    "                                         Modificat.dat and error.!!! (FILE: period,\n"
    "                                         modified, error), in order; none: print them\n"
    "Balance text: one account a line, tab-separated fields: dotted key (401, 401.12), name,\n"
    "Side, Kind, six amounts (opening debit, credit; earlier months debit, credit; current\n"
    "month debit, credit). A parent's line comes before its analytics.\n"
    "Set text: the title line, then one line per firm (at most ten), each the text (the set's\n"
    "name, a firm's data directory; at most 75 characters), a tab, and the flag: 1 reads the\n"
    "firm's balance with intruders, 0 the simple one.\n";

int Fail(const std::string& message) {
  std::cerr << "brolaj-suite: " << message << '\n';
  return 1;
}

int BalanceWrite(const std::string& file) {
  const std::string text(std::istreambuf_iterator<char>(std::cin), {});
  if (std::cin.bad()) return Fail("cannot read standard input; nothing written to " + file);
  const ParsedBalance parsed = ParseBalanceText(text);
  if (!parsed.balance)
    return Fail("line " + std::to_string(parsed.line) + ": " + parsed.error + "; nothing written to " + file);
  if (auto error = WriteBalanceFile(file, *parsed.balance)) return Fail(*error);
  return 0;
}

int BalanceDump(const std::string& file) {
  const BalanceFile read = ReadBalanceFile(file);
  if (!read.balance) return Fail(read.error);
  if (read.trailingBytes > 0)
    std::cerr << "brolaj-suite: warning: " << file << " holds " << read.trailingBytes
              << " bytes after the balance, which are not part of it\n";
  const std::string text = PrintBalanceText(*read.balance);
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
    return Fail(std::string("cannot write standard output: ") + std::strerror(errno));
  return 0;
}

int SetWrite(const std::string& file) {
  const std::string text(std::istreambuf_iterator<char>(std::cin), {});
  if (std::cin.bad()) return Fail("cannot read standard input; nothing written to " + file);
  const ParsedSet parsed = ParseSetText(text);
  if (!parsed.bytes)
    return Fail("line " + std::to_string(parsed.line) + ": " + parsed.error + "; nothing written to " + file);
  if (auto error = WriteFileAtomically(file, *parsed.bytes)) return Fail(*error);
  return 0;
}

int SetDump(const std::string& file) {
  std::string error;
  const auto text = PrintSetFile(file, error);
  if (!text) return Fail(error);
  if (std::fwrite(text->data(), 1, text->size(), stdout) != text->size() || std::fflush(stdout) != 0)
    return Fail(std::string("cannot write standard output: ") + std::strerror(errno));
  return 0;
}

int FirmState(const std::string& dir, const std::vector<std::string>& options) {
  const ParsedChanges parsed = ParseStateChanges(options);
  if (parsed.error) {
    std::cerr << "brolaj-suite: " << *parsed.error << '\n' << kUsage;
    return 2;
  }
  std::error_code error;
  if (!std::filesystem::is_directory(dir, error)) return Fail(dir + " is not a directory");
  for (const StateChange& change : parsed.changes)
    if (auto failure = ApplyStateChange(dir, change)) return Fail(*failure);
  if (parsed.changes.empty()) std::cout << DescribeFirmState(dir);
  return 0;
}

int Demo(const std::string& dir) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  if (auto error = BuildDemoSuite(dir, uint8_t(local.tm_mon + 1), uint16_t(local.tm_year + 1900)))
    return Fail(*error);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view command = argc > 1 ? argv[1] : "";
  if (argc == 2 && (command == "--help" || command == "-h")) {
    std::cout << kUsage;
    return 0;
  }
  if (command == "firm-state" && argc >= 3) return FirmState(argv[2], std::vector<std::string>(argv + 3, argv + argc));
  if (argc != 3 || (command != "balance-write" && command != "balance-dump" && command != "set-write" &&
                    command != "set-dump" && command != "demo")) {
    std::cerr << kUsage;
    return 2;
  }
  brolaj::RegisterBalanceTypes();
  const std::string argument = argv[2];
  if (command == "balance-write") return BalanceWrite(argument);
  if (command == "balance-dump") return BalanceDump(argument);
  if (command == "set-write") return SetWrite(argument);
  if (command == "set-dump") return SetDump(argument);
  return Demo(argument);
}
