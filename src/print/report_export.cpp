/*
 * Writes a ReportTable out as a file, as bytes in memory or to a user-named stream.
 * ExportsToStream splits the work in two: the text formats are written through a std::ostream,
 * while the workbook's library needs a path and writes the file itself. ExportReportFile keeps a
 * fixed order of temporary file, content, sync, close and replace, and a failure once the
 * temporary file exists deletes it before the message is shown.
 */
#include "print/report_export.h"

#include <array>
#include <sstream>
#include <streambuf>

#include "platform/dos/atomic_replace.h"
#include "platform/dos/directory_entries.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/file.h"
#include "platform/dos/scratch_file.h"
#include "print/csv_export.h"
#include "print/html_export.h"
#include "print/json_export.h"
#include "print/xlsx_export.h"
#include "ui/message_box.h"

namespace brolaj {
namespace {

struct FormatInfo {
  ExportFormat format;
  const char* name;
  const char* extension;
};

// Both CSV dialects share ".csv", so an extension does not lead back to one format; the names are
// distinct. The first row is also what Info falls back on.
constexpr std::array<FormatInfo, 5> kFormats = {{
    {ExportFormat::kXlsx, "xlsx", ".xlsx"},
    {ExportFormat::kCsv, "csv", ".csv"},
    {ExportFormat::kCsvExcelRo, "csv-ro", ".csv"},
    {ExportFormat::kHtml, "html", ".html"},
    {ExportFormat::kJson, "json", ".json"},
}};

const FormatInfo& Info(ExportFormat format) {
  for (const FormatInfo& info : kFormats) {
    if (info.format == format) return info;
  }
  return kFormats[0];
}

// A stream buffer that writes through a dos::File in large pieces and keeps the first error.
class DosFileBuffer : public std::streambuf {
 public:
  // The file is borrowed and must outlive the buffer. Nothing is flushed on destruction, so the
  // stream has to be flushed before Error() is read and the buffer goes.
  explicit DosFileBuffer(dos::File& file) : file_(file) { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

  dos::DosError Error() const { return error_; }

 protected:
  // Reached when the 65536 characters are full. Flush empties the buffer, so `ch` becomes the
  // first character of the next piece; an eof `ch` asks for the flush alone. Returning eof makes
  // the stream go bad.
  int_type overflow(int_type ch) override {
    if (Flush() != 0) return traits_type::eof();
    if (!traits_type::eq_int_type(ch, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(ch);
      pbump(1);
    }
    return traits_type::not_eof(ch);
  }
  int sync() override { return Flush(); }

 private:
  int Flush() {
    const size_t count = size_t(pptr() - pbase());
    // After the first error later pieces are dropped, so nothing is written behind a gap and the
    // first error is the one reported.
    if (count > 0 && error_ == dos::kOk) error_ = file_.Write(pbase(), count);
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return error_ == dos::kOk ? 0 : -1;
  }

  dos::File& file_;
  std::array<char, 1 << 16> buffer_{};
  dos::DosError error_ = dos::kOk;
};

// Returns false so that a failing export can report and return in one statement.
bool Refuse(const std::string& what, const std::string& fileName) {
  MessageBox(what + ":\r\x03" + fileName, mfError | mfOKButton);
  return false;
}

// The workbook is written by its library under the temporary file's Linux path; the reason
// when it could not.
std::optional<std::string> WriteWorkbook(const ReportTable& table, const std::string& temporary) {
  std::string path;
  // The library knows nothing of DOS names, so the name is resolved to the path of the temporary
  // file, which must already exist.
  if (dos::ResolveDosName(temporary, path) != dos::kOk) return "fisierul temporar nu se gaseste";
  return WriteXlsxFile(table, path);
}

}  // namespace

const char* ExportFormatName(ExportFormat format) { return Info(format).name; }

// The comparison is exact, so "CSV" gives none.
std::optional<ExportFormat> ExportFormatNamed(std::string_view name) {
  for (const FormatInfo& info : kFormats) {
    if (name == info.name) return info.format;
  }
  return std::nullopt;
}

const char* ExportExtension(ExportFormat format) { return Info(format).extension; }

bool ExportsToStream(ExportFormat format) { return format != ExportFormat::kXlsx; }

// True says only that the format has a stream writer; whether `out` took the text is for the
// caller to check.
bool WriteReportExport(const ReportTable& table, ExportFormat format, std::ostream& out) {
  switch (format) {
    case ExportFormat::kCsv: WriteCsv(table, CsvDialect::kComma, out); return true;
    case ExportFormat::kCsvExcelRo: WriteCsv(table, CsvDialect::kExcelRo, out); return true;
    case ExportFormat::kJson: WriteJson(table, out); return true;
    case ExportFormat::kHtml: WriteHtml(table, out); return true;
    case ExportFormat::kXlsx: return false;
  }
  return false;
}

bool ExportReportFile(const ReportTable& table, ExportFormat format, const std::string& fileName) {
  // Runs before this export's own temporary file exists, so the sweep cannot take it.
  dos::RemoveTemporariesBeside(fileName);
  std::string temporary;
  dos::File file;
  if (const dos::DosError e = dos::CreateTemporaryBeside(fileName, file, temporary); e != dos::kOk) {
    return Refuse(e == dos::kPathNotFound ? "Nu gasesc directorul fisierului" : "Nu pot crea fisierul", fileName);
  }
  dos::DosError e = dos::kOk;
  std::optional<std::string> workbookFailure;
  if (ExportsToStream(format)) {
    DosFileBuffer buffer(file);
    std::ostream out(&buffer);
    WriteReportExport(table, format, out);
    // Pushes out the last partial piece: of 70000 bytes, 65536 go when the buffer fills and 4464
    // here. Without it Error() would miss a failure of that piece.
    out.flush();
    e = buffer.Error();
    // The stream can fail without the file reporting an error; that counts as a write fault too.
    if (e == dos::kOk && !out) e = dos::kWriteFault;
  } else {
    // Closed because the library writes the file by its path, then opened again below so that both
    // kinds of format share the sync and close.
    e = file.Close();
    if (e == dos::kOk) workbookFailure = WriteWorkbook(table, temporary);
    if (e == dos::kOk && !workbookFailure) e = file.Open(temporary, dos::OpenMode::kReadWrite);
  }
  if (workbookFailure) {
    dos::DeleteOwnFile(temporary);
    return Refuse("Eroare la scrierea fisierului (" + *workbookFailure + ")", fileName);
  }
  // The content is synced before the replace, so the final name does not come to lead to data
  // still unwritten.
  if (e == dos::kOk) e = file.Sync();
  // The close is tried even after an error, and its own failure counts only when there was none
  // before.
  if (file.IsOpen() && file.Close() != dos::kOk && e == dos::kOk) e = dos::kWriteFault;
  if (e != dos::kOk) {
    dos::DeleteOwnFile(temporary);
    return Refuse(e == dos::kDiskFull ? "Discul este plin, exportul nu s-a scris"
                                      : "Eroare la scrierea fisierului",
                  fileName);
  }
  // Until this call an existing `fileName` is untouched, so each earlier failure leaves the old
  // export as it was.
  if (dos::ReplaceFile(temporary, fileName) != dos::kOk) {
    dos::DeleteOwnFile(temporary);
    return Refuse("Nu pot inlocui fisierul", fileName);
  }
  // Comes after the replace because the directory's new entry is what has to reach the disk.
  dos::SyncDirectoryOf(fileName);
  return true;
}

std::optional<std::string> ExportBytes(const ReportTable& table, ExportFormat format) {
  if (ExportsToStream(format)) {
    std::ostringstream text;
    WriteReportExport(table, format, text);
    return std::move(text).str();
  }
  // The workbook takes a detour: the library writes it to the scratch file's path, and the bytes
  // are read back from there.
  dos::ScratchFile scratch;
  if (scratch.Create() != dos::kOk) {
    MessageBox("Nu pot crea un fisier temporar pentru export.", mfError | mfOKButton);
    return std::nullopt;
  }
  if (const auto failure = WriteXlsxFile(table, scratch.Path())) {
    MessageBox("Eroare la scrierea exportului (" + *failure + ").", mfError | mfOKButton);
    return std::nullopt;
  }
  std::string bytes;
  if (scratch.ReadAll(bytes) != dos::kOk) {
    MessageBox("Eroare la citirea exportului din fisierul temporar.", mfError | mfOKButton);
    return std::nullopt;
  }
  return bytes;
}

bool ExportToTarget(const ReportTable& table, ExportFormat format, const dos::OutputTarget& target) {
  if (target.kind == dos::OutputKind::kFile) return ExportReportFile(table, format, target.name);
  // The bytes are made whole before the stream is written, so a failed export sends it nothing.
  // ExportBytes has then shown its message.
  const auto bytes = ExportBytes(table, format);
  if (!bytes) return false;
  if (dos::WriteToStream(target.name, *bytes) != dos::kOk) return Refuse("Eroare la scrierea fisierului", target.name);
  return true;
}

}  // namespace brolaj
