// datapack build / check: the whole data pack of a program, by pack name.
#include "tools/datapack/PackCommands.h"

#include <string>
#include <vector>

namespace {

// One registered pack: the name typed on the command line and its build and check functions.
struct Pack {
    const char* name;
    DataPack::BuildFunction build;
    DataPack::CheckFunction check;
};

// A function-local static is created on first call. Registrations that run during static
// initialisation in other source files therefore always find the vector ready. Pointers into it
// stay valid only while no further registration grows it.
std::vector<Pack>& Packs() {
    static std::vector<Pack> packs;
    return packs;
}

// Joins names with ", " in registration order: packs "a" and "b" give "a, b". With no packs it
// gives "none".
std::string PackNames() {
    std::string names;
    for (const Pack& p : Packs())
        names += names.empty() ? p.name : std::string(", ") + p.name;
    return names.empty() ? "none" : names;
}

// With duplicate names, the first registered pack wins.
const Pack* FindPack(const std::string& name) {
    for (const Pack& p : Packs())
        if (name == p.name)
            return &p;
    return nullptr;
}

// Both failures print the usage or the unknown name with the list of packs. The caller only sees
// nullptr and returns its own status.
const Pack* PackNamed(Tool::Args args, const char* usage) {
    if (args.empty()) {
        (void)Tool::Fail(std::string("usage: ") + usage + " (packs: " + PackNames() + ")");
        return nullptr;
    }
    const Pack* pack = FindPack(args[0]);
    if (pack == nullptr)
        (void)Tool::Fail("no pack named " + args[0] + " (packs: " + PackNames() + ")");
    return pack;
}

// For "build P out --source s --fonts f", rest is everything after P, and the only positional
// argument left is "out".
int RunBuild(Tool::Args args) {
    constexpr const char* usage = "build PACK OUT_DIR --source DIR --fonts DIR";
    const Pack* pack = PackNamed(args, usage);
    if (pack == nullptr)
        return 1;
    const Tool::Args rest = args.subspan(1);
    const std::vector<std::string> positional = Tool::Positional(rest, {"--source", "--fonts"});
    DataPack::Inputs in;
    // Exactly one output folder is required, and both --source and --fonts must be given;
    // otherwise the usage is printed.
    if (positional.size() != 1 || !Tool::Option(rest, "--source", in.sourceDir) ||
        !Tool::Option(rest, "--fonts", in.fontDir))
        return Tool::Fail(std::string("usage: ") + usage);
    std::string error;
    if (!pack->build(in, positional[0], error))
        return Tool::Fail(error);
    return 0;
}

int RunCheck(Tool::Args args) {
    const Pack* pack = PackNamed(args, "check PACK DIR");
    // The check receives the arguments after the pack name, so its args[0] is DIR.
    return pack == nullptr ? 1 : pack->check(args.subspan(1));
}

const Tool::Command buildCommand{"build", "PACK OUT_DIR --source DIR --fonts DIR",
                                 "generate a program's whole data pack into OUT_DIR from its "
                                 "source folder and the DejaVu fonts",
                                 RunBuild};
const Tool::Command checkCommand{"check", "PACK DIR",
                                 "load a built data pack the way its program does and name each "
                                 "problem",
                                 RunCheck};

} // namespace

namespace DataPack {

// Appends without checking for a repeated name.
PackRegistration::PackRegistration(const char* name, BuildFunction build, CheckFunction check) {
    Packs().push_back({name, build, check});
}

} // namespace DataPack
