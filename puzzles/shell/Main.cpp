#include "engine/app/Desktop.h"
#include "platform/Sound.h"
#include "puzzles/shell/LogicApp.h"

int main(int argc, char** argv) {
    ProgramInfo info;
    info.name = "cogitarn";
    info.title = "Cogitarn";
    info.version = VANTOREL_VERSION;
    info.width = 480;
    info.height = 640;
    info.topmost = true;
    // Escape backs out of layers and screens; at the main menu it closes the program.
    info.escapeIsKey = true;
    info.makeApp = [](const Clock& clock, Platform::Sound& sound) -> std::unique_ptr<GameApp> {
        return std::make_unique<LogicApp>(clock, sound);
    };
    return RunDesktop(argc, argv, info);
}
