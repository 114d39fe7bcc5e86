// The consolidation run on small groups of firms laid out in a temporary directory as the
// suite's modules leave them: the sums against figures added by hand, every refusal with its
// one message, the period and modified flags as the run leaves them, and the faults the run
// must not let through (cut keys, month 0, short state files, damaged sets, error marks that
// do not open, sums that overflow, a firm listed twice).
#include "balance/consolidation_run.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>

#include "app/stream_types.h"
#include "data/working_period.h"
#include "platform/dos/fault_file_system.h"
#include "platform/dos/posix_file_system.h"
#include "suite/balance_file.h"
#include "suite/balance_text.h"
#include "support/balance_bytes.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "ui/message_box.h"

namespace {

namespace fs = std::filesystem;
using brolaj::ConsolidationOutcome;
using brolaj::ConsolidationStatus;
using testing_support::WriteFile;

const std::string kMay2024 = "\x05\xE8\x07";
const std::string kMay2023 = "\x05\xE7\x07";
const std::string kJune2024 = "\x06\xE8\x07";
const std::string kNotModified(1, '\0');

const std::string kChartMessage = "Planul de conturi nu e\ridentic ptr toate firmele.. \r\x03Vezi:";

// Three firms of one chart: 401 broken down into 401.1 (itself broken down into 401.1.7) and
// 401.2, and 5121. Names and sides differ between the firms; the sums keep firm 1's.
const std::string kFirm1 =
    "401\tFurnizori\t1\t1\t0\t100.5\t0\t20.25\t0\t3.5\n"
    "401.1\tAlfa\t0\t1\t0\t50.5\t0\t10\t0\t1.5\n"
    "401.1.7\tContract\t0\t0\t0\t50.5\t0\t10\t0\t1.5\n"
    "401.2\tBeta\t1\t0\t0\t50\t0\t10.25\t0\t2\n"
    "5121\tBanca\t0\t0\t1000\t0\t250.75\t0\t12.5\t0\n";
const std::string kFirm2 =
    "401\tAlt nume\t0\t1\t0\t1\t0\t2\t0\t4\n"
    "401.1\tX\t1\t1\t0\t0.5\t0\t0.25\t0\t0.125\n"
    "401.1.7\tY\t1\t0\t0\t0.5\t0\t0.25\t0\t0.125\n"
    "401.2\tZ\t0\t0\t0\t0.5\t0\t0.75\t0\t1.875\n"
    "5121\tW\t1\t0\t8\t0\t16\t0\t32\t0\n";
const std::string kFirm3 =
    "401\t\t1\t1\t0\t2\t0\t0\t0\t0\n"
    "401.1\t\t0\t1\t0\t2\t0\t0\t0\t0\n"
    "401.1.7\t\t0\t0\t0\t2\t0\t0\t0\t0\n"
    "401.2\t\t1\t0\t0\t0\t0\t0\t0\t0\n"
    "5121\t\t0\t0\t-1\t0\t0\t0\t0\t0.5\n";
// A chart of another shape: two leaves where the others have three, one of them an account
// that the others lack (which must not be reported: the chart as a whole differs).
const std::string kOtherChart =
    "401\tFurnizori\t1\t0\t0\t1\t0\t0\t0\t0\n"
    "6021\tMarfuri\t0\t0\t1\t0\t0\t0\t0\t0\n";

// A group of firms in a fresh directory, the set that lists them, and the user who answers
// the run's boxes.
class Group {
 public:
  Group() : cd(dir.path()) {
    brolaj::RegisterStreamTypes();
    brolaj::CurrentMonth = 5;
    brolaj::CurrentYear = 2024;
    brolaj::DataModified = false;
  }

  // A firm directory `name` holding `balance` (balance text) as its plain balance, at the
  // period `period` and not modified since; listed next in the set.
  fs::path Firm(const std::string& name, const std::string& balance, const std::string& period = kMay2024) {
    const fs::path firm = dir / name;
    fs::create_directories(firm);
    if (!balance.empty()) Balance(firm / "CSimplu.dat", balance);
    WriteFile(firm / "Luna&an.Dat", period);
    WriteFile(firm / "Modificat.dat", kNotModified);
    List(name);
    return firm;
  }
  void Balance(const fs::path& file, const std::string& text) {
    auto parsed = brolaj::suite::ParseBalanceText(text);
    ASSERT_TRUE(parsed.balance) << parsed.error;
    ASSERT_FALSE(brolaj::suite::WriteBalanceFile(file, *parsed.balance));
  }
  void List(const std::string& path, uint16_t intruders = 0) {
    ++listed;
    table[listed].SetPath(path);
    table[listed].SetIntruders(intruders);
  }

  // Runs on the set, answering `boxes` boxes.
  ConsolidationOutcome Run(int boxes = 0, const brolaj::SetFileRead& read = {}) {
    for (int i = 0; i < boxes; ++i) ui.Answer(brolaj::cmOK);
    ConsolidationOutcome outcome = brolaj::RunConsolidation(table, read, "GRUP.brl");
    EXPECT_EQ(ui.answersLeft(), 0u) << "fewer boxes than expected";
    EXPECT_FALSE(ui.noticeVisible());
    return outcome;
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& m : ui.messages()) texts.push_back(m.text);
    return texts;
  }
  static std::string Text(const ConsolidationOutcome& outcome) {
    return outcome.balance ? brolaj::suite::PrintBalanceText(*outcome.balance) : "(none)";
  }

  testing_support::TempDir dir;
  testing_support::ScopedCurrentDir cd;
  testing_support::ScriptedUserInterface ui;
  brolaj::FirmTable table;
  int listed = 0;
};

TEST(ConsolidationRunTest, ThreeFirmsAddUpAccountByAccountAndAnalyticByAnalytic) {
  Group t;
  t.Firm("F1", kFirm1, kMay2023);
  t.Firm("F2", kFirm2);
  t.Firm("F3", kFirm3, kMay2024);
  dos::FaultFileSystem counting(dos::PosixFileSystem::Instance());
  dos::ScopedFileSystem use(counting);

  const ConsolidationOutcome outcome = t.Run(1);
  ASSERT_TRUE(outcome.Done()) << outcome.message;
  EXPECT_EQ(Group::Text(outcome),
            "401\tFurnizori\t1\t1\t0\t103.5\t0\t22.25\t0\t7.5\n"
            "401.1\tAlfa\t1\t1\t0\t53\t0\t10.25\t0\t1.625\n"
            "401.1.7\tContract\t1\t0\t0\t53\t0\t10.25\t0\t1.625\n"
            "401.2\tBeta\t1\t0\t0\t50.5\t0\t11\t0\t3.875\n"
            "5121\tBanca\t0\t0\t1007\t0\t266.75\t0\t44.5\t0.5\n");
  EXPECT_TRUE(outcome.leftOut.empty());
  EXPECT_EQ(t.ui.notices(), (std::vector<std::string>{"Asteapta!...Prelucrez:|Brolare F2",
                                                     "Asteapta!...Prelucrez:|Brolare F3"}));
  // Same month, different years: consolidated, and said; the period left is the last firm's.
  EXPECT_EQ(t.Messages(),
            std::vector<std::string>{"Aceeasi luna, dar alt an decat la\rF1 (2023):\rF2 (2024)\rF3 (2024)... "});
  EXPECT_EQ(t.ui.messages().at(0).flags, brolaj::mfInformation | brolaj::mfOKButton);
  EXPECT_EQ(brolaj::CurrentMonth, 5);
  EXPECT_EQ(brolaj::CurrentYear, 2024);
  EXPECT_FALSE(brolaj::DataModified);
  // The firm directories are only read.
  for (auto op : {dos::Operation::kCreate, dos::Operation::kWrite, dos::Operation::kRename, dos::Operation::kRemove,
                  dos::Operation::kSetPermissions, dos::Operation::kMakeDirectory})
    EXPECT_EQ(counting.Calls(op), 0) << int(op);
}

TEST(ConsolidationRunTest, ASingleFirmIsItsOwnBalanceUnchanged) {
  Group t;
  t.Firm("F1", kFirm1);
  const ConsolidationOutcome outcome = t.Run();
  ASSERT_TRUE(outcome.Done());
  EXPECT_EQ(Group::Text(outcome), brolaj::suite::PrintBalanceText(*brolaj::suite::ParseBalanceText(kFirm1).balance));
  EXPECT_TRUE(t.ui.notices().empty());
}

TEST(ConsolidationRunTest, OnlyTheFirmsBeforeTheFirstEmptyEntryTakePart) {
  Group t;
  t.Firm("F1", kFirm1);
  t.Firm("F2", kFirm2);
  t.List("");
  t.List("F4");  // does not exist: it would refuse the run if it were looked at
  const ConsolidationOutcome outcome = t.Run();
  ASSERT_TRUE(outcome.Done()) << outcome.message;
  EXPECT_EQ(t.ui.notices(), std::vector<std::string>{"Asteapta!...Prelucrez:|Brolare F2"});
  EXPECT_EQ(outcome.balance->Account(1)->Amounts[0], 1008);  // 5121: 1000 + 8
}

TEST(ConsolidationRunTest, TheIntrudersFlagChoosesEachFirmsBalanceFile) {
  Group t;
  t.Firm("F1", kFirm1);
  const fs::path f2 = t.Firm("F2", kOtherChart);  // the plain balance has another chart
  t.Balance(f2 / "CIntrusi.dat", kFirm2);
  t.table[2].SetIntruders(1);
  const ConsolidationOutcome outcome = t.Run();
  ASSERT_TRUE(outcome.Done()) << outcome.message;
  EXPECT_EQ(outcome.balance->Account(1)->Amounts[0], 1008);
}

// Each refusal shows exactly one message, and leaves nothing to print.
struct Refusal {
  const char* name;
  std::function<void(Group&)> group;
  ConsolidationStatus status;
  std::string message;
};

const std::string kHuge = "1e4932";  // finite, but two of them are not

const Refusal kRefusals[] = {
    {"EntryOneEmptyWhateverFollows",
     [](Group& t) {
       t.List("");
       t.Firm("F2", kFirm2);
     },
     ConsolidationStatus::kNoFirms, "Fisierul text:\rCeFirme.dat este vid... "},
    {"ErrorMarksAreAllTestedBeforeAnyMonth",
     [](Group& t) {
       t.Firm("F1", kFirm1);
       WriteFile(t.Firm("F2", kFirm2) / "error.!!!", "x");
       t.Firm("F3", kFirm3, kJune2024);
     },
     ConsolidationStatus::kErrorMark, "Pericol de eroare la:\rF2... "},
    {"AnErrorMarkThatCannotBeOpenedIsAMark",
     [](Group& t) { fs::create_directory(t.Firm("F1", kFirm1) / "ERROR.!!!"); },
     ConsolidationStatus::kErrorMark, "Pericol de eroare la:\rF1... "},
    {"AnotherMonth",
     [](Group& t) {
       t.Firm("F1", kFirm1);
       t.Firm("F2", kFirm2, kJune2024);
     },
     ConsolidationStatus::kMonthDiffers, "Data curenta necorelata..."},
    {"NoModifiedFlag",
     [](Group& t) {
       t.Firm("F1", kFirm1);
       fs::remove(t.Firm("F2", kFirm2) / "Modificat.dat");
     },
     ConsolidationStatus::kModified, "Refaceti balanta ptr:\rF2... "},
    {"ModifiedFlagSet",
     [](Group& t) { WriteFile(t.Firm("F1", kFirm1) / "Modificat.dat", "\x02"); },
     ConsolidationStatus::kModified, "Refaceti balanta ptr:\rF1... "},
    {"AnEmptyModifiedFlagCountsAsMissing",
     [](Group& t) { WriteFile(t.Firm("F1", kFirm1) / "Modificat.dat", ""); },
     ConsolidationStatus::kModified, "Refaceti balanta ptr:\rF1... "},
    {"AnotherNumberOfLeaves",
     [](Group& t) {
       t.Firm("F1", kFirm1);
       t.Firm("F2", kFirm2);
       t.Firm("F3", kOtherChart);
     },
     ConsolidationStatus::kChartDiffers, kChartMessage + "F3"},
    {"ALaterFirmWithoutABalance",
     [](Group& t) {
       t.Firm("F1", kFirm1);
       t.Firm("F2", "");
     },
     ConsolidationStatus::kChartDiffers, kChartMessage + "F2"},
    {"AFirmListedTwiceUnderAnotherSpelling",
     [](Group& t) {
       t.Firm("F1", kFirm1);
       t.Firm("F2", kFirm2);
       t.List("x\\..\\f1\\");
     },
     ConsolidationStatus::kFirmTwice, "Firma apare de doua ori in brolare:\rx\\..\\f1\\... "},
    // A link, or a way through a linked parent, reaches firm 1's directory under another name.
    {"AFirmListedTwiceThroughALink",
     [](Group& t) {
       t.Firm("F1", kFirm1);
       t.Firm("F2", kFirm2);
       fs::create_directory_symlink(t.dir / "F1", t.dir / "LEGAT");
       t.List("LEGAT");
     },
     ConsolidationStatus::kFirmTwice, "Firma apare de doua ori in brolare:\rLEGAT... "},
    {"AFirmListedTwiceThroughALinkedParent",
     [](Group& t) {
       t.Firm("F1", kFirm1);
       fs::create_directory_symlink(t.dir.path(), t.dir / "ACOLO");
       t.List("ACOLO\\F1");
     },
     ConsolidationStatus::kFirmTwice, "Firma apare de doua ori in brolare:\rACOLO\\F1... "},
    {"AFirmDirectoryThatDoesNotExist",
     [](Group& t) {
       t.Firm("F1", kFirm1);
       t.List("NUEXISTA");
     },
     ConsolidationStatus::kNoFirmDirectory, "Nu exista directorul firmei:\rNUEXISTA... "},
    {"AFirmPathThatIsAFile",
     [](Group& t) {
       t.Firm("F1", kFirm1);
       WriteFile(t.dir / "F2", "");
       t.List("F2");
     },
     ConsolidationStatus::kNotADirectory, "Nu este un director de firma:\rF2... "},
    {"ASumThatOverflows",
     [](Group& t) {
       t.Firm("F1", "5121\tBanca\t0\t0\t" + kHuge + "\t0\t0\t0\t0\t0\n");
       t.Firm("F2", "5121\tBanca\t0\t0\t" + kHuge + "\t0\t0\t0\t0\t0\n");
     },
     ConsolidationStatus::kSumOverflow, "Suma prea mare in contul 5121\rla adunarea firmei:\rF2... "},
    {"AnotherChartWinsOverAnOverflow",
     [](Group& t) {
       t.Firm("F1", "401\t\t1\t0\t0\t0\t0\t0\t0\t0\n5121\t\t0\t0\t" + kHuge + "\t0\t0\t0\t0\t0\n");
       t.Firm("F2", "5121\t\t0\t0\t" + kHuge + "\t0\t0\t0\t0\t0\n");
     },
     ConsolidationStatus::kChartDiffers, kChartMessage + "F2"},
    {"AnAnalyticSumThatOverflows",
     [](Group& t) {
       const std::string chart = "401\t\t1\t1\t0\t0\t0\t0\t0\t0\n401.3\t\t1\t0\t0\t0\t0\t0\t0\t-" + kHuge + "\n";
       t.Firm("F1", chart);
       t.Firm("F2", chart);
     },
     ConsolidationStatus::kSumOverflow, "Suma prea mare in contul 401.3\rla adunarea firmei:\rF2... "},
};

TEST(ConsolidationRunTest, EveryRefusalShowsOneMessageAndLeavesNothingToPrint) {
  for (const Refusal& refusal : kRefusals) {
    SCOPED_TRACE(refusal.name);
    Group t;
    refusal.group(t);
    const ConsolidationOutcome outcome = t.Run(1);
    EXPECT_EQ(outcome.status, refusal.status);
    EXPECT_EQ(outcome.message, refusal.message);
    EXPECT_EQ(t.Messages(), std::vector<std::string>{refusal.message});
    EXPECT_EQ(t.ui.messages().at(0).flags, brolaj::mfInformation | brolaj::mfOKButton);
    EXPECT_EQ(outcome.balance, nullptr);
  }
}

TEST(ConsolidationRunTest, TheModifiedFlagIsLeftAsTheLastFirmLookedAtHadIt) {
  Group t;
  t.Firm("F1", kFirm1);
  fs::remove(t.Firm("F2", kFirm2) / "Modificat.dat");
  t.Run(1);
  EXPECT_TRUE(brolaj::DataModified);
}

// The months of the firms, the module's month before the run, and what the run makes of it.
struct MonthCase {
  const char* name;
  std::vector<std::optional<std::string>> periods;  // none: no "Luna&an.Dat"
  uint8_t moduleMonth;
  bool consolidated;
  uint8_t monthAfter;
  uint16_t yearAfter;
  bool yearsDiffer = false;  // consolidated, and said so
};

TEST(ConsolidationRunTest, MonthsAreComparedFromTheReferenceSet) {
  const MonthCase cases[] = {
      // A firm without a period file takes the month the module holds as the reference.
      {"NoFileThenTheModulesMonth", {std::nullopt, kMay2024, kJune2024}, 5, false, 6, 2024},
      {"NoFileThenAnotherModuleMonth", {std::nullopt, kMay2024, kJune2024}, 3, false, 5, 2024},
      {"SameMonthOtherYears", {kMay2023, kMay2024}, 1, true, 5, 2024, true},
      // Month 0, the opening period, is a month like any other.
      {"MonthZeroIsCompared", {std::string("\x00\xE8\x07", 3), kMay2024}, 5, false, 5, 2024},
      {"MonthZeroEverywhere", {std::string("\x00\xE8\x07", 3), std::string("\x00\xE7\x07", 3)}, 5, true, 0, 2023, true},
      // An empty file is no file; a short one gives its month and keeps the year before it.
      {"EmptyFileIsNotCompared", {kMay2023, "", kMay2024}, 1, true, 5, 2024, true},
      {"EmptyFileKeepsTheReference", {kMay2024, "", kJune2024}, 6, false, 6, 2024},
      {"OneByteGivesTheMonth", {kMay2023, "\x05"}, 1, true, 5, 2023},
      {"TwoBytesGiveTheMonthOnly", {kMay2023, "\x06\xE8"}, 6, false, 6, 2023},
  };
  for (const MonthCase& c : cases) {
    SCOPED_TRACE(c.name);
    Group t;
    for (size_t k = 0; k < c.periods.size(); ++k) {
      const fs::path firm = t.Firm("F" + std::to_string(k + 1), kFirm1, c.periods[k].value_or(""));
      if (!c.periods[k]) fs::remove(firm / "Luna&an.Dat");
    }
    brolaj::CurrentMonth = c.moduleMonth;
    brolaj::CurrentYear = 1999;
    const ConsolidationOutcome outcome = t.Run(c.consolidated && !c.yearsDiffer ? 0 : 1);
    EXPECT_EQ(outcome.status, c.consolidated ? ConsolidationStatus::kDone : ConsolidationStatus::kMonthDiffers);
    EXPECT_EQ(brolaj::CurrentMonth, c.monthAfter);
    EXPECT_EQ(brolaj::CurrentYear, c.yearAfter);
  }
}

TEST(ConsolidationRunTest, AccountsThatFirmOneLacksAreReportedAndLeftOut) {
  Group t;
  // Three leaves each, but firm 2 has 401.3 for 401.2, 462 (with 462.8) for 4111, 5124 for 5121.
  t.Firm("F1",
       "401\t\t1\t1\t0\t1\t0\t0\t0\t0\n401.1\t\t1\t0\t0\t1\t0\t0\t0\t0\n401.2\t\t1\t0\t0\t1\t0\t0\t0\t0\n"
       "4111\t\t0\t0\t1\t0\t0\t0\t0\t0\n5121\t\t0\t0\t1\t0\t0\t0\t0\t0\n");
  t.Firm("F2",
       "401\t\t1\t1\t0\t2\t0\t0\t0\t0\n401.1\t\t1\t0\t0\t2\t0\t0\t0\t0\n401.3\t\t1\t0\t0\t2\t0\t0\t0\t0\n"
       "462\t\t0\t1\t2\t0\t0\t0\t0\t0\n462.8\t\t0\t0\t2\t0\t0\t0\t0\t0\n5124\t\t0\t0\t2\t0\t0\t0\t0\t0\n");
  const ConsolidationOutcome outcome = t.Run(4);
  ASSERT_TRUE(outcome.Done()) << outcome.message;
  EXPECT_EQ(t.Messages(), (std::vector<std::string>{kChartMessage + "401.3", kChartMessage + "F2(462)",
                                                  kChartMessage + "462.8", kChartMessage + "F2(5124)"}));
  EXPECT_EQ(outcome.leftOut.size(), 4u);
  EXPECT_EQ(Group::Text(outcome),
            "401\t\t1\t1\t0\t3\t0\t0\t0\t0\n401.1\t\t1\t0\t0\t3\t0\t0\t0\t0\n401.2\t\t1\t0\t0\t1\t0\t0\t0\t0\n"
            "4111\t\t0\t0\t1\t0\t0\t0\t0\t0\n5121\t\t0\t0\t1\t0\t0\t0\t0\t0\n");
}

TEST(ConsolidationRunTest, DeepKeysAreFollowedWholeNeverCut) {
  Group t;
  // "4111.12345.12345.6789" is 21 characters: cut to 20 it would name 678; and
  // "4111.12345.12345.12.9" cut to 20 would name its parent 12.
  const std::string head =
      "4111\t\t0\t1\t0\t0\t0\t0\t0\t0\n4111.12345\t\t0\t1\t0\t0\t0\t0\t0\t0\n"
      "4111.12345.12345\t\t0\t1\t0\t0\t0\t0\t0\t0\n4111.12345.12345.12\t\t0\t1\t0\t0\t0\t0\t0\t0\n";
  const std::string tail = "4111.12345.12345.678\t\t0\t0\t1\t0\t0\t0\t0\t0\n"
                           "4111.12345.12345.6789\t\t0\t0\t0\t1\t0\t0\t0\t0\n";
  t.Firm("F1", head + "4111.12345.12345.12.5\t\t0\t0\t0\t0\t1\t0\t0\t0\n" + tail);
  t.Firm("F2", head + "4111.12345.12345.12.9\t\t0\t0\t0\t0\t2\t0\t0\t0\n" +
                 "4111.12345.12345.678\t\t0\t0\t4\t0\t0\t0\t0\t0\n"
                 "4111.12345.12345.6789\t\t0\t0\t0\t8\t0\t0\t0\t0\n");
  const ConsolidationOutcome outcome = t.Run(1);
  ASSERT_TRUE(outcome.Done()) << outcome.message;
  EXPECT_EQ(t.Messages(), std::vector<std::string>{kChartMessage + "4111.12345.12345.12.9"});
  EXPECT_EQ(Group::Text(outcome), head + "4111.12345.12345.12.5\t\t0\t0\t0\t0\t1\t0\t0\t0\n" +
                               "4111.12345.12345.678\t\t0\t0\t5\t0\t0\t0\t0\t0\n"
                               "4111.12345.12345.6789\t\t0\t0\t0\t9\t0\t0\t0\t0\n");
}

TEST(ConsolidationRunTest, EqualNumbersAllAddIntoTheFirstOfThem) {
  Group t;
  using namespace balance_bytes;
  // Two accounts 401 in each firm (a collection that allows equal keys), then 5121.
  auto firm = [](const std::string& a, const std::string& b) {
    return Collection(3, 3, 1,
                      Account(401, "", 1, 0, Amounts(a)) + Account(401, "", 1, 0, Amounts(b)) +
                          Account(5121, "", 0, 0, Amounts(kOne)),
                      1);
  };
  const std::string kTwo = Real80(false, 0x4000, 0x8000000000000000u);
  WriteFile(t.Firm("F1", "") / "CSimplu.dat", firm(kOne, kZero));
  WriteFile(t.Firm("F2", "") / "CSimplu.dat", firm(kOne, kTwo));
  const ConsolidationOutcome outcome = t.Run();
  ASSERT_TRUE(outcome.Done()) << outcome.message;
  EXPECT_EQ(Group::Text(outcome), "401\t\t1\t0\t4\t0\t0\t0\t0\t0\n401\t\t1\t0\t0\t0\t0\t0\t0\t0\n"
                           "5121\t\t0\t0\t2\t0\t0\t0\t0\t0\n");
}

TEST(ConsolidationRunTest, EveryBalanceMissingGivesAnEmptySumAndSaysSo) {
  Group t;
  t.Firm("F1", "");
  t.Firm("F2", "");
  const ConsolidationOutcome outcome = t.Run(1);
  ASSERT_TRUE(outcome.Done());
  EXPECT_EQ(outcome.balance->Count(), 0);
  EXPECT_EQ(t.Messages(), std::vector<std::string>{"Nu gasesc balanta nici unei firme\rdin brolare: raportul e gol... "});
  EXPECT_EQ(t.ui.messages().at(0).flags, brolaj::mfInformation | brolaj::mfOKButton);
}

// A balance file that is there but cannot be read refuses the run with the loader's one
// message, naming the firm's file: it is not taken for an empty balance, for which firm 1's
// chart (or, for firm 1, the next firm's) would be blamed.
TEST(ConsolidationRunTest, ABalanceThatCannotBeReadRefusesTheRunWithOneMessage) {
  const struct {
    const char* name;
    std::string firm;  // whose balance cannot be read
    std::function<void(const fs::path&)> spoil;
  } cases[] = {
      {"DamagedLater", "F2", [](const fs::path& file) { WriteFile(file, std::string("\x62\xEA\x05\x00", 4)); }},
      {"DamagedFirst", "F1", [](const fs::path& file) { WriteFile(file, std::string("\x62\xEA\x05\x00", 4)); }},
      // A FIFO nobody writes to would hold the run in its open for ever.
      {"FifoFirst", "F1", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }},
      {"FifoLater", "F2", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }},
      {"DirectoryInItsPlace", "F2", [](const fs::path& file) { fs::create_directory(file); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Group t;
    t.Firm("F1", c.firm == "F1" ? "" : kFirm1);
    t.Firm("F2", c.firm == "F2" ? "" : kFirm2);
    c.spoil(t.dir / c.firm / "CSimplu.dat");
    const ConsolidationOutcome outcome = t.Run(1);
    const std::string message = "Nu pot incarca date din " + c.firm + "\\CSimplu.dat";
    EXPECT_EQ(outcome.status, ConsolidationStatus::kBalanceUnreadable);
    EXPECT_EQ(outcome.message, message);
    EXPECT_EQ(t.Messages(), std::vector<std::string>{message});
    EXPECT_EQ(t.ui.messages().at(0).flags, brolaj::mfError | brolaj::mfOKButton);
    EXPECT_EQ(outcome.balance, nullptr);
  }
}

// Passes every call on, and rewrites one balance file while the run reads it: at the first
// read of the file, as another module writing it meanwhile would. The run's loads call it
// from their threads.
class RewriteWhileRead : public dos::FaultFileSystem {
 public:
  RewriteWhileRead(std::string pathEnd, std::function<void(const std::string&)> rewrite)
      : FaultFileSystem(dos::PosixFileSystem::Instance()), pathEnd_(std::move(pathEnd)), rewrite_(std::move(rewrite)) {}

  dos::DosError Open(const std::string& path, dos::OpenMode mode, Handle& handle) override {
    const dos::DosError e = FaultFileSystem::Open(path, mode, handle);
    std::lock_guard lock(mutex_);
    if (e == dos::kOk && path.ends_with(pathEnd_)) watched_[handle] = path;
    return e;
  }
  dos::DosError Read(Handle handle, void* buffer, size_t count, size_t& done) override {
    {
      std::lock_guard lock(mutex_);
      if (const auto it = watched_.find(handle); it != watched_.end() && !rewritten) {
        rewritten = true;
        rewrite_(it->second);
      }
    }
    return FaultFileSystem::Read(handle, buffer, count, done);
  }
  dos::DosError Close(Handle handle) override {
    {
      std::lock_guard lock(mutex_);
      watched_.erase(handle);
    }
    return FaultFileSystem::Close(handle);
  }

  bool rewritten = false;  // read once the run is over

 private:
  std::mutex mutex_;
  std::string pathEnd_;
  std::function<void(const std::string&)> rewrite_;
  std::map<Handle, std::string> watched_;
};

TEST(ConsolidationRunTest, ABalanceRewrittenWhileTheRunReadsItRefusesTheRun) {
  // Firm 2's figures as another module rewrites them: the same chart, the same size.
  brolaj::RegisterStreamTypes();
  const std::string rewritten = [] {
    auto parsed = brolaj::suite::ParseBalanceText(
        "401\tAlt nume\t0\t1\t0\t9\t0\t9\t0\t9\n401.1\tX\t1\t1\t0\t9\t0\t9\t0\t9\n"
        "401.1.7\tY\t1\t0\t0\t9\t0\t9\t0\t9\n401.2\tZ\t0\t0\t0\t9\t0\t9\t0\t9\n"
        "5121\tW\t1\t0\t9\t0\t9\t0\t9\t0\n");
    return brolaj::suite::EncodeBalance(*parsed.balance);
  }();
  // In place, without truncating first, from the start of the file; or a new file renamed over it.
  const auto inPlace = [&](const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, rewritten.data(), rewritten.size(), 0), ssize_t(rewritten.size()));
    ::close(fd);
  };
  const auto replaced = [&](const std::string& path) {
    WriteFile(path + ".new", rewritten);
    fs::rename(path + ".new", path);
  };
  const struct {
    const char* name;
    std::string firm;
    std::function<void(const std::string&)> rewrite;
  } cases[] = {{"LaterInPlace", "F2", inPlace}, {"FirstInPlace", "F1", inPlace}, {"LaterReplaced", "F2", replaced}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Group t;
    t.Firm("F1", kFirm2);
    t.Firm("F2", kFirm2);
    // Written long before the run, as a balance is.
    for (const char* firm : {"F1", "F2"})
      fs::last_write_time(t.dir / firm / "CSimplu.dat", fs::file_time_type::clock::now() - std::chrono::hours(1));
    ASSERT_EQ(rewritten.size(), fs::file_size(t.dir / c.firm / "CSimplu.dat"));
    RewriteWhileRead writer(c.firm + "/CSimplu.dat", c.rewrite);
    dos::ScopedFileSystem use(writer);
    const ConsolidationOutcome outcome = t.Run(1);
    EXPECT_TRUE(writer.rewritten);
    const std::string message = "Balanta firmei:\r" + c.firm + "\rs-a schimbat in timpul brolarii.\rReluati brolarea... ";
    EXPECT_EQ(outcome.status, ConsolidationStatus::kBalanceChanged);
    EXPECT_EQ(t.Messages(), std::vector<std::string>{message});
    EXPECT_EQ(outcome.balance, nullptr);
  }
}

// Firms at one month of different years are consolidated, and the user is told which.
TEST(ConsolidationRunTest, FirmsInOtherYearsThanTheFirstAreNamed) {
  auto year = [](uint16_t y) { return std::string{'\x05', char(y & 0xFF), char(y >> 8)}; };
  const struct {
    const char* name;
    std::vector<std::optional<uint16_t>> years;  // none: no "Luna&an.Dat"
    std::string message;  // none when all agree
  } cases[] = {
      {"AllOneYear", {2024, 2024, 2024}, ""},
      {"ThreeNamed", {2024, 2023, 2024, 2022, 2025},
       "Aceeasi luna, dar alt an decat la\rF1 (2024):\rF2 (2023)\rF4 (2022)\rF5 (2025)... "},
      {"OneMore", {2024, 2023, 2023, 2023, 2023},
       "Aceeasi luna, dar alt an decat la\rF1 (2024):\rF2 (2023)\rF3 (2023)\rF4 (2023)\rsi inca o firma... "},
      {"TwoMore", {2024, 2023, 2023, 2023, 2023, 2025},
       "Aceeasi luna, dar alt an decat la\rF1 (2024):\rF2 (2023)\rF3 (2023)\rF4 (2023)\rsi inca 2 firme... "},
      // A firm that gives no year is not compared; the first that gives one is the reference.
      {"FirstWithoutAYear", {std::nullopt, 2024, 2023, std::nullopt}, "Aceeasi luna, dar alt an decat la\rF2 (2024):\rF3 (2023)... "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Group t;
    for (size_t k = 0; k < c.years.size(); ++k) {
      const fs::path firm = t.Firm("F" + std::to_string(k + 1), kFirm1, year(c.years[k].value_or(0)));
      if (!c.years[k]) fs::remove(firm / "Luna&an.Dat");
    }
    const ConsolidationOutcome outcome = t.Run(c.message.empty() ? 0 : 1);
    ASSERT_TRUE(outcome.Done()) << outcome.message;
    EXPECT_EQ(t.Messages(), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
  }
}

TEST(ConsolidationRunTest, ASetFileThatDoesNotReadWholeRefusesTheRun) {
  // A set of two firms, 3 records: cut inside its last record, or with a length byte of 80.
  const std::string whole = [] {
    brolaj::FirmTable set;
    set[1].SetPath("F1");
    set[2].SetPath("F2");
    return brolaj::EncodeSetFile(set);
  }();
  ASSERT_EQ(whole.size(), 3 * 78u);
  for (const std::string& bytes : {whole.substr(0, 2 * 78 + 40), whole.substr(0, 2 * 78) + char(80) + whole.substr(2 * 78 + 1)}) {
    Group t;
    t.Firm("F1", kFirm1);
    t.Firm("F2", kFirm2);
    const auto head = std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    const brolaj::SetFileRead read =
        brolaj::DecodeSetFile(head, int64_t(bytes.size()), brolaj::SetReadForm::kBalance, t.table);
    ASSERT_EQ(t.table.FirmCount(), 1);  // firm 2's entry was emptied: the run would add firm 1 alone
    const ConsolidationOutcome outcome = t.Run(1, read);
    EXPECT_EQ(outcome.status, ConsolidationStatus::kSetDamaged);
    EXPECT_EQ(outcome.message, "Fisierul de brolare nu poate fi citit intreg:\rGRUP.brl\r" + read.Problem() + "... ");
    EXPECT_EQ(outcome.balance, nullptr);
  }
}

TEST(ConsolidationRunTest, AFailedCloseRingsTwiceAndTheCheckGoesOn) {
  Group t;
  t.Firm("F1", kFirm1);
  dos::FaultFileSystem faults(dos::PosixFileSystem::Instance());
  faults.Inject({.operation = dos::Operation::kClose, .pathPart = "Luna&an.Dat"});
  faults.Inject({.operation = dos::Operation::kClose, .pathPart = "Modificat.dat"});
  dos::ScopedFileSystem use(faults);
  brolaj::CurrentMonth = 1;
  const ConsolidationOutcome outcome = t.Run();
  EXPECT_TRUE(outcome.Done()) << outcome.message;
  EXPECT_EQ(t.ui.beeps(), 4);
  EXPECT_EQ(brolaj::CurrentMonth, 5);
}

TEST(ConsolidationRunTest, ADirectoryOrMarkThatCannotBeLookedAtRefusesTheRun) {
  // No permission to look into firm 2's directory; or no permission to look at firm 1's mark.
  for (const auto& [part, message] : std::map<std::string, std::string>{
           {"FIRMA2", "Nu pot citi directorul firmei:\rFIRMA2... "},
           {"error.!!!", "Nu pot citi directorul firmei:\rFIRMA1... "}}) {
    SCOPED_TRACE(part);
    Group t;
    t.Firm("FIRMA1", kFirm1);
    t.Firm("FIRMA2", kFirm2);
    dos::FaultFileSystem faults(dos::PosixFileSystem::Instance());
    faults.Inject({.operation = dos::Operation::kStatus,
                   .error = dos::kAccessDenied,
                   .times = dos::Fault::kForever,
                   .pathPart = part});
    dos::ScopedFileSystem use(faults);
    const ConsolidationOutcome outcome = t.Run(1);
    EXPECT_EQ(outcome.status, ConsolidationStatus::kUnreadableDirectory);
    EXPECT_EQ(outcome.message, message);
  }
}

}  // namespace
