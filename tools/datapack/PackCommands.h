#pragma once

#include "tools/common/CommandLine.h"

#include <string>

// `datapack build PACK OUT_DIR --source DIR --fonts DIR` and `datapack check PACK DIR`: one pair of
// commands for every data pack. Each pack registers itself with a static PackRegistration in its
// own source file, so a new pack never touches the others:
//
//     const DataPack::PackRegistration tolvarin{"tolvarin", Build, RunCheck};
//
// The command line is read here, once for every pack; a pack's Build sees only its inputs.
namespace DataPack {

// Where a pack is built from: its source folder (texts, layouts, content) and the folder of the
// DejaVu fonts. Both always come from the command line, so the tool reads nothing by a path of
// its own and the same inputs give the same bytes wherever it runs.
struct Inputs {
    std::string sourceDir;
    std::string fontDir;
};

// Builds the whole pack into outDir; false with a message in error.
using BuildFunction = bool (*)(const Inputs& in, const std::string& outDir, std::string& error);
// Checks the built pack in args[0] the way its program loads it, printing each problem with
// Tool::Fail; the exit status.
using CheckFunction = int (*)(Tool::Args args);

struct PackRegistration {
    PackRegistration(const char* name, BuildFunction build, CheckFunction check);
};

} // namespace DataPack
