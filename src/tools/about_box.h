// The about box of command cmAbout: the suite's name, the module given by `title`, the
// version and who made this port, in an information box.
#pragma once

#include <string>

namespace brolaj {

// Shows, with flags 0x0402 (information, "O~K~"), an empty line and then centred lines:
// "  PRAVON  ", " Modul " + title + " ", a rule, the version, a rule and the port's makers.
void AboutBox(const std::string& title);

}  // namespace brolaj
