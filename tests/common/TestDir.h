#pragma once
// A directory of the running test's own (for its preferences store and
// files), named after the process and the test so that tests running in
// parallel never share one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace gametest {

// Makes `<temp>/<prefix>_<pid>_<test name>` fresh and empty and answers it;
// the fixture removes it when the test ends.
inline std::filesystem::path FreshTestDir(const std::string& prefix) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / (prefix + "_" + std::to_string(::getpid()) + "_" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace gametest
