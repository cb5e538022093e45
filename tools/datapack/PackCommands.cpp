// datapack build / check: the whole data pack of a program, by pack name.
#include "tools/datapack/PackCommands.h"

#include <string>
#include <vector>

namespace {

struct Pack {
    const char* name;
    DataPack::PackFunction build;
    DataPack::PackFunction check;
};

std::vector<Pack>& Packs() {
    static std::vector<Pack> packs;
    return packs;
}

std::string PackNames() {
    std::string names;
    for (const Pack& p : Packs())
        names += names.empty() ? p.name : std::string(", ") + p.name;
    return names.empty() ? "none" : names;
}

const Pack* FindPack(const std::string& name) {
    for (const Pack& p : Packs())
        if (name == p.name)
            return &p;
    return nullptr;
}

int Run(Tool::Args args, bool build) {
    if (args.empty())
        return Tool::Fail(std::string("usage: ") +
                          (build ? "build PACK OUT_DIR" : "check PACK DIR") +
                          " (packs: " + PackNames() + ")");
    const Pack* pack = FindPack(args[0]);
    if (pack == nullptr)
        return Tool::Fail("no pack named " + args[0] + " (packs: " + PackNames() + ")");
    auto run = build ? pack->build : pack->check;
    if (run == nullptr)
        return Tool::Fail(std::string("the ") + pack->name + " pack has no " +
                          (build ? "builder" : "check"));
    return run(args.subspan(1));
}

int RunBuild(Tool::Args args) {
    return Run(args, true);
}
int RunCheck(Tool::Args args) {
    return Run(args, false);
}

const Tool::Command buildCommand{"build", "PACK OUT_DIR",
                                 "generate a program's whole data pack into OUT_DIR", RunBuild};
const Tool::Command checkCommand{"check", "PACK DIR",
                                 "load a built data pack the way its program does and name each "
                                 "problem",
                                 RunCheck};

} // namespace

namespace DataPack {

PackRegistration::PackRegistration(const char* name, PackFunction build, PackFunction check) {
    Packs().push_back({name, build, check});
}

} // namespace DataPack
