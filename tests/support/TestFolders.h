// A fresh, empty folder for one test's save files, named after the test so
// that parallel test processes never share one:
// <temp>/<area>/<suite>-<test>[-<tag>], emptied first.
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace testsupport {

inline std::string freshTestFolder(const std::string& area, const std::string& tag = "") {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "-" + test->name();
    if (!tag.empty()) name += "-" + tag;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / area / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}

}  // namespace testsupport
