#include "platform/Png.h"
#include "tests/common/PackRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace TestSupport;

class ScreenPictures : public PackRun {
protected:
    ScreenPictures() : PackRun(TOLVARIN_PACK_DIR, TOLVARIN_EXE) {}
    void SetUp() override {
        PackRun::SetUp();
        std::filesystem::remove(folder.Path() / "Settings.dat");
    }
};

// FNV-1a over the RGB565 pixels of a screenshot, as hex; the reason when it cannot be read.
std::string PictureHash(const std::string& path) {
    std::vector<uint16_t> pixels;
    int32_t w = 0;
    int32_t h = 0;
    std::string error;
    if (!Platform::ReadPng565(path, pixels, w, h, error))
        return error;
    uint64_t hash = 0xcbf29ce484222325u;
    for (const uint16_t p : pixels) {
        for (const uint16_t byte :
             {static_cast<uint16_t>(p & 0xFFu), static_cast<uint16_t>(p >> 8)}) {
            hash ^= byte;
            hash *= 0x100000001b3u;
        }
    }
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// The menu, the game's options, the throw input, a ball on its way and the next throw as they
// looked when every frame was redrawn and shown in full: showing only what changed must not move
// a pixel.
TEST_F(ScreenPictures, ScreensLookAsBefore) {
    const struct {
        const char* name;
        const char* steps; // script lines run before the picture is taken
        const char* hash;
    } shots[] = {
        {"menu", "wait 3\n", "f7a3c9ec4112d9b7"},
        {"options", "click New game\nwait 2\n", "67072b751b919e12"},
        {"throw", "click Start\nawait turn\nwait 5\n", "bd98addb2f0ac5df"},
        {"rolling", "throw 53 0 900 0\nwait 20\n", "5b8a410f86f912c5"},
        // The rack coming down shows above the pin setter's rake, where the bar is clear.
        {"second", "await turn\nwait 3\n", "883f7ef2b523cc9f"},
    };
    std::string script;
    for (const auto& shot : shots)
        script +=
            std::string(shot.steps) + "shot " + (folder / (std::string(shot.name) + ".png")) + "\n";
    const ProgramResult r = RunScript(script);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    for (const auto& shot : shots)
        EXPECT_EQ(PictureHash(folder / (std::string(shot.name) + ".png")), shot.hash) << shot.name;
}

} // namespace
