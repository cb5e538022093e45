/*
 * Builds the one-line text that scripted runs read to learn what the cube picture shows, from the
 * model, win flag and animation step that Show last handed over.
 */
#include "puzzles/cubeui/CubeView.h"

#include "puzzles/cube/CubeModel.h"

#include <cstdio>

CubeView::CubeView(UI::Window* parent) : UI::Window(parent, static_cast<StyleElement*>(nullptr)) {
    SetName(u"cubeview");
    SetGhost(true);
    if (parent != nullptr)
        SetRect(0, 0, parent->Width(), parent->Height());
}

std::string CubeView::Describe() const {
    if (model == nullptr)
        return "cube none";
    std::string out = "cube ";
    // Each sticker becomes one character, '0' plus its face index, so a solved cube starts with
    // nine '0's.
    for (uint8_t sticker : model->Current())
        out.push_back(static_cast<char>('0' + sticker));
    const char16_t* mode = model->ModeText();
    out += " mode=";
    out += mode != nullptr && *mode != 0 ? String(mode).ToUtf8() : std::string("none");
    out += " figure=" + std::to_string(model->PuzzleId());
    out += won ? " won=1" : " won=0";
    if (const uint32_t move = model->FrontMove(); move != 0) {
        char text[48];
        // The group flag is masked off, so the printed code is the plain move as CubeMove builds
        // it.
        std::snprintf(text, sizeof text, " turning=%X step=%d", move & ~CubeMove::GROUP_FLAG, step);
        out += text;
    }
    return out;
}
