/*
 * Lays out a comic page and the text inside each panel. PanelBoxes splits the page below the title
 * band into rows of two panels, and MakeStage turns one of those boxes into the Stage that drawing
 * and layout share. LayoutText places the caption, then the sound effects, then the speech
 * bubbles, and uses Wrap to break text into lines. CheckOverlaps runs last and marks any effect
 * that the caption or a bubble covers. Faults are not thrown: each TextBlock gets a problem text
 * and fits is set to false, so a caller can report every fault and still draw the page.
 */
#include "tools/datapack/comics/ComicLayout.h"

#include "tools/datapack/comics/ComicCast.h"

#include <algorithm>

namespace Comics {

namespace {

constexpr double MARGIN = 16;
// Panels start 16 below the title band, which puts the first row at y 86.
constexpr double TOP = TITLE_BAND + 16;
constexpr double GAP = 14;
constexpr double PAD_X = 9;
constexpr double PAD_Y = 6;
constexpr double MAX_BUBBLE_W = 250;

// Greedy line breaking at spaces; a word wider than the line is reported.
std::vector<std::string> Wrap(cairo_t* cr, cairo_font_face_t* face, double px,
                              const std::string& text, double width, std::string& problem) {
    std::vector<std::string> lines;
    std::string line;
    size_t at = 0;
    while (at < text.size()) {
        // Two spaces in a row give an empty word, which the check below skips.
        size_t end = text.find(' ', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(at, end - at);
        // After the last word this steps one past the end of the text, which ends the loop.
        at = end + 1;
        if (word.empty())
            continue;
        // The wide word is still placed, alone on its own line, so a returned line can be wider
        // than width. Only the last such word is named in problem.
        if (CairoArt::TextWidth(cr, face, px, word) > width)
            problem = "the word \"" + word + "\" is wider than its bubble";
        const std::string joined = line.empty() ? word : line + " " + word;
        // A line's first word is always taken, so no line is ever pushed empty.
        if (line.empty() || CairoArt::TextWidth(cr, face, px, joined) <= width) {
            line = joined;
        } else {
            lines.push_back(line);
            line = word;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

double WidestLine(cairo_t* cr, cairo_font_face_t* face, double px,
                  const std::vector<std::string>& lines) {
    double widest = 0;
    for (const std::string& l : lines)
        widest = std::max(widest, CairoArt::TextWidth(cr, face, px, l));
    return widest;
}

// The comparisons are strict, so two boxes that only share an edge do not overlap.
bool Overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// An effect hidden under a bubble or the caption cannot be read.
void CheckOverlaps(PanelText& text) {
    for (TextBlock& e : text.effects) {
        // When there is no caption its box is never set, so the caption test is skipped.
        bool hidden = !text.caption.lines.empty() && Overlap(e.box, text.caption.box);
        for (const TextBlock& b : text.bubbles)
            hidden = hidden || Overlap(e.box, b.box);
        // An earlier problem, such as running over the panel's edge, is kept. front() is safe
        // because LayoutText gives each effect exactly one line.
        if (hidden && e.problem.empty())
            e.problem = "\"" + e.lines.front() + "\" lies under a bubble or the caption";
        // This is the only place an effect's fits is set, so it must run after every box is final.
        e.fits = e.problem.empty();
    }
}

} // namespace

std::vector<Box> PanelBoxes(size_t count) {
    std::vector<Box> boxes;
    // rows rounds up. For example, 3 panels give 2 rows, pw = (600 − 32 − 14) / 2 = 277 and ph =
    // (760 − 86 − 16 − 14) / 2 = 322.
    const size_t rows = (count + 1) / 2;
    const double pw = (PAGE_W - 2 * MARGIN - GAP) / 2;
    const double ph =
        (PAGE_H - TOP - MARGIN - GAP * static_cast<double>(rows - 1)) / static_cast<double>(rows);
    for (size_t i = 0; i < count; ++i) {
        const size_t row = i / 2, col = i % 2;
        const double y = TOP + static_cast<double>(row) * (ph + GAP);
        // An odd last panel spans the full inner width of 600 − 32 = 568.
        if (i == count - 1 && count % 2 == 1)
            boxes.push_back({MARGIN, y, PAGE_W - 2 * MARGIN, ph});
        else
            boxes.push_back({MARGIN + static_cast<double>(col) * (pw + GAP), y, pw, ph});
    }
    return boxes;
}

Stage MakeStage(cairo_t* cr, const CairoArt::Faces& faces, const Panel& panel, const Box& box) {
    Stage s;
    s.cr = cr;
    s.faces = &faces;
    s.panel = &panel;
    s.x = box.x;
    s.y = box.y;
    s.w = box.w;
    s.h = box.h;
    s.ground = box.y + box.h - 30;
    return s;
}

PanelText LayoutText(const Stage& stage) {
    PanelText out;
    cairo_t* cr = stage.cr;
    double top = stage.y + 7;
    const Panel& panel = *stage.panel;
    if (!panel.caption.empty()) {
        TextBlock& c = out.caption;
        // The caption box is inset 6 from each side of the panel and padded 7 inside, so the text
        // gets 12 + 14 less than the panel's width.
        const double width = stage.w - 12 - 2 * 7;
        c.lines = Wrap(cr, stage.faces->bold, CAPTION_PX, panel.caption, width, c.problem);
        // A caption that is too long is still laid out in full; it is only flagged.
        if (c.lines.size() > 2)
            c.problem = "the caption needs " + std::to_string(c.lines.size()) + " lines, 2 fit";
        c.fits = c.problem.empty();
        // The width is the widest line plus 7 of padding on each side. The height is 16 per line
        // plus 8, so two lines give 40.
        c.box = {stage.x + 6, stage.y + 6,
                 WidestLine(cr, stage.faces->bold, CAPTION_PX, c.lines) + 14,
                 static_cast<double>(c.lines.size()) * CAPTION_LINE + 8};
        // Speech bubbles start 6 below the caption. With no caption they start 7 below the top of
        // the panel.
        top = c.box.y + c.box.h + 6;
    }
    for (const Effect& e : panel.effects) {
        TextBlock t;
        t.lines = {e.text};
        const double w = CairoArt::TextWidth(cr, stage.faces->bold, EFFECT_PX, e.text);
        // The baseline sits at the effect's point; capitals rise about three quarters of the size.
        t.box = {stage.PageX(e.x) - w / 2, stage.PageY(e.y) - EFFECT_PX * 0.8, w, EFFECT_PX};
        // An effect's box must stay at least 2 inside every edge of the panel.
        if (t.box.x < stage.x + 2 || t.box.x + t.box.w > stage.x + stage.w - 2 ||
            t.box.y < stage.y + 2 || t.box.y + t.box.h > stage.y + stage.h - 2)
            t.problem = "\"" + e.text + "\" runs over the panel's edge";
        out.effects.push_back(std::move(t));
    }
    const size_t n = panel.speech.size();
    // Even with no speech, the effects still have to be checked against the caption.
    if (n == 0) {
        CheckOverlaps(out);
        return out;
    }
    // A caption takes space from the top of the panel, so each bubble then holds one line fewer.
    const size_t maxLines = panel.caption.empty() ? 3 : 2;
    // Each speech gets an equal column. In a 277-wide panel with two speeches, column = 132.5,
    // maxW = 126.5 and the text wraps at 108.5. A lone speech in a 568 panel is capped at 250.
    const double column = (stage.w - 12) / static_cast<double>(std::max<size_t>(n, 1));
    const double maxW = std::min(MAX_BUBBLE_W, column - 6);
    std::vector<double> speakerX;
    for (const Speech& sp : panel.speech) {
        // A speaker with no matching actor is placed at the centre of the panel. If several actors
        // share the name, the last one wins.
        double sx = stage.x + stage.w / 2;
        for (const Actor& a : panel.actors)
            if (a.name == sp.speaker)
                sx = HeadTop(stage, a).x;
        speakerX.push_back(sx);
    }
    for (size_t i = 0; i < n; ++i) {
        const Speech& sp = panel.speech[i];
        TextBlock b;
        // Once there are too many speeches, every bubble is flagged, but all of them are still
        // laid out.
        if (n > MAX_BUBBLES)
            b.problem = "a panel has at most " + std::to_string(MAX_BUBBLES) + " speech bubbles";
        b.lines = Wrap(cr, stage.faces->sans, SPEECH_PX, sp.text, maxW - 2 * PAD_X, b.problem);
        // This replaces any problem Wrap reported, so the line count is the fault shown.
        if (b.lines.size() > maxLines)
            b.problem = "\"" + sp.text + "\" needs " + std::to_string(b.lines.size()) +
                        " lines, its bubble holds " + std::to_string(maxLines);
        b.fits = b.problem.empty();
        const double w = WidestLine(cr, stage.faces->sans, SPEECH_PX, b.lines) + 2 * PAD_X;
        const double h = static_cast<double>(b.lines.size()) * SPEECH_LINE + 2 * PAD_Y;
        // Without a matching actor, the tail points at the centre of the panel, 100 above the
        // ground.
        Point head{stage.x + stage.w / 2, stage.ground - 100};
        for (const Actor& a : panel.actors)
            if (a.name == sp.speaker)
                head = HeadTop(stage, a);
        // Columns go by where the speakers stand, so each tail leans towards its own speaker;
        // the first to speak sits higher, and is read first.
        size_t col = 0;
        // col is the rank of this speaker's x among all the speakers. Speakers at 400 and 150 put
        // the first speech in column 1 and the second in column 0. Equal x keeps the order of
        // speech.
        for (size_t j = 0; j < n; ++j)
            if (j != i && (speakerX[j] < speakerX[i] || (speakerX[j] == speakerX[i] && j < i)))
                ++col;
        const double colLeft = stage.x + 6 + column * static_cast<double>(col);
        double x = head.x - w / 2;
        // The bubble stays 3 inside its column. If it is wider than the column, the upper bound
        // falls back to the lower one and the bubble starts at the column's left edge.
        x = std::clamp(x, colLeft + 3, std::max(colLeft + 3, colLeft + column - 3 - w));
        // At the top of a short panel, so what the characters hold stays in view; a tall panel
        // lets the bubble come down towards its speaker's head.
        const double lowest = head.y - 26 - h;
        // A panel up to 210 tall pins bubbles at top. A 322-tall panel lets them drop as far as
        // top + 89.6.
        const double deepest = top + std::max(0.0, stage.h - 210) * 0.8;
        // With several speeches, each later bubble starts at least 16 lower than the one before,
        // so the first to speak reads first.
        const double y =
            std::max(top + (n > 1 ? 16.0 * static_cast<double>(i) : 0), std::min(lowest, deepest));
        b.box = {x, y, w, h};
        // The tail aims 5 above the top of the head.
        b.tailX = head.x;
        b.tailY = head.y - 5;
        out.bubbles.push_back(std::move(b));
    }
    // The first to speak is never lower than the next.
    for (size_t i = out.bubbles.size(); i-- > 1;)
        if (out.bubbles[i - 1].box.y > out.bubbles[i].box.y - 16)
            out.bubbles[i - 1].box.y = std::max(top, out.bubbles[i].box.y - 16);
    // This runs after the final lift of earlier bubbles, so each effect is judged against where
    // the bubbles are actually drawn.
    CheckOverlaps(out);
    return out;
}

} // namespace Comics
