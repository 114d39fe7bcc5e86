/*
 * Collects the names of the files a balance run reads: first those that do not depend on the
 * firms, then three for each firm named in the set file. Relative names are resolved only at the
 * end, in one pass over the whole list.
 */
#include "balance/balance_inputs.h"

#include "balance/balance_report.h"
#include "balance/class_lists.h"
#include "balance/consolidation_run.h"
#include "platform/dos/current_directory.h"
#include "platform/dos/dos_path.h"
#include "print/column_file.h"
#include "print/list_characteristics.h"
#include "state/module_state.h"

namespace brolaj {

std::vector<std::string> BalanceRunInputs(const CurrentSetFile& set) {
  const std::string setFile = set.directory + set.baseName + ".Brl";
  // With an empty DataDir the signatures file stays a bare name here, and the last loop ties it to
  // the current directory.
  std::vector<std::string> inputs = {setFile,
                                     ColumnFileName(SuiteRoot, kBalanceListKey),
                                     CharacteristicsFileName(SuiteRoot, kBalanceListKey),
                                     SuiteRoot + "CONFIG.LST\\Grafica.dat",
                                     ClassListsFileName(),
                                     DataDir.empty() ? "Semnat.dat" : DataDir + "\\Semnat.dat"};
  FirmTable firms;
  ReadSetFile(setFile, SetReadForm::kBalance, firms);
  // Firms are numbered from 1, so the loop includes FirmCount itself.
  for (int k = 1; k <= firms.FirmCount(); ++k) {
    const std::string path = firms[k].Path();
    inputs.push_back(FirmBalanceFile(firms[k]));
    inputs.push_back(path + "\\Luna&an.Dat");
    inputs.push_back(path + "\\Modificat.dat");
  }
  // Named whole, so that they still name the same files from another directory.
  std::string current;
  if (dos::GetCurrentDirectory(current) == dos::kOk) {
    // The separator is added only when missing, since a root directory already ends in one.
    if (current.empty() || current.back() != '\\') current += '\\';
    for (std::string& input : inputs) input = dos::ExpandDosName(input, current);
  }
  return inputs;
}

}  // namespace brolaj
