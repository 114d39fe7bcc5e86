// Writing the rows of an export as text, the rows in runs made side by side on threads of
// their own and written in order: the file is the one that writing row after row makes, made
// on the processors this program may run on. Memory is a few runs per thread.
#pragma once

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>

namespace brolaj {

// Appends the text of the rows [from, to) to `text`; called for each run on any of the
// threads, for distinct runs at once.
using AppendRows = std::function<void(size_t from, size_t to, std::string& text)>;

// Writes the text of rows [0, rows) to `out` in order; stops at the first write that fails
// (the stream says so). `threads` 0: the processors'; 1: every run on the caller's thread.
void WriteRowsInParts(size_t rows, std::ostream& out, const AppendRows& appendRows, int threads = 0);

}  // namespace brolaj
