// The exports of a report table: the CSV of both dialects and the JSON written byte for byte
// for a small table whose texts need escaping (quotes, ";", "<", "&", line breaks, code page
// 437 letters) and whose amounts are negative, 128-bit or in a hidden column, with the dotted
// keys and whole names after the printed columns, a note column and the filter's note; and
// the writing of a file, which replaces the old one only when whole and says why when it cannot.
#include "print/report_export.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/dos/fault_file_system.h"
#include "platform/dos/posix_file_system.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "ui/message_box.h"

namespace {

using namespace brolaj;
using testing_support::ReadFile;
using testing_support::ScriptedUserInterface;
using testing_support::TempDir;
using testing_support::WriteFile;

// Sets the fields that the tests vary most. The dotted key, whole name and note stay empty until a
// test fills them, and amounts missing from a short list are zero.
ReportRow Row(ReportRowKind kind, int level, std::string key, std::string name, std::array<Scaled, 12> amounts) {
  ReportRow row;
  row.kind = kind;
  row.level = level;
  row.key = std::move(key);
  row.name = std::move(name);
  row.amounts = amounts;
  return row;
}

// One table serves most tests. Its first two headers are the key and the name and the other twelve
// belong to the amounts, so column n shows amounts[n - 2].
ReportTable SmallTable() {
  ReportTable t;
  t.heading.title = "BALANTA-";
  t.heading.period = "Mar 1998";
  t.heading.firm = "GRUP \"A\" SA";
  t.heading.firms = {"C:\\F1", "\\brol\\F2"};
  t.heading.columnHeaders = {"Simbol\ncont", "Denumire", "D1", "C1", "D2", "C2", "D3", "C3",
                             "DC",           "CC",       "DT", "CT", "DF", "CF"};
  // Amounts are whole numbers counted in the last decimal place: with 2 decimals, 12345 is written
  // as 123.45 and -5 as -0.05.
  t.heading.decimals = 2;
  t.heading.signatures = {"Intocmit,"};
  t.rows.push_back(Row(ReportRowKind::kAccount, 0, "401", "Furnizori \"Alfa\"; <&>", {12345, -5}));
  t.rows.back().dottedKey = "401";
  // The whole name is longer than the printed one, so an export that put one in the other's place
  // would not match the expected bytes.
  t.rows.back().wholeName = "Furnizori \"Alfa\"; <&> si asociatii";
  t.rows.push_back(Row(ReportRowKind::kAnalytic, 1, "4011", "Ap\x86 & Co\nSRL", {100}));
  t.rows.back().dottedKey = "401.1";
  t.rows.back().wholeName = "Ap\x86 & Co\nSRL";
  // The product appends eight digits to the nineteen, and the sum gives
  // 123456789012345678912345667, written as 1234567890123456789123456.67. It is far beyond 64
  // bits, so one factor is made a Scaled before multiplying; in a 64-bit type the product would
  // overflow.
  const Scaled big = Scaled(1234567890123456789LL) * 100000000 + 12345667;  // 27 digits
  // The last of the twelve amounts is 1, so the CF column must read 0.01 and a shifted column
  // would show.
  t.rows.push_back(Row(ReportRowKind::kGeneralTotal, 0, "", "TOTAL GENERAL", {-big, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
  t.rows.back().wholeName = "TOTAL GENERAL";
  return t;
}

// Exports to memory. The file tests use the result as their reference, so the bytes on disk are
// compared with what the stream writer gives for the same table.
std::string Export(const ReportTable& table, ExportFormat format) {
  std::ostringstream out;
  EXPECT_TRUE(WriteReportExport(table, format, out));
  return out.str();
}

TEST(CsvExportTest, BothDialectsQuoteWhatNeedsItAndWriteExactAmounts) {
  // The ten zero amounts that follow the two given ones in the first two rows.
  const std::string zeros10 = ",0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00";
  // The file starts with the UTF-8 byte order mark, and the byte 86 of the code page comes out as
  // C4 83. Records end in CR LF, while the line feed inside a quoted header or name stays a bare
  // LF.
  EXPECT_EQ(Export(SmallTable(), ExportFormat::kCsv),
            "\xEF\xBB\xBF" "kind,level,\"Simbol\ncont\",Denumire,D1,C1,D2,C2,D3,C3,DC,CC,DT,CT,DF,CF,dotted_key,"
            "whole_name\r\n"
            "account,0,401,\"Furnizori \"\"Alfa\"\"; <&>\",123.45,-0.05" + zeros10 +
                ",401,\"Furnizori \"\"Alfa\"\"; <&> si asociatii\"\r\n"
            "analytic,1,4011,\"Ap\xC4\x83 & Co\nSRL\",1.00,0.00" + zeros10 + ",401.1,\"Ap\xC4\x83 & Co\nSRL\"\r\n"
            "general_total,0,,TOTAL GENERAL,-1234567890123456789123456.67,0.00,0.00,0.00,0.00,0.00,0.00,0.00,"
            "0.00,0.00,0.00,0.01,,TOTAL GENERAL\r\n");
  // This dialect separates fields with a semicolon and writes a decimal comma, so the amounts need
  // no quotes even with a comma in them.
  const std::string roZeros10 = ";0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00";
  EXPECT_EQ(Export(SmallTable(), ExportFormat::kCsvExcelRo),
            "\xEF\xBB\xBF" "kind;level;\"Simbol\ncont\";Denumire;D1;C1;D2;C2;D3;C3;DC;CC;DT;CT;DF;CF;dotted_key;"
            "whole_name\r\n"
            "account;0;401;\"Furnizori \"\"Alfa\"\"; <&>\";123,45;-0,05" + roZeros10 +
                ";401;\"Furnizori \"\"Alfa\"\"; <&> si asociatii\"\r\n"
            "analytic;1;4011;\"Ap\xC4\x83 & Co\nSRL\";1,00;0,00" + roZeros10 + ";401.1;\"Ap\xC4\x83 & Co\nSRL\"\r\n"
            "general_total;0;;TOTAL GENERAL;-1234567890123456789123456,67;0,00;0,00;0,00;0,00;0,00;0,00;0,00;"
            "0,00;0,00;0,00;0,01;;TOTAL GENERAL\r\n");
}

// A carriage return shows as its symbol in a cell, so it needs no quotes; a line feed stays
// a line feed and does.
TEST(CsvExportTest, ACarriageReturnIsItsSymbolUnquotedALineFeedIsQuoted) {
  ReportTable t = SmallTable();
  t.rows = {Row(ReportRowKind::kAccount, 0, "1", "A\rB", {}), Row(ReportRowKind::kAccount, 0, "2", "C\nD", {})};
  const std::string csv = Export(t, ExportFormat::kCsv);
  // The searched text starts with the previous record's line end and runs on into the first
  // amount, so a quote on either side of the name would make the search fail.
  EXPECT_NE(csv.find("\r\naccount,0,1,A\xE2\x99\xAA" "B,0.00,"), std::string::npos) << csv;
  EXPECT_NE(csv.find("\r\naccount,0,2,\"C\nD\",0.00,"), std::string::npos) << csv;
}

// Each character a format quotes or escapes, alone in a name: the plain names go as they are,
// these never do.
TEST(ReportExportTest, EveryCharacterThatCallsForQuotesOrEscapesAloneIsQuotedOrEscaped) {
  // Both separators call for quotes in either dialect: a semicolon is quoted in the comma form and
  // a comma in the semicolon form. The HTML cases include the brackets of the surrounding tags,
  // which shows that nothing else was added to the cell.
  struct Case {
    ExportFormat format;
    std::string name;
    std::string written;
  };
  for (const Case& c : std::vector<Case>{{ExportFormat::kCsv, "A;B", "\"A;B\""},
                                         {ExportFormat::kCsv, "A,B", "\"A,B\""},
                                         {ExportFormat::kCsv, "A\"B", "\"A\"\"B\""},
                                         {ExportFormat::kCsvExcelRo, "A,B", "\"A,B\""},
                                         {ExportFormat::kJson, "A\\B", "\"A\\\\B\""},
                                         {ExportFormat::kJson, "A\"B", "\"A\\\"B\""},
                                         {ExportFormat::kHtml, "A&B", ">A&amp;B<"},
                                         {ExportFormat::kHtml, "A'B", ">A&#39;B<"},
                                         {ExportFormat::kHtml, "A<B", ">A&lt;B<"},
                                         {ExportFormat::kCsv, "Plain name", ",Plain name,"},
                                         {ExportFormat::kHtml, "Plain name", ">Plain name<"}}) {
    // The name is the only text here with a special character, so what is found in the output can
    // only come from it.
    ReportTable table;
    table.heading.decimals = 2;
    table.rows.push_back(Row(ReportRowKind::kAccount, 0, "401", c.name, {}));
    const std::string written = Export(table, c.format);
    EXPECT_NE(written.find(c.written), std::string::npos) << c.name << " in\n" << written;
  }
}

TEST(CsvExportTest, ColumnsTheTextLeavesOutAreLeftOutAndWholeAmountsHaveNoSign) {
  ReportTable t = SmallTable();
  // With no decimals the amount -5 is written as -5, with neither a decimal sign nor zeros.
  t.heading.decimals = 0;
  t.heading.columnShown.fill(false);
  // Column 3 is the second amount, so the record holds the key and C1 alone. The kind, the level,
  // the dotted key and the whole name are not governed by columnShown and are written regardless.
  t.heading.columnShown[0] = t.heading.columnShown[3] = true;
  t.rows.resize(1);
  t.rows[0].name = "a,b";  // not shown: nothing to quote
  t.rows[0].wholeName = "a";
  EXPECT_EQ(Export(t, ExportFormat::kCsvExcelRo),
            "\xEF\xBB\xBFkind;level;\"Simbol\ncont\";C1;dotted_key;whole_name\r\naccount;0;401;-5;401;a\r\n");
}

// A table with a note column (the left-out list: firm, account, note) has it after the name,
// in the header and in every record, in the order of the text.
TEST(CsvExportTest, ANoteColumnFollowsTheName) {
  ReportTable t = SmallTable();
  t.heading.columnHeaders[0] = "Firma";
  t.heading.columnHeaders[1] = "Cont";
  // The note column appears once it has a header; SmallTable sets none, and the exports above have
  // no such column.
  t.heading.noteHeader = "Nota";
  t.heading.columnShown.fill(false);
  // Columns 0, 1 and 2 are the firm, the account and D1. The note has no index of its own and is
  // slipped in between the name and the first amount.
  t.heading.columnShown[0] = t.heading.columnShown[1] = t.heading.columnShown[2] = true;
  t.rows = {Row(ReportRowKind::kAccount, 0, "F2", "401.3", {250})};
  // The record ends in a comma because the whole name is empty: the field is still written, so all
  // records have as many fields as the header.
  t.rows[0].note = "inclus in 401";
  t.rows[0].dottedKey = "401.3";
  EXPECT_EQ(Export(t, ExportFormat::kCsv),
            "\xEF\xBB\xBFkind,level,Firma,Cont,Nota,D1,dotted_key,whole_name\r\n"
            "account,0,F2,401.3,inclus in 401,2.50,401.3,\r\n");
}

TEST(JsonExportTest, HoldsHeadingLinesAndSignaturesWithEscapedTextsAndDecimalStrings) {
  ReportTable t = SmallTable();
  t.heading.columnShown.fill(false);
  // Columns 2 and 13 are the first and the last amount, so each line has two amounts, and the
  // total's are the 27-digit number and 0.01.
  t.heading.columnShown[0] = t.heading.columnShown[1] = t.heading.columnShown[2] = t.heading.columnShown[13] = true;
  // JSON has a short escape for the tab, which is used, while the codes 01 and 0D become their
  // symbols in UTF-8, as in the screen font.
  t.rows[0].name += "\\\x01\t\r";  // a backslash, a tab, and control codes as their glyphs
  t.heading.filter = "Filtru (Col.3: >\"0\")";
  // Amounts are written as strings because many JSON readers hold numbers as doubles, which would
  // round the 27-digit total. The filter's note is a field of its own between the firms and the
  // decimals.
  EXPECT_EQ(Export(t, ExportFormat::kJson),
            "{\n"
            "  \"title\": \"BALANTA-\",\n"
            "  \"period\": \"Mar 1998\",\n"
            "  \"firm\": \"GRUP \\\"A\\\" SA\",\n"
            "  \"firms\": [\"C:\\\\F1\", \"\\\\brol\\\\F2\"],\n"
            "  \"filter\": \"Filtru (Col.3: >\\\"0\\\")\",\n"
            "  \"decimals\": 2,\n"
            "  \"columns\": [{\"header\": \"Simbol\\ncont\"}, {\"header\": \"Denumire\"}, {\"header\": \"D1\"}, "
            "{\"header\": \"CF\"}],\n"
            "  \"lines\": [\n"
            "    {\"kind\": \"account\", \"level\": 0, \"key\": \"401\", \"name\": "
            "\"Furnizori \\\"Alfa\\\"; <&>\\\\\xE2\x98\xBA\\t\xE2\x99\xAA\", \"amounts\": [\"123.45\", \"0.00\"], "
            "\"dotted_key\": \"401\", \"whole_name\": \"Furnizori \\\"Alfa\\\"; <&> si asociatii\"},\n"
            "    {\"kind\": \"analytic\", \"level\": 1, \"key\": \"4011\", \"name\": \"Ap\xC4\x83 & Co\\nSRL\", "
            "\"amounts\": [\"1.00\", \"0.00\"], \"dotted_key\": \"401.1\", "
            "\"whole_name\": \"Ap\xC4\x83 & Co\\nSRL\"},\n"
            "    {\"kind\": \"general_total\", \"level\": 0, \"key\": \"\", \"name\": \"TOTAL GENERAL\", "
            "\"amounts\": [\"-1234567890123456789123456.67\", \"0.01\"], \"dotted_key\": \"\", "
            "\"whole_name\": \"TOTAL GENERAL\"}\n"
            "  ],\n"
            "  \"signatures\": [\"Intocmit,\"]\n"
            "}\n");
  // An empty table still gives a complete object, with both lists written as a bare pair of
  // brackets.
  EXPECT_TRUE(Export(ReportTable{}, ExportFormat::kJson).ends_with("\"lines\": [],\n  \"signatures\": []\n}\n"));
}

// The left-out list's columns in the order of its text: firm, account, note, even with the
// name column switched off; the note is a field of every line.
TEST(JsonExportTest, ANoteColumnFollowsTheNameInColumnsAndLines) {
  ReportTable t;
  t.heading.columnHeaders = {"Firma", "Cont", "D1"};
  t.heading.noteHeader = "Nota";
  t.heading.columnShown.fill(false);
  // The name column, index 1, is off. The name is then missing from the list of columns and from
  // the line alike, and the note comes straight after the key.
  t.heading.columnShown[0] = t.heading.columnShown[2] = true;
  t.rows = {Row(ReportRowKind::kAccount, 0, "F2", "401.3", {250})};
  t.rows[0].note = "sub 401";
  t.rows[0].dottedKey = "401.3";
  const std::string json = Export(t, ExportFormat::kJson);
  EXPECT_NE(json.find("\"columns\": [{\"header\": \"Firma\"}, {\"header\": \"Nota\"}, {\"header\": \"D1\"}],"),
            std::string::npos)
      << json;
  // The decimals were left at their default, so 250 is written without a fraction. The dotted key
  // and the whole name stay in the line even though the name column is hidden.
  EXPECT_NE(json.find("{\"kind\": \"account\", \"level\": 0, \"key\": \"F2\", \"note\": \"sub 401\", \"amounts\": "
                      "[\"250\"], \"dotted_key\": \"401.3\", \"whole_name\": \"\"}"),
            std::string::npos)
      << json;
}

TEST(ReportExportTest, FormatsByName) {
  // Each name must lead to a format that gives the same name back, so the two lookups cannot drift
  // apart.
  for (const char* name : {"xlsx", "csv", "csv-ro", "html", "json"}) {
    const auto format = ExportFormatNamed(name);
    ASSERT_TRUE(format) << name;
    EXPECT_STREQ(ExportFormatName(*format), name);
  }
  EXPECT_FALSE(ExportFormatNamed("txt"));
  // Names are matched with regard to case.
  EXPECT_FALSE(ExportFormatNamed("CSV"));
  // The extension is not the format's name: csv-ro is saved as .csv, so the dialect cannot be read
  // back from the file name.
  EXPECT_STREQ(ExportExtension(ExportFormat::kCsvExcelRo), ".csv");
  // A workbook cannot be written through WriteReportExport's stream, so a caller asks here before
  // choosing that way.
  EXPECT_FALSE(ExportsToStream(ExportFormat::kXlsx));
}

// Each test writes into a fresh directory and then lists it with Names(), which is how a temporary
// file left behind would be noticed. The scripted interface collects the messages that
// ExportReportFile shows.
class ExportFileTest : public ::testing::Test {
 protected:
  std::string Target() const { return (dir / "Balanta.csv").string(); }
  // The names in the directory.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.push_back(entry.path().filename());
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    return names;
  }

  TempDir dir;
  ScriptedUserInterface ui;
};

TEST_F(ExportFileTest, WritesTheFileAndReplacesAnOldOne) {
  WriteFile(dir / "Balanta.csv", "old");
  ASSERT_TRUE(ExportReportFile(SmallTable(), ExportFormat::kCsv, Target()));
  EXPECT_EQ(ReadFile(dir / "Balanta.csv"), Export(SmallTable(), ExportFormat::kCsv));
  // Only the target is left, so the file that was written first has taken its place and not stayed
  // beside it.
  EXPECT_EQ(Names(), std::vector<std::string>{"Balanta.csv"});
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ExportFileTest, ABalanceOf120000LinesIsWrittenWhole) {
  ReportTable t = SmallTable();
  t.rows.clear();
  for (int i = 0; i < 120000; ++i) {
    // The keys run from 100000 to 219999 and the amounts depend on i, so a lost, repeated or
    // displaced record changes the bytes.
    t.rows.push_back(Row(ReportRowKind::kAccount, 0, std::to_string(100000 + i), "Cont", {Scaled(i) * 1001, -i}));
  }
  ASSERT_TRUE(ExportReportFile(t, ExportFormat::kCsv, Target()));
  const std::string csv = ReadFile(dir / "Balanta.csv");
  EXPECT_EQ(csv, Export(t, ExportFormat::kCsv));
  size_t records = 0;
  // Counting CR LF counts records, since the only line break inside a field, in the first header,
  // is a bare line feed. The sum is one header and 120000 rows.
  for (size_t at = 0; (at = csv.find("\r\n", at)) != std::string::npos; at += 2) ++records;
  EXPECT_EQ(records, 120001u);
  // 119999 x 1001 = 120118999 hundredths
  EXPECT_TRUE(csv.ends_with("\r\naccount,0,219999,Cont,1201189.99,-1199.99,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,"
                            "0.00,,\r\n"));
}

TEST_F(ExportFileTest, FailuresSayWhyAndLeaveTheOldFileAndNoTemporary) {
  ReportTable large = SmallTable();
  // Each copy takes more than 100 bytes as CSV, so 5000 of them exceed the 70000 bytes of the full
  // disk case several times over, and the failure comes in the middle of writing. A vector may
  // append a copy of its own element even when it has to grow.
  for (int i = 0; i < 5000; ++i) large.rows.push_back(large.rows[0]);  // far beyond one buffer
  // Each case sets either a fault or a limit on space, not both. The message depends on the step
  // that failed: creating the temporary file, writing or syncing it, or renaming it over the
  // target.
  struct Case {
    const char* what;
    std::optional<dos::Fault> fault;
    std::optional<uint64_t> spaceLeft;
    const char* message;
  } cases[] = {
      {"full disk", std::nullopt, 70000, "Discul este plin, exportul nu s-a scris:\r\x03"},
      {"write fault", dos::Fault{.operation = dos::Operation::kWrite, .error = dos::kWriteFault}, std::nullopt,
       "Eroare la scrierea fisierului:\r\x03"},
      {"sync fault", dos::Fault{.operation = dos::Operation::kSync, .error = dos::kWriteFault}, std::nullopt,
       "Eroare la scrierea fisierului:\r\x03"},
      {"create fault", dos::Fault{.operation = dos::Operation::kCreate, .error = dos::kAccessDenied}, std::nullopt,
       "Nu pot crea fisierul:\r\x03"},
      {"rename fault", dos::Fault{.operation = dos::Operation::kRename, .error = dos::kAccessDenied}, std::nullopt,
       "Nu pot inlocui fisierul:\r\x03"},
  };
  for (const Case& c : cases) {
    // The old content is written before the faults are in force, and anew for each case, so the
    // later check does not lean on the case before.
    WriteFile(dir / "Balanta.csv", "old");
    dos::FaultFileSystem faults(dos::PosixFileSystem::Instance());
    if (c.fault) faults.Inject(*c.fault);
    if (c.spaceLeft) faults.SetSpaceLeft(*c.spaceLeft);
    // A new interface for each case starts its message list empty, so the count of one below
    // belongs to this export alone.
    ScriptedUserInterface answers;
    answers.Answer(cmOK);
    {
      // The faults hold only inside this block; the old file and the directory are then checked
      // without them.
      dos::ScopedFileSystem use(faults);
      EXPECT_FALSE(ExportReportFile(large, ExportFormat::kCsv, Target())) << c.what;
    }
    ASSERT_EQ(answers.messages().size(), 1u) << c.what;
    EXPECT_EQ(answers.messages()[0].text, c.message + Target()) << c.what;
    EXPECT_EQ(ReadFile(dir / "Balanta.csv"), "old") << c.what;
    // The partly written temporary file must be removed on each of these failures, including the
    // rename, where it was already complete.
    EXPECT_EQ(Names(), std::vector<std::string>{"Balanta.csv"}) << c.what;
  }
}

TEST_F(ExportFileTest, TheWorkbookGoesThroughATemporaryFileToo) {
  ASSERT_TRUE(ExportReportFile(SmallTable(), ExportFormat::kXlsx, (dir / "b.xlsx").string()));
  // A workbook is a ZIP archive, and such a file begins with the letters PK.
  EXPECT_EQ(ReadFile(dir / "b.xlsx").substr(0, 2), "PK");
  EXPECT_EQ(Names(), std::vector<std::string>{"b.xlsx"});

  ReportTable bad = SmallTable();
  bad.heading.decimals = 40;  // no number format for it: the workbook is refused
  WriteFile(dir / "b.xlsx", "old");
  ui.Answer(cmOK);
  EXPECT_FALSE(ExportReportFile(bad, ExportFormat::kXlsx, (dir / "b.xlsx").string()));
  ASSERT_EQ(ui.messages().size(), 1u);
  // Only the start is compared, because the reason given by the workbook writer follows inside the
  // parentheses.
  EXPECT_TRUE(ui.messages()[0].text.starts_with("Eroare la scrierea fisierului (")) << ui.messages()[0].text;
  EXPECT_EQ(ReadFile(dir / "b.xlsx"), "old");
  EXPECT_EQ(Names(), std::vector<std::string>{"b.xlsx"});
}

TEST_F(ExportFileTest, AMissingDirectoryOrADirectoryAsNameIsRefused) {
  // Two answers, one for the message of each refused export.
  ui.Answer(cmOK).Answer(cmOK);
  EXPECT_FALSE(ExportReportFile(SmallTable(), ExportFormat::kJson, (dir / "lipsa" / "b.json").string()));
  std::filesystem::create_directory(dir / "b.json");
  EXPECT_FALSE(ExportReportFile(SmallTable(), ExportFormat::kJson, (dir / "b.json").string()));
  ASSERT_EQ(ui.messages().size(), 2u);
  EXPECT_EQ(ui.messages()[0].text, "Nu gasesc directorul fisierului:\r\x03" + (dir / "lipsa" / "b.json").string());
  // A directory in the target's place is reported as a file that cannot be created, the same text
  // as for a failed create.
  EXPECT_EQ(ui.messages()[1].text, "Nu pot crea fisierul:\r\x03" + (dir / "b.json").string());
  EXPECT_EQ(Names(), std::vector<std::string>{"b.json"});
  // The directory is neither replaced nor written into.
  EXPECT_TRUE(std::filesystem::is_empty(dir / "b.json"));
}

}  // namespace
