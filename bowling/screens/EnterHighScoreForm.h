#pragma once

// EnterHighScoreForm is the name entry for a score that makes the high-score table.

#include "bowling/widgets/MenuElement.h"
#include "bowling/widgets/Screen.h"

#include <string>
#include <string_view>

class ScreenServices;
class TextTable;

// The name entry after a one-device game whose score made the table: an on-screen keyboard,
// the name field and Back. On the desktop typed letters, digits and minus work as well.
class EnterHighScoreForm : public State {
public:
    explicit EnterHighScoreForm(ScreenServices& services) : services(services) {}

    // Name used when the text table has no default name.
    static constexpr std::u16string_view FallbackName = u"Undefined";

    // The name a typed name is stored under: the default name (block 44) when it is empty or
    // only spaces, else as typed.
    [[nodiscard]] static std::u16string NameToStore(std::u16string_view typed,
                                                    const TextTable& texts);

    // Texts from the text table.
    void Prepare();
    // A new entry: the keyboard at (25, 210), the name empty. The form now holds a score that
    // must be kept: leaving it by any way but Back stores it.
    void StartEntry();
    // Stores the name with the final score of the current game and shows the high-score table.
    void CommitName();
    [[nodiscard]] bool HoldsScore() const { return holdsScore; }
    // One key from the keyboard or the desktop: 8 removes the last character, 13 commits, any
    // other is appended while the name has fewer than 9 characters.
    void TypeKey(char16_t key);

    void RenderFrame(Graphics::Surface16& surface) override;
    void StylusDown(int32_t px, int32_t py) override;
    void StylusUp(int32_t px, int32_t py) override;
    [[nodiscard]] const char* ScreenName() const override { return "EnterHighScoreForm"; }
    void Controls(std::vector<ControlView>& out) const override { list.ChildViews(out); }
    // Escape cancels the typing: the score goes in under the default name.
    bool BackOut() override;
    // Closing the program (or any switch away) while the score is held stores it with the name
    // typed so far.
    void OnLeave() override;

    [[nodiscard]] const std::u16string& Name() const { return name; }

private:
    ScreenServices& services;
    // Stores the held score under the name; true when it went into the table.
    bool StoreScore();

    MenuElement list;
    bool holdsScore = false;
    int32_t promptBlock = 39;
    std::u16string name;
};
