// brolaj-suite: stands in for the suite's other programs, which write the files the module
// reads. It turns balance text into balance files and back, list settings and printer set-up
// text into their files and back, and lays out a demo suite root.
// Exit codes: 0 done, 1 failed (the reason on standard error), 2 wrong arguments.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <ctime>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "balance/balance_account.h"
#include "data/bypass_file.h"
#include "data/password_file.h"
#include "print/printer_port_file.h"
#include "print/printer_setup.h"
#include "state/version.h"
#include "suite/atomic_file.h"
#include "suite/balance_file.h"
#include "suite/balance_text.h"
#include "suite/demo_suite.h"
#include "suite/set_text.h"
#include "suite/firm_state.h"
#include "suite/list_settings_file.h"
#include "suite/printer_text.h"
#include "suite/print_queue_commands.h"
#include "suite/queue_text.h"
#include "suite/read_file.h"
#include "suite/secret_input.h"

namespace {

using namespace brolaj::suite;

// main prints this on standard output with exit code 0 for --help, and on standard error with exit
// code 2 when the arguments fit no command; FirmState prints it too, after naming a wrong option.
// The limits quoted in it (ten firms, 75 characters, Count 99999) and the demo password are plain
// text here, so a change to a parser or to kDemoPassword has to be repeated by hand.
constexpr std::string_view kUsage =
    "usage: brolaj-suite balance-write FILE   read a balance as text on standard input, write FILE\n"
    "       brolaj-suite balance-dump FILE    print the balance file FILE as text\n"
    "       brolaj-suite set-write FILE       read a consolidation set as text on standard input, write FILE\n"
    "       brolaj-suite set-dump FILE        print the consolidation-set file FILE (.BRL) as text\n"
    "       brolaj-suite list-write ROOT KEY  read list settings as text, write ROOT's CONFIG.LST\\Con/ColKEY.dat\n"
    "       brolaj-suite list-dump ROOT KEY   print the list KEY's settings files under ROOT as text\n"
    "       brolaj-suite printer-write FILE   read printer codes as text, write the set-up file FILE\n"
    "       brolaj-suite printer-dump FILE    print the printer set-up file FILE as text\n"
    "       brolaj-suite port-write ROOT      read the printer destination on standard input, write ROOT's PrnPort.dat\n"
    "       brolaj-suite port-dump ROOT       print ROOT's PrnPort.dat\n"
    "       brolaj-suite demo DIR             lay out a demo suite root in the new or empty DIR (password demo65)\n"
    "       brolaj-suite password-write ROOT  read the access password on standard input, write ROOT's Driver.dat\n"
    "       brolaj-suite bypass-write ROOT    read the bypass text on standard input, write its hash to ROOT's Bypass.dat\n"
    "       brolaj-suite queue-write FILE     read print-queue records as text, write the queue FILE (Queue.dat)\n"
    "       brolaj-suite queue-dump FILE      print the print-queue file FILE as text\n"
    "       brolaj-suite job-write ROOT       read a job's lines on standard input, make a job file in ROOT's\n"
    "                                         Print.mng and append its record to the queue, as a station does\n"
    "       brolaj-suite busy-clear ROOT      show the claim on the printer (ROOT's Print.mng\\Busy.dat) and,\n"
    "                                         after a yes on standard input, remove it\n"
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
    "firm's balance with intruders, 0 the simple one.\n"
    "List text: one record a line, fields by name: con Condensed= LinesPerInch= Orientation=\n"
    "DecimalCount= Offset= Title=\"..\"; sig Text=\"..\" (signature pieces); col DataType=\"..\"\n"
    "Width= TotalKind= Active= Header1=\"..\" .. Header5=\"..\" Filter=\"..\". Printer text: one\n"
    "entry a line, Name=\"text\" (printer-dump shows the names); \\xHH writes a byte.\n"
    "Queue text: one record a line, job Count=N Firm=\"..\" List=\"..\" Path=\"..\" (Count at most\n"
    "99999, Firm and List at most 15 characters, Path at most 162).\n"
    "Printer destination: one line, a device or file path (relative: from the suite root),\n"
    "cups:QUEUE (raw job) or cups-text:QUEUE (text laid out by CUPS).\n";

// The constant result lets a command end with "return Fail(...)", which reports the reason and
// sets exit code 1 in one step.
int Fail(const std::string& message) {
  std::cerr << "brolaj-suite: " << message << '\n';
  return 1;
}

// The dump commands send their whole text through here, so a failed write becomes exit code 1
// instead of a cut-off dump that looks complete.
int PrintText(const std::string& text) {
  // fwrite may only fill stdio's buffer, so a full disk or closed pipe can first show at the
  // flush; both results are needed before the text counts as written. Passing the length rather
  // than relying on a terminator lets a zero byte inside the text through.
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
    return Fail(std::string("cannot write standard output: ") + std::strerror(errno));
  return 0;
}

// The whole text is parsed before the file is touched: a malformed line ends the command with its
// number, and a file already there keeps its content. The other write commands keep the same
// order.
int BalanceWrite(const std::string& file) {
  // The stream-buffer iterator takes the bytes as they come. Reading with >> would drop the tabs
  // and line ends that separate the fields and the accounts.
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
  // Extra bytes are worth a warning, not a failure: the balance before them was read whole. The
  // warning goes to standard error so that standard output holds nothing but balance text and can
  // be piped into balance-write.
  if (read.trailingBytes > 0)
    std::cerr << "brolaj-suite: warning: " << file << " holds " << read.trailingBytes
              << " bytes after the balance, which are not part of it\n";
  return PrintText(PrintBalanceText(*read.balance));
}

// ParseSetText delivers the finished file bytes, not a structure, so no encoding step stands
// between the parse and the write.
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
  // PrintSetFile reads and formats in one call; `error` holds the reason when it returns no text.
  std::string error;
  const auto text = PrintSetFile(file, error);
  if (!text) return Fail(error);
  return PrintText(*text);
}

// With changes it applies them and prints nothing; with none it only describes the directory. All
// options are parsed before the first is carried out, so a mistake in the last one leaves the
// directory as it was. That case returns 2, as for any wrong arguments, while a change that cannot
// be carried out returns 1.
int FirmState(const std::string& dir, const std::vector<std::string>& options) {
  const ParsedChanges parsed = ParseStateChanges(options);
  if (parsed.error) {
    std::cerr << "brolaj-suite: " << *parsed.error << '\n' << kUsage;
    return 2;
  }
  std::error_code error;
  // The error_code overload reports a missing or unreachable path as false instead of throwing, so
  // both end in this message.
  if (!std::filesystem::is_directory(dir, error)) return Fail(dir + " is not a directory");
  // Order matters, since a later change acts on what an earlier one left: "--period 3.2024
  // --shorten period=2" first writes the three bytes of month and year, then keeps two of them.
  // The first failure stops the loop, and the changes before it stay on disk.
  for (const StateChange& change : parsed.changes)
    if (auto failure = ApplyStateChange(dir, change)) return Fail(*failure);
  if (parsed.changes.empty()) std::cout << DescribeFirmState(dir);
  return 0;
}

// The messages name no file because one key stands for two, Con and Col. Only those for which the
// text had lines are written, so a text with col lines alone does not replace the characteristics.
int ListWrite(const std::string& root, const std::string& key) {
  const std::string text(std::istreambuf_iterator<char>(std::cin), {});
  if (std::cin.bad()) return Fail("cannot read standard input; nothing written");
  const ParsedListSettings parsed = ParseListText(text);
  if (!parsed.settings) {
    const std::string where = parsed.line > 0 ? "line " + std::to_string(parsed.line) + ": " : "";
    return Fail(where + parsed.error + "; nothing written");
  }
  if (auto error = WriteListSettings(root, key, *parsed.settings)) return Fail(*error);
  return 0;
}

int ListDump(const std::string& root, const std::string& key) {
  const ListSettingsRead read = ReadListSettings(root, key);
  if (!read.settings) return Fail(read.error);
  // A list with just one of its two files still dumps with exit code 0; the missing one is
  // reported here, apart from the text on standard output.
  for (const auto& warning : read.warnings) std::cerr << "brolaj-suite: warning: " << warning << '\n';
  return PrintText(PrintListText(*read.settings));
}

int PrinterWrite(const std::string& file) {
  const std::string text(std::istreambuf_iterator<char>(std::cin), {});
  if (std::cin.bad()) return Fail("cannot read standard input; nothing written to " + file);
  const ParsedPrinterCodes parsed = ParsePrinterText(text);
  if (!parsed.codes)
    return Fail("line " + std::to_string(parsed.line) + ": " + parsed.error + "; nothing written to " + file);
  if (auto error = WriteFileAtomically(file, brolaj::EncodePrinterSetup(*parsed.codes))) return Fail(*error);
  return 0;
}

int PrinterDump(const std::string& file) {
  std::string bytes;
  uint64_t size = 0;
  // `size` is compared as the file's full size although at most one set-up's worth of bytes is
  // wanted, which is how a file that is too long gets noticed as well as one that is too short.
  if (auto error = ReadFileStart(file, brolaj::kPrinterSetupSize, bytes, size)) return Fail(*error);
  // The exact size must be settled before anything is decoded: the loop below and
  // DecodePrinterSetup work on a buffer of fixed layout, and a shorter one would be read past its
  // end. The 546 in the message is a literal to keep in step with kPrinterSetupSize.
  if (size != brolaj::kPrinterSetupSize)
    return Fail(file + " is " + std::to_string(size) + " bytes, not the 546 of a printer set-up file");
  // Each record starts with its length byte, so entry n's length lies at n *
  // kPrinterSetupRecordSize. The cast to uint8_t matters where char is signed: a length of 200
  // would otherwise compare as -56 and pass without a warning. An overlong entry does not stop the
  // dump.
  for (size_t entry = 0; entry < brolaj::kPrinterCodeCount; ++entry)
    if (const auto length = uint8_t(bytes[entry * brolaj::kPrinterSetupRecordSize]); length > brolaj::kPrinterCodeMax)
      std::cerr << "brolaj-suite: warning: " << brolaj::PrinterCodeName(entry) << " has the length "
                << unsigned(length) << ", read as 20\n";
  return PrintText(PrintPrinterText(brolaj::DecodePrinterSetup(reinterpret_cast<const uint8_t*>(bytes.data()))));
}

int PortWrite(const std::string& root) {
  const std::string file = (std::filesystem::path(root) / brolaj::kPrinterPortFile).string();
  const std::string text(std::istreambuf_iterator<char>(std::cin), {});
  if (std::cin.bad()) return Fail("cannot read standard input; nothing written to " + file);
  // The typed line is parsed and then encoded again, so the file gets the form EncodePortSetting
  // gives it and a destination that does not parse never reaches the disk.
  const brolaj::PortSettingRead parsed = brolaj::ParsePortSetting(text);
  if (!parsed.setting) return Fail("the destination " + parsed.error + "; nothing written to " + file);
  if (auto error = WriteFileAtomically(file, brolaj::EncodePortSetting(*parsed.setting))) return Fail(*error);
  return 0;
}

int PortDump(const std::string& root) {
  const std::string file = (std::filesystem::path(root) / brolaj::kPrinterPortFile).string();
  const brolaj::PortFileRead read = brolaj::ReadPortFile(file);
  // An absent file and one whose content is no valid destination get separate messages; the
  // setting may be used only after both checks.
  if (!read.exists) return Fail(file + " does not exist");
  if (!read.read.setting) return Fail(file + " " + read.read.error);
  return PrintText(brolaj::PortSettingLine(*read.read.setting) + "\n");
}

// Reads one secret line on standard input and writes `file` under `root` from it.
int SecretWrite(const std::string& root, bool password) {
  // `password` picks the file here, and further down the parsing and the encoding; the three
  // choices must agree, or one secret would land in the other's file or form.
  const std::string file = (std::filesystem::path(root) / (password ? brolaj::kPasswordFile : brolaj::kBypassFile)).string();
  const std::string input(std::istreambuf_iterator<char>(std::cin), {});
  if (std::cin.bad()) return Fail("cannot read standard input; nothing written to " + file);
  const ParsedSecret parsed = ParseSecret(input, password);
  if (!parsed.text) return Fail(parsed.error + "; nothing written to " + file);
  // The password is scrambled and the bypass text is hashed. Scrambling gives a plain string, so
  // the empty result tested next can only come from the hashing, which is why the message speaks
  // of that alone.
  std::optional<std::string> bytes = password ? brolaj::ScramblePassword(*parsed.text)
                                              : brolaj::BypassFileLine(*parsed.text, brolaj::InteractiveHashCost());
  if (!bytes) return Fail("cannot hash the text (out of memory?); nothing written to " + file);
  if (auto error = WriteFileAtomically(file, *bytes)) return Fail(*error);
  return 0;
}

int QueueWrite(const std::string& file) {
  const std::string text(std::istreambuf_iterator<char>(std::cin), {});
  if (std::cin.bad()) return Fail("cannot read standard input; nothing written to " + file);
  const ParsedQueue parsed = ParseQueueText(text);
  if (!parsed.bytes)
    return Fail("line " + std::to_string(parsed.line) + ": " + parsed.error + "; nothing written to " + file);
  if (auto error = WriteFileAtomically(file, *parsed.bytes)) return Fail(*error);
  return 0;
}

int QueueDump(const std::string& file) {
  const QueueFileText dump = PrintQueueFile(file);
  if (!dump.text) return Fail(dump.error);
  // Warnings do not change the exit code: the records that could be read are still printed.
  for (const auto& warning : dump.warnings) std::cerr << "brolaj-suite: warning: " << file << ": " << warning << '\n';
  return PrintText(*dump.text);
}

int JobWrite(const std::string& root) {
  const std::string text(std::istreambuf_iterator<char>(std::cin), {});
  if (std::cin.bad()) return Fail("cannot read standard input; no job written");
  std::string error;
  const std::optional<std::string> job = WriteQueuedJob(root, text, error);
  if (!job) return Fail(error);
  // The string that WriteQueuedJob returns is all that goes to standard output, so a script can
  // capture it.
  return PrintText(*job + "\n");
}

// The claim, the question and the outcome all go to standard error, leaving standard output empty.
// Without a claim to describe, the command fails before it asks.
int BusyClear(const std::string& root) {
  std::string error;
  const std::optional<std::string> claim = DescribePrinterClaim(root, error);
  if (!claim) return Fail(error);
  std::cerr << *claim << "Remove the claim? Only when no station prints the queue. [yes/no] " << std::flush;
  std::string answer;
  // At end of input `answer` stays empty, which counts as a refusal, so a run without an answer
  // removes nothing.
  std::getline(std::cin, answer);
  // The match is exact: "Yes" or "yes " with a trailing blank keeps the claim. "da" is the
  // Romanian yes. A refusal returns 1, so a calling script can tell that the claim is still there.
  if (answer != "yes" && answer != "y" && answer != "da") {
    std::cerr << "brolaj-suite: the claim stays\n";
    return 1;
  }
  if (!ClearPrinterClaim(root, error)) return Fail(error);
  std::cerr << "brolaj-suite: the claim is removed\n";
  return 0;
}

int Demo(const std::string& dir) {
  // A suite root already there keeps its password and data: the demo goes only where nothing is.
  std::error_code error;
  // A path that does not exist passes; a plain file is refused before is_empty is asked. is_empty
  // gives false on an error, so a directory that cannot be listed is refused too. A build that
  // fails halfway can leave files behind, and the directory must then be emptied before another
  // try.
  if (std::filesystem::exists(dir, error) &&
      (!std::filesystem::is_directory(dir, error) || !std::filesystem::is_empty(dir, error)))
    return Fail(dir + " is not an empty directory: the demo is laid out only in a new or empty one");
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  // tm_mon counts from 0 and tm_year from 1900: March 2024 arrives as 2 and 124 and is passed on
  // as 3 and 2024. The working period is therefore the current month in local time.
  if (auto error = BuildDemoSuite(dir, uint8_t(local.tm_mon + 1), uint16_t(local.tm_year + 1900)))
    return Fail(*error);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Without arguments the command is the empty text, which matches nothing below and ends in the
  // usage message with exit code 2.
  const std::string_view command = argc > 1 ? argv[1] : "";
  if (argc == 2 && (command == "--help" || command == "-h")) {
    std::cout << kUsage;
    return 0;
  }
  if (argc == 2 && command == "--version") {
    std::cout << "brolaj-suite " << brolaj::kVersion << '\n';
    return 0;
  }
  // Taken before the argument count is checked, because it is the one command with a variable
  // number of arguments. With just DIR the range from argv + 3 to argv + argc is empty, which
  // FirmState takes as a request to print. Without DIR it falls through to the usage message.
  if (command == "firm-state" && argc >= 3) return FirmState(argv[2], std::vector<std::string>(argv + 3, argv + argc));
  const bool listCommand = command == "list-write" || command == "list-dump";
  const bool fileCommand = command == "balance-write" || command == "balance-dump" || command == "demo" ||
                           command == "set-write" || command == "set-dump" || command == "printer-write" ||
                           command == "printer-dump" || command == "password-write" || command == "bypass-write" ||
                           command == "port-write" || command == "port-dump" || command == "queue-write" ||
                           command == "queue-dump" || command == "job-write" || command == "busy-clear";
  // List commands need ROOT and KEY (argc 4), the others one argument (argc 3). So "list-dump
  // ROOT" and "balance-dump FILE extra" are both refused, as is any unknown name, before argv[2]
  // is used.
  if (!(listCommand ? argc == 4 : fileCommand && argc == 3)) {
    std::cerr << kUsage;
    return 2;
  }
  if (command == "list-write") return ListWrite(argv[2], argv[3]);
  if (command == "list-dump") return ListDump(argv[2], argv[3]);
  // This has to come before the commands that encode or decode balances: balance-write,
  // balance-dump and demo. The list commands have already returned by now.
  brolaj::RegisterBalanceTypes();
  const std::string argument = argv[2];
  if (command == "balance-write") return BalanceWrite(argument);
  if (command == "balance-dump") return BalanceDump(argument);
  if (command == "set-write") return SetWrite(argument);
  if (command == "set-dump") return SetDump(argument);
  if (command == "printer-write") return PrinterWrite(argument);
  if (command == "printer-dump") return PrinterDump(argument);
  if (command == "port-write") return PortWrite(argument);
  if (command == "port-dump") return PortDump(argument);
  if (command == "queue-write") return QueueWrite(argument);
  if (command == "queue-dump") return QueueDump(argument);
  if (command == "job-write") return JobWrite(argument);
  if (command == "busy-clear") return BusyClear(argument);
  if (command == "password-write") return SecretWrite(argument, true);
  if (command == "bypass-write") return SecretWrite(argument, false);
  // Demo is what remains once every other name has been tested. A command added to fileCommand
  // needs its own line above, or it would lay out a demo in the path it was given.
  return Demo(argument);
}
