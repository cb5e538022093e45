/*
 * Runs three Pentomino commands with no options, only positional arguments. The first builds the
 * figures and writes them as files. The second builds them in memory and prints them in pack
 * order. The third loads an existing pack folder and reports every problem it finds. The two that
 * build use the same PENTOMINO_FIGURE_ART drawings and the same BuildPentominoFigures ordering, so
 * what pentomino-list prints matches the files pentomino writes.
 */
#include "tools/common/CommandLine.h"
#include "tools/datapack/PentominoFigures.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Takes exactly one positional argument, the output folder. The files land in its "figures"
// subfolder, and any other file already there is removed.
int RunPentomino(Tool::Args args) {
    const std::vector<std::string> pos = Tool::Positional(args, {});
    if (pos.size() != 1)
        return Tool::Fail("usage: pentomino OUT_DIR");
    std::string error;
    if (!WritePentominoFigures(pos[0], error))
        return Tool::Fail(error);
    return 0;
}

// Lists the figures as the builder orders them, with what the order rests on.
int RunPentominoList(Tool::Args args) {
    // Takes no arguments at all; any positional argument is a usage error.
    if (!Tool::Positional(args, {}).empty())
        return Tool::Fail("usage: pentomino-list");
    std::vector<BuiltPentominoFigure> figures;
    std::string error;
    if (!BuildPentominoFigures(PENTOMINO_FIGURE_ART, figures, error))
        return Tool::Fail(error);
    for (const BuiltPentominoFigure& f : figures) {
        // A count at the cap is shown as ">=250", since counting stopped there and the true number
        // may be larger.
        const std::string coverings = f.coverings >= PENTOMINO_COVERINGS_COUNTED
                                          ? ">=" + std::to_string(f.coverings)
                                          : std::to_string(f.coverings);
        // %.4s prints at most the first four bytes of the file data, so no terminator is needed in
        // the byte vector.
        std::printf("%-36s %.4s coverings %-6s first found after %lld steps\n", f.fileName.c_str(),
                    reinterpret_cast<const char*>(f.bytes.data()), coverings.c_str(),
                    static_cast<long long>(f.firstNodes));
    }
    return 0;
}

int RunPentominoCheck(Tool::Args args) {
    const std::vector<std::string> pos = Tool::Positional(args, {});
    if (pos.size() != 1)
        return Tool::Fail("usage: pentomino-check DIR");
    std::vector<std::string> errors;
    // Every collected problem is printed through Tool::Fail, and the status is then 1 however many
    // there were.
    if (!CheckPentominoFigures(pos[0], errors)) {
        for (const std::string& e : errors)
            (void)Tool::Fail(e);
        return 1;
    }
    // Printed only when CheckPentominoFigures appended no problem at all.
    std::printf("figures: all coverable, 60 squares each, identities unique\n");
    return 0;
}

const Tool::Command pentomino{"pentomino", "OUT_DIR",
                              "write the Pentomino target figures into OUT_DIR/figures",
                              RunPentomino};
const Tool::Command pentominoList{"pentomino-list", "",
                                  "list the Pentomino figures in pack order with their difficulty",
                                  RunPentominoList};
const Tool::Command pentominoCheck{
    "pentomino-check", "DIR", "check the Pentomino figures of the pack at DIR", RunPentominoCheck};

} // namespace
