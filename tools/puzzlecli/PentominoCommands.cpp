#include "puzzles/pentomino/PentominoFigure.h"
#include "puzzles/pentomino/PentominoSolver.h"
#include "tools/common/CommandLine.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Exit status when the figure has no covering: the answer was found, and it is "no".
constexpr int UNSOLVABLE = 2;

// Reads a figure file as the game does; prints one covering as rows of piece letters over the
// figure's bounding box ('.' outside the figure), or "unsolvable". With --count, prints the number
// of coverings instead.
int RunPentominoSolve(Tool::Args args) {
    const std::vector<std::string> pos = Tool::Positional(args, {});
    if (pos.size() != 1)
        return Tool::Fail("usage: pentomino-solve FILE [--count]");
    std::vector<uint8_t> bytes;
    if (!Tool::ReadHostFile(pos[0], bytes))
        return Tool::Fail("cannot read " + pos[0]);
    PentominoFigure figure;
    if (!ParsePentominoFigure(bytes.data(), bytes.size(), figure))
        return Tool::Fail(pos[0] + ": too short for a figure file");
    if (figure.SquareCount() != PM_FIGURE_SQUARES)
        std::fprintf(stderr, "puzzlecli: %s: %d squares; the twelve pieces cover 60\n",
                     pos[0].c_str(), figure.SquareCount());
    PentominoSolver solver(figure.grid);
    if (Tool::HasFlag(args, "--count")) {
        const int64_t count = solver.Count();
        std::printf("%lld\n", static_cast<long long>(count));
        return count > 0 ? 0 : UNSOLVABLE;
    }
    PentominoSolution solution{};
    if (!solver.Solve(solution)) {
        std::printf("unsolvable\n");
        return UNSOLVABLE;
    }
    std::printf("%s", PentominoSolutionText(figure.grid, solution).c_str());
    return 0;
}

const Tool::Command pentominoSolve{
    "pentomino-solve", "FILE [--count]",
    "cover a Pentomino figure file: one covering as piece letters, or \"unsolvable\" (exit 2)",
    RunPentominoSolve};

} // namespace
