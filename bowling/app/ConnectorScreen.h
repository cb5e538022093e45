#pragma once

#include "bowling/app/MenuElement.h"
#include "bowling/app/Screen.h"

// The screen the main menu's "Multiplayer" opens. The two-device connection menu replaces this
// one when the link exists; until then it shows its title and a Back button to the main menu.
class ConnectorScreen : public State {
public:
    // Builds the screen from the text table (once, after it is loaded).
    virtual void Build();
    // Called before the screen is made current.
    virtual void Prepare() {}

    void RenderFrame(Graphics::Surface16& surface) override;
    void StylusDown(int32_t px, int32_t py) override { list.TouchDown(px, py); }
    void StylusUp(int32_t px, int32_t py) override;
    [[nodiscard]] const char* ScreenName() const override { return "ConnectorScreen"; }
    void Controls(std::vector<ControlView>& out) const override { list.ChildViews(out); }

protected:
    MenuElement list;
};
