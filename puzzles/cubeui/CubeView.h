#pragma once

#include "puzzles/ui/Window.h"

#include <cstdint>
#include <string>

class CubeModel;

// The cube picture's stand-in in the window tree: a window laid over "cubewnd" that takes no input
// of its own (the presses reach "cubewnd") and tells scripted runs what the picture shows. The
// screen state draws the picture; this window only reports it.
class CubeView final : public UI::Window {
public:
    // Covers parent, which keeps receiving the pointer.
    explicit CubeView(UI::Window* parent);

    [[nodiscard]] const char* ClassName() const override { return "CubeView"; }
    // cube STICKERS mode=M figure=F won=0|1 [turning=CODE step=S]: STICKERS are the 54 colour
    // digits in sticker order; a turn in progress names its move code (hex) and step.
    [[nodiscard]] std::string Describe() const override;

    void Show(const CubeModel* shown, bool wonGame, int animationStep) {
        model = shown;
        won = wonGame;
        step = animationStep;
    }

private:
    const CubeModel* model = nullptr;
    bool won = false;
    int step = 1;
};
