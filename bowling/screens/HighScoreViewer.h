#pragma once

#include "bowling/widgets/MenuElement.h"
#include "bowling/widgets/QuestionBox.h"
#include "bowling/widgets/Screen.h"

class ScreenServices;

// The two high-score tables (one per pin size) on tabs, with a clear button that asks first.
class HighScoreViewer : public State {
public:
    explicit HighScoreViewer(ScreenServices& services) : services(services) {}

    // Builds the buttons and tabs from the text table.
    void Build();
    // Shows the table of a pin size: 8 the first tab, anything else the second.
    void ShowTable(int32_t pinSize);

    void RenderFrame(Graphics::Surface16& surface) override;
    void StylusDown(int32_t px, int32_t py) override;
    void StylusUp(int32_t px, int32_t py) override;
    [[nodiscard]] const char* ScreenName() const override { return "HighScoreViewer"; }
    void Controls(std::vector<ControlView>& out) const override;
    // Escape: an open question is declined, else back to the main menu.
    bool BackOut() override;

    [[nodiscard]] int32_t ShownTable() const { return shownTable; }
    [[nodiscard]] bool Confirming() const { return question.IsOpen(); }

private:
    ScreenServices& services;
    MenuElement buttonList;
    MenuElement tabList;
    int32_t shownTable = 0;
    QuestionBox question;
};
