// The printer of this station: the port that print runs send to. By default "PrnPort.dat"
// names it (printer_port_file.h), the station's own (in $XDG_CONFIG_HOME/brolaj, else
// ~/.config/brolaj) before the suite root's; without either, the CUPS default destination
// prints the text; without that, a port that is never selected names what was tried. A path
// that is the list being printed or one of the suite's files is refused. How the port is
// found can be replaced (tests).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/pc/printer_port.h"

namespace brolaj {

// Opens the port to print `listFile` on; never null. A port that cannot be used reports
// itself not selected and names the destination that was tried.
using PortOpener = std::function<std::unique_ptr<pc::PrinterPort>(const std::string& listFile)>;

// The port of the opener in use.
std::unique_ptr<pc::PrinterPort> OpenPrinterPort(const std::string& listFile);
// Installs `opener` and returns the one it replaces; an empty opener restores the default.
PortOpener SetPortOpener(PortOpener opener);

// A port that is never selected and takes nothing, named `name` (the destination tried).
std::unique_ptr<pc::PrinterPort> UnavailablePort(std::string name);

}  // namespace brolaj
