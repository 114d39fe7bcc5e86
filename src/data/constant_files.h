// The six accounting-constant files that every firm directory of the suite holds, each a
// collection file of AccountingConstant records in the working directory:
//   kind 0 "ConstIO.dat"  stock items          kind 3 "ConstBnk.dat" bank and cash accounts
//   kind 1 "ConstFur.dat" suppliers            kind 4 "ConstAvD.dat" advance settlements
//   kind 2 "ConstCli.dat" clients              kind 5 "ConstMF.dat"  fixed assets
// A file that is missing or holds no record is created with the suite's defaults, so that a
// new firm directory gets a complete set. The module keeps the collections for the suite's
// shared data and reads none of their records.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/streams/collection.h"

namespace brolaj {

constexpr int kConstantKinds = 6;

// The file of each kind.
extern const std::array<const char*, kConstantKinds> kConstantFileNames;

// The collection of each kind once InitConstants has loaded it; none before.
extern std::array<std::unique_ptr<streams::TCollection>, kConstantKinds> ConstantCollections;

// Loads the file of `kind` (0 to 5) into its collection, first writing the defaults of that
// kind when the file is missing or its collection is empty. A file with records is used as
// it stands, whatever they are.
void InitConstants(int kind);

// Saves the collection of `kind` to its file (the previous one kept as ".bak") and disposes
// of it.
void SaveConstants(int kind);

}  // namespace brolaj
