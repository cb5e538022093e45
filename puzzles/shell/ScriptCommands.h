#pragma once

#include <string>

class LogicApp;
class ScriptChecks;

namespace UI {
class Window;
}

// The checks and commands the puzzle program offers to scripts: "click NAME", "dump",
// "keydown CODE", "keyup CODE", and "expect" state, visible, hidden, text, enabled, disabled,
// checked, unchecked and points.
void RegisterShellScriptCommands(LogicApp& app, ScriptChecks& checks);

// The window tree below window as text, one window per line, two spaces per level: class, name
// (or "-"), absolute x, y, width, height, visible and enabled as 0 or 1, then what it shows.
[[nodiscard]] std::string DumpWindows(const UI::Window& window);
