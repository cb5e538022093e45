#pragma once

// Runs one of the build's command-line tools from a test and captures what it prints.

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace TestSupport {

struct ToolOutput {
    std::string output; // standard output only; a command line can redirect stderr into it
    int exitCode = -1;  // -1: the tool could not be started or did not exit on its own (a signal)
};

// Runs a shell command line to its end. The exit code is the one the command returned, decoded
// from the wait status, so a crash never passes for an ordinary failure code.
inline ToolOutput RunCommandLine(const std::string& commandLine) {
    ToolOutput result;
    FILE* pipe = ::popen(commandLine.c_str(), "r");
    if (pipe == nullptr)
        return result;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.output.append(buffer, n);
    const int status = ::pclose(pipe);
    if (status != -1 && WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    return result;
}

// Path of a tool in the build's program folder.
inline std::string ToolPath(const std::string& tool) {
    return std::string(VANTOREL_BIN_DIR) + "/" + tool;
}

// Runs a tool of the build with arguments, given as shell text (quotes and redirections work).
inline ToolOutput RunTool(const std::string& tool, const std::string& arguments) {
    return RunCommandLine(ToolPath(tool) + " " + arguments);
}

} // namespace TestSupport
