#pragma once

#include <string>
#include <vector>

struct ProgramInfo;

// One command-line option as --help and the manual page describe it.
struct OptionDoc {
    const char* option = "";   // "--scale"
    const char* argument = ""; // "N", or empty for a switch
    const char* text = "";     // one sentence or a few; wrapped by the formatters
};

// A key (or a group of keys) and what it does, for the manual page.
struct KeyDoc {
    const char* keys = "";
    const char* text = "";
};

// The options every desktop program takes, in the order --help lists them.
[[nodiscard]] const std::vector<OptionDoc>& DesktopOptionDocs();

// The --help text: the usage line, then the desktop options and the program's own, each option's
// text wrapped beside it. Both come from the same tables as the manual page, so the two agree.
[[nodiscard]] std::string UsageText(const ProgramInfo& info);

// The program's manual page (section 6) in the man macros: name, synopsis, description, every
// option, the keys, the folders it reads and writes, its environment and its exit codes.
[[nodiscard]] std::string ManPage(const ProgramInfo& info);
