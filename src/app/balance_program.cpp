/*
 * Turns a command line into one unattended run of the consolidated balance and returns its exit
 * status. The arguments are first parsed and checked against each other, then the names are fixed
 * against the starting directory, the suite root is entered and the password tested; the firm's
 * data is loaded after that. WriteOutputs then makes the report and sends it, and what derives
 * from it, to files, streams or the standard output. A LineUserInterface stands in for the
 * module's boxes throughout: it turns messages into lines, and its count of them separates a plain
 * success from a partial one.
 */
#include "app/balance_program.h"

#include <sodium.h>

#include <optional>
#include <sstream>

#include "app/brolaj_app.h"
#include "app/start_up.h"
#include "app/stream_types.h"
#include "balance/balance_command.h"
#include "balance/balance_inputs.h"
#include "balance/choose_set_file.h"
#include "balance/consolidation_run.h"
#include "balance/consolidation_set.h"
#include "balance/contribution_table.h"
#include "balance/elimination_outputs.h"
#include "balance/elimination_settings.h"
#include "data/file_access.h"
#include "data/access_check.h"
#include "data/session_period.h"
#include "data/working_period.h"
#include "platform/dos/clock.h"
#include "platform/dos/current_directory.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/file.h"
#include "platform/dos/output_target.h"
#include "platform/dos/scratch_file.h"
#include "platform/dos/system_failure.h"
#include "platform/text/cp437.h"
#include "print/print_run.h"
#include "print/printer_setup.h"
#include "print/report_export.h"
#include "print/user_output.h"
#include "state/version.h"
#include "tools/firm_data.h"
#include "tools/number_format.h"
#include "ui/message_box.h"
#include "ui/user_interface.h"

namespace brolaj {

namespace {

constexpr const char* kProgram = "brolaj-balance";

// Goes to the output for --help and to the error stream when there are no arguments. The limits it
// states are enforced elsewhere (1 to 10 jobs in ParseOptions, 0 to 255 copies in
// ParsePrintOptions), so a change there needs a change here.
constexpr const char* kUsage =
    "usage: brolaj-balance [--synthetic] [--print-form] [--root DIR] [--format FORMAT]\n"
    "                      [--csv-excel-ro] [--encoding ENCODING] [-o|--output FILE]\n"
    "                      [--password-file FILE] [--left-out FILE]\n"
    "                      [--contributions KEY] [--print [--pages FROM-TO] [--copies N]\n"
    "                      [--odd | --even] [--centred]] [--eliminations [--all-lines]]\n"
    "                      [--differences FILE [--differences-only]] [--jobs N] SETFILE\n"
    "Writes the consolidated balance of the set SETFILE (.BRL), as the module's show-balance\n"
    "command does, from the suite root DIR (default: the current directory).\n"
    "  --synthetic    the synthetic balance (default: the analytic one)\n"
    "  --print-form   the printer form with the firm's lines, as the print-balance command\n"
    "  --root DIR     the suite root, whose F0 holds the firm's data; firm paths of the set\n"
    "                 are taken from F0\n"
    "  --format FORMAT txt (default: the text report), or the same lines and figures as\n"
    "                 xlsx (a workbook), csv (\",\" and \".\"), html (one page) or json\n"
    "  --csv-excel-ro the csv with \";\" and \",\" as the Romanian regional settings expect\n"
    "  --encoding ENCODING\n"
    "                 of the text report: cp437 (default, as the suite keeps it) or utf-8\n"
    "                 (each byte as the glyph the module's screen shows; with --output, not\n"
    "                 for the printer form)\n"
    "  -o, --output FILE\n"
    "                 where the report goes (default: F0's Balanta.txt, or Balanta.xlsx,\n"
    "                 .csv, .html, .json; - standard output, but not for xlsx; without\n"
    "                 --format, a FILE ending in .xlsx, .csv, .html or .json picks it). A file is\n"
    "                 replaced only by a whole report (through a link, the file it leads\n"
    "                 to); a FIFO or a character device receives it as a stream; a file\n"
    "                 the run reads, or a read-only one, is refused\n"
    "  --password-file FILE\n"
    "                 the suite's access password (or its bypass text) on the first line of\n"
    "                 FILE; - standard input. Without it access is denied. The password is\n"
    "                 never given on the command line, where other users could read it.\n"
    "  --left-out FILE\n"
    "                 also writes there, in the format of the report, the amounts left out\n"
    "                 of the sum (accounts of later firms that firm 1's chart lacks), with\n"
    "                 their totals per firm; - standard output\n"
    "  --contributions KEY\n"
    "                 prints each firm's part of the account KEY (dotted: 401.12) to\n"
    "                 standard output, in the format of the report, instead of the report,\n"
    "                 which goes only to --output\n"
    "  --print        also prints the printer form (as --print-form writes it) as the\n"
    "                 print-balance command does, on this station's printer; asks nothing:\n"
    "                 a printer that is not ready is said and ends the run (exit status 1)\n"
    "  --pages FROM-TO\n"
    "                 only the pages FROM to TO (default: every page)\n"
    "  --copies N     N copies, 0 to 255 (default 1)\n"
    "  --odd, --even  only the odd or only the even pages\n"
    "  --centred      the table centred on the paper\n"
    "  --eliminations the consolidation worksheet of the intra-group eliminations (settings\n"
    "                 in the set's .ELM file) instead of the report, to --output (default:\n"
    "                 F0's Elimin.txt, or .xlsx, .csv, .html, .json); Balanta.txt is left\n"
    "                 as it is. Only the lines the eliminations touch, every line with\n"
    "                 --all-lines\n"
    "  --differences FILE\n"
    "                 with --eliminations, also the reconciliation list of every pair of\n"
    "                 firms and accounts, in the format of the report; - standard output;\n"
    "                 --differences-only: only what was not eliminated\n"
    "  --jobs N       loads and adds the firms' balances on N threads, 1 to 10 (1: one firm\n"
    "                 after the other; default: the processors, as memory allows); the\n"
    "                 report is the same\n"
    "  -h, --help     this text\n"
    "  --version      the program's version\n"
    "SETFILE and FILE are taken from the directory the program was started in.\n"
    "Exit status: 0 written; 3 written, but with messages (amounts left out, firms at one\n"
    "month of different years, no firm's balance found, a filtered list, missing list\n"
    "characteristics); 1 the run or the list was refused (a balance file that cannot be read\n"
    "or that changed during the run among them), or the report could not be written or\n"
    "(--print) printed; 2 wrong arguments; 4 access denied (no password, or one that does\n"
    "not open the suite). With --eliminations, 3 also when reconciliation differences remain.\n";

// The most of a password file that is read: its first line, which no password exceeds.
constexpr size_t kPasswordLineMax = 1024;

// The command line as ParseOptions leaves it. File names stay as typed, so messages can repeat
// them; RunBalanceProgram makes the DOS names. An optional that is set is never empty, because an
// empty value is refused while parsing.
struct Options {
  bool synthetic = false;
  bool printForm = false;
  std::optional<ExportFormat> format;  // none: the text report
  std::optional<std::string> root;
  std::optional<std::string> output;
  std::optional<std::string> passwordFile;
  std::optional<std::string> leftOut;
  std::optional<std::string> contributions;
  // ParseEncoding sets it, and never together with format or printForm.
  bool utf8 = false;  // the text report in UTF-8
  // Kept as text, but already checked to be a whole number from 1 to 10, so the later std::stoi
  // cannot fail.
  std::optional<std::string> jobs;
  // Implies printForm: ParsePrintOptions sets that too, since the printer form is what gets
  // printed.
  bool print = false;
  PrintOptionsRecord printOptions;
  bool eliminations = false;
  bool allLines = false;
  bool differencesOnly = false;
  std::optional<std::string> differences;
  std::string setFile;
};

// The messages as lines: "brolaj-balance: " + title + ": " + the lines joined by " / ", in
// UTF-8. Every box is answered as Esc answers it.
class LineUserInterface : public UserInterface {
 public:
  // The stream is borrowed: it must outlive this object, which never closes it.
  explicit LineUserInterface(std::FILE* err) : err_(err) {}

  // Splits the text at '\r', drops empty lines and joins the rest: "Nu gasesc\r\rF1" becomes "Nu
  // gasesc / F1". The joined text is written at once, or held when HoldLastMessage was called.
  uint16_t ShowMessage(const std::string& text, uint16_t flags) override {
    // Counted before the text is written or held, so a message still waiting already counts for
    // the exit status that WriteOutputs works out.
    ++messages_;
    std::string joined;
    size_t start = 0;
    // The test is <= so that an empty text, or one ending in '\r', gives one last empty line,
    // which is skipped. After the last line start is size + 1, which ends the loop.
    while (start <= text.size()) {
      size_t end = text.find('\r', start);
      if (end == std::string::npos) end = text.size();
      std::string_view line = std::string_view(text).substr(start, end - start);
      // Turbo Vision centres a box line that begins with byte 3. On a terminal it would be a stray
      // control byte, so it is removed.
      if (!line.empty() && line[0] == '\x03') line.remove_prefix(1);
      if (!line.empty()) {
        if (!joined.empty()) joined += " / ";
        joined += line;
      }
      start = end + 1;
    }
    // An error after a file call that failed: the system's reason after the suite's text.
    const auto reason = dos::TakeSystemFailure();
    // The low two bits of the flags tell the kind of message; the button bits, such as mfOKButton,
    // must be masked off before the comparison. Other kinds of message get no system reason.
    if (reason && (flags & 3) == mfError) joined += " / " + *reason;
    // At most one message waits. The older one is written before the new one takes its place, so
    // the lines keep the order in which they were said.
    if (holding_) {
      ReleaseLastMessage();
      held_ = {MessageTitle(flags), joined};
    } else {
      Write(MessageTitle(flags), joined);
    }
    // A question put by the code being run is thus declined at once, and the run never waits for a
    // key.
    return cmCancel;
  }
  // There is no screen to draw on, so notices and busy signs vanish. They are not counted either,
  // and so leave the exit status alone.
  void ShowNotice(const std::string&, const std::string&) override {}
  void HideNotice() override {}
  void ShowBusy() override {}
  void HideBusy() override {}
  void Beep() override {}
  void ShutDown() override {}

  // A note: said, but no message for the exit status.
  void Note(const std::string& text) {
    // A held message was said earlier than the note, so it has to come out first.
    ReleaseLastMessage();
    Write("Nota", text);
  }
  int Messages() const { return messages_; }
  // From now on the last message waits until the next one, or until it is released with
  // `addition` (" / " and the text, when not empty) at its end; with no message held, the
  // addition is said as an error of its own.
  void HoldLastMessage() { holding_ = true; }
  // A refusal is never said as information.
  void ReleaseLastMessage(const std::string& addition = "", bool refusal = false) {
    // A release with nothing held and nothing to add writes no line, so it may be called freely
    // before other output.
    if (!held_ && addition.empty()) return;
    auto [title, text] = held_.value_or(std::pair<std::string, std::string>{MessageTitle(mfError), ""});
    // Only the title and the text are held, not the flags, so the kind of message is recognised by
    // comparing titles.
    if (refusal && title == MessageTitle(mfInformation)) title = MessageTitle(mfError);
    // With nothing held the text starts empty and the addition stands alone, without a leading " /
    // ". With "a" held and "b" added the line ends in "a / b".
    if (!addition.empty()) text += (text.empty() ? "" : " / ") + addition;
    // Emptied so that the next release does not write the same message again.
    held_.reset();
    Write(title, text);
  }
  // A line of the program's own, after the message held.
  void Say(const std::string& line) {
    // The line is not added to the message count: callers return their own exit status. It is also
    // printed without conversion from CP437, so it takes names as typed on the command line, not
    // DOS names.
    ReleaseLastMessage();
    std::fprintf(err_, "%s: %s\n", kProgram, line.c_str());
    std::fflush(err_);
  }
  // The same for a file that could not be written, with the system's reason when it gave one.
  void SayWriteFailure(const std::string& line) {
    const auto reason = dos::TakeSystemFailure();
    Say(reason ? line + ": " + *reason : line);
  }

 private:
  // Message texts are in CP437 and are converted here, at the last moment, so everything held or
  // joined before stays in CP437. The flush keeps the lines in step with what is written to the
  // other stream.
  void Write(const std::string& title, const std::string& cp437) {
    std::fprintf(err_, "%s: %s: %s\n", kProgram, title.c_str(), text::Cp437ToUtf8(cp437).c_str());
    std::fflush(err_);
  }

  std::FILE* err_;
  int messages_ = 0;
  // Once set it stays set for the life of the object.
  bool holding_ = false;
  std::optional<std::pair<std::string, std::string>> held_;  // title and text
};

// Scope guard around the global user interface. It has to be declared after the interface it
// installs, as in RunBalanceProgram: it is then destroyed first, and the global pointer never
// refers to a dead object. A copy would restore the previous interface twice, so copying is
// deleted.
class InstalledInterface {
 public:
  explicit InstalledInterface(UserInterface& ui) : previous_(SetUserInterface(&ui)) {}
  ~InstalledInterface() { SetUserInterface(previous_); }
  InstalledInterface(const InstalledInterface&) = delete;
  InstalledInterface& operator=(const InstalledInterface&) = delete;

 private:
  UserInterface* previous_;
};

// A usage problem: one line naming it, and where the usage is.
int Usage(std::FILE* err, const std::string& problem) {
  // Returns the status as well as printing, so a caller can refuse with a single return statement.
  std::fprintf(err, "%s: %s\nTry '%s --help' for more information.\n", kProgram, problem.c_str(), kProgram);
  return kBalanceExitUsage;
}

// The export format that the name of an output file asks for, by its extension.
std::optional<std::string> FormatOfFileName(const std::string& name) {
  const size_t dot = name.rfind('.');
  // A dot followed by a path separator belongs to a directory: "out.v2/report" has no extension,
  // while "out/Report.XLSX" gives "xlsx" after the lower-casing below.
  if (dot == std::string::npos || name.find_first_of("/\\", dot) != std::string::npos) return std::nullopt;
  std::string extension = name.substr(dot + 1);
  // The cast matters: std::tolower is undefined for a negative char, which a non-ASCII byte of the
  // name may be.
  for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
  for (const char* format : {"xlsx", "csv", "html", "json"})
    if (extension == format) return extension;
  // Any other extension, "txt" among them, asks for no export and leaves the text report.
  return std::nullopt;
}

// The option that `arg` ("--name" or "--name=value") sets; null when it is no option with a value.
std::optional<std::string>* ValueOption(const std::string& arg, Options& options,
                                        std::optional<std::string>& formatName, std::optional<std::string>& encoding,
                                        std::optional<std::string>& pages, std::optional<std::string>& copies) {
  // Without '=' find gives npos and the whole argument is the name. The result points either into
  // options or at one of the caller's variables; those four are kept apart because their checks
  // depend on options that may come later on the command line.
  const std::string name = arg.substr(0, arg.find('='));
  if (name == "--format") return &formatName;
  if (name == "--root") return &options.root;
  if (name == "--output" || name == "-o") return &options.output;
  if (name == "--password-file") return &options.passwordFile;
  if (name == "--left-out") return &options.leftOut;
  if (name == "--contributions") return &options.contributions;
  if (name == "--encoding") return &encoding;
  if (name == "--jobs") return &options.jobs;
  if (name == "--pages") return &pages;
  if (name == "--copies") return &copies;
  if (name == "--differences") return &options.differences;
  return nullptr;
}

// A whole number of `text` (decimal digits only) within [min, max].
std::optional<int64_t> WholeNumber(const std::string& text, int64_t min, int64_t max) {
  // Signs, spaces and empty text are refused. The limit of 10 characters keeps std::stoll from
  // overflowing and still admits INT32_MAX, 2147483647. Leading zeros count as characters: "007"
  // is 7, but eleven digits are refused whatever their value.
  if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  const int64_t n = std::stoll(text);
  if (n < min || n > max) return std::nullopt;
  return n;
}

// The print choices of the command line into `options`; a usage problem when they are wrong.
std::optional<std::string> ParsePrintOptions(Options& options, const std::optional<std::string>& pages,
                                             const std::optional<std::string>& copies, bool odd, bool even,
                                             bool centred) {
  // Runs once options.format is settled, because --print excludes the exports. Without --print any
  // of the print choices is an error rather than being ignored.
  if (!options.print) {
    if (!pages && !copies && !odd && !even && !centred) return std::nullopt;
    return "--pages, --copies, --odd, --even and --centred go with --print";
  }
  if (options.format) return "--print prints the text report: not with --format";
  // Printing works from a named file, which standard output cannot offer.
  if (options.output == "-") return "--print prints a file: not with --output -";
  if (options.contributions) return "--print goes without --contributions";
  if (options.eliminations) return "--print prints the balance: not with --eliminations";
  if (odd && even) return "--odd or --even, not both";
  PrintOptionsRecord& record = options.printOptions;
  if (pages) {
    constexpr const char* kPagesProblem = "--pages takes FROM-TO, two page numbers from 1 with FROM not above TO";
    const size_t dash = pages->find('-');
    if (dash == std::string::npos) return kPagesProblem;
    // Page numbers start at 1, so 0 is free to mark a part that is no number. "3-7" gives 3 and 7;
    // "5-" has an empty second part and "3-7-9" leaves "7-9" after the first dash, so both are
    // refused.
    const int64_t from = WholeNumber(pages->substr(0, dash), 1, INT32_MAX).value_or(0);
    const int64_t to = WholeNumber(pages->substr(dash + 1), 1, INT32_MAX).value_or(0);
    if (from == 0 || to == 0 || from > to) return kPagesProblem;
    record.Range = prPartial;
    record.FromPage = int32_t(from);
    record.ToPage = int32_t(to);
  }
  if (copies) {
    const auto n = WholeNumber(*copies, 0, 255);
    if (!n) return "--copies takes a number from 0 to 255";
    // The range accepted above is that of the byte, so the cast loses nothing.
    record.Copies = uint8_t(*n);
  }
  record.WhichPages = odd ? wpOdd : even ? wpEven : wpBoth;
  record.Centred = centred ? 1 : 0;
  // ParseEncoding looks at this flag, so it must be set before that call; otherwise --print could
  // be combined with UTF-8.
  options.printForm = true;
  return std::nullopt;
}

// The encoding of the text report into `options`; a usage problem when it is wrong.
std::optional<std::string> ParseEncoding(Options& options, const std::optional<std::string>& encoding) {
  // The order of the tests matters: cp437 is accepted before the format and the form are looked
  // at, so naming the default is allowed with any of them.
  if (!encoding) return std::nullopt;
  std::string name = *encoding;
  for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (name == "cp437") return std::nullopt;
  if (name != "utf-8" && name != "utf8") return "unknown encoding " + *encoding + " (cp437 or utf-8)";
  if (options.format) return "--encoding utf-8 is for the text report: the exports are UTF-8 already";
  if (options.printForm) return "--encoding utf-8 is not for the printer form: its printer codes are bytes, not text";
  // With --contributions and no --output the report is kept nowhere, and the encoding then applies
  // to the contributions on standard output.
  if (!options.output && !options.contributions)
    return "--encoding utf-8 needs --output: F0's Balanta.txt stays in code page 437 for the module";
  options.utf8 = true;
  return std::nullopt;
}

// The options; none after a usage error (said on `err`), an empty set file for --help and
// --version (done on `out`).
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::FILE* out, std::FILE* err,
                                    int& status) {
  // First collects the arguments in any order, then checks them together, since most rules concern
  // pairs of options. Each return without options sets status first, --help and --version with
  // kBalanceExitWritten; on success status is left alone.
  Options options;
  std::vector<std::string> positional;
  bool optionsEnd = false;
  bool csvExcelRo = false;
  std::optional<std::string> formatName;
  std::optional<std::string> encoding, pages, copies;
  bool odd = false, even = false, centred = false;
  if (args.empty()) {
    std::fputs(kUsage, err);
    status = kBalanceExitUsage;
    return std::nullopt;
  }
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A lone "-" and an empty argument count as positional. After "--" everything does, so a set
    // file whose name begins with a dash can still be given.
    if (optionsEnd || a == "-" || a.empty() || a[0] != '-') {
      positional.push_back(a);
    } else if (a == "--") {
      optionsEnd = true;
    } else if (a == "--help" || a == "-h") {
      // Acts as soon as it is met: arguments after it are not looked at, while an unknown option
      // before it has already ended the parsing.
      std::fputs(kUsage, out);
      status = kBalanceExitWritten;
      return std::nullopt;
    } else if (a == "--version") {
      std::fprintf(out, "%s %s\n", kProgram, kVersion);
      status = kBalanceExitWritten;
      return std::nullopt;
    } else if (a == "--synthetic") {
      options.synthetic = true;
    } else if (a == "--print-form") {
      options.printForm = true;
    } else if (a == "--csv-excel-ro") {
      csvExcelRo = true;
    } else if (a == "--print") {
      options.print = true;
    } else if (a == "--odd" || a == "--even" || a == "--centred") {
      (a == "--odd" ? odd : a == "--even" ? even : centred) = true;
    } else if (a == "--eliminations" || a == "--all-lines" || a == "--differences-only") {
      (a == "--eliminations" ? options.eliminations : a == "--all-lines" ? options.allLines : options.differencesOnly) =
          true;
    } else if (std::optional<std::string>* target = ValueOption(a, options, formatName, encoding, pages, copies)) {
      std::string value;
      if (const size_t eq = a.find('='); eq != std::string::npos) {
        // Cut at the first '=', so "--output=a=b" names the file "a=b".
        value = a.substr(eq + 1);
      } else if (i + 1 < args.size()) {
        // The next argument is taken whatever it looks like, which is what lets "--output -" work.
        // A repeated option keeps its last value.
        value = args[++i];
      } else {
        status = Usage(err, a + " needs a value");
        return std::nullopt;
      }
      if (value.empty()) {
        status = Usage(err, a + " needs a value");
        return std::nullopt;
      }
      *target = value;
    } else {
      status = Usage(err, "unknown option " + a);
      return std::nullopt;
    }
  }
  if (positional.size() != 1) {
    status = Usage(err, positional.empty() ? "no SETFILE given" : "one SETFILE only");
    return std::nullopt;
  }
  if (positional[0] == "-") {
    status = Usage(err, "SETFILE - is refused: the set is read from its .BRL file, and standard input may "
                        "carry the password");
    return std::nullopt;
  }
  // The name picks the format only when nothing else has. With --print it is not consulted, so
  // "--print --output list.csv" still writes the printer form.
  if (!formatName && !csvExcelRo && !options.print && options.output) formatName = FormatOfFileName(*options.output);
  if (formatName && *formatName != "txt") {
    // "txt" never gets here and leaves format unset, which means the text report everywhere below.
    // The Excel variant of csv is refused as a format name because it has an option of its own.
    options.format = ExportFormatNamed(*formatName);
    if (!options.format || options.format == ExportFormat::kCsvExcelRo) {
      status = Usage(err, "unknown format " + *formatName + " (txt, xlsx, csv, html or json)");
      return std::nullopt;
    }
  }
  if (csvExcelRo) {
    // --csv-excel-ro alone is enough and implies csv. With "--format txt" format is unset, which
    // differs from kCsv, so the pair is refused.
    if (formatName && options.format != ExportFormat::kCsv) {
      status = Usage(err, "--csv-excel-ro goes with --format csv");
      return std::nullopt;
    }
    options.format = ExportFormat::kCsvExcelRo;
  }
  // Only the literal "-" is known to be standard output at this point. RunBalanceProgram repeats
  // these checks once Destination has classified the name.
  if (options.format == ExportFormat::kXlsx && options.output == "-") {
    status = Usage(err, "a workbook (--format xlsx) cannot go to standard output: give --output FILE");
    return std::nullopt;
  }
  if (options.contributions && options.format == ExportFormat::kXlsx) {
    status = Usage(err, "--contributions writes to standard output: not as a workbook (--format xlsx)");
    return std::nullopt;
  }
  if (options.contributions && options.output && *options.output == "-") {
    status = Usage(err, "--contributions writes to standard output: the report cannot go there too");
    return std::nullopt;
  }
  if (options.jobs && !WholeNumber(*options.jobs, 1, 10)) {
    status = Usage(err, "--jobs takes a number from 1 to 10");
    return std::nullopt;
  }
  // This call must come before ParseEncoding and after the format is final: it reads
  // options.format and may set options.printForm, and ParseEncoding reads both.
  if (const auto problem = ParsePrintOptions(options, pages, copies, odd, even, centred)) {
    status = Usage(err, *problem);
    return std::nullopt;
  }
  if (const auto problem = ParseEncoding(options, encoding)) {
    status = Usage(err, *problem);
    return std::nullopt;
  }
  if (!options.eliminations && (options.allLines || options.differences || options.differencesOnly)) {
    status = Usage(err, "--all-lines, --differences and --differences-only go with --eliminations");
    return std::nullopt;
  }
  if (options.differencesOnly && !options.differences) {
    status = Usage(err, "--differences-only goes with --differences FILE");
    return std::nullopt;
  }
  options.setFile = positional[0];
  return options;
}

// A name given on the command line as a DOS name taken from `startDir`; none when it has no
// CP437 form.
std::optional<std::string> FromStart(const std::string& utf8, const std::string& startDir) {
  // A backslash is an ordinary character in a Unix file name but separates directories in a DOS
  // name, so such a name would change its meaning and is refused.
  const auto cp437 = text::Utf8ToCp437(utf8);
  if (!cp437 || cp437->find('\\') != std::string::npos) return std::nullopt;
  return dos::ExpandDosName(*cp437, startDir);
}

// The working period of "Luna&an.Dat" without asking: a period the module would ask for is
// noted and the initial one (January 1995) taken.
void ReadPeriodQuietly(LineUserInterface& ui) {
  dos::File file;
  uint8_t bytes[3] = {};
  size_t got = 0;
  const bool opened = file.Open("Luna&an.Dat", dos::OpenMode::kRead) == dos::kOk;
  if (opened) file.Read(bytes, sizeof bytes, got);
  // The first byte is the month, the next two the year with the low byte first: 03 CB 07 is March
  // 1995. A file of one or two bytes sets the month and leaves the year as it was.
  if (got >= 1) CurrentMonth = bytes[0];
  if (got >= 3) CurrentYear = uint16_t(bytes[1] | bytes[2] << 8);
  const bool accepted = opened && CurrentMonth >= 1 && CurrentMonth <= 12 && CurrentYear >= kFirstPeriodYear &&
                        CurrentYear <= LatestPeriodYear();
  if (!accepted) {
    // Both values are replaced, even when just one was out of range, so that the run never mixes a
    // month and a year from different sources.
    CurrentMonth = 1;
    CurrentYear = 1995;
    // Said as a note and not as a message, so a run on the default period can still end with the
    // status for a clean success.
    ui.Note(std::string(opened ? "perioada din Luna&an.Dat nu e valida" : "lipseste Luna&an.Dat") +
            ": se lucreaza pe Ian 1995");
  }
}

// The first line of what `read` gives (its line end dropped), at most kPasswordLineMax bytes.
template <typename ReadByte>
std::string FirstLine(ReadByte read) {
  std::string line;
  // The size is tested before read is called, so no byte beyond the limit is taken. The newline is
  // consumed but not kept; the '\r' of a DOS line end is removed below.
  for (int c; line.size() < kPasswordLineMax && (c = read()) != EOF && c != '\n';) line += char(c);
  if (line.ends_with('\r')) line.pop_back();
  return line;
}

// The password of the password file `name` ("-": `in`), in CP437 as a command-line parameter
// is taken; none when the file cannot be read.
std::optional<std::string> ReadPassword(const std::string& name, const std::string& startDir, std::FILE* in) {
  std::string line;
  if (name == "-") {
    line = FirstLine([in] { return std::fgetc(in); });
    if (std::ferror(in)) return std::nullopt;
  } else {
    const auto dosName = FromStart(name, startDir);
    dos::File file;
    // The user may hand the password over through a pipe: it is read as a stream.
    if (!dosName || file.Open(*dosName, dos::OpenMode::kReadStream) != dos::kOk) return std::nullopt;
    char bytes[kPasswordLineMax];
    size_t got = 0;
    // One read into a fixed buffer is enough, as a longer first line would be cut at the same
    // limit anyway.
    if (file.Read(bytes, sizeof bytes, got) != dos::kOk) return std::nullopt;
    size_t at = 0;
    // The cast to uint8_t keeps a byte 0xFF from turning into -1, which is EOF and would end the
    // line early.
    line = FirstLine([&] { return at < got ? int(uint8_t(bytes[at++])) : EOF; });
    // The buffer is a second copy of the password. sodium_memzero is used because an ordinary
    // memset of a dying array may be optimised away.
    sodium_memzero(bytes, sizeof bytes);
  }
  // When the conversion succeeds the UTF-8 original is wiped and the CP437 form returned. A line
  // with no such conversion is passed on byte for byte, so a file already kept in CP437 can work
  // too.
  if (auto cp437 = text::Utf8ToCp437(line)) {
    ForgetSecret(line);
    return cp437;
  }
  return line;
}

// Writes `bytes` to `stream` and flushes it; false, with the system's reason kept, when they
// could not all be written.
bool WriteWhole(std::string_view bytes, std::FILE* stream) {
  // The flush belongs to the test: buffered bytes may fail only when they reach the device. errno
  // is noted straight after, before another call can change it.
  if (std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size() && std::fflush(stream) == 0) return true;
  dos::NoteSystemFailure(errno);
  return false;
}

// Writes the export of `table` to `out`; false when it could not be written whole.
bool ExportToStream(const ReportTable& table, ExportFormat format, std::FILE* out) {
  // The export is built in memory first, so nothing reaches the stream before all of it exists.
  std::ostringstream text;
  WriteReportExport(table, format, text);
  const std::string bytes = std::move(text).str();
  return WriteWhole(bytes, out);
}

bool IsStandard(const dos::OutputTarget& target) {
  return target.kind == dos::OutputKind::kStandardOutput || target.kind == dos::OutputKind::kStandardError;
}

bool Exists(const std::string& name) {
  dos::File file;
  // Existing here means that it can be opened for reading; a file that cannot be opened counts as
  // absent.
  return file.Open(name, dos::OpenMode::kRead) == dos::kOk;
}

// Where an output named on the command line goes: "-" is the standard output, any other
// name (`dosName`, its DOS form) as AcceptUserOutput takes it; none when refused (said).
std::optional<dos::OutputTarget> Destination(const std::string& given, const std::optional<std::string>& dosName,
                                             const std::vector<std::string>& inputs) {
  // For any name but "-" the DOS name must be present, as it is dereferenced without a test;
  // RunBalanceProgram ends with a usage error first when there is none.
  if (given == "-") return dos::OutputTarget{dos::OutputKind::kStandardOutput, "-"};
  return AcceptUserOutput(*dosName, true, inputs);
}

std::FILE* StandardStream(const dos::OutputTarget& target, std::FILE* out, std::FILE* err) {
  // Meaningful for targets that IsStandard accepts; any other kind would get the output stream
  // too.
  return target.kind == dos::OutputKind::kStandardError ? err : out;
}

// Writes `bytes` to a destination that is no file to replace: a stream, or the standard
// output or error.
bool WriteStreamed(const dos::OutputTarget& target, std::string_view bytes, std::FILE* out, std::FILE* err) {
  // A target of kind kFile must not be passed: it would end up on the output stream.
  if (target.kind == dos::OutputKind::kStream) return dos::WriteToStream(target.name, bytes) == dos::kOk;
  return WriteWhole(bytes, StandardStream(target, out, err));
}

// Writes the export of `table` to `target`; false when it could not (said).
bool SendExport(const ReportTable& table, ExportFormat format, const dos::OutputTarget& target, LineUserInterface& ui,
                std::FILE* out, std::FILE* err) {
  if (!IsStandard(target)) return ExportToTarget(table, format, target);
  // A held message goes out before the data, so the two appear in the order they arose when both
  // streams share a terminal.
  ui.ReleaseLastMessage();
  if (ExportToStream(table, format, StandardStream(target, out, err))) return true;
  ui.SayWriteFailure("the export could not be written to standard output");
  return false;
}

// Writes the report to `report` (none: nowhere), then the amounts left out and the
// contributions. A file is replaced only by a whole report; a stream or the standard output
// receives the report once it is whole, so a refused run writes nothing anywhere. The exit
// status; `reportWritten` says whether the report reached `report`.
int WriteOutputs(const Options& options, const std::optional<dos::OutputTarget>& report,
                 const std::optional<dos::OutputTarget>& leftOut, LineUserInterface& ui, std::FILE* out,
                 std::FILE* err, bool& reportWritten, const EliminationOutputs* eliminations = nullptr) {
  const BalanceType type = options.synthetic ? BalanceType::kSynthetic : BalanceType::kAnalytic;
  // The firms' separate amounts are needed for these three outputs alone; without them the
  // function ends right after the report.
  const bool keepSources = options.contributions || leftOut || eliminations;
  BalanceWritten written;
  ReportHeading heading;  // the report's, for the exports of the left-out and contributions
  // The plain case, CP437 text to a file, is written straight to its name. UTF-8, exports,
  // streams, standard output and a report kept nowhere take the way through a scratch file.
  if (!options.format && !options.utf8 && report && report->kind == dos::OutputKind::kFile) {
    written = WriteBalance(type, options.printForm, CurrentSet, report->name, nullptr, keepSources);
    if (!written.produced) return kBalanceExitRefused;
    // Set before printing: if the printer then fails, the file has already been replaced, and
    // RunBalanceProgram must not claim that the earlier report was kept.
    reportWritten = true;
    if (options.print && RunPrint(report->name, options.printOptions, PrinterTrouble::kReport) != PrintRunEnd::kPrinted)
      return kBalanceExitRefused;
  } else {
    // The text is made whole in a private scratch file, then sent on, or dropped beside an
    // export (which leaves F0's Balanta.txt as it was).
    dos::ScratchFile scratch;
    if (scratch.Create() != dos::kOk) {
      MessageBox("Nu pot crea un fisier temporar pentru lista.", mfError | mfOKButton);
      return kBalanceExitRefused;
    }
    ReportTableSink rows;
    // Passed beside the scratch file's name, so that there is a description of the real
    // destination and not the name of a temporary file.
    const std::string shownName = !report || options.format ? "fisierul temporar al listei"
                                  : IsStandard(*report)     ? "iesirea standard"
                                                            : report->name;
    written = ProduceBalance(type, options.printForm, CurrentSet, scratch.DosName(), shownName,
                             options.format ? &rows : nullptr, keepSources);
    if (!written.produced || !written.rowsComplete) return kBalanceExitRefused;
    if (options.format) {
      // Copied out because rows ends with this block, while the exports of the left-out amounts
      // and the contributions need the heading later. In a text run it stays empty.
      heading = rows.Table().heading;
      if (report && !SendExport(rows.Table(), *options.format, *report, ui, out, err)) return kBalanceExitRefused;
      reportWritten = report.has_value();
    } else if (report) {
      std::string text;
      ui.ReleaseLastMessage();
      const bool read = scratch.ReadAll(text) == dos::kOk;
      // Converted after the whole text is made, so the balance itself is always produced in CP437.
      if (options.utf8) text = text::Cp437TextToUtf8(text);
      // A file named for a UTF-8 report is replaced whole, as the report itself would be.
      const bool sent = report->kind == dos::OutputKind::kFile ? WriteWholeFile(report->name, text) == dos::kOk
                                                               : WriteStreamed(*report, text, out, err);
      if (!read || !sent) {
        ui.SayWriteFailure("the report could not be written to " +
               (IsStandard(*report) ? std::string("standard output") : *options.output));
        // options.output is set whenever the name is used: the default Balanta.txt takes the
        // direct way above, and ParseEncoding does not allow UTF-8 for it.
        return kBalanceExitRefused;
      }
      reportWritten = true;
      // Printed from the scratch file, since a stream cannot be read back. This has to happen
      // inside the block, while the scratch file exists.
      if (options.print &&
          RunPrint(scratch.DosName(), options.printOptions, PrinterTrouble::kReport) != PrintRunEnd::kPrinted)
        return kBalanceExitRefused;
    }
  }
  // Any message shown during the run, even one still held, lowers the result from written to
  // partial.
  if (!keepSources) return ui.Messages() > 0 ? kBalanceExitPartial : kBalanceExitWritten;
  if (!written.sources) return kBalanceExitRefused;
  const ConsolidationSources& sources = *written.sources;
  if (leftOut) {
    if (options.format) {
      if (!SendExport(LeftOutReportTable(sources, heading), *options.format, *leftOut, ui, out, err))
        return kBalanceExitRefused;
    } else {
      std::vector<std::string> lines = LeftOutText(sources).lines;
      if (options.utf8)
        for (std::string& line : lines) line = text::Cp437TextToUtf8(line);
      bool ok;
      // A file and a stream get the same lines, but for a stream they are first joined with DOS
      // line ends so that they go out in one write.
      if (leftOut->kind == dos::OutputKind::kFile) {
        ok = WriteTextLines(leftOut->name, lines);
      } else {
        std::string bytes;
        for (const std::string& line : lines) bytes.append(line).append("\r\n");
        ui.ReleaseLastMessage();
        ok = WriteStreamed(*leftOut, bytes, out, err);
      }
      if (!ok) {
        ui.SayWriteFailure(*options.leftOut + ": the amounts left out could not be written");
        return kBalanceExitRefused;
      }
    }
  }
  if (options.contributions) {
    const auto node = sources.Find(*options.contributions);
    // The account can be looked for only after the sum is made, so the report, if one was asked
    // for, has already been written when an unknown key is refused.
    if (!node) {
      ui.Say(*options.contributions + ": no such account in the consolidated balance");
      return kBalanceExitRefused;
    }
    const ContributionTable table = ContributionsOfAccount(sources, *node);
    bool ok = true;
    if (options.format) {
      ok = ExportToStream(ContributionReportTable(table, sources, heading), *options.format, out);
    } else {
      for (const std::string& line : ContributionText(table, sources.Decimals()).lines)
        ok = ok && std::fprintf(out, "%s\r\n", (options.utf8 ? text::Cp437TextToUtf8(line) : line).c_str()) >= 0;
      // fflush stands on the left of && so that it runs even after a failed line; swapping the
      // operands would skip it. In the loop above the order is the reverse, so writing stops at
      // the first failure.
      ok = std::fflush(out) == 0 && ok;
    }
    if (!ok) {
      ui.SayWriteFailure("the contributions could not be written to standard output");
      return kBalanceExitRefused;
    }
  }
  if (eliminations) {
    ui.ReleaseLastMessage();
    // Here the report parameter is none and the worksheet's own target travels in eliminations. A
    // refusal returns before reportWritten is set, so an earlier worksheet can be reported as
    // unchanged.
    const EliminationStatus done = WriteEliminationOutputs(sources, CurrentSet, heading, *eliminations, out, err);
    if (done == EliminationStatus::kRefused) return kBalanceExitRefused;
    reportWritten = true;
    // Remaining differences make the run partial even when no message was shown.
    if (done == EliminationStatus::kDifferences) return kBalanceExitPartial;
  }
  return ui.Messages() > 0 ? kBalanceExitPartial : kBalanceExitWritten;
}

}  // namespace

// The order is fixed by what each step needs: names are resolved before the directory changes, the
// password is tested before any of the firm's data is loaded, and destinations are settled before
// the long run starts. Failures up to the access check are printed directly to err; later ones
// mostly pass through the user interface.
int RunBalanceProgram(const std::vector<std::string>& args, std::FILE* out, std::FILE* err, std::FILE* in) {
  int status = kBalanceExitUsage;
  const auto options = ParseOptions(args, out, err, status);
  if (!options) return status;

  LineUserInterface ui(err);
  InstalledInterface installed(ui);
  // Without --jobs the current setting is handed back to itself and nothing changes.
  ScopedConsolidationJobs jobs(options->jobs ? std::stoi(*options->jobs) : ConsolidationJobs);
  std::string startDir;
  if (dos::GetCurrentDirectory(startDir) != dos::kOk) {
    std::fprintf(err, "%s: the current directory cannot be named\n", kProgram);
    return kBalanceExitRefused;
  }
  // FromStart expects a directory ending in a backslash. The root of a drive already has one;
  // "C:\WORK" becomes "C:\WORK\".
  if (startDir.empty() || startDir.back() != '\\') startDir += '\\';
  const auto setFile = FromStart(options->setFile, startDir);
  std::optional<std::string> output;
  if (options->output && *options->output != "-") output = FromStart(*options->output, startDir);
  std::optional<std::string> leftOut;
  if (options->leftOut && *options->leftOut != "-") leftOut = FromStart(*options->leftOut, startDir);
  // "-" also leaves output and leftOut empty, so it must be excluded here to tell it from a name
  // that could not be converted.
  if (!setFile || (options->output && *options->output != "-" && !output) ||
      (options->leftOut && *options->leftOut != "-" && !leftOut)) {
    return Usage(err, "a name that has no DOS form");
  }
  std::optional<std::string> password;
  if (options->passwordFile) {
    password = ReadPassword(*options->passwordFile, startDir, in);
    // A password file that cannot be read is a refused run, not a denied access: scripts can tell
    // the two apart by the exit status.
    if (!password) {
      std::fprintf(err, "%s: the password file %s cannot be read\n", kProgram, options->passwordFile->c_str());
      return kBalanceExitRefused;
    }
  }
  if (options->root) {
    const auto root = FromStart(*options->root, startDir);
    if (!root || dos::ChangeDirectory(*root) != dos::kOk) {
      std::fprintf(err, "%s: %s: directory not found\n", kProgram, options->root->c_str());
      return kBalanceExitRefused;
    }
  }
  if (auto message = EnterDataDirectory()) {
    // The ending is 16 characters long, 3 dots and 13 letters and spaces, and makes no sense where
    // no key is awaited.
    if (message->ends_with("...Press any key")) message->resize(message->size() - 16);
    std::fprintf(err, "%s: %s\n", kProgram, message->c_str());
    return kBalanceExitRefused;
  }
  Today = dos::CurrentClock().Now();
  const bool granted = password && PasswordOpens(SuiteRoot, *password);
  // Wiped whether or not it opened the suite. The optional still holds a value afterwards, and the
  // message below relies on that to tell a wrong password from none given.
  if (password) ForgetSecret(*password);
  if (!granted) {
    std::fprintf(err, "%s: access denied: %s\n", kProgram,
                 password ? "the password does not open the suite (Driver.dat, Bypass.dat)"
                          : "no password given (--password-file FILE)");
    return kBalanceExitDenied;
  }

  RegisterStreamTypes();
  LoadFirmIdentity();
  LoadPrinterSetup(SuiteRoot);
  LoadNumberFormat();
  ReadPeriodQuietly(ui);

  CurrentSet = SplitSetFileName(*setFile);
  if (!AcceptSetExtension(kBalanceExtensionRefusal)) return kBalanceExitRefused;
  {
    // Opened just to learn that the set can be read, so a missing one is named before any
    // destination is examined. The block ends the File object before the run reads the set itself.
    dos::File file;
    if (file.Open(CurrentSet.directory + CurrentSet.baseName + ".Brl", dos::OpenMode::kRead) != dos::kOk) {
      MessageBox("Nu gasesc fisierul de brolare:\r" + CurrentSet.fileName, mfError | mfOKButton);
      return kBalanceExitRefused;
    }
  }
  // The files the run will read. Destination hands them to AcceptUserOutput, so that an output
  // naming one of them is refused before anything is written.
  std::vector<std::string> inputs = BalanceRunInputs(CurrentSet);
  if (options->eliminations) inputs.push_back(EliminationSettingsFile(CurrentSet));
  // With --contributions and no --output, the report is made but kept nowhere.
  std::optional<dos::OutputTarget> report;
  if (options->output) {
    report = Destination(*options->output, output, inputs);
    if (!report) return kBalanceExitRefused;
  } else if (!options->contributions) {
    const std::string extension = options->format ? ExportExtension(*options->format) : ".txt";
    // For example "--eliminations" without a format goes to Elimin.txt in the data directory,
    // while the plain report goes to Balanta.txt.
    report = dos::OutputTarget{dos::OutputKind::kFile,
                               DataDir + (options->eliminations ? "\\Elimin" : "\\Balanta") + extension};
  }
  std::optional<dos::OutputTarget> leftOutTarget;
  if (options->leftOut) {
    leftOutTarget = Destination(*options->leftOut, leftOut, inputs);
    if (!leftOutTarget) return kBalanceExitRefused;
  }
  // A name other than "-" may also turn out to be a standard stream. That is known only from the
  // classified target, so the rules of ParseOptions are applied again here.
  if (report && IsStandard(*report)) {
    if (options->format == ExportFormat::kXlsx)
      return Usage(err, "a workbook (--format xlsx) cannot go to standard output: give --output FILE");
    if (options->contributions && report->kind == dos::OutputKind::kStandardOutput)
      return Usage(err, "--contributions writes to standard output: the report cannot go there too");
  }
  if (leftOutTarget && IsStandard(*leftOutTarget) && options->format == ExportFormat::kXlsx)
    return Usage(err, "a workbook (--format xlsx) cannot go to standard output: give --left-out FILE");

  // With --eliminations the balance is made but kept nowhere: the worksheet takes its output.
  std::optional<EliminationOutputs> eliminations;
  if (options->eliminations) {
    eliminations = EliminationOutputs{options->format, options->allLines, options->differencesOnly,
                                      options->printForm, options->utf8, report, std::nullopt};
    if (options->differences) {
      // "-" is wrapped in an optional of its own so that an empty result can mean just one thing,
      // a name without a DOS form.
      const auto named = *options->differences == "-" ? std::optional<std::string>("-")
                                                      : FromStart(*options->differences, startDir);
      if (!named) return Usage(err, "a name that has no DOS form");
      eliminations->differences = Destination(*options->differences, named, inputs);
      if (!eliminations->differences) return kBalanceExitRefused;
      if (IsStandard(*eliminations->differences) && options->format == ExportFormat::kXlsx)
        return Usage(err, "a workbook (--format xlsx) cannot go to standard output: give --differences FILE");
    }
  }
  // Holding starts only here: earlier refusals were written at once, whereas from now on the last
  // message may get the line about the kept report added to it.
  ui.HoldLastMessage();
  bool reportWritten = false;
  status = WriteOutputs(*options, eliminations ? std::nullopt : report, leftOutTarget, ui, out, err, reportWritten,
                        eliminations ? &*eliminations : nullptr);
  // A refused run replaced nothing: the line that says why also says what was kept.
  std::string kept;
  // All conditions are needed for the claim to be true: the run was refused, nothing reached the
  // target, the target is a file and not a stream, and an earlier file is there.
  if (status == kBalanceExitRefused && !reportWritten && report && report->kind == dos::OutputKind::kFile &&
      Exists(report->name))
    kept = "Raportul anterior a ramas neschimbat: " + report->name;
  // Called on success too, with nothing to add: a message still held would otherwise never be
  // printed.
  ui.ReleaseLastMessage(kept, status == kBalanceExitRefused);
  return status;
}

}  // namespace brolaj
