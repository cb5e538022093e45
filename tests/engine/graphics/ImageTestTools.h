#pragma once

#include "tests/common/Process.h"
#include "tests/common/TempFolder.h"

#include <filesystem>
#include <string>
#include <vector>

// Runs the build's datapack tool with the arguments; its exit code and both outputs.
inline TestSupport::ProcessResult RunDatapack(const std::vector<std::string>& args) {
    return TestSupport::RunBuiltProgram("datapack", args);
}

inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& file) {
    const std::string text = TestSupport::ReadText(file);
    return {text.begin(), text.end()};
}
