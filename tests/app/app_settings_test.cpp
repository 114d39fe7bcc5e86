/*
 * Checks how the application settings are read from and written to AppBrol.dat in the current
 * directory. Each test runs in its own temporary directory, so no real settings file is touched.
 */
#include "app/app_settings.h"

#include <gtest/gtest.h>

#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace {

using testing_support::ReadFile;
using testing_support::WriteFile;

class AppSettingsTest : public ::testing::Test {
 protected:
  // dir must stay declared before cd: members are built in that order, and cd needs the path.
  AppSettingsTest() : cd(dir.path()) {}
  testing_support::TempDir dir;
  testing_support::ScopedCurrentDir cd;
  testing_support::ScriptedUserInterface ui;
};

TEST_F(AppSettingsTest, MissingFileGivesTheBuiltInValues) {
  const auto settings = brolaj::ReadAppSettings();
  EXPECT_EQ(settings.paletteName, "Vostrel.sav");
  // False here means that the optional is empty, not that it holds 0 or false.
  EXPECT_FALSE(settings.doubleDelay);
  EXPECT_FALSE(settings.mouseReverse);
}

TEST_F(AppSettingsTest, ReadsTheThreeLines) {
  struct Case {
    std::string file;
    std::string palette;
    std::optional<int> delay;
    std::optional<bool> reverse;
  };
  // The third case has an empty name and two unreadable values: the name falls back to the
  // built-in one, the others stay empty.
  for (const auto& [file, palette, delay, reverse] : std::initializer_list<Case>{
           {"Albastru.sav\r\n12=DoubleDelay\r\ntrue=MouseReverse\r\n", "Albastru.sav", 12, true},
           {"Verde.sav\n8=DoubleDelay\nFALSE=MouseReverse", "Verde.sav", 8, false},
           {"\r\nopt=DoubleDelay\r\nda=MouseReverse\r\n", "Vostrel.sav", std::nullopt, std::nullopt},
           {"Rosu.sav\r\n", "Rosu.sav", std::nullopt, std::nullopt},
       }) {
    WriteFile(dir / "AppBrol.dat", file);
    const auto settings = brolaj::ReadAppSettings();
    EXPECT_EQ(settings.paletteName, palette) << file;
    EXPECT_EQ(settings.doubleDelay, delay) << file;
    EXPECT_EQ(settings.mouseReverse, reverse) << file;
  }
}

TEST_F(AppSettingsTest, WritesTheThreeLinesWithCrLf) {
  // A result of 0 means success.
  EXPECT_EQ(brolaj::WriteAppSettings("Vostrel.sav", 8, false), 0);
  EXPECT_EQ(ReadFile(dir / "AppBrol.dat"), "Vostrel.sav\r\n8=DoubleDelay\r\nFalse=MouseReverse\r\n");
}

}  // namespace
