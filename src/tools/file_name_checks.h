// What the file chooser asks of a typed name: its parts, whether it holds a pattern, names
// an existing directory or a directory that can be listed, and whether it may name a file.
// Names are DOS names (CP437; a backslash or a slash separates directories).
#pragma once

#include <string>
#include <string_view>

namespace brolaj {

struct FileNameParts {
  std::string Dir;        // up to and with the last separator; empty when there is none
  std::string Name;       // the name without its extension
  std::string Extension;  // from the last dot on, with the dot; empty when there is none
};

// ".BRL" is an extension without a name; "." and ".." are names.
FileNameParts SplitFileName(std::string_view name);

// The name holds ? or *.
bool HasWildcards(std::string_view name);

// A search for `name` finds a directory of that name (without a pattern in it).
bool IsExistingDirectory(std::string_view name);

// `directory` (expanded from the current directory; a trailing separator is allowed) is the
// root of the file system or an existing directory.
bool IsValidDirectory(std::string_view directory);

// The directory part is empty or valid, and the name and extension hold none of
// ; , = + < > | " [ ] and space.
bool IsValidFileName(std::string_view name);

}  // namespace brolaj
