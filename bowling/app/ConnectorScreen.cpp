/*
 * Builds, draws and answers the placeholder connection screen. Build fills one MenuElement with
 * the title and a Back button, RenderFrame paints the menu background, the panel, the title and
 * the buttons, and a lifted stylus on Back makes the main menu current again.
 */
#include "bowling/app/ConnectorScreen.h"

#include "bowling/app/GameContext.h"
#include "bowling/app/ImageTable.h"
#include "bowling/app/Menu.h"
#include "bowling/app/NoFixedRectButton.h"

namespace {

constexpr int32_t BackId = 0;
// The connection screen's title.
constexpr int32_t TitleBlock = 20;

} // namespace

void ConnectorScreen::Build() {
    GameContext& context = GameContext::Get();
    list.ClearChildren();
    list.font = &context.font;
    list.litFont = &context.selectedFont;
    list.SetTitleFromBlock(TitleBlock);
    list.AddChild(MakeButton(BackId, ImageTable::ExitOff, ImageTable::ExitOn, 155, 273, 5));
    // Back is the only child, so index 0 lights it.
    list.Select(0);
}

void ConnectorScreen::RenderFrame(Graphics::Surface16& surface) {
    const ImageTable& images = *GameContext::Get().images;
    images.DrawImage(surface, ImageTable::MenuScreen, 0, 0, nullptr);
    images.DrawImage(surface, ImageTable::MenuPanel, 8, 73, nullptr);
    list.DrawTitle(surface);
    list.DrawChildren(surface);
}

void ConnectorScreen::StylusUp(int32_t px, int32_t py) {
    // Switches only when TouchUp reports a finished press and the selected item is Back; the
    // switch is a plain assignment to context.current.
    if (list.TouchUp(px, py) && list.SelectedItem()->id == BackId) {
        GameContext& context = GameContext::Get();
        context.current = context.mainMenu.get();
    }
}
