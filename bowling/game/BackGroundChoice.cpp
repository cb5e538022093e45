/*
 * Builds and runs a game's options screen out of three menu lists: the Start and Exit buttons, two
 * pin sizes and four lane thumbnails. Their titles and captions come from the text table. Touches
 * on the lists write directly into the shared settings and then tell the game. Build has to run
 * before Prepare, SelectSettings and SetMessageState, because those look up the buttons by their
 * index. messageState decides whether the lists or a single message from the text table are drawn,
 * reported by Controls and open to touches.
 */
#include "bowling/game/BackGroundChoice.h"

#include "bowling/game/BwlGame.h"
#include "bowling/resources/ImageTable.h"
#include "bowling/resources/TextTable.h"
#include "bowling/sim/Settings.h"
#include "bowling/view/PackLayout.h"
#include "bowling/widgets/BowlingServices.h"
#include "bowling/widgets/NoFixedRectButton.h"
#include "bowling/widgets/Painter.h"

namespace {

// StylusUp tells Start from Exit by these ids.
constexpr int32_t StartId = 1;
constexpr int32_t ExitId = 2;
// Top-left corners of the four lane thumbnails on a two-by-two grid: lane 0 is top left, lane 1
// top right, lane 2 bottom left and lane 3 bottom right.
constexpr int32_t LanePositions[4][2] = {{30, 90}, {130, 90}, {30, 160}, {130, 160}};

} // namespace

void BackGroundChoice::Build() {
    // Clearing first means a second Build does not add every item twice.
    buttonList.ClearChildren();
    pinSizeList.ClearChildren();
    laneList.ClearChildren();

    buttonList.font = &services.font;
    buttonList.litFont = &services.selectedFont;
    buttonList.SetTitleFromBlock(*services.texts, 27);
    buttonList.AddChild(
        MakeButton(services, StartId, ImageTable::StartOff, ImageTable::StartOn, 0, 267, 16));
    buttonList.AddChild(
        MakeButton(services, ExitId, ImageTable::ExitOff, ImageTable::ExitOn, 155, 273, 5));

    pinSizeList.font = &services.font;
    pinSizeList.litFont = &services.selectedFont;
    pinSizeList.SetTitleFromBlock(*services.texts, 17);
    for (int32_t i = 0; i < 2; ++i) {
        auto item = std::make_unique<MenuElement>();
        // Items carry ids from 1. Select and HitChild work with the index instead, so here 0 for
        // the first size and 1 for the second.
        item->id = i + 1;
        item->mode = 0; // the chosen size stays lit
        item->font = &services.font;
        item->litFont = &services.selectedFont;
        item->SetCaptionFromBlock(*services.texts, 18 + i);
        pinSizeList.AddChild(std::move(item));
    }

    for (int32_t lane = 0; lane < 4; ++lane) {
        auto item = std::make_unique<MenuElement>();
        item->id = lane + 1;
        item->mode = 0;
        item->pictureMode = 1;
        item->pictureX = 4;
        item->pictureY = 4;
        // A selected lane is drawn with the frame picture, and the others with their playground's
        // thumbnail.
        item->litPicture = ImageTable::LaneFrame;
        item->normalPicture = PlaygroundTable[static_cast<size_t>(lane)].thumbnail;
        item->x = LanePositions[lane][0];
        item->y = LanePositions[lane][1];
        item->width = 87;
        item->height = 60;
        laneList.AddChild(std::move(item));
    }
}

void BackGroundChoice::Prepare(bool showStart) {
    // Each button is changed only if the list holds it.
    if (MenuElement* start = buttonList.Child(0))
        start->visible = showStart;
    if (MenuElement* exit = buttonList.Child(1))
        exit->visible = true;
    messageState = ListsShown;
    SelectSettings();
}

void BackGroundChoice::SelectSettings() {
    const Settings& settings = *services.settings;
    // A value outside the lists leaves that list's selection as it was: a lane outside 0 to 3, or
    // a pin size other than 8 or 7. For example, pin size 8 selects index 0.
    if (settings.lane >= 0 && settings.lane < 4)
        laneList.Select(settings.lane);
    if (settings.pinSize == 8)
        pinSizeList.Select(0);
    else if (settings.pinSize == 7)
        pinSizeList.Select(1);
}

void BackGroundChoice::SetMessageState(int32_t state) {
    messageState = state;
    // During a message Start stays hidden, so Exit (or Escape) is the only way on.
    if (MenuElement* start = buttonList.Child(0))
        start->visible = false;
    if (MenuElement* exit = buttonList.Child(1))
        exit->visible = true;
}

void BackGroundChoice::RenderFrame(Graphics::Surface16& surface) {
    const Painter painter(surface, services);
    painter.DrawImage(ImageTable::MenuScreen, 0, 0);
    painter.DrawImage(ImageTable::MenuPanel, 8, 73);
    buttonList.DrawTitle(painter);
    buttonList.DrawChildren(painter);
    if (messageState == ListsShown) {
        pinSizeList.DrawTitle(painter);
        pinSizeList.DrawChildren(painter);
        laneList.DrawChildren(painter);
        // The joiner of a linked game sees the host's choices and is told who makes them.
        constexpr int32_t hostChooses = PackLayout::LinkedGameBlock::HostChooses;
        // The hint shows only on a device that is in a network game but may not act. The range
        // check avoids drawing the empty block that Block returns for a missing index. The block's
        // first two numbers give the place where the text is drawn.
        if (game.IsNetworkGame() && !game.CanThrow() && hostChooses < services.texts->Count()) {
            const TextBlock& b = services.texts->Block(hostChooses);
            services.DrawString(surface, &services.smallFont, b.a, b.b, b.text);
        }
    } else {
        // Every state other than ConnectionClosed and LinkLost, which means GameStarted here,
        // shows block 25.
        const int32_t block = messageState == ConnectionClosed ? 26
                              : messageState == LinkLost ? PackLayout::LinkedGameBlock::LinkLost
                                                         : 25;
        const TextBlock& b = services.texts->Block(block);
        services.DrawString(surface, &services.font, b.a, b.b, b.text);
    }
}

void BackGroundChoice::StylusDown(int32_t px, int32_t py) {
    buttonList.TouchDown(px, py);
    // The buttons take a touch in every state. The lists take one only while they are shown and
    // only on a device that may act, so a device that may not act cannot change the choices.
    if (messageState != ListsShown || !game.CanThrow())
        return;
    Settings& settings = *services.settings;
    const int32_t pin = pinSizeList.HitChild(px, py);
    if (pin != -1) {
        pinSizeList.Select(pin);
        // The index maps the same way as in SelectSettings: 0 stores 8 and 1 stores 7.
        settings.pinSize = pin == 0 ? 8 : 7;
        game.SetPinSize(settings.pinSize);
    }
    // Each list is checked for the touch on its own.
    const int32_t lane = laneList.HitChild(px, py);
    if (lane != -1) {
        laneList.Select(lane);
        settings.lane = lane;
        game.SetLane(lane);
    }
}

void BackGroundChoice::StylusUp(int32_t px, int32_t py) {
    // The button's action runs only when TouchUp returns true.
    if (!buttonList.TouchUp(px, py))
        return;
    const MenuElement* button = buttonList.SelectedItem();
    if (button->id == StartId)
        game.StartGame();
    else if (button->id == ExitId)
        game.QuitToMenu();
}

// Returning true reports that the key was handled.
bool BackGroundChoice::BackOut() {
    game.QuitToMenu();
    return true;
}

void BackGroundChoice::Controls(std::vector<ControlView>& out) const {
    buttonList.ChildViews(out);
    // Only the controls that are drawn are listed.
    if (messageState == ListsShown) {
        pinSizeList.ChildViews(out);
        laneList.ChildViews(out);
    }
}
