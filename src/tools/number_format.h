// The number format of the suite's amounts: with dot thousands delimiters and a decimal
// comma (1.539.223,05) or plain (1539223.05). The setting is "Virgula.dat" in the current
// directory: 1 byte, 1 with delimiters, 0 without (any other byte than 0 counts as 1).
#pragma once

namespace brolaj {

extern bool ThousandsDelimiters;

// Reads "Virgula.dat"; a file that cannot be opened or read leaves the value in memory.
void LoadNumberFormat();
// Writes "Virgula.dat" whole; when it cannot be written the file stays as it was.
void SaveNumberFormat();
// Command 16: reads the setting, asks "with delimiters?" (Da / Nu; Esc keeps the value) and
// writes the answer.
void AskNumberFormat();

}  // namespace brolaj
