#pragma once

#include "bowling/widgets/ScreenSwitcher.h"
#include "engine/graphics/BitmapFont.h"

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

class CCalculateSystemStatus;
class Clock;
class GenericAnimMng;
class ImageTable;
class Keyboard;
class Settings;
class SoundBank;
class TextTable;
class TrigTables;

namespace Graphics {
class Surface16;
}

// What the bowling program hands every screen, game and widget when it builds them: the screen
// switcher, the pictures, texts, fonts and sounds, the settings with the high-score tables, the
// simulation, the clock and the random generator. The program's root fills it at start-up and
// empties it at the end; nothing here reaches for a global, so two of these (two link
// endpoints) can live side by side in one process.
class BowlingServices {
public:
    BowlingServices();
    BowlingServices(const BowlingServices&) = delete;
    BowlingServices& operator=(const BowlingServices&) = delete;
    virtual ~BowlingServices();

    // Draws a text with a font (nothing when the font is not loaded) and remembers it, so that
    // scripted runs can ask what a screen shows.
    void DrawString(Graphics::Surface16& surface, const Utils::BitmapFont* with, int32_t x,
                    int32_t y, std::u16string_view text);
    // The texts drawn since the last ClearDrawnTexts.
    [[nodiscard]] const std::vector<std::u16string>& DrawnTexts() const { return drawnTexts; }
    void ClearDrawnTexts() { drawnTexts.clear(); }

    // Milliseconds of the program's clock (0 while no clock is set, as in tests of one screen).
    [[nodiscard]] uint32_t TickCount() const;
    // The games' random choices (the lamp's messages) come from one generator, so that the two
    // devices of a linked game, seeded alike, choose alike.
    void SeedRandom(uint32_t seed) { random.seed(seed == 0 ? 1u : seed); }
    // A uniform number in [0, 1), computed without library distributions so that every build
    // draws the same sequence from the same seed.
    [[nodiscard]] double RandomUnit();

    // The screen that receives frames and input; every switch goes through it.
    ScreenSwitcher screens;
    std::unique_ptr<ImageTable> images;
    std::unique_ptr<TextTable> texts;
    std::unique_ptr<SoundBank> sounds;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<TrigTables> trig;
    std::unique_ptr<CCalculateSystemStatus> simulation;
    std::unique_ptr<GenericAnimMng> animations;
    std::unique_ptr<Keyboard> keyboard;
    Utils::BitmapFont font, selectedFont, smallFont, font20;
    // The application's clock; set by the application once the services are filled.
    const Clock* clock = nullptr;

protected:
    // Forgets the drawn texts and the clock (the end of a run).
    void ResetServices();

private:
    std::vector<std::u16string> drawnTexts;
    std::minstd_rand random;
};
