/*
 * Checks the wait that asks for a file's attributes again, with a pause between attempts, until it
 * gets a final answer or reaches a time limit. Injected status faults play the part of a held
 * file. A manual clock takes the pauses, so the tests measure the waiting exactly without spending
 * real time.
 */
#include "platform/dos/attribute_wait.h"

#include <gtest/gtest.h>

#include "in_temp_dir.h"
#include "platform/dos/clock.h"
#include "platform/dos/fault_file_system.h"
#include "platform/dos/posix_file_system.h"

namespace {

using namespace dos;
using std::chrono::milliseconds;

class AttributeWaitTest : public InTempDir {
 protected:
  ManualClock clock_{DateTime{.year = 2024, .month = 1, .day = 15}};
  // The scoped objects refer to the members declared before them, so this order also destroys them
  // first.
  ScopedClock useClock_{clock_};
  FaultFileSystem faults_{PosixFileSystem::Instance()};
  ScopedFileSystem useFaults_{faults_};
};

TEST_F(AttributeWaitTest, AsksAgainWhileTheFileIsHeld) {
  Touch("Shared.dat");
  faults_.Inject({.operation = Operation::kStatus, .error = kAccessDenied, .times = 3, .pathPart = "Shared.dat"});
  EXPECT_EQ(WaitForAttributes("SHARED.DAT"), kOk);
  EXPECT_EQ(clock_.Monotonic(), 3 * kAttributeWaitPause);
}

TEST_F(AttributeWaitTest, MissingFileOrDirectoryAnswersAtOnce) {
  // Aimed at names containing Held, so the two Missing.dat calls do not use it up.
  faults_.Inject({.operation = Operation::kStatus, .error = kLockViolation, .pathPart = "Held"});
  EXPECT_EQ(WaitForAttributes("Missing.dat"), kFileNotFound);
  EXPECT_EQ(WaitForAttributes("NoDir\\Missing.dat"), kPathNotFound);
  EXPECT_EQ(clock_.Monotonic(), milliseconds(0));
  // The first attempt meets the lock, the second finds no file: one pause in all.
  EXPECT_EQ(WaitForAttributes("Held.dat"), kFileNotFound);  // once the lock is gone
  EXPECT_EQ(clock_.Monotonic(), kAttributeWaitPause);
}

TEST_F(AttributeWaitTest, GivesUpAfterTheLimitWithTheLastAnswer) {
  Touch("Shared.dat");
  faults_.Inject({.operation = Operation::kStatus, .error = kGeneralFailure, .times = Fault::kForever,
                  .pathPart = "Shared.dat"});
  EXPECT_EQ(WaitForAttributes("Shared.dat"), kGeneralFailure);
  // The last attempt is the first one made at or after 30 s: 601 attempts, 600 pauses.
  EXPECT_EQ(clock_.Monotonic(), milliseconds(30'000));
  EXPECT_EQ(kAttributeWaitLimit, std::chrono::seconds(30));
}

}  // namespace
