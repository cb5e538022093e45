#pragma once

#include "puzzles/app/State.h"
#include "puzzles/ui/ScreenWindows.h"

#include <cstdint>
#include <span>
#include <vector>

namespace UI {
class EventArgs;
class FixedButton;
class Label;
class ListView;
class StaticImage;
class Window;
} // namespace UI

// The rewards screen: the comics of the "comics" folder, each opened for 500 points, viewed full
// size in a frame that pans a picture larger than itself. The toolkit draws it all; the state
// fills the list and the counters on entry and keeps the buttons in step with the selection.
class RewardsState final : public State {
public:
    static constexpr uint32_t COMIC_PRICE = 500;

    RewardsState() : State(u"RewardsState") {}

    // The windows of "GameRewards" the screen binds.
    [[nodiscard]] static std::span<const UI::WindowSlot<RewardsState>> WindowTable();
    [[nodiscard]] static std::vector<UI::WindowRequirement> Windows();

    // Binds the windows and their handlers; a missing window fails the load with its name.
    void Load() override;
    void Unload() override { loaded = false; }
    // Shows "GameRewards" and rebuilds the counters and the list.
    void Enter() override;
    // Closes the viewer, the message box and the help page.
    void Leave() override;
    // The view button is enabled for an opened comic, the unlock button for a locked one.
    void Update() override;
    void Render(Graphics::Surface16&) override {}
    // Closes the viewer, the message box or the help page; with none of them up, the menu.
    bool Back() override;

    // Opens the selected comic, or shows the message box when the points do not reach.
    void UnlockSelected();
    // Shows the selected comic in the viewer.
    void ViewSelected();

private:
    bool OnExit(const UI::EventArgs& args);
    bool OnView(const UI::EventArgs& args);
    bool OnUnlock(const UI::EventArgs& args);
    bool OnCloseViewer(const UI::EventArgs& args);
    bool OnCloseMessage(const UI::EventArgs& args);
    bool OnHelp(const UI::EventArgs& args);
    bool OnHelpBack(const UI::EventArgs& args);
    bool OnDragDown(const UI::EventArgs& args);
    bool OnDragMove(const UI::EventArgs& args);
    bool OnDragUp(const UI::EventArgs& args);

    void SetLabel(UI::Label* label, uint32_t value) const;
    // The list row of the first comic: 1 below a header band, else 0.
    [[nodiscard]] int32_t FirstComicRow() const;
    void CloseViewer();
    void ShowLayer(UI::Window* layer, bool shown) const;

    // The bound windows (the table stores into them).
    UI::Window* screen = nullptr;
    UI::FixedButton* exitButton = nullptr;
    UI::FixedButton* viewButton = nullptr;
    UI::FixedButton* unlockButton = nullptr;
    UI::FixedButton* helpButton = nullptr;
    UI::ListView* list = nullptr;
    UI::Label* availableLabel = nullptr;
    UI::Label* totalLabel = nullptr;
    UI::Window* viewer = nullptr;
    UI::StaticImage* comicImage = nullptr;
    UI::Window* dragHandler = nullptr;
    UI::FixedButton* closeViewerButton = nullptr;
    UI::Window* messageBox = nullptr;
    UI::Label* messageTitle = nullptr;
    UI::Label* messageText = nullptr;
    UI::FixedButton* messageButton = nullptr;
    UI::Window* helpPage = nullptr;
    UI::FixedButton* helpBackButton = nullptr;
    UI::ScreenLayers layers;
    int32_t imageIndex = -1;
    int32_t imageWidth = 0;
    int32_t imageHeight = 0;
    int32_t grabX = 0;
    int32_t grabY = 0;
    bool dragging = false;
};
