/*
 * Shows one of the two high-score tables kept in Settings. Two tabs choose the table: tab id 1
 * gives table 0 and tab id 2 gives table 1. A Clear button opens a QuestionBox, and Back goes to
 * the main menu. shownTable is the state that ShowTable, tab touches, drawing and clearing share.
 * While the question is open it takes every touch, Escape and the control list, and only an Accept
 * clears the table on show.
 */
#include "bowling/screens/HighScoreViewer.h"

#include "bowling/resources/ImageTable.h"
#include "bowling/resources/TextFormat.h"
#include "bowling/resources/TextTable.h"
#include "bowling/screens/Menu.h"
#include "bowling/screens/ScreenServices.h"
#include "bowling/sim/Settings.h"
#include "bowling/widgets/NoFixedRectButton.h"
#include "bowling/widgets/Painter.h"

namespace {

constexpr int32_t ClearId = 0;
constexpr int32_t BackId = 1;
constexpr int32_t RowsBlock = 43;
constexpr int32_t QuestionBlock = 51;
constexpr int32_t ClearAnswerBlock = 52;
constexpr int32_t KeepAnswerBlock = 53;

} // namespace

void HighScoreViewer::Build() {
    buttonList.ClearChildren();
    tabList.ClearChildren();
    buttonList.font = &services.font;
    buttonList.litFont = &services.selectedFont;
    buttonList.SetTitleFromBlock(*services.texts, 12);
    buttonList.AddChild(
        MakeButton(services, ClearId, ImageTable::StartOff, ImageTable::StartOn, 0, 273, 13));
    buttonList.AddChild(
        MakeButton(services, BackId, ImageTable::ExitOff, ImageTable::ExitOn, 155, 273, 5));
    // Back, the second button, starts selected.
    buttonList.Select(1);

    for (int32_t i = 0; i < 2; ++i) {
        auto tab = std::make_unique<MenuElement>();
        // Tab ids start at 1; the captions come from blocks 18 and 19.
        tab->id = i + 1;
        // The tab of the table on show stays lit, so the player sees which pin size it is.
        tab->mode = 0;
        tab->width = 40;
        tab->height = 18;
        tab->font = &services.font;
        tab->litFont = &services.selectedFont;
        tab->SetCaptionFromBlock(*services.texts, 18 + i);
        tabList.AddChild(std::move(tab));
    }
    // Keeps the lit tab in step with shownTable after a rebuild.
    tabList.Select(shownTable);
}

void HighScoreViewer::ShowTable(int32_t pinSize) {
    // For example, a pin size of 8 gives table 0, and 10 gives table 1.
    shownTable = pinSize == 8 ? 0 : 1;
    tabList.Select(shownTable);
}

void HighScoreViewer::RenderFrame(Graphics::Surface16& surface) {
    const ImageTable& images = *services.images;
    const TextTable& texts = *services.texts;
    images.DrawImage(surface, ImageTable::MenuScreen, 0, 0, nullptr);
    images.DrawImage(surface, ImageTable::MenuPanel, 8, 73, nullptr);
    buttonList.DrawTitle(Painter(surface, services));
    buttonList.DrawChildren(Painter(surface, services));
    tabList.DrawChildren(Painter(surface, services));

    const TextBlock& rows = texts.Block(RowsBlock);
    for (int32_t i = 0; i < Settings::TableSize; ++i) {
        const HighScoreEntry& entry = services.settings->Entry(shownTable, i);
        // Row i is drawn at rows.b + rows.d * i, so row 2 sits two row heights below the first;
        // the score column starts rows.c to the right.
        const int32_t rowY = rows.b + rows.d * i;
        if (entry.score > 0) {
            services.DrawString(surface, &services.smallFont, rows.a, rowY, entry.Name());
            services.DrawString(surface, &services.smallFont, rows.a + rows.c, rowY,
                                FormatIntegers(u"%3d", {entry.score}));
        } else {
            // An entry with no positive score shows block 43's own text in place of a name and a
            // score.
            services.DrawString(surface, &services.smallFont, rows.a, rowY, rows.text);
        }
    }

    // Drawn last, so an open question covers the table.
    question.Draw(Painter(surface, services), services);
}

void HighScoreViewer::StylusDown(int32_t px, int32_t py) {
    if (question.IsOpen())
        return;
    buttonList.TouchDown(px, py);
    const int32_t i = tabList.HitChild(px, py);
    if (i != -1)
        tabList.Select(i);
    const int32_t tab = tabList.SelectedItem()->id;
    // Recomputed on every touch, including one that misses the tabs, in which case the tab already
    // selected keeps its table.
    shownTable = tab == 1 ? 0 : 1;
}

void HighScoreViewer::StylusUp(int32_t px, int32_t py) {
    if (question.IsOpen()) {
        // Any other answer leaves the table as it is. The touch never reaches the buttons.
        if (question.TouchUp(*services.texts, px, py) == QuestionBox::Answer::Accept)
            services.settings->ClearTable(shownTable);
        return;
    }
    if (!buttonList.TouchUp(px, py))
        return;
    const int32_t id = buttonList.SelectedItem()->id;
    if (id == ClearId) {
        const TextTable& texts = *services.texts;
        question.Open(std::u16string(texts.Text(QuestionBlock)),
                      std::u16string(texts.Text(ClearAnswerBlock)),
                      std::u16string(texts.Text(KeepAnswerBlock)));
    } else if (id == BackId)
        services.screens.SwitchTo(services.mainMenu.get());
}

bool HighScoreViewer::BackOut() {
    // Escape closes the question without clearing anything.
    if (question.IsOpen()) {
        question.Close();
        return true;
    }
    services.screens.SwitchTo(services.mainMenu.get());
    return true;
}

void HighScoreViewer::Controls(std::vector<ControlView>& out) const {
    if (question.IsOpen()) {
        question.Controls(*services.texts, out);
        return;
    }
    buttonList.ChildViews(out);
    tabList.ChildViews(out);
}
