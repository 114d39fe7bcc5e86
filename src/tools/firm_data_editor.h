// Command 133, "Date ~F~IRMA": the firm's data asked field by field in "INSTALARE" input
// boxes, shown for confirmation, and written to "Firma.dat".
#pragma once

namespace brolaj {

// Asks the seven fields (Esc keeps a field as it was), then "CORECT ?"; asks them all again
// until the answer is "~D~a" with a firm name given, then saves. A file that cannot be
// written is reported; the fields keep what was typed. Nothing happens without a desktop.
void EditFirmData();

}  // namespace brolaj
