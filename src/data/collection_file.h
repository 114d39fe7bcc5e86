// Collection files: one object record (normally a collection) per file, in the suite's
// object-stream format, shared with the suite's other programs. InitCollectionFile and
// SaveCollectionFile read and write the suite's settings collections, asking the user what
// to do after a stream error; a firm's balance has its own loader beside the balance records.
//
// A save never leaves the file missing or half written: the collection goes to a temporary
// file beside it, and only once that is complete does the old file become the ".bak" copy
// (a second name for it, so the file stays in place, or a copy) and the new one take its
// name. Stations saving the same file at once never break each other's save.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/streams/collection.h"

namespace brolaj {

// The two ends of a load that fails: "Eroare fatala:nu pot initializa " + name, after which
// the program ends, and "Nu pot incarca date din " + name (the text shown is returned).
[[noreturn]] void FatalLoad(const std::string& fileName);
std::string CannotLoad(const std::string& fileName);

// The settings collection stored in `fileName`; a missing file gives an empty collection
// (Limit 256, Delta 256). After a stream error the user retries or, once sure, starts empty.
std::unique_ptr<streams::TCollection> InitCollectionFile(const std::string& fileName);

// Writes `collection` to `fileName` (an empty one deletes the file), keeps the previous file
// as the ".bak" copy, then disposes of the collection. False, with the collection left to the
// caller, when there is none or the directory does not exist.
bool SaveCollectionFile(std::unique_ptr<streams::TCollection>& collection, const std::string& fileName);

// The notices shown while a collection is read or written; at most one at a time.
void ShowLoadNotice(const std::string& fileName);
void ShowSaveNotice(const std::string& fileName);
void HideNotice();

// The two questions after a stream error: try again? (true for "~D~a"), and, when not,
// give the data up? (true for "~D~a").
bool AskStreamRetry(int16_t status);
bool AskAbandonData(const std::string& fileName);

}  // namespace brolaj
