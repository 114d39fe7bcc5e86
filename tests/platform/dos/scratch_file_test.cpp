// The scratch file: private (0600), under no name in the temporary directory, reached by its
// DOS name for writing and read back whole; $TMPDIR missing falls back to /tmp.
#include "platform/dos/scratch_file.h"

#include <sys/stat.h>

#include <cstdlib>

#include "in_temp_dir.h"
#include "platform/dos/file.h"

namespace {

using namespace dos;

class ScratchFileTest : public InTempDir {
 protected:
  ScratchFileTest() : saved_(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "") {}
  ~ScratchFileTest() override {
    if (saved_.empty()) {
      ::unsetenv("TMPDIR");
    } else {
      ::setenv("TMPDIR", saved_.c_str(), 1);
    }
  }

 private:
  std::string saved_;
};

TEST_F(ScratchFileTest, PrivateNamelessAndReadBackWhole) {
  MakeDir("tmp");
  for (const std::string& tmp : {(dir_ / "tmp").string(), std::string("/nonexistent")}) {
    SCOPED_TRACE(tmp);
    ::setenv("TMPDIR", tmp.c_str(), 1);
    ScratchFile scratch;
    ASSERT_EQ(scratch.Create(), kOk);
    struct stat st{};
    ASSERT_EQ(::stat(scratch.Path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(st.st_nlink, 0u) << "no name in any directory";
    EXPECT_TRUE(Listing("tmp").empty());
    File file;
    ASSERT_EQ(file.Open(scratch.DosName(), OpenMode::kCreate), kOk);
    const std::string bytes = std::string(100000, 'a') + "end";
    ASSERT_EQ(file.Write(bytes.data(), bytes.size()), kOk);
    ASSERT_EQ(file.Close(), kOk);
    std::string back;
    ASSERT_EQ(scratch.ReadAll(back), kOk);
    EXPECT_EQ(back, bytes);
  }
}

}  // namespace
