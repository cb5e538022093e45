#pragma once

#include "platform/Png.h"
#include "tests/common/RunProgram.h"
#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace TestSupport {

// A scripted headless run of a program over a fresh copy of its built data pack: a fixture for
// the screen suites. Each test starts as a fresh player (no settings file); the runs of one test
// share the copy, so a later run continues what an earlier one saved.
class PackRun : public ::testing::Test {
protected:
    // packDir: the built pack; executable: the program, staged into the copy.
    PackRun(std::string packDir, std::string executable)
        : packDir(std::move(packDir)), executable(std::move(executable)) {}

    void SetUp() override {
        std::filesystem::copy(packDir, folder.Path(), std::filesystem::copy_options::recursive);
        std::filesystem::remove(folder.Path() / std::filesystem::path(executable).filename());
        std::filesystem::remove(folder.Path() / "settings.dat");
        exe = StageProgram(executable, folder);
    }

    ProgramResult RunScript(const std::string& script) {
        WriteFile(folder / "run.script", script);
        return RunProgram({exe, "--headless", "--script", folder / "run.script"}, HeadlessDrivers(),
                          folder);
    }

    TempFolder folder;
    std::string exe;

private:
    std::string packDir;
    std::string executable;
};

// A screenshot a run wrote: a whole screen of width x height that shows more than a few colours
// (a blank or half-drawn frame does not).
inline void ExpectScreenPicture(const std::string& path, int32_t width, int32_t height) {
    std::vector<uint16_t> pixels;
    int32_t w = 0;
    int32_t h = 0;
    std::string error;
    ASSERT_TRUE(Platform::ReadPng565(path, pixels, w, h, error)) << error;
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
    EXPECT_GT(std::set<uint16_t>(pixels.begin(), pixels.end()).size(), 16u);
}

} // namespace TestSupport
