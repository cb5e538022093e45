#include "tools/datapack/comics/ComicLayout.h"

#include "tools/datapack/comics/ComicCast.h"

#include <algorithm>

namespace Comics {

namespace {

constexpr double MARGIN = 16;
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
        size_t end = text.find(' ', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(at, end - at);
        at = end + 1;
        if (word.empty())
            continue;
        if (CairoArt::TextWidth(cr, face, px, word) > width)
            problem = "the word \"" + word + "\" is wider than its bubble";
        const std::string joined = line.empty() ? word : line + " " + word;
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

} // namespace

std::vector<Box> PanelBoxes(size_t count) {
    std::vector<Box> boxes;
    const size_t rows = (count + 1) / 2;
    const double pw = (PAGE_W - 2 * MARGIN - GAP) / 2;
    const double ph = (PAGE_H - TOP - MARGIN - GAP * static_cast<double>(rows - 1)) /
                      static_cast<double>(rows);
    for (size_t i = 0; i < count; ++i) {
        const size_t row = i / 2, col = i % 2;
        const double y = TOP + static_cast<double>(row) * (ph + GAP);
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
        const double width = stage.w - 12 - 2 * 7;
        c.lines = Wrap(cr, stage.faces->bold, CAPTION_PX, panel.caption, width, c.problem);
        if (c.lines.size() > 2)
            c.problem = "the caption needs " + std::to_string(c.lines.size()) +
                        " lines, 2 fit";
        c.fits = c.problem.empty();
        c.box = {stage.x + 6, stage.y + 6,
                 WidestLine(cr, stage.faces->bold, CAPTION_PX, c.lines) + 14,
                 static_cast<double>(c.lines.size()) * CAPTION_LINE + 8};
        top = c.box.y + c.box.h + 6;
    }
    const size_t n = panel.speech.size();
    if (n == 0)
        return out;
    const size_t maxLines = panel.caption.empty() ? 3 : 2;
    const double column = (stage.w - 12) / static_cast<double>(std::max<size_t>(n, 1));
    const double maxW = std::min(MAX_BUBBLE_W, column - 6);
    for (size_t i = 0; i < n; ++i) {
        const Speech& sp = panel.speech[i];
        TextBlock b;
        if (n > MAX_BUBBLES)
            b.problem = "a panel has at most " + std::to_string(MAX_BUBBLES) + " speech bubbles";
        b.lines = Wrap(cr, stage.faces->sans, SPEECH_PX, sp.text, maxW - 2 * PAD_X, b.problem);
        if (b.lines.size() > maxLines)
            b.problem = "\"" + sp.text + "\" needs " + std::to_string(b.lines.size()) +
                        " lines, its bubble holds " + std::to_string(maxLines);
        b.fits = b.problem.empty();
        const double w = WidestLine(cr, stage.faces->sans, SPEECH_PX, b.lines) + 2 * PAD_X;
        const double h = static_cast<double>(b.lines.size()) * SPEECH_LINE + 2 * PAD_Y;
        Point head{stage.x + stage.w / 2, stage.ground - 100};
        for (const Actor& a : panel.actors)
            if (a.name == sp.speaker)
                head = HeadTop(stage, a);
        const double colLeft = stage.x + 6 + column * static_cast<double>(i);
        double x = head.x - w / 2;
        x = std::clamp(x, colLeft + 3, std::max(colLeft + 3, colLeft + column - 3 - w));
        const double y = top + (n > 1 ? 10.0 * static_cast<double>(i) : 0);
        b.box = {x, y, w, h};
        b.tailX = head.x;
        b.tailY = head.y - 5;
        out.bubbles.push_back(std::move(b));
    }
    return out;
}

} // namespace Comics
