#pragma once

#include "bowling/widgets/MenuElement.h"
#include "bowling/widgets/Screen.h"

#include <memory>

class GameApp;
class ScreenServices;
class BTConnectorMenu;
class ProgressMenuElement;

// The main menu: New game, Multiplayer, High score, Options (a sub-list with the sound switch,
// the volume slider and Back), Help and Exit.
class Menu : public State {
public:
    // The sound switch takes its state from the settings.
    explicit Menu(ScreenServices& services);
    ~Menu() override;

    // Builds the items from the text table (once, after it is loaded).
    void Build();
    // The application to ask to quit on "Exit" (null: the item does nothing).
    void SetApplication(GameApp* owner) { app = owner; }

    void RenderFrame(Graphics::Surface16& surface) override;
    void StylusDown(int32_t px, int32_t py) override;
    void StylusUp(int32_t px, int32_t py) override;
    [[nodiscard]] const char* ScreenName() const override { return "Menu"; }
    // Nothing on the menu moves by itself.
    [[nodiscard]] bool IsStill() const override { return true; }
    void Controls(std::vector<ControlView>& out) const override;
    // Escape leaves the options for the root list; on the root list there is nothing left.
    bool BackOut() override;

    [[nodiscard]] const MenuElement& RootList() const { return rootList; }
    [[nodiscard]] const MenuElement* CurrentList() const { return currentList; }
    [[nodiscard]] BTConnectorMenu& Connector() { return *connector; }
    [[nodiscard]] ProgressMenuElement* SoundItem() const { return sound; }

private:
    ScreenServices& services;
    MenuElement rootList;
    MenuElement* currentList = &rootList;
    std::unique_ptr<BTConnectorMenu> connector;
    GameApp* app = nullptr;
    ProgressMenuElement* sound = nullptr;
    bool switchOn = false;
};
