#include "bowling/app/CBowling.h"
#include "engine/app/Desktop.h"
#include "platform/Sound.h"

int main(int argc, char** argv) {
    ProgramInfo info;
    info.name = "tolvarin";
    info.title = "Tolvarin";
    info.version = VANTOREL_VERSION;
    info.width = 240;
    info.height = 320;
    info.topmost = false;
    info.makeApp = [](const Clock& clock, Platform::Sound& sound) -> std::unique_ptr<GameApp> {
        return std::make_unique<CBowling>(clock, sound);
    };
    return RunDesktop(argc, argv, info);
}
