// IndexedFile: one of the suite's registers, a data file of fixed-size records (".dat", no
// header, records numbered from 0, an all-zero record an empty slot) with its key index
// (".ndx"), which every module of the suite reads and writes the same way.
//
// Index file: an object stream of entries of EntrySize = K + 8 bytes each, so entry i starts
// at byte i * EntrySize:
//   type id 50000 (2) | key length K (1) | key (K) | RecNo, signed 32-bit (4) | Deleted (1)
// Entry 0 is the header: the key of an all-zero record, RecNo = PendingDeleted (entries
// marked deleted), Deleted = 1 while a program has the register open (the in-use mark), 0
// once it closed it. Entries 1 onward are in ascending key order (bytes compared), equal keys
// older first; Deleted 1 means the entry no longer describes its record.
//
// New keys wait in an IndexCollection and are merged into the index file in one sequential
// pass per batch. An index that is missing is built from the data file; one left in use, or
// damaged, is reported ("Index corupt !") and built anew. A record that cannot be read or
// written, or an index that cannot be reopened after a merge, is reported and leaves the file
// failed: nothing more is done with it, and closing it merges and compacts nothing and keeps
// the in-use mark, so that the next opening rebuilds the index from the data file.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/index_entry.h"
#include "data/record_layout.h"
#include "platform/streams/dos_stream.h"

namespace brolaj {

class IndexedFile {
 public:
  // Closing (the suite's Done): merges the keys waiting in memory, compacts the data file
  // when it holds empty slots or records left out of the index, and marks the index closed.
  ~IndexedFile();
  IndexedFile(const IndexedFile&) = delete;
  IndexedFile& operator=(const IndexedFile&) = delete;

  bool Opened() const { return opened_; }
  bool Failed() const { return failed_; }
  // Why the file could not be opened, for the caller's message; empty when it was.
  const std::string& OpenFailure() const { return openFailure_; }

  const std::string& DataName() const { return dataName_; }
  const std::string& IndexName() const { return indexName_; }
  int RecordSize() const { return recordSize_; }
  int EntrySize() const { return layout_.KeyLength() + 8; }
  int32_t ActiveCount() const { return activeCount_; }
  int32_t PendingDeleted() const { return pendingDeleted_; }
  int32_t EmptyRecords() const { return emptyRecords_; }
  int32_t CurrentRecNo() const { return current_.recNo; }
  // Entries of the index file read since the file was opened (lookups are measured by it).
  int64_t IndexEntriesRead() const { return entriesRead_; }

  // The key of `record` (RecordSize bytes; a shorter one counts as padded with zeros).
  std::string BuildKey(std::string_view record) const { return layout_.BuildKey(record); }
  // A new all-zero record.
  std::string NewRecord() const { return std::string(size_t(recordSize_), '\0'); }

  // Looks up the first valid record whose key is that of `record`; when found, it becomes
  // the current record. Otherwise the current record stays as it was.
  bool Find(std::string_view record);
  // Appends `record` to the data file and indexes it; it becomes the current record.
  bool Add(std::string_view record);
  // Rewrites the current record, indexing it under its new key if the key changed.
  bool WriteCurrent(std::string_view record);
  // A copy of the current record; none when there is none or it cannot be read.
  std::optional<std::string> ReadCurrent();

  void SavePosition() { saved_ = current_; }
  void RestorePosition() { current_ = saved_; }

 private:
  friend std::unique_ptr<IndexedFile> OpenIndexedFile(const std::string&, const std::string&, int, std::string_view,
                                                      std::string_view);
  // The current record: its entry in the collection (valid while no merge happened since
  // `generation`) or its entry number in the index file, and its record number.
  struct Position {
    IndexEntry* item = nullptr;
    int64_t entry = -1;
    int32_t recNo = -1;
    int generation = 0;
  };
  struct FileEntry {
    std::string key;
    int32_t recNo = 0;
    uint8_t deleted = 0;
  };

  IndexedFile(std::string dataName, std::string indexName, int recordSize, RecordLayout layout);

  void Open();
  bool OpenDataRecords();
  void CreateIndex();
  void BuildIndex();
  bool MergeIndex();
  bool CompactFile();
  bool CheckIndexEntries(int64_t entries);
  void ReportCorruptIndex();
  void MarkIndex(uint8_t deleted);

  std::string EncodeEntry(std::string_view key, int32_t recNo, uint8_t deleted) const;
  std::optional<FileEntry> DecodeEntry(std::string_view bytes) const;
  std::optional<FileEntry> ReadEntry(int64_t entry);
  int64_t FileEntries();
  // The first valid entry of the index file with `key` (and `recNo`, unless it is -1).
  std::optional<int64_t> FindFileEntry(const std::string& key, int32_t recNo);
  std::optional<int64_t> Unreadable();
  int CollectionIndexOf(const IndexEntry* item) const;
  bool ReadRecord(int32_t recNo, std::string& record);
  bool WriteRecord(int32_t recNo, std::string_view record);
  void Fail(const std::string& message);
  bool Usable() const { return opened_ && !failed_; }

  std::string dataName_;
  std::string indexName_;
  int recordSize_;
  RecordLayout layout_;
  std::unique_ptr<streams::TDosStream> index_;
  std::unique_ptr<IndexCollection> collection_;
  int32_t fileRecords_ = 0;
  int32_t activeCount_ = 0;
  int32_t pendingDeleted_ = 0;
  int32_t emptyRecords_ = 0;
  bool opened_ = false;
  bool failed_ = false;
  std::string openFailure_;
  Position current_;
  Position saved_;
  int32_t foundRecNo_ = -1;  // the record of the entry FindFileEntry found
  int generation_ = 0;       // merges so far
  int64_t entriesRead_ = 0;
};

// Opens the register `dataName` (created empty when missing) with its index `indexName`,
// whose records are `recordSize` bytes laid out by `structSpec` and keyed by `keySpec`. The
// result may not be Opened() (the caller says so); descriptions that cannot be parsed end
// the program with exit code 1 after the suite's line on the standard output, as does a
// record size outside 1 to 255 or smaller than the described fields ("lungime " and the size).
std::unique_ptr<IndexedFile> OpenIndexedFile(const std::string& dataName, const std::string& indexName, int recordSize,
                                             std::string_view structSpec, std::string_view keySpec);

}  // namespace brolaj
