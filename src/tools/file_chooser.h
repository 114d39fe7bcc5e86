// FileChooser: the modal dialog in which the user picks a file by name or from the list of a
// directory's entries, changes directory, and sees a description of the entry under the
// cursor. The input line (with its history) follows the list; accepting a pattern or a
// directory lists it instead of closing. ChooseFile runs one on the desktop for a caller.
//
//   if (auto name = ChooseFile("*.BRL", "Alege setul", "~N~ume set")) Open(*name);
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/tv/dialog.h"

namespace tv {
class TInputLine;
}

namespace brolaj {

class FileInfoPane;
class FileList;

// Commands inside the chooser: 800 to 802 end it once Valid agrees; 803 changes directory
// without moving the focus to the list.
constexpr uint16_t cmFileOpen = 800;
constexpr uint16_t cmFileReplace = 801;
constexpr uint16_t cmFileClear = 802;
constexpr uint16_t cmFileInit = 803;

// Option bit: the directory is not read at construction.
constexpr uint16_t fdNoLoadDir = 0x0100;
// What every caller of the module passes.
constexpr uint16_t kFileChooserOptions = 1;
constexpr uint8_t kFileHistoryId = 100;
constexpr uint16_t hcFileChooser = 1039;

// The messages of the chooser.
extern const char* const kTooManyFiles;
extern const char* const kInvalidDirectory;
extern const char* const kInvalidFileName;

class FileChooser : public tv::TDialog {
 public:
  // `wildCard` is the pattern listed and offered in the input line ("*.Sav"), `inputLabel`
  // the input line's label with its ~hot key~. The directory is read now, from the current
  // directory, unless `options` has fdNoLoadDir.
  FileChooser(std::string wildCard, std::string title, std::string inputLabel, uint16_t options,
              uint8_t historyId);
  ~FileChooser() override;

  // The full name the input line stands for: relative to Directory unless it starts with a
  // separator; a name without a name or an extension takes them from WildCard.
  std::string GetFileName() const;

  void HandleEvent(tv::TEvent& event) override;
  // Refuses while the name is a pattern or a directory (which it lists instead) or not a
  // valid file name (with a message); cmCancel and cmFileClear always close.
  bool Valid(uint16_t command) override;

  // Lists the entries for `pattern` (from the current directory when relative).
  void ReadDirectory(const std::string& pattern);

  tv::TInputLine* FileNameLine = nullptr;
  FileList* Files = nullptr;
  FileInfoPane* InfoPane = nullptr;
  std::string WildCard;
  std::string Directory;  // absolute, ending with a backslash
};

// Runs a chooser (options 1, history 100) modally on the desktop and returns the name
// chosen; none when the user cancels, when no desktop runs, or when memory runs out (after
// the application's out-of-memory message).
std::optional<std::string> ChooseFile(const std::string& wildCard, const std::string& title,
                                      const std::string& inputLabel);

}  // namespace brolaj
