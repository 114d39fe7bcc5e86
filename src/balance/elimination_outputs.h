// Making the eliminations' outputs from a consolidated balance just made: the settings of the
// set read and checked (a missing or refused file said, with its line), the eliminations
// computed, the worksheet produced as text and as rows, and both lists written where the
// command line sends them (a file replaced whole, a stream, the standard output), as text or
// in an export format.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "balance/consolidation_set.h"
#include "balance/consolidation_sources.h"
#include "balance/eliminations.h"
#include "platform/dos/output_target.h"
#include "print/list_engine.h"
#include "print/report_export.h"
#include "print/report_rows.h"

namespace brolaj {

// The eliminations of the balance `sources` describes, under the settings beside `set`; none
// when the settings are missing or refused, or a figure leaves the exact range (said).
std::optional<Eliminations> EliminationsOfSet(const ConsolidationSources& sources, const CurrentSetFile& set);

// The worksheet, written whole to `fileName` (a DOS name) with its rows handed to `rows` and,
// with `lines`, the text line of each account kept there; false when the list could not be
// made (said).
bool ProduceWorksheet(const ConsolidationSources& sources, const Eliminations& eliminations, bool allLines,
                      std::optional<PrintBlock> printBlock, const std::string& fileName, ReportRowSink* rows,
                      std::vector<ReportLineTarget>* lines);

struct EliminationOutputs {
  std::optional<ExportFormat> format;  // none: text
  bool allLines = false;
  bool differencesOnly = false;
  bool printForm = false;
  bool utf8 = false;  // text in UTF-8, each byte as the screen's glyph
  std::optional<dos::OutputTarget> worksheet;
  std::optional<dos::OutputTarget> differences;  // the reconciliation list
};

enum class EliminationStatus {
  kWritten,      // written, nothing left to reconcile
  kDifferences,  // written, with differences left
  kRefused,      // nothing to eliminate from, or an output could not be written (said)
};

// Computes the eliminations of `sources` and writes the outputs asked for; `heading` is the
// balance's, for the exports; `out` and `err` the standard output and error.
EliminationStatus WriteEliminationOutputs(const ConsolidationSources& sources, const CurrentSetFile& set,
                                          const ReportHeading& heading, const EliminationOutputs& outputs,
                                          std::FILE* out, std::FILE* err);

}  // namespace brolaj
