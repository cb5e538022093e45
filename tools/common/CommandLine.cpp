/*
 * Keeps the registry of subcommands and the helpers they share. Each Command object adds itself to
 * the registry when it is constructed during static initialisation; Dispatch then picks the one
 * named by argv[1] and passes it the remaining arguments. Fail writes its message prefixed with
 * the tool name that Dispatch stored. Option, HasFlag and Positional split an argument list
 * without any declared schema, and ReadHostFile reads a whole file.
 */
#include "tools/common/CommandLine.h"

#include "engine/core/NumberText.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Tool {

namespace {

// A function-local static is built on first use, so Command objects in other source files can
// register during their own static initialisation whatever order the files are initialised in.
std::vector<const Command*>& Registry() {
    static std::vector<const Command*> commands;
    return commands;
}

// Stays "tool" until Dispatch sets it, so Fail called before Dispatch prints "tool: ...".
const char* toolName = "tool";

} // namespace

Command::Command(const char* name, const char* usage, const char* summary, int (*run)(Args))
    : name(name), usage(usage), summary(summary), run(run) {
    // Registration order is the order commands appear in the usage text and are tried by name.
    Registry().push_back(this);
}

int Fail(std::string_view message) {
    // %.*s with an explicit length, because a string_view need not end in NUL.
    std::fprintf(stderr, "%s: %.*s\n", toolName, static_cast<int>(message.size()), message.data());
    return 1;
}

int Dispatch(const char* tool, int argc, char** argv) {
    toolName = tool;
    auto usage = [&](FILE* out) {
        std::fprintf(out, "usage: %s COMMAND [ARGS]\n", tool);
        for (const Command* c : Registry())
            std::fprintf(out, "  %s %s\n      %s\n", c->name, c->usage, c->summary);
    };
    // With no command, the usage goes to stderr and the exit status is 2.
    if (argc < 2) {
        usage(stderr);
        return 2;
    }
    std::string_view name = argv[1];
    // Asking for help prints the usage on stdout and exits 0.
    if (name == "--help" || name == "-h" || name == "help") {
        usage(stdout);
        return 0;
    }
    // The program name and the command name are dropped, so args[0] is the command's first
    // argument.
    std::vector<std::string> args(argv + 2, argv + argc);
    for (const Command* c : Registry()) {
        // The first registered command with that name runs, and its return value is the exit
        // status.
        if (name == c->name)
            return c->run(args);
    }
    // Fail returns 1, but an unknown command exits with 2, like a missing one.
    Fail(std::string("unknown command '") + std::string(name) + "' (try --help)");
    return 2;
}

bool Option(Args args, std::string_view name, std::string& value) {
    // Stops one short of the end, so a name given last with no value after it counts as absent;
    // the first occurrence wins.
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == name) {
            value = args[i + 1];
            return true;
        }
    }
    return false;
}

bool HasFlag(Args args, std::string_view name) {
    for (const std::string& a : args) {
        if (a == name)
            return true;
    }
    return false;
}

// A listed option drops itself and the next argument, and any other argument of three or more
// characters starting with "--" is dropped alone. For example, {"src", "-o", "a.mdf",
// "--compress"} with valued {"-o"} gives {"src"}, while an unlisted "-x" or a bare "--" is kept as
// positional.
std::vector<std::string> Positional(Args args, std::initializer_list<std::string_view> valued) {
    std::vector<std::string> out;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool takesValue = false;
        for (std::string_view v : valued)
            takesValue = takesValue || a == v;
        if (takesValue) {
            ++i;
            continue;
        }
        if (a.size() > 2 && a[0] == '-' && a[1] == '-')
            continue;
        out.push_back(a);
    }
    return out;
}

bool ParseInt(std::string_view text, long long& value) {
    int64_t v = 0;
    // Accepts the full 64-bit range, so only junk or overflow beyond it is refused.
    if (!ParseWholeNumber(text, INT64_MIN, INT64_MAX, v))
        return false;
    value = v;
    return true;
}

bool ReadHostFile(const std::string& path, std::vector<uint8_t>& bytes) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr)
        return false;
    bytes.clear();
    uint8_t block[65536];
    size_t got = 0;
    // Reads in 64 KiB blocks until fread returns 0, which happens both at end of file and on an
    // error.
    while ((got = std::fread(block, 1, sizeof block, in)) > 0)
        bytes.insert(bytes.end(), block, block + got);
    // ferror tells a read error apart from a normal end of file.
    const bool ok = std::ferror(in) == 0;
    std::fclose(in);
    return ok;
}

} // namespace Tool
