#pragma once

#include "puzzles/pentomino/PentominoFigure.h"

#include <cstdint>
#include <string>
#include <vector>

// The Pentomino target figures of the cogitarn pack: built from the drawings in
// PentominoFigureArt.cpp, each proven coverable by the solver, ordered from easy to hard and
// written as the files of the pack's "figures" folder.

// The drawings ("== name" then rows of '#'), see PentominoFigureArt.cpp.
extern const char* const PENTOMINO_FIGURE_ART;

// One drawing read from the art: its name and its squares, centred as a figure file places them.
struct PentominoDrawing {
    std::string name;
    PentominoGrid grid{};
};

// Reads the drawings and checks what can be seen without solving: plain unique names, at most
// 19 x 19, 60 squares. False with a message on the first problem.
[[nodiscard]] bool ReadPentominoFigureArt(const char* art, std::vector<PentominoDrawing>& drawings,
                                          std::string& error);

// One figure ready to be written.
struct BuiltPentominoFigure {
    std::string name;     // from the drawing, e.g. "rectangle-6x10"
    std::string fileName; // "01-rectangle-6x10.txt": the number keeps the folder order
    std::vector<uint8_t> bytes;
    // How hard it is: the coverings it has, counted up to PENTOMINO_COVERINGS_COUNTED, and the
    // solver's steps to its first covering.
    int64_t coverings = 0;
    int64_t firstNodes = 0;
};

// Coverings are counted up to this many; figures with at least this many are told apart by the
// solver's effort to find the first.
inline constexpr int64_t PENTOMINO_COVERINGS_COUNTED = 250;

// Reads the drawings, checks each (as above, plus: a covering exists, no figure drawn twice), gives
// each its identity and orders them: fewer coverings is harder, then more solver steps to the first
// covering is harder, then the drawing order. The identity is four letters or digits derived from
// the figure's squares, so it stays with the figure whatever its place. False with a message on the
// first problem.
[[nodiscard]] bool BuildPentominoFigures(const char* art,
                                         std::vector<BuiltPentominoFigure>& figures,
                                         std::string& error);

// Writes the pack's figures into outDir/figures, creating the folder, and removes any other file
// from that folder: the game reads every file there as a figure. Same bytes on every run.
[[nodiscard]] bool WritePentominoFigures(const std::string& outDir, std::string& error);

// Loads the figures of the pack at packDir the way the game does (loose files and archives) and
// checks them: a multiple of 4 and at least 48 figures, every one 60 squares, identities unique,
// and each one covered by the solver. Appends one line per problem to errors (the answer a caller
// needs); true when it appended none.
bool CheckPentominoFigures(const std::string& packDir, std::vector<std::string>& errors);
