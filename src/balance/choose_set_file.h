// The first steps of every command on a consolidation set: the user picks a ".BRL" file in
// the file chooser, and the name chosen becomes the current set file, kept whole and with
// its own spelling. The caller checks the extension with its own message.
#pragma once

#include <string>

namespace brolaj {

constexpr const char* kSetChooserTitle = "Alegere brolare";
constexpr const char* kSetChooserLabel = "~B~ROLARE: ";
constexpr const char* kSetFileMask = "*.brl";

// The refusals of a file whose extension is not ".BRL": the describe command's and the
// balance command's.
constexpr const char* kDescribeExtensionRefusal = "Extensie obligatorie \".BRL\"...";
constexpr const char* kBalanceExtensionRefusal = "Acesta nu este fisier de BROLARE...";

// Opens the chooser on "*.brl" with `title`; true when a name was chosen, which is then in
// CurrentSet. Cancelling (or a chooser that cannot be made) leaves CurrentSet as it was.
bool ChooseSetFile(const std::string& title = kSetChooserTitle);

// True when CurrentSet has the extension ".BRL" (any case); otherwise shows `refusal` as an
// error (flags 0x0401) and gives false.
bool AcceptSetExtension(const char* refusal);

}  // namespace brolaj
