// Feeds arbitrary bytes to the script reader with the puzzle program's own checks and commands
// registered, and, split at zero bytes, to the desktop option parser: a script or a command line
// is refused with a reason or read, never read past its end. A script that reads must read the
// same way again from the lines it kept.

#include "engine/app/Desktop.h"
#include "engine/app/Script.h"
#include "engine/core/Clock.h"
#include "platform/Sound.h"
#include "puzzles/shell/LogicApp.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The checks a real run offers; the application is only asked to register them.
const ScriptChecks& Checks() {
    static const ScriptChecks checks = [] {
        ManualClock clock;
        Platform::SilentSound sound;
        ScriptChecks registered;
        LogicApp app(clock, sound);
        app.RegisterScriptChecks(registered);
        return registered;
    }();
    return checks;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 16))
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    Script script;
    std::string error;
    if (script.Parse(text, Checks(), error)) {
        if (!error.empty())
            std::abort();
        std::string kept;
        for (const ScriptCommand& c : script.Commands())
            kept += c.line + "\n";
        Script again;
        if (!again.Parse(kept, Checks(), error) ||
            again.Commands().size() != script.Commands().size())
            std::abort();
    } else if (error.empty()) {
        std::abort();
    }

    std::vector<std::string> args;
    size_t from = 0;
    for (size_t at = 0; at <= size; ++at) {
        if (at == size || data[at] == 0) {
            args.emplace_back(text.substr(from, at - from));
            from = at + 1;
        }
    }
    DesktopOptions options;
    if (!ParseDesktopOptions(args, options, error) && error.empty())
        std::abort();
    return 0;
}
