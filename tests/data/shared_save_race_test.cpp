// Four processes saving the same shared file at once, as stations do: every save succeeds,
// the file (and its backup) is always one writer's whole content, and no temporary is left.
// Each process saves 25 times; BROLAJ_SAVE_RACE_SAVES sets another number (a soak: 100).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/stream_types.h"
#include "balance/balance_file.h"
#include "data/collection_file.h"
#include "data/file_access.h"
#include "support/forked_children.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace {

using testing_support::ReadFile;

constexpr int kWriters = 4;

int SavesPerWriter() {
  const char* saves = std::getenv("BROLAJ_SAVE_RACE_SAVES");
  return saves ? std::max(1, std::atoi(saves)) : 25;
}

class SharedSaveRaceTest : public ::testing::Test {
 protected:
  SharedSaveRaceTest() : cd(dir.path()) { brolaj::RegisterStreamTypes(); }

  // Forks the writers, each running `save` (its index; true when the save went well) for
  // every save; meanwhile reads `watched` over and over. The reads that found none of
  // `wholes`; the writers' failed saves are checked here.
  int Race(const std::function<bool(int)>& save, const std::vector<std::string>& watched,
           const std::vector<std::string>& wholes) {
    testing_support::ForkedChildren writers;
    const int saves = SavesPerWriter();
    for (int writer = 0; writer < kWriters; ++writer) {
      writers.Fork([&save, writer, saves] {
        int failed = 0;
        for (int i = 0; i < saves; ++i) {
          try {
            failed += !save(writer);
          } catch (...) {  // a box shown: the scripted user has no answer
            ++failed;
          }
        }
        return std::min(failed, 254);
      });
    }
    writers.Start();
    int torn = 0;
    while (!writers.Finished()) {
      for (const std::string& name : watched) torn += !IsOneOf(name, wholes);
    }
    EXPECT_EQ(writers.ExitCodes(), std::vector<int>(kWriters, 0)) << "failed saves per writer";
    for (const std::string& name : watched) torn += !IsOneOf(name, wholes);
    return torn;
  }

  bool IsOneOf(const std::string& name, const std::vector<std::string>& wholes) {
    try {
      return std::ranges::find(wholes, ReadFile(dir / name)) != wholes.end();
    } catch (const std::exception&) {
      return false;  // the file was missing
    }
  }

  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename());
    std::ranges::sort(names);
    return names;
  }

  testing_support::TempDir dir;
  testing_support::ScopedCurrentDir cd;
  testing_support::ScriptedUserInterface ui;  // no answers: any box is a failed save
};

TEST_F(SharedSaveRaceTest, WholeFileSavesOfTheSameFileNeverFailNorMix) {
  // Contents of different sizes, so that a mix or a cut shows.
  std::vector<std::string> wholes{"initial"};
  for (int writer = 0; writer < kWriters; ++writer)
    wholes.push_back(std::string(64 * 1024 + 4099 * size_t(writer), char('a' + writer)));
  testing_support::WriteFile(dir / "Firma.dat", wholes[0]);

  const int torn = Race([&](int writer) { return brolaj::WriteWholeFile("Firma.dat", wholes[size_t(writer) + 1]) == 0; },
                        {"Firma.dat"}, wholes);
  EXPECT_EQ(torn, 0) << "reads that found no writer's whole content";
  EXPECT_NE(ReadFile(dir / "Firma.dat"), wholes[0]);
  EXPECT_EQ(Files(), std::vector<std::string>{"Firma.dat"});  // no temporary left
}

std::unique_ptr<streams::TCollection> WriterSettings(int writer) {
  auto settings = std::make_unique<streams::TCollection>(256, 256);
  for (int i = 0; i < 40 + 7 * writer; ++i) {
    auto account = std::make_unique<brolaj::BalanceAccount>();
    account->Number = uint16_t(1000 * writer + i);
    settings->Insert(std::move(account));
  }
  return settings;
}

TEST_F(SharedSaveRaceTest, CollectionSavesKeepTheFileAndItsBackupWhole) {
  // Each writer's content is what its save alone writes.
  std::filesystem::create_directory(dir / "alone");
  std::vector<std::string> wholes;
  for (int writer = -1; writer < kWriters; ++writer) {
    const std::string name = "alone\\W" + std::to_string(writer + 1) + ".dat";
    auto settings = WriterSettings(writer < 0 ? 9 : writer);
    ASSERT_TRUE(brolaj::SaveCollectionFile(settings, name));
    wholes.push_back(ReadFile(dir / "alone" / ("W" + std::to_string(writer + 1) + ".dat")));
  }
  std::filesystem::remove_all(dir / "alone");
  testing_support::WriteFile(dir / "Noises.dat", wholes[0]);
  testing_support::WriteFile(dir / "Noises.bak", wholes[0]);

  const int torn = Race(
      [](int writer) {
        auto settings = WriterSettings(writer);
        return brolaj::SaveCollectionFile(settings, "Noises.dat");
      },
      {"Noises.dat", "Noises.bak"}, wholes);
  EXPECT_EQ(torn, 0) << "reads that found no writer's whole content";
  EXPECT_EQ(Files(), (std::vector<std::string>{"Noises.bak", "Noises.dat"}));  // no temporary left
}

}  // namespace
