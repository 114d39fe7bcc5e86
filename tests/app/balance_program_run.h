// brolaj-balance run inside the test program, as the command-line tests need it: from a start
// directory, the standard streams caught in temporary files, the suite's directories put back
// after the run (the program fixes them for itself).
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/balance_program.h"
#include "state/module_state.h"
#include "support/temp_dir.h"

namespace balance_run {

// Everything `file` holds, from its start.
inline std::string Contents(std::FILE* file) {
  std::fflush(file);
  std::rewind(file);
  std::string text;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
  return text;
}

struct Outcome {
  int status = 0;
  std::string out, err;
};

// Runs the program on `args` from `start` with `input` on standard input.
inline Outcome Run(const std::vector<std::string>& args, const std::filesystem::path& start,
                   const std::string& input = "") {
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  std::FILE* in = std::tmpfile();
  std::fputs(input.c_str(), in);
  std::rewind(in);
  Outcome outcome;
  {
    testing_support::ScopedCurrentDir cd(start);
    const std::string savedRoot = brolaj::SuiteRoot, savedData = brolaj::DataDir;
    outcome.status = brolaj::RunBalanceProgram(args, out, err, in);
    brolaj::SuiteRoot = savedRoot;
    brolaj::DataDir = savedData;
  }
  outcome.out = Contents(out);
  outcome.err = Contents(err);
  std::fclose(in);
  std::fclose(out);
  std::fclose(err);
  return outcome;
}

}  // namespace balance_run
