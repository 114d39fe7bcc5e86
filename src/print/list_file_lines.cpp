#include "print/list_file_lines.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include "platform/dos/file.h"
#include "platform/dos/huge_pages.h"
#include "print/printer_code_filter.h"

namespace brolaj {
namespace {

constexpr size_t kChunk = size_t(1) << 20;

}  // namespace

dos::DosError ListFileLines::Load(const std::string& fileName, const PrinterCodeTable& codes, ShownLimits limits) {
  *this = ListFileLines();
  dos::File file;
  if (dos::DosError e = file.Open(fileName, dos::OpenMode::kRead); e != dos::kOk) return e;
  const PrinterCodeFilter filter(codes);
  // The line offsets are 32-bit.
  limits.textMax = std::min<size_t>(limits.textMax, UINT32_MAX - 2 * kShownLineMax);
  try {
    // Room for the last line that crosses the limit, so that it does not double the buffer.
    int64_t size = 0;
    if (file.Size(size) == dos::kOk && size > 0) {
      text_.reserve(std::min(size_t(size), limits.textMax + kShownLineMax + 1));
      dos::AdviseHugePages(text_.data(), text_.capacity());
    }
    std::vector<char> chunk(kChunk);
    size_t lineStart = 0;  // where the line being read begins in text_
    bool inLine = false;   // bytes of a line (or its CR) have been read
    bool dropped = false;  // bytes of the line beyond its maximum were skipped
    // Ends the line being read: the CR of its CR LF dropped, cut when too long, the codes
    // taken out, NUL shown as a blank.
    auto finishLine = [&] {
      if (!dropped && text_.size() > lineStart && text_.back() == '\r') text_.pop_back();
      const bool cutHere = dropped || text_.size() - lineStart > kShownLineMax;
      if (cutHere) text_.resize(std::min(text_.size(), lineStart + kShownLineMax - 1));
      if (filter.MayHoldCode(std::string_view(text_).substr(lineStart))) {
        std::string shown = text_.substr(lineStart);
        filter.Remove(shown);
        text_.resize(lineStart);
        text_ += shown;
      }
      if (std::memchr(text_.data() + lineStart, '\0', text_.size() - lineStart)) {
        std::replace(text_.begin() + std::ptrdiff_t(lineStart), text_.end(), '\0', ' ');
      }
      if (cutHere) {
        text_ += kLineCutMark;
        cut_ = true;
      }
      longest_ = std::max(longest_, int32_t(text_.size() - lineStart));
      starts_.push_back(uint32_t(text_.size()));
      lineStart = text_.size();
      inLine = false;
      dropped = false;
    };
    // Bytes read in all: a file of endless cut lines (or a device) stops here.
    uint64_t consumed = 0;
    for (;;) {
      if (consumed >= 2 * uint64_t(limits.textMax)) {
        tooLarge_ = true;
        dropped = dropped || inLine;
        break;
      }
      size_t got = 0;
      if (file.Read(chunk.data(), chunk.size(), got) != dos::kOk) {
        stopped_ = true;
        break;
      }
      if (got == 0) break;
      consumed += got;
      const char* p = chunk.data();
      const char* end = p + got;
      while (p < end) {
        if (!inLine && (text_.size() >= limits.textMax || Count() >= limits.lineCount)) {
          tooLarge_ = true;
          break;
        }
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
        const char* stop = nl ? nl : end;
        // One byte beyond the maximum is kept, so that a CR there can still be dropped.
        const size_t room = kShownLineMax + 1 - std::min(text_.size() - lineStart, kShownLineMax + 1);
        const size_t take = std::min(size_t(stop - p), room);
        text_.append(p, take);
        if (take < size_t(stop - p)) dropped = true;
        inLine = inLine || stop > p;
        p = stop;
        if (nl) {
          ++p;
          finishLine();
        }
      }
      if (tooLarge_) break;
    }
    if (inLine) finishLine();
  } catch (const std::bad_alloc&) {
    // What was read before memory ran out is shown.
    text_.resize(starts_.back());
    stopped_ = true;
  }
  file.Close();
  return dos::kOk;
}

}  // namespace brolaj
