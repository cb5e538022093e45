#pragma once

#include <string>
#include <string_view>

class FileSystem;

// How the Sudoku board helps the eye: tinting around the selected cell, and marking the digits
// that are used up. They are kept in a small text file of their own beside "settings.dat", one
// "key=value" a line, so the settings file keeps its layout byte for byte and a later version can
// add options that this one skips.
struct SudokuViewOptions {
    // The file in the root of the program's file tree.
    static constexpr const char16_t* FILE_NAME = u"sudoku-options.txt";
    // Larger files are not options of ours and are not read.
    static constexpr int32_t MAX_BYTES = 4096;

    // Same-digit tint for a cell with a digit, row/column/box tint for an empty one.
    bool highlight = true;
    // Digits placed nine times look used up on the digit pop-up and the pencil buttons.
    bool usedUp = true;

    // The options a text sets over the defaults: lines "highlight=0|1" and "usedup=0|1" (spaces
    // around either side and a trailing CR are allowed). Unknown keys, other values, comments
    // ("#") and malformed lines change nothing.
    [[nodiscard]] static SudokuViewOptions Parse(std::string_view text);
    [[nodiscard]] std::string Encode() const;

    // The options of the file, or the defaults when it is missing, unreadable or too large.
    [[nodiscard]] static SudokuViewOptions Read(FileSystem& files);
    // Replaces the file in one step (temporary file, flush, rename), so a crash part way keeps
    // the previous options. False when it could not be written.
    [[nodiscard]] bool Write(FileSystem& files) const;

    bool operator==(const SudokuViewOptions&) const = default;
};
