/*
 * Runs a file dialog that stays open while the user moves through directories and closes on a
 * usable name or a cancel. A closing command goes from HandleEvent to EndModal, and Valid then
 * decides: it has GetFileName complete the input line from Directory and WildCard, and either
 * agrees or lists the directory or pattern and refuses. In the other direction, the list's focus
 * broadcasts rewrite the input line. Directory and WildCard must therefore always describe the
 * listing on screen, since relative names are completed from them.
 */
#include "tools/file_chooser.h"

#include <memory>
#include <new>
#include <utility>

#include "data/text_routines.h"
#include "platform/dos/current_directory.h"
#include "platform/dos/dos_path.h"
#include "platform/text/short_str.h"
#include "platform/tv/button.h"
#include "platform/tv/desktop.h"
#include "platform/tv/history.h"
#include "platform/tv/input_line.h"
#include "platform/tv/label.h"
#include "platform/tv/program.h"
#include "platform/tv/scroll_bar.h"
#include "tools/file_entry_list.h"
#include "tools/file_info_pane.h"
#include "tools/file_list.h"
#include "tools/file_name_checks.h"
#include "tools/tape_view.h"
#include "ui/message_box.h"

namespace brolaj {
namespace {

constexpr size_t kWildCardMax = 79;
// The input line holds every name a directory can list, whole (Linux names reach 255).
constexpr int32_t kFileNameMax = 255;

// A failed query falls back to the root, so relative names still have a base.
std::string CurrentDirectory() {
  std::string current;
  return dos::GetCurrentDirectory(current) == dos::kOk ? current : std::string("\\");
}

std::string WithoutWildcards(std::string s) {
  std::erase_if(s, [](char c) { return c == '?' || c == '*'; });
  return s;
}

}  // namespace

const char* const kTooManyFiles = "Prea multe fisiere...";
const char* const kInvalidDirectory = "Director sau disc invalid...";
const char* const kInvalidFileName = "Nume fisier invalid...";

FileChooser::FileChooser(std::string wildCard, std::string title, std::string inputLabel, uint16_t options,
                         uint8_t historyId)
    : TDialog(tv::TRect(15, 1, 64, 21), std::move(title)), WildCard(text::CutTo(wildCard, kWildCardMax)) {
  // The parameter hides the view's own options, so this-> is needed here, while the fdNoLoadDir
  // test below reads the parameter.
  this->options |= tv::ofCentered;
  helpCtx = hcFileChooser;

  FileNameLine = Insert(std::make_unique<tv::TInputLine>(tv::TRect(3, 3, 31, 4), kFileNameMax));
  FileNameLine->SetText(WildCard);
  FileNameLine->options |= ofPathLine;
  // Measured in a statement of its own because inputLabel is moved from in the next one, where the
  // order of evaluating the arguments is not fixed.
  const int32_t labelRight = 3 + tv::CStrLen(inputLabel);
  Insert(std::make_unique<tv::TLabel>(tv::TRect(2, 2, labelRight, 3), std::move(inputLabel), FileNameLine));
  Insert(std::make_unique<tv::THistory>(tv::TRect(31, 3, 34, 4), FileNameLine, historyId));
  auto* bar = Insert(std::make_unique<tv::TScrollBar>(tv::TRect(3, 14, 34, 15)));
  Files = Insert(std::make_unique<FileList>(tv::TRect(3, 6, 34, 14), bar));
  Insert(std::make_unique<tv::TLabel>(tv::TRect(2, 5, 32, 6), "~F~isiere existente", Files));
  Insert(std::make_unique<tv::TButton>(tv::TRect(35, 3, 46, 5), "O~K~", cmFileOpen, tv::bfDefault));
  Insert(std::make_unique<tv::TButton>(tv::TRect(35, 6, 46, 8), "Cancel", tv::cmCancel, tv::bfNormal));
  Insert(std::make_unique<tv::TButton>(tv::TRect(35, 9, 46, 11), "Help", tv::cmHelp, tv::bfNormal));
  InfoPane = Insert(std::make_unique<FileInfoPane>(tv::TRect(1, 15, 48, 19)));
  SelectNext(false);

  // With fdNoLoadDir, Directory stays empty and GetFileName falls back to the current directory.
  if (!(options & fdNoLoadDir)) {
    ReadDirectory(WildCard);
    Directory = CurrentDirectory();
    // The root already ends with its backslash, so one is added only where it is missing.
    if (Directory.back() != '\\') Directory += '\\';
  }
}

FileChooser::~FileChooser() = default;

void FileChooser::ReadDirectory(const std::string& pattern) {
  FileEntryList list = ReadFileEntries(dos::ExpandDosName(pattern, CurrentDirectory()));
  // Running out of memory is only reported; the entries read so far are still listed.
  if (list.OutOfMemory) MessageBox(kTooManyFiles, mfWarning | mfOKButton);
  InfoPane->SetUnlisted(list.Unlisted);
  if (list.Entries.empty()) InfoPane->Clear();
  // The list is moved from here, so its other fields have to be read before this line.
  Files->NewEntries(std::move(list));
}

// With Directory "\SUITE\F0\" and WildCard "*.BRL", an empty line gives "\SUITE\F0\*.BRL", "TEST"
// gives "TEST.BRL" in that directory, "T*" gives "T*.BRL" and ".DAT" gives "*.DAT".
std::string FileChooser::GetFileName() const {
  const std::string typed = Trim(FileNameLine->Text());
  const std::string_view path = dos::StripDrive(typed);
  const bool absolute = !path.empty() && (path[0] == '\\' || path[0] == '/');
  std::string base = Directory.empty() ? CurrentDirectory() : Directory;
  if (base.back() != '\\') base += '\\';
  // A relative name is expanded from the directory with its backslash, so that an empty
  // line stands for the directory's pattern rather than for the directory itself.
  const std::string full = dos::ExpandDosName(absolute ? std::string(path) : base + std::string(path), base);
  const FileNameParts parts = SplitFileName(full);
  // An existing directory is returned as it is, before the pattern's extension could be added to
  // its name.
  if ((!parts.Name.empty() && !parts.Extension.empty()) || IsExistingDirectory(full)) return full;

  const FileNameParts pattern = SplitFileName(WildCard);
  if (parts.Name.empty() && parts.Extension.empty()) return parts.Dir + pattern.Name + pattern.Extension;
  if (parts.Extension.empty()) {
    if (HasWildcards(parts.Name)) return parts.Dir + parts.Name + pattern.Extension;
    // A pattern's extension of wildcards only ("*.*") leaves no dot behind.
    const std::string extension = WithoutWildcards(pattern.Extension);
    return parts.Dir + parts.Name + (extension == "." ? "" : extension);
  }
  return parts.Dir + pattern.Name + parts.Extension;
}

bool FileChooser::Valid(uint16_t command) {
  // The input line starts out holding the pattern, so without this early answer a cmValid query on
  // a new dialog would list the directory again and refuse.
  if (command == tv::cmValid) return true;
  if (!TDialog::Valid(command)) return false;
  const std::string name = GetFileName();
  if (command == tv::cmCancel || command == cmFileClear) return true;

  const bool pattern = HasWildcards(name);
  if (pattern || IsExistingDirectory(name)) {
    const FileNameParts parts = SplitFileName(name);
    // A pattern names no directory itself, so the part before it is checked. Directory and
    // WildCard change only after this test, and a bad path leaves the present listing in place.
    if (!IsValidDirectory(pattern ? parts.Dir : name)) {
      MessageBox(kInvalidDirectory, mfError | mfOKButton);
      FileNameLine->Select();
      return false;
    }
    // Accepting "SUB\*.BRL" in "\SUITE\" sets Directory to "\SUITE\SUB\" and WildCard to "*.BRL".
    // A plain directory name keeps the current WildCard.
    if (pattern) {
      Directory = parts.Dir;
      WildCard = parts.Name + parts.Extension;
    } else {
      Directory = name + '\\';
    }
    // Selecting the list first takes the selection off the input line, so HandleEvent lets a focus
    // broadcast rewrite that line.
    if (command != cmFileInit) Files->Select();
    ReadDirectory(Directory + WildCard);
    // Refusing keeps the dialog open on the new listing.
    return false;
  }
  if (IsValidFileName(name)) return true;
  MessageBox(kInvalidFileName, mfError | mfOKButton);
  return false;
}

void FileChooser::HandleEvent(tv::TEvent& event) {
  TDialog::HandleEvent(event);
  if (event.what == tv::evCommand) {
    const uint16_t command = event.message.command;
    // EndModal only asks for the end; Valid can still refuse it. The test on sfSelected below
    // keeps a list broadcast from overwriting a name while the user is in the input line.
    if (command == cmFileOpen || command == cmFileReplace || command == cmFileClear) {
      EndModal(command);
      ClearEvent(event);
    }
  } else if (event.what == tv::evBroadcast && event.message.command == tv::cmFileFocused && event.message.infoPtr &&
             !(FileNameLine->state & tv::sfSelected)) {
    // The input line follows the list: a directory brings the pattern along when it fits.
    const auto* entry = static_cast<const FileEntry*>(event.message.infoPtr);
    std::string text = entry->Name;
    if (entry->IsDirectory()) {
      text += '\\';
      // A directory name of 250 characters with its backslash and "*.BRL" would make 256, one too
      // many, so the pattern is left out. GetFileName supplies it again for a line that ends in a
      // backslash.
      if (text.size() + WildCard.size() <= size_t(kFileNameMax)) text += WildCard;
    }
    // A name of 255 characters has no room even for the backslash and is shown alone.
    if (text.size() > size_t(kFileNameMax)) text = entry->Name;
    FileNameLine->SetText(text);
  }
}

std::optional<std::string> ChooseFile(const std::string& wildCard, const std::string& title,
                                      const std::string& inputLabel) {
  if (!tv::TProgram::deskTop) return std::nullopt;
  std::unique_ptr<FileChooser> chooser;
  // Only building the dialog is covered by this handler; an exception while it runs goes on to the
  // caller.
  try {
    chooser = std::make_unique<FileChooser>(wildCard, title, inputLabel, kFileChooserOptions, kFileHistoryId);
  } catch (const std::bad_alloc&) {
    if (tv::TProgram::application) tv::TProgram::application->OutOfMemory();
    return std::nullopt;
  }
  if (tv::TProgram::deskTop->ExecView(chooser.get()) == tv::cmCancel) return std::nullopt;
  // The chooser is still owned here after its modal run, so the name is worked out again from the
  // same input line and Directory that Valid accepted.
  return chooser->GetFileName();
}

}  // namespace brolaj
