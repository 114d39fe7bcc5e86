// The brolaj-balance program: the consolidated balance for scripts (see app/balance_program.h).
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/balance_program.h"

int main(int argc, char** argv) {
  try {
    return brolaj::RunBalanceProgram(std::vector<std::string>(argv + 1, argv + argc), stdout, stderr);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "brolaj-balance: %s\n", e.what());
    return 1;
  }
}
