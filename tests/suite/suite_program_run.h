// brolaj-suite run as a user runs it, for the command-line tests: the arguments quoted for the
// shell, standard input from a file, standard output and error caught in files of `io`.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace suite_test {

struct Outcome {
  int code;
  std::string out, err;
};

inline std::string Quote(const std::string& s) {
  std::string quoted = "'";
  for (char c : s) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs the program with `input` on standard input and its output going to `out` (a file of
// `io` unless given).
inline Outcome RunSuite(const testing_support::TempDir& io, const std::vector<std::string>& args,
                        const std::string& input = "", std::string out = "") {
  testing_support::WriteFile(io / "stdin", input);
  testing_support::WriteFile(io / "stdout", "");
  if (out.empty()) out = (io / "stdout").string();
  std::string command = Quote(BROLAJ_SUITE_PROGRAM);
  for (const auto& arg : args) command += " " + Quote(arg);
  command += " <" + Quote((io / "stdin").string()) + " >" + Quote(out) + " 2>" + Quote((io / "stderr").string());
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status)) << command;
  return {WEXITSTATUS(status), testing_support::ReadFile(io / "stdout"), testing_support::ReadFile(io / "stderr")};
}

}  // namespace suite_test
