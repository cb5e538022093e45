#pragma once

#include "bowling/widgets/MenuElement.h"
#include "bowling/widgets/Screen.h"

class ScreenServices;

// The paged help: each paragraph of the help text is a page, turned with two arrows.
class HelpViewer : public State {
public:
    explicit HelpViewer(ScreenServices& services) : services(services) {}

    static constexpr int32_t ArrowWidth = 20;
    static constexpr int32_t ArrowHeight = 22;
    // The page label holds at most this many characters.
    static constexpr size_t MaxLabelLength = 15;

    // Texts and positions from the text table; both arrows disabled until opened.
    void Prepare();
    // Opened from the main menu: page 1, next arrow enabled, previous arrow disabled.
    void OpenFirstPage();

    void RenderFrame(Graphics::Surface16& surface) override;
    void StylusDown(int32_t px, int32_t py) override;
    void StylusUp(int32_t px, int32_t py) override;
    [[nodiscard]] const char* ScreenName() const override { return "HelpViewer"; }
    void Controls(std::vector<ControlView>& out) const override;
    // Escape: back to the main menu.
    bool BackOut() override;

    // The label under the text: block 31's format with the page and the page count.
    [[nodiscard]] std::u16string PageLabel() const;
    [[nodiscard]] int32_t PageCount() const;

    bool nextEnabled = false, nextPressed = false;
    int32_t nextX = 0, nextY = 0;
    bool prevEnabled = false, prevPressed = false;
    int32_t prevX = 0, prevY = 0;
    int32_t textX = 0, textY = 0;
    int32_t page = 1;

private:
    ScreenServices& services;
    [[nodiscard]] static bool InBox(int32_t px, int32_t py, int32_t bx, int32_t by) {
        return bx < px && px < bx + ArrowWidth && by < py && py < by + ArrowHeight;
    }

    MenuElement list;
};
