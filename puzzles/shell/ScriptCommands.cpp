/*
 * Registers the checks and commands the shell offers to scripts, and the lookup and dump helpers
 * behind them. A name lookup searches the whole tree under the window manager's root, parents
 * before children, and most checks then take the first match that is visible through all its
 * ancestors. Each check writes what it actually saw into found, so a failed expectation can report
 * it. The click and key commands pass built platform messages to LogicApp::WindowProc, and dump
 * prints DumpWindows' text to standard output.
 */
#include "puzzles/shell/ScriptCommands.h"

#include "engine/app/Script.h"
#include "engine/core/NumberText.h"
#include "platform/Message.h"
#include "puzzles/shell/AppContext.h"
#include "puzzles/shell/LogicApp.h"
#include "puzzles/shell/WindowText.h"

#include <cstdio>
#include <optional>
#include <vector>

namespace {

using Args = std::vector<std::string>;

// Shown in its own flag and in every ancestor's up to the screen.
bool ShownOnScreen(const UI::Window& window) {
    // Walks up through the parents: a window whose own flag is set under a hidden parent counts as
    // not shown.
    for (const UI::Window* w = &window; w != nullptr; w = w->Parent()) {
        if (!w->IsVisible())
            return false;
    }
    return true;
}

// Parent before children, so matches come out in layout order; every match is kept, so duplicate
// names all appear.
void FindAll(UI::Window& window, const String& name, std::vector<UI::Window*>& out) {
    if (window.Name() == name)
        out.push_back(&window);
    for (uint32_t i = 0; i < window.ChildCount(); ++i)
        FindAll(*window.ChildAt(i), name, out);
}

// Every window of that name on the current screen, in layout order. Empty with the reason in
// found when there is no screen.
std::vector<UI::Window*> WindowsNamed(const std::string& name, std::string& found) {
    std::vector<UI::Window*> windows;
    // Works before the program context exists and then reports that no screen is shown.
    AppContext* context = AppContext::Existing();
    UI::WindowManager* manager = context != nullptr ? context->Manager() : nullptr;
    if (manager == nullptr || manager->Root() == nullptr) {
        found = "no screen is shown";
        return windows;
    }
    FindAll(*manager->Root(), String::FromUtf8(name), windows);
    // found is set only when nothing matched; with matches it stays as the caller passed it.
    if (windows.empty())
        found = "no window named " + name + " on the current screen";
    return windows;
}

// The first window of that name on the current screen that a person can see.
UI::Window* VisibleWindow(const std::string& name, std::string& found) {
    for (UI::Window* window : WindowsNamed(name, found)) {
        if (ShownOnScreen(*window))
            return window;
    }
    // Only written when WindowsNamed gave no reason, that is when names matched but none of them
    // was shown.
    if (found.empty())
        found = "window " + name + " is hidden";
    return nullptr;
}

// The text after the first word of rest: "NAME some text" gives "some text".
std::string TextAfterName(const std::string& rest) {
    // Skips the leading spaces, then the name, then exactly one space: "OK Hello" gives "Hello",
    // "OK  Hi" gives " Hi", and "OK" alone gives an empty string.
    size_t at = rest.find_first_not_of(' ');
    at = at == std::string::npos ? rest.size() : rest.find(' ', at);
    return at == std::string::npos || at + 1 > rest.size() ? std::string() : rest.substr(at + 1);
}

bool ParseKey(const std::string& word, int32_t& key) {
    // Accepts only whole numbers from 1 to 255, the range keydown and keyup report.
    return ParseWholeNumber(word, 1, 255, key);
}

void Dump(const UI::Window& window, int32_t depth, std::string& out) {
    // Two spaces of indent per tree level.
    out.append(static_cast<size_t>(depth) * 2, ' ');
    const std::string name = window.Name().IsEmpty() ? "-" : window.Name().ToUtf8();
    // snprintf cuts a longer line to fit the buffer.
    char line[160];
    std::snprintf(line, sizeof line, "%s %s %d %d %d %d %d %d", window.ClassName(), name.c_str(),
                  window.AbsoluteX(), window.AbsoluteY(), window.Width(), window.Height(),
                  window.IsVisible() ? 1 : 0, window.IsEnabled() ? 1 : 0);
    out += line;
    // The window's own description is added only when it has one.
    const std::string shows = window.Describe();
    if (!shows.empty())
        out += " " + shows;
    out += '\n';
    for (uint32_t i = 0; i < window.ChildCount(); ++i)
        Dump(*window.ChildAt(i), depth + 1, out);
}

} // namespace

std::string DumpWindows(const UI::Window& window) {
    std::string out;
    Dump(window, 0, out);
    return out;
}

void RegisterShellScriptCommands(LogicApp& app, ScriptChecks& checks) {
    // expect state NAME: the screen that is current now.
    checks.Register("state", 1, [](const Args& args, std::string& found) {
        AppContext* context = AppContext::Existing();
        State* current = context != nullptr ? context->stateManager->Current() : nullptr;
        found = current != nullptr ? current->Name().ToUtf8() : "no state";
        return current != nullptr && current->Name().ToUtf8() == args[0];
    });
    checks.Register("visible", 1, [](const Args& args, std::string& found) {
        return VisibleWindow(args[0], found) != nullptr;
    });
    // Passes only when at least one window has the name and none of them is shown; with no match
    // it fails with WindowsNamed's reason.
    checks.Register("hidden", 1, [](const Args& args, std::string& found) {
        const std::vector<UI::Window*> windows = WindowsNamed(args[0], found);
        for (UI::Window* window : windows) {
            if (ShownOnScreen(*window)) {
                found = "window " + args[0] + " is visible";
                return false;
            }
        }
        return !windows.empty();
    });
    // Each pass registers one check of each pair; wanted is captured by value, so the two lambdas
    // differ only in the answer they expect.
    for (const bool wanted : {true, false}) {
        checks.Register(wanted ? "enabled" : "disabled", 1,
                        [wanted](const Args& args, std::string& found) {
                            UI::Window* window = VisibleWindow(args[0], found);
                            if (window == nullptr)
                                return false;
                            const bool enabled = window->IsEnabledInTree();
                            found = enabled ? "enabled" : "disabled";
                            return enabled == wanted;
                        });
        checks.Register(wanted ? "checked" : "unchecked", 1,
                        [wanted](const Args& args, std::string& found) {
                            UI::Window* window = VisibleWindow(args[0], found);
                            if (window == nullptr)
                                return false;
                            // Classes that have no checked state give no value, and the check
                            // fails with the class name instead of guessing.
                            const std::optional<bool> checked = WindowChecked(*window);
                            if (!checked) {
                                found = args[0] + " is a " + window->ClassName() +
                                        ", which has no checked state";
                                return false;
                            }
                            found = *checked ? "checked" : "unchecked";
                            return *checked == wanted;
                        });
    }
    // expect text NAME TEXT: TEXT is the rest of the line, spaces included.
    checks.RegisterText(
        "text", 1, [](const Args& args, const std::string& rest, std::string& found) {
            UI::Window* window = VisibleWindow(args[0], found);
            if (window == nullptr)
                return false;
            const std::optional<String> text = WindowText(*window);
            if (!text) {
                found = args[0] + " is a " + window->ClassName() + ", which shows no text";
                return false;
            }
            found = "\"" + text->ToUtf8() + "\"";
            // The whole UTF-8 text must equal the rest of the line: "expect text lbTitle Level 2"
            // needs exactly "Level 2".
            return text->ToUtf8() == TextAfterName(rest);
        });
    // expect points AVAILABLE TOTAL: the player's points to spend and earned in all.
    checks.Register("points", 2, [](const Args& args, std::string& found) {
        AppContext* context = AppContext::Existing();
        if (context == nullptr) {
            found = "no program";
            return false;
        }
        const RewardProgress& r = context->rewards;
        found = std::to_string(r.availablePoints) + " " + std::to_string(r.totalPoints);
        return found == args[0] + " " + args[1];
    });

    // click NAME: a tap at the centre of the first visible window of that name.
    checks.RegisterCommand(
        "click", 1, [&app](const Args& args, const std::string&, std::string& found) {
            UI::Window* window = VisibleWindow(args[0], found);
            if (window == nullptr)
                return false;
            // Integer centre: X 100 and width 51 give 125.
            const int32_t x = window->AbsoluteX() + window->Width() / 2;
            const int32_t y = window->AbsoluteY() + window->Height() / 2;
            // Down then up at the same point, a full tap.
            app.WindowProc(Platform::PointerMessage(Platform::MSG_LBUTTONDOWN, x, y));
            app.WindowProc(Platform::PointerMessage(Platform::MSG_LBUTTONUP, x, y));
            return true;
        });
    // dump: the current screen's windows on standard output.
    checks.RegisterCommand("dump", 0, [](const Args&, const std::string&, std::string& found) {
        AppContext* context = AppContext::Existing();
        UI::WindowManager* manager = context != nullptr ? context->Manager() : nullptr;
        if (manager == nullptr || manager->Root() == nullptr) {
            found = "no screen is shown";
            return false;
        }
        std::fputs(DumpWindows(*manager->Root()).c_str(), stdout);
        // Flushed at once so the dump appears in order with what the script prints next.
        std::fflush(stdout);
        return true;
    });
    // keydown CODE / keyup CODE: one half of a key press, to hold a key such as Shift (16).
    for (const bool down : {true, false}) {
        checks.RegisterCommand(
            down ? "keydown" : "keyup", 1,
            [&app, down](const Args& args, const std::string&, std::string& found) {
                int32_t key = 0;
                // A word that is not a code from 1 to 255 fails the command without sending
                // anything.
                if (!ParseKey(args[0], key)) {
                    found = "expected a key code 1-255";
                    return false;
                }
                app.WindowProc(
                    Platform::KeyMessage(down ? Platform::MSG_KEYDOWN : Platform::MSG_KEYUP,
                                         static_cast<uint32_t>(key)));
                return true;
            });
    }
}
