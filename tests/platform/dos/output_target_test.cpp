// What a name given for an output is: a new or a regular file, a link followed to its file
// (its name found whatever the case typed), a FIFO or a character device as a stream, the
// standard streams by their names, and what cannot take an output; files compared by device
// and inode; a stream written as it stands.
#include "platform/dos/output_target.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <future>

#include "in_temp_dir.h"
#include "platform/dos/dos_path.h"
#include "platform/text/cp437.h"

namespace {

using namespace dos;

class OutputTargetTest : public InTempDir {
 protected:
  // For names that must resolve: a failure is recorded but the target is still returned. Tests
  // that expect an error call ResolveOutputTarget themselves.
  OutputTarget Resolve(const std::string& name) {
    OutputTarget target;
    EXPECT_EQ(ResolveOutputTarget(name, target), kOk) << name;
    return target;
  }
  // The full DOS path expected once a link is followed. The directory is made canonical first
  // because the temporary path may itself run through a link, and the resolved name would then
  // differ from dir_.
  std::string DosPath(const std::string& name) {
    return *DiskPathToDos(std::filesystem::canonical(dir_.path()).string()) + "\\" + name;
  }
};

TEST_F(OutputTargetTest, EachKindOfName) {
  Touch("Raport.txt", "old");
  MakeDir("arhiva");
  Touch("arhiva/Dec.txt");
  std::filesystem::create_symlink("arhiva/Dec.txt", dir_ / "curent");
  // Two links that lead to no file: one names a missing file, the other names itself, so following
  // it never ends. Both must come out as kDanglingLink.
  std::filesystem::create_symlink("lipsa.txt", dir_ / "rupt");
  std::filesystem::create_symlink("bucla", dir_ / "bucla");
  ASSERT_EQ(::mkfifo((dir_ / "teava").c_str(), 0600), 0);
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = (dir_ / "priza").string();
  // The socket is a fixed row of the table below, so a path too long for sun_path fails the test
  // here.
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

  const struct {
    std::string name;
    OutputKind kind;
    std::string written;  // the name to write, when not the one given
  } cases[] = {
      {"nou.txt", OutputKind::kFile, ""},
      {"RAPORT.TXT", OutputKind::kFile, ""},
      {"CURENT", OutputKind::kFile, DosPath("arhiva\\Dec.txt")},
      {"rupt", OutputKind::kDanglingLink, ""},
      {"bucla", OutputKind::kDanglingLink, ""},
      {"teava", OutputKind::kStream, ""},
      {"priza", OutputKind::kSocket, ""},
      {"arhiva", OutputKind::kDirectory, ""},
      {"\\dev\\stdout", OutputKind::kStandardOutput, ""},
      {"/dev/fd/1", OutputKind::kStandardOutput, ""},
      {"\\dev\\stderr", OutputKind::kStandardError, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const OutputTarget target = Resolve(c.name);
    EXPECT_EQ(target.kind, c.kind);
    // Only a followed link changes the name: "CURENT" becomes the full path of Dec.txt with its
    // disk spelling, while "RAPORT.TXT" stays as typed although the disk has Raport.txt.
    EXPECT_EQ(target.name, c.written.empty() ? c.name : c.written);
    EXPECT_EQ(AcceptsOutput(c.kind), c.kind == OutputKind::kFile || c.kind == OutputKind::kStream ||
                                         c.kind == OutputKind::kStandardOutput || c.kind == OutputKind::kStandardError);
  }
  OutputTarget target;
  // A missing directory is an error, not a kind; a missing file in an existing directory, such as
  // nou.txt above, is a plain kFile.
  EXPECT_EQ(ResolveOutputTarget("lipsa\\nou.txt", target), kPathNotFound);
  // Making device nodes needs privilege, so this check and the next run only where mknod succeeds.
  if (::mknod((dir_ / "nul").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
    EXPECT_EQ(Resolve("nul").kind, OutputKind::kStream);
  }
  if (::mknod((dir_ / "disc").c_str(), S_IFBLK | 0600, makedev(7, 0)) == 0) {
    EXPECT_EQ(Resolve("disc").kind, OutputKind::kBlockDevice);
  }
  ::close(sock);
}

TEST_F(OutputTargetTest, SameExistingFileByDeviceAndInode) {
  MakeDir("F0");
  Touch("F0/GRUP.BRL", "set");
  Touch("alt.brl", "set");
  // The hard link shares the inode and the symbolic link leads to it, so both count as the same
  // file; alt.brl has equal bytes but its own inode.
  std::filesystem::create_hard_link(dir_ / "F0" / "GRUP.BRL", dir_ / "legat.brl");
  std::filesystem::create_symlink("F0/GRUP.BRL", dir_ / "simbol.brl");
  EXPECT_TRUE(SameExistingFile("f0\\grup.brl", "F0\\GRUP.BRL"));
  EXPECT_TRUE(SameExistingFile("legat.brl", "F0\\GRUP.BRL"));
  EXPECT_TRUE(SameExistingFile("simbol.brl", "F0\\..\\F0\\GRUP.BRL"));
  EXPECT_FALSE(SameExistingFile("alt.brl", "F0\\GRUP.BRL")) << "the same bytes are another file";
  // Even a name compared with itself is false when there is no inode to compare.
  EXPECT_FALSE(SameExistingFile("lipsa.brl", "lipsa.brl")) << "only existing files";
}

TEST_F(OutputTargetTest, AStreamIsWrittenAsItStands) {
  ASSERT_EQ(::mkfifo((dir_ / "teava").c_str(), 0600), 0);
  // Opening a FIFO waits for the other end, so the reader needs its own thread, started before the
  // write.
  std::future<std::string> reader = std::async(std::launch::async, [&] { return Read("teava"); });
  const std::string bytes(200000, 'x');  // more than a pipe holds at once
  EXPECT_EQ(WriteToStream("teava", bytes), kOk);
  // The reader finishes only at end of file, so this also shows that WriteToStream closed its end.
  EXPECT_EQ(reader.get(), bytes);
  // The FIFO was written through, not replaced by a regular file.
  EXPECT_EQ(Listing(), std::vector<std::string>{"teava"});
  EXPECT_EQ(WriteToStream("lipsa\\teava", "x"), kPathNotFound);
}

}  // namespace
