#pragma once

#include "bowling/app/MenuElement.h"
#include "bowling/app/Screen.h"

#include <string>

// The name entry after a one-device game whose score made the table: an on-screen keyboard,
// the name field and Back. On the desktop typed letters, digits and minus work as well.
class EnterHighScoreForm : public State {
public:
    // Name used when the text table has no default name.
    static constexpr std::u16string_view FallbackName = u"Undefined";

    // Texts from the text table.
    void Prepare();
    // A new entry: the keyboard at (25, 210), the name empty.
    void StartEntry();
    // Stores the name with the final score of the current game and shows the high-score table.
    void CommitName();
    // One key from the keyboard or the desktop: 8 removes the last character, 13 commits, any
    // other is appended while the name has fewer than 9 characters.
    void TypeKey(char16_t key);

    void RenderFrame(Graphics::Surface16& surface) override;
    void StylusDown(int32_t px, int32_t py) override;
    void StylusUp(int32_t px, int32_t py) override;
    [[nodiscard]] const char* ScreenName() const override { return "EnterHighScoreForm"; }
    void Controls(std::vector<ControlView>& out) const override { list.ChildViews(out); }

    [[nodiscard]] const std::u16string& Name() const { return name; }

private:
    MenuElement list;
    int32_t promptBlock = 39;
    std::u16string name;
};
