/*
 * TextBox cuts its text into lines that fit the list base's inner width, measured with the
 * renderer's font, and draws those from firstLine onward, clipped to the box. Wrap caches the
 * lines and skips recutting while the width stays the same; SetSize clears that cache, wraps once
 * at full width, and only if the lines outnumber VisibleLines does it show the scroller and rewrap
 * in the narrower space. The scroller's PositionChangedEvent sets firstLine; SetText and
 * LoadParams both go through SetSize.
 */
#include "puzzles/ui/TextBox.h"

#include "puzzles/ui/ControlSupport.h"
#include "puzzles/ui/Renderer.h"
#include "puzzles/ui/Scroller.h"
#include "puzzles/ui/SimpleWindow.h"
#include "puzzles/ui/UIParams.h"

#include <algorithm>

namespace UI {

TextBox::TextBox(Window* parent, WindowManager* manager, UIParams* params)
    : Window(parent, manager, params) {
    TextBox::CreateDefaultLook();
    CreateInnerWindows();
    TextBox::LoadParams(params);
}

TextBox::TextBox(Window* parent, const String& elementName) : Window(parent, elementName) {
    TextBox::CreateDefaultLook();
    CreateInnerWindows();
    SetSize(Width(), Height());
}

void TextBox::CreateInnerWindows() {
    listBase = new SimpleWindow(this, String(u"listbase"));
    listBase->SetGhost(true);
    scroller = new Scroller(this, String(u"scroller"));
    scroller->PositionChangedEvent.Subscribe(Bind(&TextBox::ScrollerMoved, this));
}

int32_t TextBox::LineHeight() const {
    Renderer* renderer = RendererOf(*this);
    int32_t w = 0;
    int32_t h = 0;
    // Zero means nothing can be measured; Draw then draws no text.
    if (renderer == nullptr || !renderer->MeasureText(u" ", w, h, font))
        return 0;
    return h;
}

int32_t TextBox::VisibleLines() const {
    // With height 100, margins 2 and 2 and border 1, 94 pixels remain; a line height of 12 gives 7
    // whole lines.
    return SafeDiv(int64_t{Height()} - topMargin - bottomMargin - 2 * int64_t{border},
                   LineHeight());
}

void TextBox::Wrap() {
    const int64_t room =
        int64_t{listBase->Width()} - leftMargin - rightMargin - 2 * int64_t{border};
    // With a 100-wide list base and the defaults, width is 100-2-2-2 = 94.
    const int32_t width = Narrow(std::max<int64_t>(room, 0));
    if (width == wrappedFor)
        return;
    wrappedFor = width;
    lines.clear();
    Renderer* renderer = RendererOf(*this);
    const std::u16string_view all = text.View();
    auto fits = [&](std::u16string_view candidate) {
        int32_t w = 0;
        int32_t h = 0;
        // Without a renderer everything fits, so lines break only at line breaks.
        if (renderer == nullptr)
            return true;
        String measured;
        measured.Assign(candidate.data(), static_cast<int32_t>(candidate.size()));
        static_cast<void>(renderer->MeasureText(measured, w, h, font));
        return w <= width;
    };
    size_t start = 0;
    // The <= lets empty text, or text ending in a line break, still produce an empty final line.
    while (start <= all.size()) {
        size_t end = all.find(u'\n', start);
        if (end == std::u16string_view::npos)
            end = all.size();
        std::u16string_view paragraph = all.substr(start, end - start);
        if (!paragraph.empty() && paragraph.back() == u'\r')
            paragraph.remove_suffix(1);
        // Words are added while the line still fits; a word wider than the box gets a line of
        // its own (cut by the clip) rather than none.
        while (true) {
            size_t cut = paragraph.size();
            if (!fits(paragraph)) {
                // Searches back for the last space whose prefix still fits; the space > 0 test
                // also keeps space - 1 from going below zero.
                size_t space = paragraph.rfind(u' ');
                while (space != std::u16string_view::npos && space > 0 &&
                       !fits(paragraph.substr(0, space)))
                    space = paragraph.rfind(u' ', space - 1);
                if (space != std::u16string_view::npos && space > 0)
                    cut = space;
            }
            String line;
            line.Assign(paragraph.data(), static_cast<int32_t>(cut));
            lines.push_back(std::move(line));
            if (cut >= paragraph.size())
                break;
            // Skips the one space at the cut: "one two three" wrapped after "one two" continues
            // with "three", though a second space would stay at the front of the next line.
            paragraph.remove_prefix(cut + 1);
        }
        if (end == all.size())
            break;
        start = end + 1;
    }
}

const std::vector<String>& TextBox::Lines() {
    Wrap();
    return lines;
}

void TextBox::Draw() {
    Window::Draw();
    Renderer* renderer = RendererOf(*this);
    const int32_t lineHeight = LineHeight();
    if (renderer == nullptr || lineHeight <= 0)
        return;
    Wrap();
    // Clipped to the list base, not the whole window, so text never runs under a shown scroller.
    Graphics::Rect clip{WrapAdd(AbsoluteX(), border), WrapAdd(AbsoluteY(), border),
                        Narrow(int64_t{listBase->Width()} - 2 * int64_t{border}),
                        Narrow(int64_t{Height()} - 2 * int64_t{border})};
    if (const std::optional<Graphics::Rect> visible = GetVisibleRect())
        clip.Intersect(*visible);
    const int64_t last = std::min<int64_t>(int64_t{firstLine} + VisibleLines() + 1,
                                           static_cast<int64_t>(lines.size()));
    for (int64_t i = std::max(firstLine, 0); i < last; ++i) {
        const int64_t top = int64_t{border} + topMargin + (i - firstLine) * lineHeight;
        static_cast<void>(renderer->DrawText(Narrow(int64_t{AbsoluteX()} + border + leftMargin),
                                             Narrow(int64_t{AbsoluteY()} + top + elementDeltaY - 3),
                                             lines[static_cast<size_t>(i)], 0, &clip, font));
    }
}

void TextBox::SetSize(int32_t w, int32_t h) {
    Window::SetSize(w, h);
    if (scroller == nullptr)
        return;
    // Forces a rewrap even at an unchanged width, because SetText and LoadParams come through here
    // after changing the text, font or margins.
    wrappedFor = -1;
    // Wrapped for the full width first; a scroller takes its room only when the text needs it.
    listBase->SetRect(0, 0, w, h);
    Wrap();
    const bool scrolls = static_cast<int64_t>(lines.size()) > VisibleLines();
    scroller->SetVisible(scrolls);
    if (scrolls) {
        scroller->SetRect(Narrow(int64_t{w} - scrollerWidth), 0, scrollerWidth, h);
        // One more pixel than the scroller is taken from the list base: w = 100 puts the scroller
        // at x 79 and leaves a 78-wide base, and the narrower rewrap can only add lines, so the
        // text still scrolls.
        listBase->SetRect(0, 0, Narrow(int64_t{w} - scrollerWidth - 1), h);
        Wrap();
    } else {
        firstLine = 0;
    }
}

bool TextBox::ScrollerMoved(const EventArgs&) {
    const int64_t positions =
        std::max<int64_t>(static_cast<int64_t>(lines.size()) - VisibleLines() + 1, 1);
    firstLine = scroller->IndexAtPosition(Narrow(positions));
    MarkChanged();
    return true;
}

void TextBox::LoadParams(UIParams* params) {
    Window::LoadParams(params);
    if (params != nullptr) {
        font = ReadFont(*this, params, u"listboxFont", font);
        scrollerWidth = params->GetInt(u"scrollerWidth", scrollerWidth);
        elementDeltaY = params->GetInt(u"listboxElementDeltaY", elementDeltaY);
        border = params->GetInt(u"listboxBorder", border);
        leftMargin = params->GetInt(u"textboxLeftMargin", leftMargin);
        rightMargin = params->GetInt(u"textboxRightMargin", rightMargin);
        topMargin = params->GetInt(u"textboxTopMargin", topMargin);
        bottomMargin = params->GetInt(u"textboxBottomMargin", bottomMargin);
        scroller->SetElement(
            ReadElement(*this, params, u"listboxScrollerElement", scroller->Element()));
        listBase->SetElement(
            ReadElement(*this, params, u"listboxListbaseElement", listBase->Element()));
    }
    // Rewraps and relays out with the newly read font, margins and widths.
    SetSize(Width(), Height());
}

void TextBox::CreateDefaultLook() {
    ResetGeometry(0, 0, 100, 100);
}

void TextBox::SetText(const String& value) {
    text = value;
    // New text starts at the top before SetSize decides whether it scrolls.
    firstLine = 0;
    SetSize(Width(), Height());
    MarkChanged();
}

std::string TextBox::Describe() const {
    return "textbox lines=" + std::to_string(lines.size()) + " first=" + std::to_string(firstLine) +
           " " + Quoted(text) + (IsVisible() ? "" : " hidden");
}

} // namespace UI
