#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class GameApp;

// What a program offers to scripts beyond the built-in input lines: assertions
// ("expect KIND ARGS...") and commands of its own ("click NAME", "dump", ...).
// A check returns true when the assertion holds; otherwise it describes what it found in `found`.
// A command returns false when it could not do what the line asks; `found` then says why, and the
// run fails as a failed check does.
class ScriptChecks {
public:
    using Check = std::function<bool(const std::vector<std::string>& args, std::string& found)>;
    // `rest` is the line after the check's kind (or the command's verb) as written, so a check
    // can compare a text that holds spaces.
    using TextCheck = std::function<bool(const std::vector<std::string>& args,
                                         const std::string& rest, std::string& found)>;
    using Command = TextCheck;

    // minArgs: how many words must follow KIND; the rest of the line is split on spaces.
    void Register(const std::string& kind, int32_t minArgs, Check check);
    void RegisterText(const std::string& kind, int32_t minArgs, TextCheck check);
    [[nodiscard]] bool Has(const std::string& kind) const { return checks.count(kind) != 0; }
    [[nodiscard]] int32_t MinArgs(const std::string& kind) const;
    [[nodiscard]] bool Run(const std::string& kind, const std::vector<std::string>& args,
                           std::string& found) const;
    [[nodiscard]] bool Run(const std::string& kind, const std::vector<std::string>& args,
                           const std::string& rest, std::string& found) const;
    [[nodiscard]] std::vector<std::string> Kinds() const;

    // Program commands: a line starting with VERB. The built-in verbs (tap, down, move, up, key,
    // wait, shot, expect) cannot be replaced.
    void RegisterCommand(const std::string& verb, int32_t minArgs, Command command);
    [[nodiscard]] bool HasCommand(const std::string& verb) const {
        return commands.count(verb) != 0;
    }
    [[nodiscard]] int32_t CommandMinArgs(const std::string& verb) const;
    [[nodiscard]] bool RunCommand(const std::string& verb, const std::vector<std::string>& args,
                                  const std::string& rest, std::string& found) const;
    [[nodiscard]] std::vector<std::string> Verbs() const;

private:
    struct Entry {
        int32_t minArgs = 0;
        TextCheck check;
    };
    std::map<std::string, Entry> checks;
    std::map<std::string, Entry> commands;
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
        Expect,
        Hold,   // stop here and leave the program running until it is closed
        Program // a command the program registered
    };
    Kind kind = Kind::Wait;
    int32_t a = 0;                 // x, key code or frame count
    int32_t b = 0;                 // y
    std::string text;              // file name, or the check's kind
    std::vector<std::string> args; // the check's or command's arguments
    std::string rest;              // the line after the check's kind or the command's verb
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
    [[nodiscard]] bool Finished() const {
        return !holding && next >= commands.size() && waitLeft == 0;
    }
    // A hold line was reached: the script has nothing more to do, and the run goes on until
    // the person (or a signal) closes the program, with no frame counted for the script.
    [[nodiscard]] bool Holding() const { return holding; }
    [[nodiscard]] const std::vector<ScriptCommand>& Commands() const { return commands; }

private:
    std::vector<ScriptCommand> commands;
    size_t next = 0;
    int32_t waitLeft = 0;
    bool started = false;
    bool holding = false;
};
