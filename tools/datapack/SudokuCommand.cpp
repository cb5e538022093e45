/*
 * Writes and checks the four Sudoku puzzle files, one per difficulty, under a pack folder's
 * puzzles subfolder. Both commands walk the same FILES table by index. That index is passed
 * unchanged to SudokuGenerator::FileBytes for writing and to SudokuGenerator::CheckFile for
 * checking, so file and difficulty always match.
 */
#include "puzzles/sudoku/SudokuGenerator.h"
#include "tools/common/CommandLine.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// Index 0 to 3 is the difficulty handed to the generator and to the checker, easy through expert.
constexpr const char* FILES[4] = {"puzzles/easy/easy.txt", "puzzles/medium/medium.txt",
                                  "puzzles/hard/hard.txt", "puzzles/expert/expert.txt"};
// Records per difficulty in the pack.
constexpr int32_t RECORDS = 250;

int RunSudoku(Tool::Args args) {
    // The value after --count is not taken as a positional argument, so only OUT_DIR remains.
    std::vector<std::string> pos = Tool::Positional(args, {"--count"});
    if (pos.size() != 1)
        return Tool::Fail("usage: sudoku OUT_DIR [--count N]");
    long long count = RECORDS;
    std::string countText;
    // The count is replaced only when --count is present. A value that does not parse, or lies
    // outside 1 to 100000, fails before any file is written. That range also keeps the later
    // int32_t cast exact.
    if (Tool::Option(args, "--count", countText) &&
        (!Tool::ParseInt(countText, count) || count < 1 || count > 100000))
        return Tool::Fail("--count must be 1-100000");
    for (int32_t d = 0; d < 4; ++d) {
        std::filesystem::path path = std::filesystem::path(pos[0]) / FILES[d];
        std::error_code ec;
        // Each difficulty has its own folder, created with any missing parents before its file is
        // opened.
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec)
            return Tool::Fail("cannot create " + path.parent_path().string() + ": " + ec.message());
        std::vector<uint8_t> bytes = SudokuGenerator::FileBytes(d, static_cast<int32_t>(count));
        // Binary mode writes the generated bytes unchanged.
        FILE* f = std::fopen(path.string().c_str(), "wb");
        if (!f)
            return Tool::Fail("cannot write " + path.string());
        bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        // A failed close counts as a failed write, as does a short write.
        ok = std::fclose(f) == 0 && ok;
        if (!ok)
            return Tool::Fail("cannot write " + path.string());
    }
    return 0;
}

// Checks the four files under DIR as the programs will read them.
int RunSudokuCheck(Tool::Args args) {
    std::vector<std::string> pos = Tool::Positional(args, {});
    if (pos.size() != 1)
        return Tool::Fail("usage: sudoku-check DIR");
    // All four files are checked even after one fails. The status keeps the value of the latest
    // Tool::Fail, or stays 0 when every file passes.
    int status = 0;
    for (int32_t d = 0; d < 4; ++d) {
        std::filesystem::path path = std::filesystem::path(pos[0]) / FILES[d];
        std::vector<uint8_t> bytes;
        if (!Tool::ReadHostFile(path.string(), bytes)) {
            status = Tool::Fail("cannot read " + path.string());
            // An unreadable file is reported and skipped, so the remaining difficulties are still
            // checked.
            continue;
        }
        std::string error;
        if (!SudokuGenerator::CheckFile(d, bytes, error))
            status = Tool::Fail(path.string() + ": " + error);
        else
            std::printf("%s: %zu puzzles\n", path.string().c_str(), bytes.size() / 202);
    }
    return status;
}

const Tool::Command sudokuCheck{
    "sudoku-check", "DIR", "check the four Sudoku puzzle files under DIR/puzzles", RunSudokuCheck};

const Tool::Command sudoku{"sudoku", "OUT_DIR [--count N]",
                           "write the four Sudoku puzzle files under OUT_DIR/puzzles", RunSudoku};

} // namespace
