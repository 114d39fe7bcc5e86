// A test fixture that runs each test inside a fresh temporary directory, with helpers to
// lay out files there and look at what is on disk afterwards.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

class InTempDir : public ::testing::Test {
 protected:
  // A file `name` (a disk name, UTF-8, relative to the directory) holding `bytes`.
  void Touch(const std::string& name, const std::string& bytes = "") {
    testing_support::WriteFile(dir_ / name, bytes);
  }
  void MakeDir(const std::string& name) { std::filesystem::create_directories(dir_ / name); }
  void Chmod(const std::string& name, mode_t mode) { ASSERT_EQ(::chmod((dir_ / name).c_str(), mode), 0); }
  mode_t ModeOf(const std::string& name) {
    struct stat st{};
    EXPECT_EQ(::stat((dir_ / name).c_str(), &st), 0) << name;
    return st.st_mode & 07777;
  }
  std::string Read(const std::string& name) { return testing_support::ReadFile(dir_ / name); }
  bool Exists(const std::string& name) { return std::filesystem::exists(dir_ / name); }
  // The disk names in directory `sub`, in byte order.
  std::vector<std::string> Listing(const std::string& sub = "") {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_ / sub))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  testing_support::TempDir dir_;
  testing_support::ScopedCurrentDir cwd_{dir_.path()};
};
