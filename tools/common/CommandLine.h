#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The small command-line tools (datapack, puzzlecli, bowlcli) are a list of subcommands. Each
// subcommand lives in its own source file and registers itself with a static Command object, so
// that adding one never touches the others:
//
//     namespace {
//     int RunLs(Args args) { ... }
//     const Command ls{"ls", "ARCHIVE", "list the entries of an archive", RunLs};
//     }
//
// A subcommand returns the exit status; failures print one line on stderr (use Fail).
namespace Tool {

using Args = std::span<const std::string>;

struct Command {
    Command(const char* name, const char* usage, const char* summary, int (*run)(Args));

    const char* name;
    const char* usage;
    const char* summary;
    int (*run)(Args);
};

// Runs the subcommand named by argv[1] with the remaining arguments.
int Dispatch(const char* tool, int argc, char** argv);

// Prints "<tool>: <message>" on stderr and returns 1, for `return Fail(...)`.
int Fail(std::string_view message);

// Finds "--name VALUE" among the arguments; returns false when absent. A flag without a value
// (e.g. --compress) is found with HasFlag.
bool Option(Args args, std::string_view name, std::string& value);
bool HasFlag(Args args, std::string_view name);
// The arguments that are neither options nor option values, in order. Options that take a value
// must be listed in valued so their values are skipped.
std::vector<std::string> Positional(Args args, std::initializer_list<std::string_view> valued);

// Parses a whole decimal (or 0x hexadecimal) integer; false on junk or overflow. A leading zero
// does not make it octal: "010" is ten.
bool ParseInt(std::string_view text, long long& value);

// Reads the host file at path whole into bytes, replacing what they held; false when it cannot be
// opened or a read fails. No size limit: the tools read what their user names.
bool ReadHostFile(const std::string& path, std::vector<uint8_t>& bytes);

} // namespace Tool
