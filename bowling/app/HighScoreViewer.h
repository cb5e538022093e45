#pragma once

#include "bowling/app/MenuElement.h"
#include "bowling/app/QuestionBox.h"
#include "bowling/app/Screen.h"

// The two high-score tables (one per pin size) on tabs, with a clear button that asks first.
class HighScoreViewer : public State {
public:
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
    MenuElement buttonList;
    MenuElement tabList;
    int32_t shownTable = 0;
    QuestionBox question;
};
