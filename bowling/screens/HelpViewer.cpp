/*
 * Shows the help text one paragraph per page, counting pages from 1 up to the number of paragraphs
 * in the help block. Two arrow images turn the page. Each arrow has an enabled flag and a pressed
 * flag, which drawing and Controls read. StylusDown presses an enabled arrow that was hit.
 * StylusUp turns the page only when the release lands on the arrow that was pressed, then sets
 * both enabled flags again from the page and the page count.
 */
#include "bowling/screens/HelpViewer.h"

#include "bowling/resources/ImageTable.h"
#include "bowling/resources/TextFormat.h"
#include "bowling/resources/TextTable.h"
#include "bowling/screens/Menu.h"
#include "bowling/screens/ScreenServices.h"
#include "bowling/widgets/NoFixedRectButton.h"
#include "bowling/widgets/Painter.h"
#include "engine/graphics/Rect.h"

namespace {

constexpr int32_t BackId = 0;
constexpr int32_t HelpBlock = 30;
constexpr int32_t LabelBlock = 31;

} // namespace

void HelpViewer::Prepare() {
    const TextTable& texts = *services.texts;
    list.ClearChildren();
    list.font = &services.font;
    list.litFont = &services.selectedFont;
    list.SetTitleFromBlock(*services.texts, 9);
    list.AddChild(
        MakeButton(services, BackId, ImageTable::ExitOff, ImageTable::ExitOn, 155, 273, 5));
    list.Select(0);
    // The text and both arrow positions come from the a and b fields of their text blocks.
    textX = texts.Block(HelpBlock).a;
    textY = texts.Block(HelpBlock).b;
    nextX = texts.Block(46).a;
    nextY = texts.Block(46).b;
    prevX = texts.Block(47).a;
    prevY = texts.Block(47).b;
    page = 1;
    nextEnabled = prevEnabled = false;
    nextPressed = prevPressed = false;
}

void HelpViewer::OpenFirstPage() {
    page = 1;
    nextEnabled = true;
    prevEnabled = false;
    nextPressed = prevPressed = false;
}

int32_t HelpViewer::PageCount() const {
    return services.texts->ParagraphCount(HelpBlock);
}

std::u16string HelpViewer::PageLabel() const {
    // For example, page 2 of 5 fills block 31's format with {2, 5}; the result is cut to
    // MaxLabelLength characters.
    return FormatIntegers(services.texts->Text(LabelBlock), {page, PageCount()}, MaxLabelLength);
}

void HelpViewer::RenderFrame(Graphics::Surface16& surface) {
    const ImageTable& images = *services.images;
    images.DrawImage(surface, ImageTable::MenuScreen, 0, 0, nullptr);
    images.DrawImage(surface, ImageTable::MenuPanel, 8, 73, nullptr);
    list.DrawTitle(Painter(surface, services));
    list.DrawChildren(Painter(surface, services));

    // Pressed wins over enabled; cells of "arrows.mgf" are 22 pixels apart.
    const int32_t nextRow = nextPressed ? 22 : nextEnabled ? 0 : 44;
    // The previous arrow's cells follow the next arrow's three: 66 when enabled, 88 when pressed,
    // 110 when disabled.
    const int32_t prevRow = prevPressed ? 88 : prevEnabled ? 66 : 110;
    const Graphics::Rect prevSource{0, prevRow, ArrowWidth, ArrowHeight};
    const Graphics::Rect nextSource{0, nextRow, ArrowWidth, ArrowHeight};
    images.DrawImage(surface, ImageTable::Arrows, prevX, prevY, &prevSource);
    images.DrawImage(surface, ImageTable::Arrows, nextX, nextY, &nextSource);

    const TextBlock& label = services.texts->Block(LabelBlock);
    services.DrawString(surface, &services.smallFont, label.a, label.b, PageLabel());
    // page is counted from 1 and paragraphs from 0. When the paragraph is absent, as with an empty
    // help text, no text is drawn.
    if (const auto text = services.texts->Paragraph(HelpBlock, page - 1))
        services.DrawString(surface, &services.smallFont, textX, textY, *text);
}

void HelpViewer::StylusDown(int32_t px, int32_t py) {
    list.TouchDown(px, py);
    // InBox excludes the edges, so a touch exactly at nextX is a miss. The else means at most one
    // arrow is pressed.
    if (nextEnabled && InBox(px, py, nextX, nextY))
        nextPressed = true;
    else if (prevEnabled && InBox(px, py, prevX, prevY))
        prevPressed = true;
}

bool HelpViewer::BackOut() {
    services.screens.SwitchTo(services.mainMenu.get());
    return true;
}

void HelpViewer::StylusUp(int32_t px, int32_t py) {
    // Back is checked before the arrows, so its release never turns a page.
    if (list.TouchUp(px, py) && list.SelectedItem()->id == BackId) {
        services.screens.SwitchTo(services.mainMenu.get());
        return;
    }
    const int32_t count = PageCount();
    // With 3 pages on page 3, a release on next keeps page 3 and disables next. A release on next
    // after pressing previous only clears both pressed flags.
    if (InBox(px, py, nextX, nextY)) {
        // A release on an arrow turns the page only when the touch went down on it.
        if (nextPressed && page < count)
            ++page;
        nextPressed = false;
        prevPressed = false;
        nextEnabled = page < count;
        prevEnabled = page > 1;
    } else if (InBox(px, py, prevX, prevY)) {
        if (prevPressed && page > 1)
            --page;
        prevPressed = false;
        nextPressed = false;
        nextEnabled = page < count;
        prevEnabled = page > 1;
    } else {
        // A release off both arrows cancels any press but leaves the enabled flags as they were.
        nextPressed = prevPressed = false;
    }
}

void HelpViewer::Controls(std::vector<ControlView>& out) const {
    list.ChildViews(out);
    // The arrows follow the list's buttons, next before previous, with empty captions and the
    // arrow's size.
    ControlView next;
    next.caption = u"";
    next.x = nextX;
    next.y = nextY;
    next.width = ArrowWidth;
    next.height = ArrowHeight;
    next.lit = nextPressed;
    next.enabled = nextEnabled;
    out.push_back(next);
    ControlView previous = next;
    previous.x = prevX;
    previous.y = prevY;
    previous.lit = prevPressed;
    previous.enabled = prevEnabled;
    out.push_back(previous);
}
