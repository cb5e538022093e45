#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class GameApp;

// The assertions a program offers to scripts: "expect KIND ARGS...". A check returns true when
// the assertion holds; otherwise it describes what it found in `found`.
class ScriptChecks {
public:
    using Check = std::function<bool(const std::vector<std::string>& args, std::string& found)>;

    // minArgs: how many words must follow KIND; the rest of the line is split on spaces.
    void Register(const std::string& kind, int32_t minArgs, Check check);
    [[nodiscard]] bool Has(const std::string& kind) const { return checks.count(kind) != 0; }
    [[nodiscard]] int32_t MinArgs(const std::string& kind) const;
    [[nodiscard]] bool Run(const std::string& kind, const std::vector<std::string>& args,
                           std::string& found) const;
    [[nodiscard]] std::vector<std::string> Kinds() const;

private:
    struct Entry {
        int32_t minArgs = 0;
        Check check;
    };
    std::map<std::string, Entry> checks;
};

// One parsed script line.
struct ScriptCommand {
    enum class Kind {
        Tap,
        Down,
        Move,
        Up,
        Key,
        Wait,
        Shot,
        Expect
    };
    Kind kind = Kind::Wait;
    int32_t a = 0;                 // x, key code or frame count
    int32_t b = 0;                 // y
    std::string text;              // file name, or the check's kind
    std::vector<std::string> args; // the check's arguments
    int32_t lineNumber = 0;
    std::string line; // as written, for messages
};

// A script: parsing, and stepping through it between frames. Input goes straight to the
// application's window procedure, so a check after an input line sees its effect.
class Script {
public:
    // Parses the text; false with "line N: reason" in error. Expect lines must name a registered
    // check.
    [[nodiscard]] bool Parse(const std::string& text, const ScriptChecks& checks,
                             std::string& error);
    [[nodiscard]] bool Load(const std::string& path, const ScriptChecks& checks,
                            std::string& error);

    // Runs commands until a wait that still has frames to go, or the end. Called once before the
    // first frame and then after every frame. Returns false when a check failed (failure says
    // which line and what was found) or a screenshot could not be written.
    [[nodiscard]] bool Step(GameApp& app, const ScriptChecks& checks, std::string& failure);
    [[nodiscard]] bool Finished() const { return next >= commands.size() && waitLeft == 0; }
    [[nodiscard]] const std::vector<ScriptCommand>& Commands() const { return commands; }

private:
    std::vector<ScriptCommand> commands;
    size_t next = 0;
    int32_t waitLeft = 0;
    bool started = false;
};
