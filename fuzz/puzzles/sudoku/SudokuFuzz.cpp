// Feeds arbitrary bytes to everything Sudoku reads from outside: as a puzzle file (from memory and
// through a stream, which must agree), as the settings block (a block that decodes must encode to
// the same bytes and survive the board rules), and as a puzzle for the solver and the grader.

#include "engine/core/Random.h"
#include "engine/io/MemoryStream.h"
#include "puzzles/sudoku/SudokuBoard.h"
#include "puzzles/sudoku/SudokuGrader.h"
#include "puzzles/sudoku/SudokuPuzzleStore.h"
#include "puzzles/sudoku/SudokuSettings.h"
#include "puzzles/sudoku/SudokuSolver.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20))
        return 0;
    const std::span<const uint8_t> bytes(data, size);

    SudokuPuzzleStore store;
    (void)store.LoadPuzzleBytes(0, bytes);
    auto stream = std::make_unique<IO::MemoryStream>();
    if (stream->Attach(data, static_cast<int32_t>(size)) != IO::IO_OK && size != 0)
        __builtin_trap();
    (void)store.LoadPuzzleFile(1, std::move(stream));
    if (store.Count(0) != store.Count(1) ||
        static_cast<size_t>(store.Count(0)) > (size + 4) / SudokuPuzzleStore::RECORD_BYTES)
        __builtin_trap();
    if (store.Count(0) > 0) {
        Random::Seed(static_cast<uint32_t>(size));
        SudokuGrid solution{};
        SudokuGrid mask{};
        if (!store.PickPuzzle(0, solution, mask) || !SudokuPuzzleStore::IsValidSolution(solution))
            __builtin_trap();
        // Masks are not checked in files, so any value reaches the board.
        SudokuCells stored{};
        SudokuBoard board(stored);
        board.solution = solution;
        board.mask = mask;
        board.SetupBoard();
        (void)board.CheckBoard();
        board.FillCandidates();
    }

    SudokuSettings settings;
    if (SudokuSettings::Decode(bytes, settings)) {
        std::vector<uint8_t> written;
        settings.Encode(written);
        std::vector<uint8_t> expected(data, data + SudokuSettings::BYTES);
        for (size_t cell = 0; cell < 81; ++cell) {
            // The reserved bytes of each cell are written as 0 whatever was read.
            expected[cell * 16 + 14] = 0;
            expected[cell * 16 + 15] = 0;
        }
        if (written != expected)
            __builtin_trap();
        SudokuBoard board(settings.storedBoard);
        board.cells = settings.storedBoard;
        (void)board.CheckBoard();
        board.RemoveSolvedMarks();
        board.FillCandidates();
    }

    if (size >= 81) {
        SudokuDigits puzzle{};
        for (size_t k = 0; k < 81; ++k)
            puzzle[k] = static_cast<uint8_t>(data[k] % 10);
        SudokuDigits solution{};
        int32_t count = SudokuSolver::CountSolutions(puzzle, 2, &solution);
        SudokuGrader::Result graded = SudokuGrader::Grade(puzzle, 2);
        // The grader only makes sound deductions: a finished grid is the one solution.
        if (graded.solved && (count != 1 || graded.grid != solution))
            __builtin_trap();
    }
    return 0;
}
