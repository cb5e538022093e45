/*
 * Runs a two-answer question drawn over a screen. Open stores the three texts and opens the box.
 * Draw, TouchUp and Controls do nothing while it is closed. All three place things by the text
 * blocks 51 to 53 of the program's text table. TouchUp closes the box only when a release lands on
 * an answer.
 */
#include "bowling/widgets/QuestionBox.h"

#include "bowling/resources/ImageTable.h"
#include "bowling/resources/TextTable.h"
#include "bowling/widgets/BowlingServices.h"
#include "bowling/widgets/Painter.h"

#include <utility>

namespace {

constexpr int32_t QuestionBlock = 51;
constexpr int32_t AcceptBlock = 52;
constexpr int32_t DeclineBlock = 53;

// Edges are excluded and the sums are widened to 64 bits so a + c cannot overflow; with a = 10 and
// c = 100, px from 11 to 109 hits, while 10 and 110 miss.
bool InBlockRect(const TextBlock& b, int32_t px, int32_t py) {
    return b.a < px && px < int64_t{b.a} + b.c && b.b < py && py < int64_t{b.b} + b.d;
}

} // namespace

void QuestionBox::Open(std::u16string questionText, std::u16string acceptText,
                       std::u16string declineText) {
    question = std::move(questionText);
    accept = std::move(acceptText);
    decline = std::move(declineText);
    open = true;
}

void QuestionBox::Draw(const Painter& painter, const BowlingServices& services) const {
    if (!open)
        return;
    const TextTable& texts = *services.texts;
    const TextBlock& q = texts.Block(QuestionBlock);
    // Block 51 is read as two points: its (c, d) places the panel and its (a, b) places the
    // question, which is drawn after the panel so it lies on top.
    painter.DrawImage(ImageTable::UnderLayer, q.c, q.d);
    painter.DrawString(&services.font, q.a, q.b, question);
    const TextBlock& yes = texts.Block(AcceptBlock);
    // Each icon sits 5 pixels below its block's top, and its caption starts 20 pixels to the right
    // of the icon.
    painter.DrawImage(ImageTable::TickIcon, yes.a, yes.b + 5);
    painter.DrawString(&services.font, yes.a + 20, yes.b, accept);
    const TextBlock& no = texts.Block(DeclineBlock);
    painter.DrawImage(ImageTable::CrossIcon, no.a, no.b + 5);
    painter.DrawString(&services.font, no.a + 20, no.b, decline);
}

QuestionBox::Answer QuestionBox::TouchUp(const TextTable& texts, int32_t px, int32_t py) {
    if (!open)
        return Answer::None;
    // Accept is tested first, so it wins where the two rectangles overlap; a release on neither
    // answer leaves the box open.
    if (InBlockRect(texts.Block(AcceptBlock), px, py)) {
        open = false;
        return Answer::Accept;
    }
    if (InBlockRect(texts.Block(DeclineBlock), px, py)) {
        open = false;
        return Answer::Decline;
    }
    return Answer::None;
}

void QuestionBox::Controls(const TextTable& texts, std::vector<ControlView>& out) const {
    if (!open)
        return;
    // Pairs each block with its caption so both answers share one loop, accept first, matching the
    // order TouchUp tests them.
    const std::pair<int32_t, const std::u16string*> answers[] = {{AcceptBlock, &accept},
                                                                 {DeclineBlock, &decline}};
    for (const auto& [block, caption] : answers) {
        const TextBlock& b = texts.Block(block);
        ControlView answer;
        answer.caption = *caption;
        answer.x = b.a;
        answer.y = b.b;
        // The reported rectangle is the whole block that TouchUp tests, not the drawn icon and
        // caption.
        answer.width = b.c;
        answer.height = b.d;
        out.push_back(std::move(answer));
    }
}
