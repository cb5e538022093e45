#pragma once

#include "tests/engine/io/TempDir.h"

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

// Runs build/bin/datapack with the arguments (each quoted), its output going to files in scratch;
// returns the exit status (-1 when it did not exit normally).
inline int RunDatapack(const TempDir& scratch, const std::vector<std::string>& args) {
    std::string command = std::string("'") + VANTOREL_BIN_DIR + "/datapack'";
    for (const std::string& a : args)
        command += " '" + a + "'";
    command += " >'" + (scratch / "stdout.txt").string() + "' 2>'" +
               (scratch / "stderr.txt").string() + "'";
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& file) {
    const std::string text = ReadText(file);
    return {text.begin(), text.end()};
}
