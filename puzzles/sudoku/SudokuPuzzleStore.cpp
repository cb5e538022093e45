#include "puzzles/sudoku/SudokuPuzzleStore.h"

#include "engine/core/Random.h"
#include "engine/core/String.h"
#include "engine/io/FileSystem.h"

#include <cassert>
#include <vector>

namespace {

// Reads one block: nine lines of 9 single bytes, each line followed by 2 skipped bytes, and the
// 2-byte empty line after them. Values are the bytes minus 48 with no check: the solution is
// validated afterwards, the mask never. Only a byte read can fail; a skip past the end is not a
// read, so a last record without its final line ends still counts.
bool ReadBlock(std::span<const uint8_t> bytes, size_t& pos, SudokuGrid& grid) {
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 9; ++col) {
            if (pos >= bytes.size())
                return false;
            grid[static_cast<size_t>(row * 9 + col)] = static_cast<int32_t>(bytes[pos++]) - 48;
        }
        pos += 2;
    }
    pos += 2;
    return true;
}

// The bit set of one unit: a value outside 1-32 contributes nothing.
uint32_t UnitBits(const SudokuGrid& g, int first, int step1, int step2) {
    uint32_t bits = 0;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            int32_t v = g[static_cast<size_t>(first + i * step1 + j * step2)];
            if (v >= 1 && v <= 32)
                bits |= 1u << (v - 1);
        }
    }
    return bits;
}

} // namespace

const char16_t* SudokuPuzzleStore::PuzzlePath(int32_t difficulty) {
    switch (difficulty) {
    case 0:
        return u"puzzles\\easy\\easy.txt";
    case 1:
        return u"puzzles\\medium\\medium.txt";
    case 2:
        return u"puzzles\\hard\\hard.txt";
    case 3:
        return u"puzzles\\expert\\expert.txt";
    default:
        return nullptr;
    }
}

bool SudokuPuzzleStore::IsValidSolution(const SudokuGrid& g) {
    for (int k = 0; k < 9; ++k) {
        int boxFirst = (k / 3) * 27 + (k % 3) * 3;
        if (UnitBits(g, k * 9, 3, 1) != 511 || UnitBits(g, k, 27, 9) != 511 ||
            UnitBits(g, boxFirst, 9, 1) != 511)
            return false;
    }
    return true;
}

bool SudokuPuzzleStore::LoadPuzzleFile(int32_t difficulty, std::unique_ptr<IO::Stream> stream) {
    if (!stream) {
        if (difficulty >= 0 && difficulty < DIFFICULTIES) {
            solutions[static_cast<size_t>(difficulty)].Clear();
            masks[static_cast<size_t>(difficulty)].Clear();
        }
        return false;
    }
    // The stream is read whole: a file stream reports failure by returning more than asked,
    // a memory stream by returning less, so anything but a full or short positive chunk ends it.
    std::vector<uint8_t> bytes;
    uint8_t chunk[4096];
    for (;;) {
        int32_t got = stream->Read(chunk, 0, static_cast<int32_t>(sizeof chunk));
        if (got <= 0 || got > static_cast<int32_t>(sizeof chunk))
            break;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    stream->Close();
    stream.reset();
    return LoadPuzzleBytes(difficulty, bytes);
}

void SudokuPuzzleStore::LoadPuzzleFiles(FileSystem& files) {
    for (int32_t d = 0; d < DIFFICULTIES; ++d)
        (void)LoadPuzzleFile(d, files.OpenForRead(files.Root(), String(PuzzlePath(d))));
}

bool SudokuPuzzleStore::LoadPuzzleBytes(int32_t difficulty, std::span<const uint8_t> bytes) {
    if (difficulty < 0 || difficulty >= DIFFICULTIES)
        return false;
    Array<SudokuGrid>& sol = solutions[static_cast<size_t>(difficulty)];
    Array<SudokuGrid>& msk = masks[static_cast<size_t>(difficulty)];
    sol.Clear();
    msk.Clear();
    size_t pos = 0;
    SudokuGrid solution{};
    SudokuGrid mask{};
    while (ReadBlock(bytes, pos, solution) && ReadBlock(bytes, pos, mask)) {
        if (!IsValidSolution(solution))
            continue;
        if (!sol.Append(solution) || !msk.Append(mask)) {
            // Out of memory: keep the two arrays parallel and stop.
            if (sol.Count() > msk.Count())
                sol.RemoveAt(sol.Count() - 1);
            break;
        }
    }
    return true;
}

bool SudokuPuzzleStore::PickPuzzle(int32_t d, SudokuGrid& solution, SudokuGrid& mask) const {
    if (d < 0 || d >= DIFFICULTIES || solutions[static_cast<size_t>(d)].Count() == 0)
        return false;
    const Array<SudokuGrid>& sol = solutions[static_cast<size_t>(d)];
    int32_t i = Random::Next() % sol.Count();
    solution = sol[i];
    mask = masks[static_cast<size_t>(d)][i];
    for (int n = 0; n < 10; ++n) {
        int32_t a = Random::Next() % 9 + 1;
        int32_t b = Random::Next() % 9 + 1;
        if (a == b)
            continue;
        for (int32_t& v : solution) {
            if (v == a)
                v = b;
            else if (v == b)
                v = a;
        }
    }
    return true;
}

void SudokuPuzzleStore::ClearStore() {
    for (size_t d = 0; d < DIFFICULTIES; ++d) {
        solutions[d].Clear();
        masks[d].Clear();
    }
}

int32_t SudokuPuzzleStore::Count(int32_t d) const {
    if (d < 0 || d >= DIFFICULTIES)
        return 0;
    return solutions[static_cast<size_t>(d)].Count();
}

const SudokuGrid& SudokuPuzzleStore::Solution(int32_t d, int32_t index) const {
    assert(d >= 0 && d < DIFFICULTIES);
    return solutions[static_cast<size_t>(d)][index];
}

const SudokuGrid& SudokuPuzzleStore::Mask(int32_t d, int32_t index) const {
    assert(d >= 0 && d < DIFFICULTIES);
    return masks[static_cast<size_t>(d)][index];
}
