/*
 * Turns a position into a player hint. A digit that differs from a known solution digit is
 * reported first, in reading order. Otherwise the grader's NextStep gives the easiest placement,
 * which becomes text plus the cells to highlight: the placed cell, then the other cells of a
 * hidden single's unit, then the cells the eliminations changed.
 */
#include "puzzles/sudoku/SudokuHint.h"

namespace {

// Rows and columns are shown 1-based: cell 40 gives "row 5, column 5".
std::string CellName(int32_t cell) {
    return "row " + std::to_string(cell / 9 + 1) + ", column " + std::to_string(cell % 9 + 1);
}

// Units 0-8 are rows, 9-17 columns and 18-26 boxes, so unit 20 gives "box 3".
std::string UnitName(int32_t unit) {
    if (unit < 9)
        return "row " + std::to_string(unit + 1);
    if (unit < 18)
        return "column " + std::to_string(unit - 9 + 1);
    return "box " + std::to_string(unit - 18 + 1);
}

// Only an ASCII a-z first letter is upper-cased, so "x-wing" becomes "X-wing".
std::string Capitalised(const char* name) {
    std::string text(name);
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

} // namespace

SudokuHint FindSudokuHint(const SudokuDigits& position, const SudokuDigits& solution) {
    SudokuHint hint;
    for (int32_t k = 0; k < 81; ++k) {
        const uint8_t have = position[static_cast<size_t>(k)];
        const uint8_t want = solution[static_cast<size_t>(k)];
        // Both digits must be nonzero, so empty cells and an all-zero solution never give a
        // wrong-digit hint.
        if (have != 0 && want != 0 && have != want) {
            hint.kind = SudokuHint::Kind::WrongDigit;
            hint.cell = k;
            hint.digit = have;
            hint.cells.push_back(k);
            hint.text = "The " + std::to_string(have) + " in " + CellName(k) +
                        " is wrong: no solution has it there.";
            return hint;
        }
    }

    const SudokuGrader::Step step = SudokuGrader::NextStep(position);
    switch (step.outcome) {
    case SudokuGrader::Step::Outcome::Complete:
        hint.kind = SudokuHint::Kind::Complete;
        hint.text = "The board is full.";
        return hint;
    case SudokuGrader::Step::Outcome::Stuck:
        hint.kind = SudokuHint::Kind::Stuck;
        hint.text = "No step found that can be explained simply.";
        return hint;
    case SudokuGrader::Step::Outcome::Placement:
        break;
    }

    hint.kind = SudokuHint::Kind::Step;
    hint.cell = step.cell;
    hint.digit = step.digit;
    // When eliminations were needed first, their technique is reported; otherwise the single
    // itself is.
    hint.technique =
        step.elimination != SudokuGrader::Technique::None ? step.elimination : step.single;
    hint.cells.push_back(step.cell);

    std::string single;
    if (step.single == SudokuGrader::Technique::HiddenSingle) {
        single = "Hidden single: " + std::to_string(step.digit) + " fits only here in " +
                 UnitName(step.unit);
        for (int32_t c : SudokuGrader::UnitCells(step.unit)) {
            if (c != step.cell)
                hint.cells.push_back(c);
        }
    } else {
        single =
            "Naked single: only " + std::to_string(step.digit) + " fits in " + CellName(step.cell);
    }
    if (step.elimination == SudokuGrader::Technique::None) {
        hint.text = single + ".";
        return hint;
    }
    hint.cells.insert(hint.cells.end(), step.changed.begin(), step.changed.end());
    const std::string removed = std::to_string(step.eliminationCount) + " candidate" +
                                (step.eliminationCount == 1 ? "" : "s");
    // The single's own name starts lower-case after the first sentence.
    single[0] = static_cast<char>(single[0] - 'A' + 'a');
    // With two eliminations by x-wing, this reads "X-wing rules out 2 candidates in the marked
    // cells; then hidden single: 5 fits only here in box 4."
    hint.text = Capitalised(SudokuGrader::NameOf(step.elimination)) + " rules out " + removed +
                " in the marked cells; then " + single + ".";
    return hint;
}
