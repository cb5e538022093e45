#pragma once

#include "bowling/widgets/Screen.h"

#include <cstdint>
#include <string>
#include <vector>

class BowlingServices;
class Painter;
class TextTable;

// A question asked over a screen, with two answers: laid out like the high-score viewer's clear
// question, the panel and the question at block 51's points, the accepting answer (with a tick)
// in block 52's rectangle and the declining one (with a cross) in block 53's. While it is open
// the screen under it takes no touch.
class QuestionBox {
public:
    enum class Answer {
        None,
        Accept,
        Decline
    };

    void Open(std::u16string questionText, std::u16string acceptText, std::u16string declineText);
    void Close() { open = false; }
    [[nodiscard]] bool IsOpen() const { return open; }

    // Over the screen, with the program's texts and caption font.
    void Draw(const Painter& painter, const BowlingServices& services) const;
    // A release: the answer it landed on, which closes the box; None elsewhere.
    Answer TouchUp(const TextTable& texts, int32_t px, int32_t py);
    // The two answers, for scripted runs.
    void Controls(const TextTable& texts, std::vector<ControlView>& out) const;

private:
    bool open = false;
    std::u16string question, accept, decline;
};
