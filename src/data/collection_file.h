// Collection files: one object record (normally a collection) per file, in the suite's
// object-stream format, shared with the suite's other programs. LoadCollection reads a
// firm's balance quietly; InitCollectionFile and SaveCollectionFile read and write the
// suite's settings collections, asking the user what to do after a stream error.
//
// A save never leaves the file missing or half written: the collection goes to a temporary
// file beside it, and only once that is complete does the old file become the ".bak" copy
// (a second name for it, so the file stays in place) and the new one take its name.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "balance/balance_account.h"
#include "platform/streams/collection.h"

namespace brolaj {

// The balance collection stored in `fileName`, read in one pass by the balance reader (the
// object stream reads what that reader does not take). A missing file gives an empty
// collection silently; a damaged one says "Nu pot incarca date din " + name and gives an
// empty one. A file that holds no object at all ends the program.
std::unique_ptr<AccountCollection> LoadCollection(const std::string& fileName);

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
