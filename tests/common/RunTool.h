#pragma once

// Runs one of the build's command-line tools from a test and captures what it prints.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace TestSupport {

struct ToolOutput {
    std::string output; // standard output only; a command line can redirect stderr into it
    int exitCode = -1;  // -1: the tool could not be started or did not exit on its own (a signal)
    std::string errors; // standard error, when the tool was run with its arguments one by one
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

// text in single quotes for the shell, so it arrives as one argument exactly as it stands.
inline std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

// Runs a tool of the build with its arguments one by one (no shell text), capturing standard
// output and standard error apart.
inline ToolOutput RunTool(const std::string& tool, const std::vector<std::string>& arguments) {
    std::string commandLine = ShellQuoted(ToolPath(tool));
    for (const std::string& argument : arguments)
        commandLine += " " + ShellQuoted(argument);
    std::string errorsFile =
        (std::filesystem::temp_directory_path() / "vantorel-stderr-XXXXXX").string();
    const int fd = ::mkstemp(errorsFile.data());
    if (fd < 0)
        return {};
    ::close(fd);
    ToolOutput result = RunCommandLine(commandLine + " 2>" + ShellQuoted(errorsFile));
    if (FILE* f = std::fopen(errorsFile.c_str(), "rb")) {
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            result.errors.append(buffer, n);
        std::fclose(f);
    }
    std::remove(errorsFile.c_str());
    return result;
}

} // namespace TestSupport
