// The demo's files for the balance report: the list "Bala" under CONFIG.LST (14 columns with
// Romanian headers, its characteristics with signatures, the frames of "Grafica.dat"), a
// printer set-up file named by the root's "Printer.Dat", and the signatures of F0's
// "Semnat.dat". Only the files that are missing (in any case of their names) are written, so
// what the user changed in an existing demo stays.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "print/list_setup.h"
#include "suite/list_text.h"

namespace brolaj::suite {

// The settings of the demo's list "Bala".
ListSettings DemoBalanceList();
// The same list as the list engine takes it once its files are read (for the benchmarks, which
// write no list files).
ListSetup DemoBalanceListSetup();

// Writes what is missing of the files above under the suite root `root`; the result is the
// reason of a failure, or none.
std::optional<std::string> AddDemoBalanceFiles(const std::filesystem::path& root);

}  // namespace brolaj::suite
