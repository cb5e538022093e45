#pragma once

#include "engine/graphics/Surface16.h"

#include <array>
#include <cstdint>
#include <memory>

class FileSystem;

namespace Graphics {
struct Rect;
}

// One lane of the program: its pictures and the four lamp points (1 and 2 red, 3 and 4 green).
struct PlaygroundRow {
    int32_t background = 0;
    int32_t thumbnail = 0;
    int32_t pinSetter = 0;
    int32_t points[4][2] = {};
};

// The four lanes, indexed by the lane setting.
inline constexpr std::array<PlaygroundRow, 4> PlaygroundTable = {{
    {31, 35, 39, {{6, 21}, {194, 21}, {6, 39}, {194, 39}}},
    {32, 36, 39, {{17, 25}, {182, 25}, {17, 43}, {182, 43}}},
    {33, 37, 40, {{21, 26}, {179, 26}, {21, 44}, {179, 44}}},
    {34, 38, 41, {{9, 31}, {190, 31}, {9, 49}, {190, 49}}},
}};

// The program's 46 pictures, each loaded on demand from its fixed file name.
class ImageTable {
public:
    static constexpr int32_t Count = 46;

    // Well-known entries.
    static constexpr int32_t Arrows = 0;
    static constexpr int32_t MenuScreen = 1;
    static constexpr int32_t MenuPanel = 2;
    static constexpr int32_t BarOff = 3;
    static constexpr int32_t BarOn = 4;
    static constexpr int32_t CrossIcon = 5;
    static constexpr int32_t TickIcon = 6;
    static constexpr int32_t VolumeEmpty = 7;
    static constexpr int32_t VolumeFull = 8;
    static constexpr int32_t LaneFrame = 15;
    static constexpr int32_t StartOn = 16;
    static constexpr int32_t StartOff = 17;
    static constexpr int32_t ExitOn = 18;
    static constexpr int32_t ExitOff = 19;
    static constexpr int32_t UnderLayer = 20;
    static constexpr int32_t ScoreBoard = 24;      // the two-device board
    static constexpr int32_t ScoreBackground = 25; // the one-device sheet
    static constexpr int32_t ScoreBar = 26;
    static constexpr int32_t ScoreLetters = 27;
    static constexpr int32_t GreenLight = 28;
    static constexpr int32_t RedLight = 29;
    static constexpr int32_t LinkIcon = 30;
    static constexpr int32_t KeysButtons = 42;
    static constexpr int32_t KeysNumbers = 43;
    static constexpr int32_t KeysOnButtons = 44;

    explicit ImageTable(FileSystem& files) : files(files) {}
    ImageTable(const ImageTable&) = delete;
    ImageTable& operator=(const ImageTable&) = delete;

    // The file name of entry i inside the file tree; null for the reserved entries (14, 45) and
    // for numbers outside the table.
    [[nodiscard]] static const char16_t* FileName(int32_t i);

    // True when entry i has pixels after the call: loaded before, or opened and decoded now.
    [[nodiscard]] bool Load(int32_t i);
    // Entries 0-20 and the keyboard pictures 42-44; the reserved entry is skipped. Stops at the
    // first failure; failed (when not null) names the entry that failed.
    [[nodiscard]] bool LoadMenuGroup(int32_t* failed = nullptr);
    // The lane thumbnails 35-38, then 21-30; stops at the first failure.
    bool LoadGameGroup();
    // Loads the lane's background and then its pin setter, only when the background is not
    // loaded yet; true when both were freshly loaded.
    bool LoadLane(int32_t lane);

    // Draws entry i (a missing or unloaded picture draws nothing); source null = whole picture.
    bool DrawImage(Graphics::Surface16& surface, int32_t i, int32_t x, int32_t y,
                   const Graphics::Rect* source, uint32_t opacity = 255, uint32_t mode = 0) const;

    // The picture of entry i, or null when it has none.
    [[nodiscard]] const Graphics::Surface16* Image(int32_t i) const;

private:
    [[nodiscard]] bool LoadRange(int32_t first, int32_t last, int32_t* failed);

    FileSystem& files;
    std::array<std::unique_ptr<Graphics::Surface16>, Count> images;
};
