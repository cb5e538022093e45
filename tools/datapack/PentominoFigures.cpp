/*
 * Turns the text drawings into Pentomino target figures and writes them as the pack's figure
 * files. Reading splits the art into named drawings, checks names and sizes, and centres each
 * grid. Building then gives each figure a four-character identity hashed from its squares and
 * proves a covering with the solver. It ranks the figures by covering count and solver effort and
 * numbers the file names in that order. Writing and checking both rest on that build: writing also
 * deletes every other file in the folder, and checking loads a pack through FileSystem and repeats
 * the count, size, identity and covering tests.
 */
#include "tools/datapack/PentominoFigures.h"

#include "engine/io/FileSystem.h"
#include "puzzles/pentomino/PentominoBoard.h"
#include "puzzles/pentomino/PentominoFigure.h"
#include "puzzles/pentomino/PentominoSolver.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>

namespace {

// The chooser pages through the figures four at a time.
constexpr size_t FIGURES_PER_PAGE = 4;
// Build and check both demand at least this many figures and a multiple of FIGURES_PER_PAGE, which
// is twelve full pages.
constexpr size_t LEAST_FIGURES = 48;

// One drawing as raw text: the name after "== " and its rows exactly as written, before any grid
// conversion.
struct Drawing {
    std::string name;
    std::vector<std::string> rows;
};

// Lines before the first "== " header belong to no drawing and are dropped. A null art pointer
// reads as an empty text and gives no drawings. Blank lines inside a drawing stay as rows.
std::vector<Drawing> SplitArt(const char* art) {
    std::vector<Drawing> drawings;
    std::istringstream in(art != nullptr ? art : "");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("== ", 0) == 0) {
            drawings.push_back({line.substr(3), {}});
            continue;
        }
        if (!drawings.empty())
            drawings.back().rows.push_back(line);
    }
    // Blank lines at the end of a drawing are spacing, not rows.
    for (Drawing& d : drawings)
        while (!d.rows.empty() && d.rows.back().find('#') == std::string::npos)
            d.rows.pop_back();
    return drawings;
}

// True when a name can be part of a file name on every system the pack is used on.
bool PlainName(const std::string& name) {
    // An empty name fails, and only ASCII letters, digits and '-' pass: "rectangle-6x10" is
    // accepted, "a b" or "a_b" is not.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-';
    });
}

// Four letters and digits from the squares (FNV-1a over the centred grid). Look-alikes (0/O, 1/I)
// are left out so a person reading a file can tell them apart.
int32_t IdentityOf(const PentominoGrid& centred) {
    // Each cell is hashed as 0 or 1, so only occupancy counts. Because the grid is already
    // centred, the same shape drawn at another offset gets the same identity.
    uint32_t hash = 2166136261u;
    for (int32_t cell : centred) {
        hash ^= static_cast<uint32_t>(cell != 0 ? 1 : 0);
        hash *= 16777619u;
    }
    constexpr char ALPHABET[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    uint32_t id = 0;
    // Takes five bits at a time, lowest first, as an index into the 32-character alphabet.
    // Character k goes into byte k, so the first letter is the lowest byte: hash & 31 == 0 puts
    // 'A' there.
    for (int k = 0; k < 4; ++k) {
        id |= static_cast<uint32_t>(static_cast<uint8_t>(ALPHABET[hash & 31u])) << (8 * k);
        hash >>= 5;
    }
    return static_cast<int32_t>(id);
}

// Reads the bytes in the same lowest-first order as IdentityOf. Any byte outside printable ASCII
// shows as '?', so the text is always four characters.
std::string IdentityText(int32_t identity) {
    std::string text;
    for (int k = 0; k < 4; ++k) {
        const auto byte = static_cast<uint8_t>(static_cast<uint32_t>(identity) >> (8 * k));
        text += byte >= 0x20 && byte < 0x7F ? static_cast<char>(byte) : '?';
    }
    return text;
}

// Replays the solver's placement for every piece on a fresh board. A covering is accepted only if
// that board ends complete, independent of the solver's own claim.
bool Covers(const PentominoGrid& grid, const PentominoSolution& solution) {
    PentominoBoard board(grid);
    for (int32_t p = 0; p < PM_PIECE_COUNT; ++p)
        board.Place(p, solution[static_cast<size_t>(p)]);
    return board.IsComplete();
}

} // namespace

// Stops at the first problem; drawings already read before it stay in the vector. The names set
// catches a repeated name even when it is spelled plainly.
bool ReadPentominoFigureArt(const char* art, std::vector<PentominoDrawing>& drawings,
                            std::string& error) {
    drawings.clear();
    std::set<std::string> names;
    for (const Drawing& d : SplitArt(art)) {
        if (!PlainName(d.name) || !names.insert(d.name).second) {
            error =
                "figure \"" + d.name + "\": the name must be unique, of letters, digits and '-'";
            return false;
        }
        if (d.rows.size() > static_cast<size_t>(PM_GRID_SIZE)) {
            error = d.name + ": more than 19 rows";
            return false;
        }
        PentominoFigure figure;
        for (size_t row = 0; row < d.rows.size(); ++row) {
            // Trailing spaces do not count toward the width, so a row padded with spaces past the
            // grid edge is accepted. Any non-space character, not only '#', becomes a square.
            const size_t last = d.rows[row].find_last_not_of(' ');
            if (last != std::string::npos && last >= static_cast<size_t>(PM_GRID_SIZE)) {
                error = d.name + ": more than 19 columns";
                return false;
            }
            for (size_t column = 0; column < d.rows[row].size(); ++column)
                if (d.rows[row][column] != ' ')
                    figure.grid[row * PM_GRID_SIZE + column] = 1;
        }
        // Centring before counting and storing makes the drawing's position in its text irrelevant
        // to the grid, its identity and its file bytes.
        figure.grid = CentredPentominoGrid(figure.grid);
        // Sixty squares is the area of the twelve five-square pieces; any other count cannot be
        // covered exactly.
        if (figure.SquareCount() != PM_FIGURE_SQUARES) {
            error = d.name + ": " + std::to_string(figure.SquareCount()) + " squares, not 60";
            return false;
        }
        drawings.push_back({d.name, figure.grid});
    }
    return true;
}

bool BuildPentominoFigures(const char* art, std::vector<BuiltPentominoFigure>& figures,
                           std::string& error) {
    // Figures are cleared first; on failure the vector may hold the figures built before the
    // problem.
    figures.clear();
    std::vector<PentominoDrawing> drawings;
    if (!ReadPentominoFigureArt(art, drawings, error))
        return false;
    std::set<int32_t> identities;
    for (const PentominoDrawing& d : drawings) {
        PentominoFigure figure;
        figure.grid = d.grid;
        figure.identity = IdentityOf(figure.grid);
        // Two figures with the same identity fail here, whether they are one shape drawn twice or
        // two shapes whose hashes collide.
        if (!identities.insert(figure.identity).second) {
            error = d.name + ": identity " + IdentityText(figure.identity) +
                    " already taken (the same figure drawn twice?)";
            return false;
        }
        // The solver's node count is read straight after Solve, before Count runs, and becomes
        // firstNodes.
        PentominoSolver solver(figure.grid);
        PentominoSolution solution{};
        if (!solver.Solve(solution) || !Covers(figure.grid, solution)) {
            error = d.name + ": the twelve pieces cannot cover it";
            return false;
        }
        BuiltPentominoFigure built;
        built.name = d.name;
        built.firstNodes = solver.Nodes();
        built.coverings = solver.Count(PENTOMINO_COVERINGS_COUNTED);
        built.bytes = PentominoFigureBytes(figure);
        figures.push_back(std::move(built));
    }
    // Tested only after every figure has been solved, so a drawing problem is reported before a
    // count problem.
    if (figures.size() < LEAST_FIGURES || figures.size() % FIGURES_PER_PAGE != 0) {
        error = std::to_string(figures.size()) +
                " figures: the pack needs a multiple of 4, at least 48";
        return false;
    }
    // Easy first. Many coverings leave a player many ways to succeed; among figures with plenty
    // of them, the solver's work to find the first one still tells the awkward ones apart.
    std::stable_sort(figures.begin(), figures.end(),
                     [](const BuiltPentominoFigure& a, const BuiltPentominoFigure& b) {
                         // More coverings sorts first. On equal coverings, such as two figures
                         // both capped at 250, fewer solver steps sorts first. stable_sort keeps
                         // the drawing order on a full tie.
                         if (a.coverings != b.coverings)
                             return a.coverings > b.coverings;
                         return a.firstNodes < b.firstNodes;
                     });
    // Numbered file names keep the folder order the game reads, which sorts names.
    const size_t digits =
        std::to_string(figures.size()).size() < 2 ? 2 : std::to_string(figures.size()).size();
    for (size_t i = 0; i < figures.size(); ++i) {
        std::string number = std::to_string(i + 1);
        number.insert(0, digits - number.size(), '0');
        figures[i].fileName = number + "-" + figures[i].name + ".txt";
    }
    return true;
}

// Everything is built in memory first, so a drawing or solver failure leaves the folder untouched.
bool WritePentominoFigures(const std::string& outDir, std::string& error) {
    std::vector<BuiltPentominoFigure> figures;
    if (!BuildPentominoFigures(PENTOMINO_FIGURE_ART, figures, error))
        return false;
    const std::filesystem::path folder = std::filesystem::path(outDir) / "figures";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot create " + folder.string() + ": " + ec.message();
        return false;
    }
    std::set<std::string> written;
    for (const BuiltPentominoFigure& f : figures) {
        const std::filesystem::path path = folder / f.fileName;
        // Binary mode writes the bytes unchanged on every system.
        FILE* file = std::fopen(path.string().c_str(), "wb");
        bool ok = file != nullptr &&
                  std::fwrite(f.bytes.data(), 1, f.bytes.size(), file) == f.bytes.size();
        // The file is closed whenever it was opened, even after a short write. A failed close also
        // counts as a failed write.
        if (file != nullptr)
            ok = std::fclose(file) == 0 && ok;
        if (!ok) {
            error = "cannot write " + path.string();
            return false;
        }
        written.insert(f.fileName);
    }
    // Stale paths are collected first and removed only after the listing ends, so the folder is
    // not changed while it is being iterated. Only regular files count; subfolders stay.
    std::vector<std::filesystem::path> stale;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (written.count(entry.path().filename().string()) == 0 && entry.is_regular_file())
            stale.push_back(entry.path());
    if (ec) {
        error = "cannot list " + folder.string() + ": " + ec.message();
        return false;
    }
    for (const std::filesystem::path& path : stale)
        if (!std::filesystem::remove(path, ec) || ec) {
            error = "cannot remove the stale figure " + path.string();
            return false;
        }
    return true;
}

// Problems are appended after whatever errors already holds. The result compares against the size
// on entry, so earlier entries do not make it false.
bool CheckPentominoFigures(const std::string& packDir, std::vector<std::string>& errors) {
    const size_t before = errors.size();
    std::string base = packDir;
    // The base path handed to FileSystem always ends in '/', including when packDir is empty.
    if (base.empty() || base.back() != '/')
        base += '/';
    FileSystem files{String::FromUtf8(base)};
    if (files.Init() != 0) {
        errors.push_back(packDir + ": cannot be read");
        return false;
    }
    std::vector<PentominoFigure> figures;
    std::vector<std::string> skipped;
    LoadPentominoFigures(files, figures, &skipped);
    // Each file the loader skipped becomes one problem, prefixed with "figures\\".
    for (const std::string& s : skipped)
        errors.push_back("figures\\" + s);
    // A wrong count is recorded but does not stop the check; every loaded figure is still
    // examined.
    if (figures.size() < LEAST_FIGURES || figures.size() % FIGURES_PER_PAGE != 0)
        errors.push_back("figures: " + std::to_string(figures.size()) +
                         " figures, the chooser needs a multiple of 4 and at least 48");
    std::set<int32_t> identities;
    for (size_t i = 0; i < figures.size(); ++i) {
        const PentominoFigure& f = figures[i];
        const std::string which =
            "figure " + std::to_string(i) + " (" + IdentityText(f.identity) + ")";
        // A repeated identity is reported, and that figure is still checked for size and covering.
        if (!identities.insert(f.identity).second)
            errors.push_back(which + ": identity used by an earlier figure");
        // A figure with the wrong square count is not handed to the solver.
        if (f.SquareCount() != PM_FIGURE_SQUARES) {
            errors.push_back(which + ": " + std::to_string(f.SquareCount()) + " squares, not 60");
            continue;
        }
        PentominoSolution solution{};
        if (!PentominoSolver(f.grid).Solve(solution) || !Covers(f.grid, solution))
            errors.push_back(which + ": the twelve pieces cannot cover it");
    }
    return errors.size() == before;
}
