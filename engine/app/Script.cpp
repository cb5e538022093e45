/*
 * Runs a text script against a GameApp. Parse turns the script into ScriptCommand entries. Step,
 * called once per frame, feeds them to the application as window messages until a wait, a hold,
 * the end of the script or a quit request stops it. Checks ("expect KIND ...") and
 * program-specific commands are looked up by name in a ScriptChecks table, so the program must
 * register them before Parse, which rejects unknown names; Step runs them through the same table.
 * A check or command reports what it found through a string that ends up in the failure line.
 */
#include "engine/app/Script.h"

#include "engine/app/GameApp.h"
#include "engine/core/NumberText.h"
#include "platform/Png.h"
#include "platform/Window.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace {

std::vector<std::string> SplitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string word;
    while (in >> word)
        words.push_back(word);
    return words;
}

// The text after the first `skip` words of a line, with the spaces that separate it from them
// removed and the rest kept as written.
std::string TextAfterWords(const std::string& line, size_t skip) {
    // For "expect text  Hello world " with skip 2, the first two words and the spaces after them
    // are passed over, giving "Hello world" with its inner spacing kept. A line with fewer than
    // skip words, or nothing after them, gives "".
    size_t at = 0;
    for (size_t word = 0; word < skip; ++word) {
        at = line.find_first_not_of(" \t", at);
        if (at == std::string::npos)
            return {};
        at = line.find_first_of(" \t", at);
        if (at == std::string::npos)
            return {};
    }
    at = line.find_first_not_of(" \t", at);
    if (at == std::string::npos)
        return {};
    size_t end = line.find_last_not_of(" \t");
    return line.substr(at, end + 1 - at);
}

} // namespace

void ScriptChecks::Register(const std::string& kind, int32_t minArgs, Check check) {
    // A check that does not need the raw text is wrapped into the same three-argument form as a
    // text check, so one map holds both; registering a kind again replaces the earlier entry.
    checks[kind] =
        Entry{minArgs,
              [check = std::move(check)](const std::vector<std::string>& args, const std::string&,
                                         std::string& found) { return check(args, found); }};
}

void ScriptChecks::RegisterText(const std::string& kind, int32_t minArgs, TextCheck check) {
    checks[kind] = Entry{minArgs, std::move(check)};
}

int32_t ScriptChecks::MinArgs(const std::string& kind) const {
    auto it = checks.find(kind);
    // An unregistered kind needs no arguments; Parse asks only after Has has accepted the kind.
    return it == checks.end() ? 0 : it->second.minArgs;
}

bool ScriptChecks::Run(const std::string& kind, const std::vector<std::string>& args,
                       std::string& found) const {
    // The rest of the line is passed as an empty string.
    return Run(kind, args, std::string(), found);
}

bool ScriptChecks::Run(const std::string& kind, const std::vector<std::string>& args,
                       const std::string& rest, std::string& found) const {
    auto it = checks.find(kind);
    if (it == checks.end()) {
        found = "no such check";
        return false;
    }
    return it->second.check(args, rest, found);
}

void ScriptChecks::RegisterCommand(const std::string& verb, int32_t minArgs, Command command) {
    commands[verb] = Entry{minArgs, std::move(command)};
}

int32_t ScriptChecks::CommandMinArgs(const std::string& verb) const {
    auto it = commands.find(verb);
    return it == commands.end() ? 0 : it->second.minArgs;
}

bool ScriptChecks::RunCommand(const std::string& verb, const std::vector<std::string>& args,
                              const std::string& rest, std::string& found) const {
    auto it = commands.find(verb);
    if (it == commands.end()) {
        found = "no such command";
        return false;
    }
    return it->second.check(args, rest, found);
}

std::vector<std::string> ScriptChecks::Verbs() const {
    std::vector<std::string> verbs;
    for (const auto& [verb, entry] : commands)
        verbs.push_back(verb);
    return verbs;
}

std::vector<std::string> ScriptChecks::Kinds() const {
    std::vector<std::string> kinds;
    for (const auto& [kind, entry] : checks)
        kinds.push_back(kind);
    return kinds;
}

bool Script::Parse(const std::string& text, const ScriptChecks& checks, std::string& error) {
    // All cursor state is reset so a newly parsed script starts from its first command.
    commands.clear();
    next = 0;
    waitLeft = 0;
    started = false;
    std::istringstream in(text);
    std::string line;
    int32_t number = 0;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so errors and failures name the line
        // as it stands in the file.
        ++number;
        // A trailing carriage return from CRLF line ends is dropped before the words and the kept
        // line are taken.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::vector<std::string> words = SplitWords(line);
        // A line whose first word starts with '#' is a comment, even when other words follow.
        if (words.empty() || words[0][0] == '#')
            continue;
        ScriptCommand c;
        c.lineNumber = number;
        c.line = line;
        const std::string& verb = words[0];
        const auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why + ": " + line;
            return false;
        };
        if (verb == "tap" || verb == "down" || verb == "move" || verb == "up") {
            c.kind = verb == "tap"    ? ScriptCommand::Kind::Tap
                     : verb == "down" ? ScriptCommand::Kind::Down
                     : verb == "move" ? ScriptCommand::Kind::Move
                                      : ScriptCommand::Kind::Up;
            // Each pointer command needs exactly two numbers, each in 0-65535; "tap 10" and "tap
            // 10 20 30" both fail.
            if (words.size() != 3 || !ParseWholeNumber(words[1], 0, 0xFFFF, c.a) ||
                !ParseWholeNumber(words[2], 0, 0xFFFF, c.b))
                return fail("expected two coordinates 0-65535");
        } else if (verb == "key") {
            c.kind = ScriptCommand::Kind::Key;
            if (words.size() != 2 || !ParseWholeNumber(words[1], 1, 255, c.a))
                return fail("expected a key code 1-255");
        } else if (verb == "wait") {
            c.kind = ScriptCommand::Kind::Wait;
            if (words.size() != 2 || !ParseWholeNumber(words[1], 0, 1'000'000, c.a))
                return fail("expected a frame count 0-1000000");
        } else if (verb == "hold") {
            c.kind = ScriptCommand::Kind::Hold;
            if (words.size() != 1)
                return fail("expected nothing after hold");
        } else if (verb == "shot") {
            c.kind = ScriptCommand::Kind::Shot;
            if (words.size() != 2)
                return fail("expected one file name");
            c.text = words[1];
        } else if (verb == "expect") {
            c.kind = ScriptCommand::Kind::Expect;
            // The check must already be registered. Its arguments are the words after its kind,
            // and rest keeps the raw text after those two words for checks that compare whole
            // phrases.
            if (words.size() < 2 || !checks.Has(words[1]))
                return fail("unknown check");
            c.text = words[1];
            c.args.assign(words.begin() + 2, words.end());
            c.rest = TextAfterWords(line, 2);
            if (static_cast<int32_t>(c.args.size()) < checks.MinArgs(c.text))
                return fail("too few arguments");
        } else if (checks.HasCommand(verb)) {
            c.kind = ScriptCommand::Kind::Program;
            c.text = verb;
            c.args.assign(words.begin() + 1, words.end());
            c.rest = TextAfterWords(line, 1);
            if (static_cast<int32_t>(c.args.size()) < checks.CommandMinArgs(verb))
                return fail("too few arguments");
        } else {
            return fail("unknown command");
        }
        commands.push_back(std::move(c));
    }
    return true;
}

bool Script::Load(const std::string& path, const ScriptChecks& checks, std::string& error) {
    // Read in binary so each line keeps any carriage return for Parse to strip, the same as for
    // text passed to Parse directly.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (!Parse(text.str(), checks, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool Script::Step(GameApp& app, const ScriptChecks& checks, std::string& failure) {
    using namespace Platform;
    // A frame has run since the last step (except before the first one).
    if (started && waitLeft > 0)
        --waitLeft;
    started = true;
    // Several commands can run in one Step: everything up to the next wait or hold is fed in
    // before the frame runs. Once holding is set, this loop runs no further command while it stays
    // set.
    while (waitLeft == 0 && !holding && next < commands.size() && !app.IsQuitRequested()) {
        const ScriptCommand& c = commands[next++];
        switch (c.kind) {
        case ScriptCommand::Kind::Tap:
            // Down and up are sent in the same Step, with no frame between them.
            app.WindowProc(PointerMessage(MSG_LBUTTONDOWN, c.a, c.b));
            app.WindowProc(PointerMessage(MSG_LBUTTONUP, c.a, c.b));
            break;
        case ScriptCommand::Kind::Down:
            app.WindowProc(PointerMessage(MSG_LBUTTONDOWN, c.a, c.b));
            break;
        case ScriptCommand::Kind::Move:
            app.WindowProc(PointerMessage(MSG_MOUSEMOVE, c.a, c.b));
            break;
        case ScriptCommand::Kind::Up:
            app.WindowProc(PointerMessage(MSG_LBUTTONUP, c.a, c.b));
            break;
        case ScriptCommand::Kind::Key:
            app.WindowProc(KeyMessage(MSG_KEYDOWN, static_cast<uint32_t>(c.a)));
            app.WindowProc(KeyMessage(MSG_KEYUP, static_cast<uint32_t>(c.a)));
            break;
        case ScriptCommand::Kind::Wait:
            // "wait 0" leaves the count at zero, so the loop goes straight on to the next command.
            waitLeft = c.a;
            break;
        case ScriptCommand::Kind::Hold:
            holding = true;
            break;
        case ScriptCommand::Kind::Shot: {
            // A run without a window, or one before the first frame was shown, has no frame to
            // save, and the script fails on that line.
            Screen* screen = app.GetWindow() != nullptr ? &app.GetWindow()->GetScreen() : nullptr;
            std::string error;
            if (screen == nullptr || screen->LastFrame().empty()) {
                failure =
                    "line " + std::to_string(c.lineNumber) + ": no frame shown yet: " + c.line;
                return false;
            }
            if (!WritePng565(c.text, screen->LastFrame().data(), screen->Width(), screen->Height(),
                             error)) {
                failure = "line " + std::to_string(c.lineNumber) + ": " + error;
                return false;
            }
            break;
        }
        case ScriptCommand::Kind::Expect: {
            std::string found;
            // The failure text is "line N failed: LINE", followed by what the check found in
            // parentheses when it reported something.
            if (!checks.Run(c.text, c.args, c.rest, found)) {
                failure = "line " + std::to_string(c.lineNumber) + " failed: " + c.line;
                if (!found.empty())
                    failure += " (found " + found + ")";
                return false;
            }
            break;
        }
        case ScriptCommand::Kind::Program: {
            std::string found;
            if (!checks.RunCommand(c.text, c.args, c.rest, found)) {
                failure = "line " + std::to_string(c.lineNumber) + " failed: " + c.line;
                if (!found.empty())
                    failure += " (" + found + ")";
                return false;
            }
            break;
        }
        }
    }
    // True also when no command is left or quit was requested; only a failed shot, check or
    // command returns false.
    return true;
}
