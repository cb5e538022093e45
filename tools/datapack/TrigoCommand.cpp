/*
 * Defines the "trigo" command: it takes exactly one output path, writes the bytes from
 * TrigTables::Generate to it in binary mode, and fails through Tool::Fail on a wrong argument
 * count or a failed open, write or close.
 */
#include "bowling/sim/TrigTables.h"
#include "tools/common/CommandLine.h"

#include <cstdio>
#include <string>

namespace {

using Tool::Args;

// Writes "trigo.dat", the bowling program's angle tables, computed from the math library.
int RunTrigo(Args args) {
    const std::vector<std::string> pos = Tool::Positional(args, {});
    if (pos.size() != 1)
        return Tool::Fail("trigo needs OUT_FILE");
    const std::vector<uint8_t> bytes = TrigTables::Generate();
    std::FILE* out = std::fopen(pos[0].c_str(), "wb");
    if (out == nullptr)
        return Tool::Fail("cannot create " + pos[0]);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // The file is closed even after a short write, and a failed close also counts as a write
    // failure, since buffered bytes may only reach the file there.
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed)
        return Tool::Fail("cannot write " + pos[0]);
    return 0;
}

const Tool::Command trigoCommand{"trigo", "OUT_FILE",
                                 "write the bowling trig tables (\"trigo.dat\")", RunTrigo};

} // namespace
