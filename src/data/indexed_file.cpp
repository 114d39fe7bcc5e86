/*
 * Keeps a file of fixed-length records with a sorted key index, so that records can be found by
 * key, added and rewritten. New and changed keys wait in memory in collection_; Find looks there
 * and then in the index file, and MergeIndex writes both into a new index file. Slot 0 of the
 * index is a header whose deleted byte marks it as in use from opening until the destructor clears
 * it; an index found still marked is rebuilt from the data file. Closing merges, compacts the data
 * file if needed, then clears the mark.
 */
#include "data/indexed_file.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "data/file_access.h"
#include "platform/dos/atomic_replace.h"
#include "platform/dos/current_directory.h"
#include "platform/dos/directory_entries.h"
#include "platform/dos/file.h"
#include "platform/dos/file_attributes.h"
#include "platform/text/coding.h"
#include "platform/tv/desktop.h"
#include "platform/tv/program.h"
#include "ui/message_box.h"
#include "ui/progress_window.h"
#include "ui/user_interface.h"

namespace brolaj {
namespace {

constexpr uint16_t kErrorBox = mfError | mfOKButton;
// The largest collection of the suite's toolkit: a batch of new keys never grows past it.
constexpr int kBatchLimit = 16380;
constexpr int kEntriesPerRead = 4096;
// With records of at most 255 bytes, one read takes no more than 1024 * 255 = 261120 bytes.
constexpr int kRecordsPerRead = 1024;
constexpr int kMaxRecordSize = 255;

// Turbo Vision centres a line of static text that starts with \x03, so each line of a message
// needs its own mark.
std::string Centred(const std::string& line) { return "\x03" + line; }

// A record of nothing but zero bytes counts as empty: it gets no index entry and is only counted
// in emptyRecords_.
bool AllZero(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == '\0'; });
}

// Changes the ASCII letters a to z and no others, which is enough to compare file names with the
// fixed names in ReportCorruptIndex whatever their case.
std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return out;
}

// `name` split into its directory part (up to the last separator) and its file name.
std::pair<std::string, std::string> SplitName(const std::string& name) {
  // The colon counts as a separator, so C:NOM.DAT gives C: and NOM.DAT.
  const size_t separator = name.find_last_of("\\/:");
  if (separator == std::string::npos) return {"", name};
  return {name.substr(0, separator + 1), name.substr(separator + 1)};
}

// Keeps a collection's starting size within 1 and kBatchLimit, which also fits int16_t: 0 records
// + 50 gives 50, while 20000 + 50 gives 16380. Callers add in 64 bits, so a huge record count
// cannot overflow before it is clamped.
int16_t Limit(int64_t entries) { return int16_t(std::clamp<int64_t>(entries, 1, kBatchLimit)); }

}  // namespace

IndexedFile::IndexedFile(std::string dataName, std::string indexName, int recordSize, RecordLayout layout)
    : dataName_(std::move(dataName)), indexName_(std::move(indexName)), recordSize_(recordSize),
      layout_(std::move(layout)) {}

// The object is returned even when Open() could not make it usable; for a data file that cannot be
// opened or has a wrong length, openFailure_ then holds the reason.
std::unique_ptr<IndexedFile> OpenIndexedFile(const std::string& dataName, const std::string& indexName, int recordSize,
                                             std::string_view structSpec, std::string_view keySpec) {
  std::string error;
  std::optional<RecordLayout> layout = RecordLayout::Parse(structSpec, keySpec, error);
  // The described fields may take less than the whole record but not more: 90 described bytes fit
  // a record of 100, while 110 are refused.
  if (layout && (recordSize < 1 || recordSize > kMaxRecordSize || layout->RecordBytes() > recordSize)) {
    error = "lungime " + std::to_string(recordSize);
    layout.reset();
  }
  if (!layout) {
    // The descriptions are the program's own: one that cannot be read is a fault of the
    // program, which stops as the suite's modules do.
    CurrentUserInterface().ShutDown();
    std::printf("%s\n", error.c_str());
    std::fflush(stdout);
    std::exit(1);
  }
  auto file = std::unique_ptr<IndexedFile>(new IndexedFile(dataName, indexName, recordSize, std::move(*layout)));
  file->Open();
  return file;
}

// The data file comes first, because its record count is needed both to check an existing index
// and to build a new one. An index that is missing is built quietly; one that opens but fails its
// checks is reported, deleted and then built.
void IndexedFile::Open() {
  if (!OpenDataRecords()) return;
  index_ = std::make_unique<streams::TDosStream>(indexName_, streams::stOpen);
  if (index_->Status() != streams::stOk) {
    // Every failure to open gives stInitError, which is built anew without a word.
    index_.reset();
    CreateIndex();
  } else {
    std::optional<FileEntry> header = ReadEntry(0);
    const int64_t entries = FileEntries();
    if (!header) {
      // A header that was read but did not decode leaves the stream's status at stOk, so
      // stGetError is shown in its place.
      const int16_t status = index_->Status() != streams::stOk ? index_->Status() : int16_t(streams::stGetError);
      MessageBox(Centred("EROARE ! Nu pot citi ") + "\r" + Centred("(" + indexName_ + ")") + "\r" +
                     Centred("StreamError:" + std::to_string(status)),
                 kErrorBox);
      index_->Reset();
    }
    // A deleted byte other than 0 in the header means that the index was not closed properly; its
    // entries may then not match the data file, even if they look well formed. The header's recNo
    // holds pendingDeleted_, not a record number, hence its comparison with the number of entries.
    if (header && header->deleted == 0 && header->recNo >= 0 && header->recNo <= entries &&
        CheckIndexEntries(entries)) {
      pendingDeleted_ = header->recNo;
      collection_ = std::make_unique<IndexCollection>(Limit(int64_t(fileRecords_) + 50), 1024);
      emptyRecords_ = int32_t(fileRecords_ - entries);
      opened_ = true;
    } else {
      ReportCorruptIndex();
      CreateIndex();
    }
  }
  if (!Usable()) return;
  // After a rebuild pendingDeleted_ is 0, so 100 records of which 3 are all zeros give 97.
  activeCount_ = fileRecords_ - pendingDeleted_ - emptyRecords_;
  // From here until the destructor writes 0, a program that stops early leaves the mark behind,
  // and the next opening rebuilds the index.
  MarkIndex(1);
}

bool IndexedFile::OpenDataRecords() {
  dos::File data;
  dos::DosError e = data.Open(dataName_, dos::OpenMode::kReadWrite);
  // Only a missing file is created; after any other error the file is left alone and the opening
  // fails.
  if (e == dos::kFileNotFound) e = data.Open(dataName_, dos::OpenMode::kCreate);
  int64_t size = 0;
  if (e == dos::kOk) e = data.Size(size);
  if (const dos::DosError closed = data.Close(); e == dos::kOk) e = closed;
  if (e != dos::kOk) {
    openFailure_ = "Eroare DOS " + std::to_string(e) + ".";
    return false;
  }
  // Record numbers are stored as signed 32-bit values in the index, which sets the upper limit.
  // With records of 100 bytes, a file of 1050 bytes leaves a remainder of 50 and is refused.
  if (size % recordSize_ != 0 || size / recordSize_ > INT32_MAX) {
    // A partial record at the end would be overwritten by the next addition: the file is
    // left as it is for someone to look at.
    openFailure_ = "Fisierul are " + std::to_string(size) + " octeti, nu un numar intreg de inregistrari de " +
                   std::to_string(recordSize_) + ".";
    return false;
  }
  fileRecords_ = int32_t(size / recordSize_);
  return true;
}

// Reads the whole index once and accepts it only if each entry decodes, the keys never go down and
// no record has two live entries. FindFileEntry depends on that order for its binary search.
// Entries with deleted set to 1 may repeat a record number, since they are what a changed key
// leaves behind.
bool IndexedFile::CheckIndexEntries(int64_t entries) {
  if (index_->GetSize() % uint64_t(EntrySize()) != 0) return false;
  std::vector<bool> indexed(size_t(fileRecords_), false);
  std::string previous;
  std::string chunk;
  // Entry 0 is the header, which Open has already checked, so the entries proper start one entry
  // size into the file.
  index_->Seek(uint64_t(EntrySize()));
  for (int64_t first = 1; first <= entries; first += kEntriesPerRead) {
    // The last chunk may be shorter: 5000 entries are read as 4096 and then 904.
    const int64_t count = std::min<int64_t>(kEntriesPerRead, entries - first + 1);
    chunk.resize(size_t(count * EntrySize()));
    index_->Read(chunk.data(), chunk.size());
    if (index_->Status() != streams::stOk) return false;
    for (int64_t i = 0; i < count; ++i) {
      std::optional<FileEntry> entry = DecodeEntry(std::string_view(chunk).substr(size_t(i * EntrySize()), size_t(EntrySize())));
      if (!entry || entry->deleted > 1 || entry->recNo < 0 || entry->recNo >= fileRecords_) return false;
      if (entry->key < previous) return false;
      if (entry->deleted == 0) {
        if (indexed[size_t(entry->recNo)]) return false;  // two entries claim one record
        indexed[size_t(entry->recNo)] = true;
      }
      previous = std::move(entry->key);
    }
  }
  return true;
}

void IndexedFile::ReportCorruptIndex() {
  MessageBox(Centred("Index corupt !") + "\r" + Centred("(" + dataName_ + ")") + "\r" + Centred("Reindexez fisierul...."),
             kErrorBox);
  // The stream must let go of the index before EraseFile tries to delete it.
  index_.reset();
  std::vector<std::string> doomed{indexName_};
  // Indexes that other modules keep beside these registers are built on the same records.
  const auto [directory, name] = SplitName(dataName_);
  const std::string upper = Upper(name);
  if (upper == "NOM.DAT") {
    doomed.push_back(directory + "ChooseA.ndx");
    doomed.push_back(directory + "MaxCode.ndx");
  } else if (upper == "FURN.DAT") {
    doomed.push_back(directory + "ChooseP.ndx");
  } else if (upper.starts_with("MF")) {
    doomed.push_back(directory + "ChooseMF.ndx");
  }
  for (const std::string& file : doomed) {
    EraseFile(file);
    uint8_t attributes = 0;
    // Attributes that can still be read show that the file survived EraseFile, which returns no
    // result of its own.
    if (dos::GetAttributes(file, attributes) == dos::kOk)
      MessageBox("Pentru :" + dataName_ + "\rNu pot sterge fisierul " + file + "...", kErrorBox);
  }
}

// Starts an empty index file and has BuildIndex fill it. When the file cannot be created, index_
// stays null and opened_ is not set, so nothing later tries to write to it.
void IndexedFile::CreateIndex() {
  index_ = std::make_unique<streams::TDosStream>(indexName_, streams::stCreate);
  if (const int16_t status = index_->Status(); status != streams::stOk) {
    const int32_t info = index_->ErrorInfo();
    index_.reset();
    MessageBox("Nu pot crea index:" + indexName_ + "...\rError:" + std::to_string(status) + "/" + std::to_string(info) +
                   "(" + dataName_ + ")",
               kErrorBox);
    uint8_t attributes = 0;
    const dos::DosError e = dos::GetAttributes(indexName_, attributes);
    std::string directory;
    dos::GetCurrentDirectory(directory);
    MessageBox("Nu pot crea index:" + indexName_ + "...\rErrorGetAttr:" + directory + "/" + std::to_string(e), kErrorBox);
    openFailure_ = "Nu pot crea indexul " + indexName_ + ".";
    return;
  }
  collection_ = std::make_unique<IndexCollection>(Limit(int64_t(fileRecords_) + 50), 1024);
  BuildIndex();
}

// Reads the data file from start to end and merges its keys into the index in sorted batches of up
// to kBatchLimit. With 40000 records that are not empty there are three merges, of 16380, 16380
// and 7240 keys. opened_ is set only when all of them succeeded.
void IndexedFile::BuildIndex() {
  ProgressWindow* window = nullptr;
  if (tv::TProgram::deskTop)
    window = tv::TProgram::deskTop->Insert(std::make_unique<ProgressWindow>("Indexez fisierul " + dataName_ + "...", fileRecords_));
  // The header carries the in-use mark while the index is built: an index cut short by a
  // crash never looks closed.
  pendingDeleted_ = 0;
  emptyRecords_ = 0;
  // This also writes slot 0, which MergeIndex must be able to read, since it copies the header
  // into each new index file.
  MarkIndex(1);

  std::vector<std::unique_ptr<streams::TStreamable>> batch;
  // A batch goes into the index in one merge, sorted; equal keys keep the data file's order.
  const auto mergeBatch = [&] {
    std::stable_sort(batch.begin(), batch.end(), [](const auto& a, const auto& b) {
      return static_cast<const IndexEntry&>(*a).Key < static_cast<const IndexEntry&>(*b).Key;
    });
    // The batch is already sorted, so each entry goes at the end without a search, and entries
    // with equal keys stay in the order of their records.
    for (auto& entry : batch) collection_->AtInsert(collection_->Count(), std::move(entry));
    batch.clear();
    // MergeIndex can return false without calling Fail, for instance when no temporary file can be
    // made; a build cannot go on without that batch, so it is a failure here.
    if (!MergeIndex()) Fail("Nu pot scrie indexul " + indexName_ + "...");
  };
  dos::File data;
  if (!failed_ && data.Open(dataName_, dos::OpenMode::kRead) != dos::kOk)
    Fail("Eroare la citire din fisierul " + dataName_ + "...");
  std::string chunk;
  for (int32_t first = 0; !failed_ && first < fileRecords_; first += kRecordsPerRead) {
    const int32_t count = std::min(kRecordsPerRead, fileRecords_ - first);
    chunk.resize(size_t(count) * size_t(recordSize_));
    size_t got = 0;
    // A short read counts as an error too, because the size was measured at opening and the
    // records should all be there.
    if (data.Read(chunk.data(), chunk.size(), got) != dos::kOk || got != chunk.size()) {
      Fail("Eroare la citire din fisierul " + dataName_ + "...");
      break;
    }
    for (int32_t i = 0; i < count && !failed_; ++i) {
      const std::string_view record = std::string_view(chunk).substr(size_t(i) * size_t(recordSize_), size_t(recordSize_));
      if (AllZero(record)) {
        ++emptyRecords_;
        continue;
      }
      batch.push_back(std::make_unique<IndexEntry>(BuildKey(record), first + i, 0));
      if (int(batch.size()) == kBatchLimit) mergeBatch();
    }
    if (window) window->Step(count);
  }
  data.Close();
  if (!failed_ && !batch.empty()) mergeBatch();
  if (!failed_) {
    collection_ = std::make_unique<IndexCollection>(1024, 1024);
    opened_ = true;
  }
  if (window) tv::TProgram::deskTop->Delete(window);
}

// Writes the header, then the index file's entries and the collected ones in key order, to a
// temporary file that takes the index's place. Returns false with the old index and the collected
// keys kept if the new file cannot be written or put in place; an index that cannot be read or
// reopened also sets failed_. Success empties collection_ and raises generation_, so pointers to
// its entries are no longer valid.
bool IndexedFile::MergeIndex() {
  if (!index_) return false;
  const auto bufferError = [&](const std::string& step, const streams::TStream& stream) {
    MessageBox("Eroare la BUFSTREAM...in " + dataName_ + step + "\r" + std::to_string(stream.Status()) + "/" +
                   std::to_string(stream.ErrorInfo()),
               kErrorBox);
  };
  dos::RemoveTemporariesBeside(indexName_);
  dos::File file;
  std::string temporary;
  if (dos::CreateTemporaryBeside(indexName_, file, temporary) != dos::kOk) {
    MessageBox("Eroare la BUFSTREAM...in " + dataName_, kErrorBox);
    return false;
  }
  streams::TDosStream out(std::move(file));
  const auto abandon = [&] {
    out.Close();
    dos::DeleteOwnFile(temporary);
    return false;
  };

  const int64_t entries = FileEntries();
  const size_t entrySize = size_t(EntrySize());
  std::string header(entrySize, '\0');
  index_->Seek(0);
  index_->Read(header.data(), entrySize);
  if (index_->Status() != streams::stOk) {
    Fail("Eroare la citire din fisierul " + indexName_ + "...");
    return abandon();
  }
  out.Write(header.data(), entrySize);
  if (out.Status() != streams::stOk) {
    bufferError("(1)", out);
    return abandon();
  }

  // The file's entries come in chunks; equal keys put the file's entry first (older first).
  std::string chunk;
  int64_t next = 1, chunkFirst = 1, chunkCount = 0;
  // Gives the key of entry `next`, loading another chunk when `next` has passed the current one.
  // It is empty both at the end of the file and on a failed read; the caller tells them apart by
  // whether `next` is still within `entries`. The view points into `chunk` and holds only until
  // the next load.
  const auto fileKey = [&]() -> std::optional<std::string_view> {
    if (next > entries) return std::nullopt;
    if (next >= chunkFirst + chunkCount) {
      chunkFirst = next;
      chunkCount = std::min<int64_t>(kEntriesPerRead, entries - next + 1);
      chunk.resize(size_t(chunkCount) * entrySize);
      index_->Seek(uint64_t(next) * entrySize);
      index_->Read(chunk.data(), chunk.size());
      entriesRead_ += chunkCount;
    }
    const std::string_view bytes = std::string_view(chunk).substr(size_t(next - chunkFirst) * entrySize, entrySize);
    if (index_->Status() != streams::stOk || !DecodeEntry(bytes)) return std::nullopt;
    // An entry is a 2-byte type id, a length byte, K key bytes, a 4-byte record number and the
    // deleted byte. With K = 10 that makes 18 bytes, and the key is the 18 - 8 = 10 bytes from
    // offset 3.
    return bytes.substr(3, entrySize - 8);
  };
  const auto fileBytes = [&] { return std::string_view(chunk).substr(size_t(next - chunkFirst) * entrySize, entrySize); };
  int item = 0;
  while (!failed_) {
    const std::optional<std::string_view> key = fileKey();
    if (!key && next <= entries) {
      Fail("Eroare la citire din fisierul " + indexName_ + "...");
      break;
    }
    const bool haveItem = item < collection_->Count();
    if (!key && !haveItem) break;
    const IndexEntry* entry = haveItem ? static_cast<const IndexEntry*>(collection_->At(item)) : nullptr;
    // The strict comparison lets the file's entry go first on a tie: A, C in the file and B, C in
    // memory come out as A, B, the file's C, then the collected C.
    if (!key || (entry && *key > std::string_view(entry->Key))) {
      const std::string bytes = EncodeEntry(entry->Key, entry->RecNo, entry->Deleted);
      out.Write(bytes.data(), bytes.size());
      ++item;
      if (out.Status() != streams::stOk) {
        bufferError(key ? "(2)" : "(6)", out);
        return abandon();
      }
    } else {
      const std::string_view bytes = fileBytes();
      out.Write(bytes.data(), bytes.size());
      ++next;
      if (out.Status() != streams::stOk) {
        bufferError(haveItem ? "(3)" : "(7)", out);
        return abandon();
      }
    }
  }
  if (failed_) return abandon();
  // The new index must reach the disk before it takes the old one's name, or a crash could leave
  // that name on a file with missing contents.
  out.Sync();
  out.Close();
  if (out.Status() != streams::stOk) {
    MessageBox("Eroare la BUFSTREAM...(done)\r" + std::to_string(out.Status()) + "/" + std::to_string(out.ErrorInfo()),
               kErrorBox);
    dos::DeleteOwnFile(temporary);
    return false;
  }

  // The old stream is closed before its file is replaced, and a new one is opened afterwards on
  // whichever file now has the name, the merged one or the old one.
  index_.reset();
  // The merged index replaces the old one in one step: at every moment one of them is there.
  const bool replaced = dos::ReplaceFile(temporary, indexName_) == dos::kOk;
  if (replaced) {
    dos::SyncDirectoryOf(indexName_);
  } else {
    for (int i = 0; i < 8; ++i) CurrentUserInterface().Beep();
    dos::DeleteOwnFile(temporary);
  }
  index_ = std::make_unique<streams::TDosStream>(indexName_, streams::stOpen);
  if (index_->Status() != streams::stOk) {
    index_.reset();
    Fail("Eroare la deschidere fisier " + indexName_ + "...");
    return false;
  }
  if (!replaced) return false;  // the keys stay in memory, for the next merge
  // All collected entries are now in the file; keeping them would write them a second time at the
  // next merge.
  collection_ = std::make_unique<IndexCollection>(1024, 1024);
  ++generation_;
  return true;
}

// Rewrites slot 0 with the key of a new record, pendingDeleted_ in the place of the record number
// and the in-use mark in the deleted byte. Having the size and form of any other entry, the header
// can be read by ReadEntry(0).
void IndexedFile::MarkIndex(uint8_t deleted) {
  if (!index_) return;
  const std::string header = EncodeEntry(BuildKey(NewRecord()), pendingDeleted_, deleted);
  index_->Seek(0);
  index_->Write(header.data(), header.size());
  // The mark only helps after a crash if it is on disk before the work it covers goes on.
  index_->Sync();
  if (index_->Status() != streams::stOk) Fail("Eroare la scriere in fisierul " + indexName_ + "...");
}

// The result is EntrySize() bytes whatever the key's length: a longer key is cut to K bytes and a
// shorter one is filled with zeros. Entries can therefore be reached by multiplying their number
// by the entry size.
std::string IndexedFile::EncodeEntry(std::string_view key, int32_t recNo, uint8_t deleted) const {
  std::string bytes(size_t(EntrySize()), '\0');
  auto* out = reinterpret_cast<uint8_t*>(bytes.data());
  text::EncodeU16(out, kIndexEntryId);
  out[2] = uint8_t(layout_.KeyLength());
  std::copy_n(key.begin(), std::min<size_t>(key.size(), size_t(layout_.KeyLength())), bytes.begin() + 3);
  text::EncodeI32(out + 3 + layout_.KeyLength(), recNo);
  out[7 + layout_.KeyLength()] = deleted;
  return bytes;
}

std::optional<IndexedFile::FileEntry> IndexedFile::DecodeEntry(std::string_view bytes) const {
  const int k = layout_.KeyLength();
  if (bytes.size() != size_t(EntrySize())) return std::nullopt;
  const auto* in = reinterpret_cast<const uint8_t*>(bytes.data());
  // A wrong type id or key length means that these bytes are no entry of this layout, for example
  // after a change of the key description.
  if (text::DecodeU16(in) != kIndexEntryId || in[2] != k) return std::nullopt;
  return FileEntry{std::string(bytes.substr(3, size_t(k))), text::DecodeI32(in + 3 + k), in[7 + k]};
}

std::optional<IndexedFile::FileEntry> IndexedFile::ReadEntry(int64_t entry) {
  std::string bytes(size_t(EntrySize()), '\0');
  index_->Seek(uint64_t(entry) * uint64_t(EntrySize()));
  index_->Read(bytes.data(), bytes.size());
  ++entriesRead_;
  if (index_->Status() != streams::stOk) return std::nullopt;
  return DecodeEntry(bytes);
}

int64_t IndexedFile::FileEntries() {
  // The header is not counted; an index file too short to hold even that gives 0, not -1.
  return std::max<int64_t>(0, int64_t(index_->GetSize() / uint64_t(EntrySize())) - 1);
}

// Finds the first entry with `key` by binary search, then walks the equal ones to a live entry,
// for record `recNo` or for any record if `recNo` is negative. With the keys A, B, B, D and a
// search for B, the range [1, 5] shrinks to [1, 3], [1, 2] and [2, 2], so the walk starts at 2.
// The record number is left in foundRecNo_. An empty result also follows a failed read, which
// failed_ shows.
std::optional<int64_t> IndexedFile::FindFileEntry(const std::string& key, int32_t recNo) {
  int64_t low = 1, high = FileEntries() + 1;  // the first entry not below `key` is in [low, high]
  while (low < high) {
    const int64_t middle = low + (high - low) / 2;
    std::optional<FileEntry> entry = ReadEntry(middle);
    if (!entry) return Unreadable();
    if (entry->key < key) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  for (int64_t i = low; i <= FileEntries(); ++i) {
    std::optional<FileEntry> entry = ReadEntry(i);
    if (!entry) return Unreadable();
    if (entry->key != key) break;
    if (entry->deleted == 0 && (recNo < 0 || entry->recNo == recNo)) {
      foundRecNo_ = entry->recNo;
      return i;
    }
  }
  return std::nullopt;
}

std::optional<int64_t> IndexedFile::Unreadable() {
  Fail("Eroare la citire din fisierul " + indexName_ + "...");
  return std::nullopt;
}

// Several entries may have the same key, so the wanted one is recognised by its address, starting
// from where Search puts the key.
int IndexedFile::CollectionIndexOf(const IndexEntry* item) const {
  int index = 0;
  collection_->Search(item->Key, index);
  for (; index < collection_->Count(); ++index)
    if (collection_->At(index) == item) return index;
  return -1;
}

// Makes the found record the current one for ReadCurrent and WriteCurrent. Keys still in memory
// are tried before the index file; when neither has the key, the previous current record stays.
bool IndexedFile::Find(std::string_view record) {
  if (!Usable() || activeCount_ == 0) return false;
  const std::string key = BuildKey(record);
  int index = 0;
  if (collection_->Search(key, index)) {
    auto* item = static_cast<IndexEntry*>(collection_->At(index));
    current_ = Position{item, -1, item->RecNo, generation_};
    return true;
  }
  if (std::optional<int64_t> entry = FindFileEntry(key, -1)) {
    current_ = Position{nullptr, *entry, foundRecNo_, generation_};
    return true;
  }
  return false;
}

bool IndexedFile::Add(std::string_view record) {
  if (!Usable()) return false;
  // The merge has to come before the new entry is inserted, since it replaces collection_ and
  // would leave `item` pointing at a freed entry.
  if (collection_->Count() >= kBatchLimit) MergeIndex();
  if (failed_) return false;
  dos::File data;
  int64_t size = 0;
  if (data.Open(dataName_, dos::OpenMode::kReadWrite) != dos::kOk || data.Size(size) != dos::kOk) {
    Fail("Eroare la adaugare in fisierul " + dataName_ + "...");
    return false;
  }
  data.Close();
  // The number comes from the file's present size and not from fileRecords_: 1000 bytes with
  // records of 100 make the new one record 10, counting from 0.
  const auto recNo = int32_t(size / recordSize_);
  // The record is written before its key is added, so a failed write leaves no key pointing at a
  // missing record.
  if (!WriteRecord(recNo, record)) return false;
  auto entry = std::make_unique<IndexEntry>(BuildKey(record), recNo, 0);
  IndexEntry* item = entry.get();
  collection_->Insert(std::move(entry));
  current_ = Position{item, -1, recNo, generation_};
  fileRecords_ = std::max(fileRecords_, recNo + 1);
  ++activeCount_;
  return true;
}

// Rewrites the current record in place, and moves its index entry when the key has changed. A key
// that stays the same needs no change to the index.
bool IndexedFile::WriteCurrent(std::string_view record) {
  if (!Usable() || current_.recNo < 0) return false;
  const std::string key = BuildKey(record);
  if (current_.item && current_.generation != generation_) {
    // The entry was merged into the index file since: find it there.
    std::string stored;
    // The data file still has the record as it was before this change, so the key built from it is
    // the one under which the entry was merged.
    if (!ReadRecord(current_.recNo, stored)) return false;
    const std::optional<int64_t> entry = FindFileEntry(BuildKey(stored), current_.recNo);
    if (failed_) return false;
    // Without a matching entry the position becomes -1 and oldKey stays empty, so a new entry is
    // added below and no old one is marked.
    current_ = Position{nullptr, entry.value_or(-1), current_.recNo, generation_};
  }
  std::string oldKey;
  if (current_.item) {
    oldKey = current_.item->Key;
  } else if (current_.entry > 0) {
    std::optional<FileEntry> entry = ReadEntry(current_.entry);
    // Unreadable() reports the failure and returns an empty result, so this is false.
    if (!entry) return Unreadable().has_value();
    oldKey = entry->key;
  }
  if (key != oldKey) {
    if (current_.item) {
      // An entry that is still in memory has not reached the index file and can simply be removed.
      collection_->AtRemove(CollectionIndexOf(current_.item));
    } else if (current_.entry > 0) {
      // The old entry stays in the file, marked as no longer describing its record.
      index_->Seek(uint64_t(current_.entry + 1) * uint64_t(EntrySize()) - 1);
      index_->WriteU8(1);
      index_->Sync();
      if (index_->Status() != streams::stOk) {
        Fail("Eroare la scriere in fisierul " + indexName_ + "...");
        return false;
      }
    }
    auto entry = std::make_unique<IndexEntry>(key, current_.recNo, 0);
    IndexEntry* item = entry.get();
    collection_->Insert(std::move(entry));
    current_ = Position{item, -1, current_.recNo, generation_};
  }
  return WriteRecord(current_.recNo, record);
}

std::optional<std::string> IndexedFile::ReadCurrent() {
  if (!Usable() || current_.recNo < 0) return std::nullopt;
  std::string record;
  if (!ReadRecord(current_.recNo, record)) return std::nullopt;
  return record;
}

// Opens and closes the data file on each call, so no handle is held between operations. Fewer
// bytes than a whole record count as a failure.
bool IndexedFile::ReadRecord(int32_t recNo, std::string& record) {
  record.assign(size_t(recordSize_), '\0');
  dos::File data;
  size_t got = 0;
  dos::DosError e = data.Open(dataName_, dos::OpenMode::kRead);
  // The offset is computed in 64 bits: record 10000000 at 255 bytes each starts past what 32
  // signed bits can hold.
  if (e == dos::kOk) e = data.Seek(int64_t(recNo) * recordSize_);
  if (e == dos::kOk) e = data.Read(record.data(), record.size(), got);
  data.Close();
  if (e != dos::kOk || got != record.size()) {
    Fail("Eroare la citire din fisierul " + dataName_ + "...");
    return false;
  }
  return true;
}

bool IndexedFile::WriteRecord(int32_t recNo, std::string_view record) {
  std::string bytes(record.substr(0, size_t(recordSize_)));
  // A short record is filled with zeros to its full length, so 80 bytes for a record of 100 get 20
  // zeros; a longer one was cut above.
  bytes.resize(size_t(recordSize_), '\0');
  dos::File data;
  dos::DosError e = data.Open(dataName_, dos::OpenMode::kReadWrite);
  if (e == dos::kOk) e = data.Seek(int64_t(recNo) * recordSize_);
  if (e == dos::kOk) e = data.Write(bytes.data(), bytes.size());
  if (const dos::DosError closed = data.Close(); e == dos::kOk) e = closed;
  if (e != dos::kOk) {
    Fail("Eroare la adaugare in fisierul " + dataName_ + "...");
    return false;
  }
  return true;
}

void IndexedFile::Fail(const std::string& message) {
  // Only the first failure is shown, so a caller may add its own message after a deeper one
  // without a second box.
  if (failed_) return;
  failed_ = true;
  MessageBox(message, kErrorBox);
}

// Copies the records that live index entries point to into a new data file, in key order; empty
// records have no entry and drop out. False means that the index is still in place and the
// destructor may mark it closed; true means that it was given up and the next opening has to build
// it.
bool IndexedFile::CompactFile() {
  dos::RemoveTemporariesBeside(dataName_);
  dos::File data;
  if (data.Open(dataName_, dos::OpenMode::kRead) != dos::kOk) {
    MessageBox("Nu pot rezolva stergerile...\rProgram intrerupt...", kErrorBox);
    return false;
  }
  dos::File file;
  std::string temporary;
  if (dos::CreateTemporaryBeside(dataName_, file, temporary) != dos::kOk) {
    MessageBox("Nu pot rezolva stergerile.2..\rProgram intrerupt...", kErrorBox);
    return false;
  }
  streams::TDosStream out(std::move(file));
  std::vector<bool> copied(size_t(fileRecords_), false);
  std::string record(size_t(recordSize_), '\0');
  bool complete = true;
  const int64_t entries = FileEntries();
  for (int64_t i = 1; complete && i <= entries; ++i) {
    std::optional<FileEntry> entry = ReadEntry(i);
    if (!entry || entry->recNo < 0 || entry->recNo >= fileRecords_) {
      complete = false;
      break;
    }
    // Entries marked deleted no longer describe their record, and `copied` keeps a record from
    // being written twice.
    if (entry->deleted != 0 || copied[size_t(entry->recNo)]) continue;
    copied[size_t(entry->recNo)] = true;
    size_t got = 0;
    complete = data.Seek(int64_t(entry->recNo) * recordSize_) == dos::kOk &&
               data.Read(record.data(), record.size(), got) == dos::kOk && got == record.size();
    if (complete) out.Write(record.data(), record.size());
    complete = complete && out.Status() == streams::stOk;
  }
  data.Close();
  out.Sync();
  out.Close();
  if (!complete || out.Status() != streams::stOk) {
    dos::DeleteOwnFile(temporary);
    MessageBox("Nu pot rezolva stergerile...\rProgram intrerupt.3..", kErrorBox);
    return false;
  }
  // The index goes before the compacted file takes the data file's place: record numbers
  // change, and an index that outlived the change would point at other records. Until it is
  // gone it carries the in-use mark, so even a crash here leads to a rebuild.
  index_.reset();
  EraseFile(indexName_);
  if (dos::ReplaceFile(temporary, dataName_) != dos::kOk) {
    dos::DeleteOwnFile(temporary);
    MessageBox("Nu pot rezolva stergerile...\rProgram intrerupt.3..", kErrorBox);
    // The data file is unchanged here but the index has already been given up, so the result is
    // the same as after success: there is nothing left to mark.
    return true;
  }
  dos::SyncDirectoryOf(dataName_);
  pendingDeleted_ = 0;
  return true;
}

IndexedFile::~IndexedFile() {
  if (!index_) return;
  if (Usable()) {
    // Keys that could not be merged stay out of the index: the in-use mark stays too, so
    // that the next opening builds the index again from the data file.
    const bool merged = collection_->Count() == 0 ? true : MergeIndex();
    // MergeIndex can leave index_ null when the reopening fails, so it is tested again.
    if (merged && !failed_ && index_) {
      // Compaction needs the merged index, as it takes its records from the index file alone; the
      // mark is cleared only when compaction was not needed or left the index in place.
      if (pendingDeleted_ + emptyRecords_ > 0 && CompactFile()) return;
      MarkIndex(0);
    }
  }
  if (index_) index_->Close();
}

}  // namespace brolaj
