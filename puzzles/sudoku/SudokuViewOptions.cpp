/*
 * Keeps the view options as key=value text. Read loads the file through the FileSystem and hands
 * its bytes to Parse, which applies each recognised line over the defaults. Write stores whatever
 * Encode produces. Both give up and fall back when the file tree has no root.
 */
#include "puzzles/sudoku/SudokuViewOptions.h"

#include "engine/io/FileSystem.h"

#include <cstdint>
#include <vector>

namespace {

// Strips spaces, tabs and CR from both ends, so a CRLF line and "highlight = 1" parse the same as
// "highlight=1".
std::string_view Trimmed(std::string_view s) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && space(s.back()))
        s.remove_suffix(1);
    return s;
}

} // namespace

SudokuViewOptions SudokuViewOptions::Parse(std::string_view text) {
    SudokuViewOptions options;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // The last line may have no newline; npos then empties text, so the loop ends after
        // handling it.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        const std::string_view key = Trimmed(line.substr(0, equals));
        const std::string_view value = Trimmed(line.substr(equals + 1));
        // Only an exact "0" or "1" counts, so "yes" or "10" leaves that option at its default or
        // at what an earlier line set.
        if (value != "0" && value != "1")
            continue;
        const bool on = value == "1";
        if (key == "highlight")
            options.highlight = on;
        else if (key == "usedup")
            options.usedUp = on;
    }
    return options;
}

// Gives one line per option, in the same form Parse reads back.
std::string SudokuViewOptions::Encode() const {
    return std::string("highlight=") + (highlight ? "1" : "0") +
           "\nusedup=" + (usedUp ? "1" : "0") + "\n";
}

SudokuViewOptions SudokuViewOptions::Read(FileSystem& files) {
    std::vector<uint8_t> bytes;
    if (files.Root() == nullptr || !files.ReadAll(files.Root(), FILE_NAME, MAX_BYTES, bytes))
        return {};
    return Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool SudokuViewOptions::Write(FileSystem& files) const {
    const std::string text = Encode();
    return files.Root() != nullptr && files.ReplaceFile(files.Root(), FILE_NAME, text.data(),
                                                        static_cast<int32_t>(text.size()));
}
