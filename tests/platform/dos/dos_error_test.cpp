/*
 * Checks the mapping from errno values to DOS error codes, where several errno values share code 5
 * and an unknown one gives 31.
 */
#include "platform/dos/dos_error.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(DosError, ErrnoValuesMapToTheirDosCodes) {
  struct Case {
    int error;
    dos::DosError code;
  };
  for (auto [error, code] : std::initializer_list<Case>{
           {0, 0}, {ENOENT, 2}, {ENOTDIR, 3}, {EACCES, 5}, {EPERM, 5}, {EISDIR, 5}, {ENOSPC, 39},
           {EEXIST, 80}, {9999, 31}}) {
    EXPECT_EQ(dos::DosErrorFromErrno(error), code) << error;
  }
}

}  // namespace
