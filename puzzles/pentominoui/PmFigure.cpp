/*
 * A window that draws one figure from a shared figure table as a grid of square images, each with
 * an outline on edges that border empty squares, and with a selection overlay and a solved overlay
 * drawn on top. Layout parameters set the images, the square size and the figure number; SetTable,
 * SetFigureNumber and SetSelectedFlag mark the window changed so it redraws. SquaresRect and
 * DrawSquares are free helpers that size and paint any row-major square grid. Describe also places
 * the sibling piece windows on a board to report how far they cover the figure.
 */
#include "puzzles/pentominoui/PmFigure.h"

#include "engine/graphics/DamageList.h"
#include "engine/graphics/Rect.h"
#include "puzzles/pentomino/PentominoBoard.h"
#include "puzzles/pentominoui/PmFigureElement.h"
#include "puzzles/ui/ControlSupport.h"
#include "puzzles/ui/Renderer.h"
#include "puzzles/ui/UIParams.h"
#include "puzzles/ui/WindowFactory.h"

#include <array>
#include <optional>

void InstallPentominoWindows(UI::MyWndFactory& factory) {
    // Layouts naming either class create these windows; the results of SetCreator are ignored.
    static_cast<void>(factory.SetCreator(u"PmFigure", &UI::CreateWindowOf<PmFigure>));
    static_cast<void>(
        factory.SetCreator(u"PmFigureElement", &UI::CreateWindowOf<UI::PmFigureElement>));
}

Graphics::Rect SquaresRect(const UI::Window& window, int32_t ax, int32_t ay, int32_t side,
                           int32_t s) {
    const Graphics::Rect own{ax, ay, window.Width(), window.Height()};
    if (s <= 0)
        return own;
    // One extra pixel on each side holds the outline drawn at x + s of the last square: side 8 and
    // s 20 reach 161 pixels. With s ≤ 0 nothing is drawn, so only the window's own rect counts.
    return Graphics::UnionOf(own, {ax, ay, side * s + 1, side * s + 1});
}

void DrawSquares(const UI::Window& window, int32_t side, int32_t s, int32_t outline,
                 const uint8_t* filled, const int32_t* images) {
    UI::Renderer* renderer = UI::RendererOf(window);
    if (renderer == nullptr || s <= 0)
        return;
    const int32_t x0 = window.AbsoluteX();
    const int32_t y0 = window.AbsoluteY();
    const std::optional<Graphics::Rect> visible = window.GetVisibleRect();
    const Graphics::Rect* clip = visible ? &*visible : nullptr;
    auto at = [&](int32_t i, int32_t j) {
        // Outside the grid counts as empty, so squares on the grid's border are outlined on their
        // outer sides.
        return i >= 0 && i < side && j >= 0 && j < side && filled[j * side + i] != 0;
    };
    // One-pixel strips taken from the outline image: a column s high and a row s wide.
    const Graphics::Rect vertical{0, 0, 1, s};
    const Graphics::Rect horizontal{0, 0, s, 1};
    for (int32_t j = 0; j < side; ++j) {
        for (int32_t i = 0; i < side; ++i) {
            if (!at(i, j))
                continue;
            const int32_t x = x0 + i * s;
            const int32_t y = y0 + j * s;
            if (images[j * side + i] >= 0)
                static_cast<void>(renderer->DrawImage(x, y, images[j * side + i], UI::IMAGE_BLIT,
                                                      nullptr, nullptr, clip));
            if (outline < 0)
                continue;
            if (!at(i - 1, j))
                static_cast<void>(
                    renderer->DrawImage(x, y, outline, UI::IMAGE_BLIT, &vertical, nullptr, clip));
            // Right and bottom edges go at x + s and y + s, on the neighbour's first pixel, so
            // touching empty and filled squares share one line.
            if (!at(i + 1, j))
                static_cast<void>(renderer->DrawImage(x + s, y, outline, UI::IMAGE_BLIT, &vertical,
                                                      nullptr, clip));
            if (!at(i, j - 1))
                static_cast<void>(
                    renderer->DrawImage(x, y, outline, UI::IMAGE_BLIT, &horizontal, nullptr, clip));
            if (!at(i, j + 1))
                static_cast<void>(renderer->DrawImage(x, y + s, outline, UI::IMAGE_BLIT,
                                                      &horizontal, nullptr, clip));
        }
    }
}

PmFigure::PmFigure(UI::Window* parent, UI::WindowManager* manager, UI::UIParams* params)
    : UI::Window(parent, manager, params) {
    LoadParams(params);
}

void PmFigure::LoadParams(UI::UIParams* params) {
    if (params == nullptr)
        return;
    img = params->GetString(u"img", u"figSq2");
    conerimg = params->GetString(u"conerimg", u"Corner2");
    // A square size of 0 draws no squares, because DrawSquares returns when s ≤ 0.
    sqSquare = params->GetInt(u"sqSquare", 0);
    num = params->GetInt(u"num", 0);
    layer = params->GetString(u"layer", String());
    filledFigure = params->GetString(u"filledFigure", String());
}

void PmFigure::SetTable(const std::vector<PentominoFigure>* value) {
    table = value;
    MarkChanged();
}

const PentominoFigure* PmFigure::Figure() const {
    // Also null for number -1 and for any number past the table.
    if (table == nullptr || num < 0 || static_cast<size_t>(num) >= table->size())
        return nullptr;
    return &(*table)[static_cast<size_t>(num)];
}

void PmFigure::SetFigureNumber(int32_t number) {
    num = number;
    MarkChanged();
}

void PmFigure::SetSelectedFlag(bool value) {
    selected = value;
    MarkChanged();
}

Graphics::Rect PmFigure::OwnDrawnRect(int32_t ax, int32_t ay) const {
    Graphics::Rect rect = SquaresRect(*this, ax, ay, PM_GRID_SIZE, sqSquare);
    UI::Renderer* renderer = UI::RendererOf(*this);
    if (renderer == nullptr)
        return rect;
    // The overlays are drawn at the window's origin and may reach past it, so their image sizes
    // widen the drawn rect.
    for (const String* picture : {&layer, &filledFigure}) {
        int32_t w = 0;
        int32_t h = 0;
        if (!picture->IsEmpty() && renderer->GetImageSize(w, h, renderer->GetImageIndex(*picture)))
            rect = Graphics::UnionOf(rect, {ax, ay, w, h});
    }
    return rect;
}

void PmFigure::Draw() {
    const PentominoFigure* figure = Figure();
    UI::Renderer* renderer = UI::RendererOf(*this);
    if (figure != nullptr && renderer != nullptr) {
        std::array<uint8_t, PM_GRID_CELLS> filled{};
        std::array<int32_t, PM_GRID_CELLS> images{};
        const int32_t square = renderer->GetImageIndex(img);
        for (size_t k = 0; k < filled.size(); ++k) {
            // Any nonzero grid entry is a figure square, and every square uses the same image.
            filled[k] = figure->grid[k] != 0 ? 1 : 0;
            images[k] = square;
        }
        DrawSquares(*this, PM_GRID_SIZE, sqSquare, renderer->GetImageIndex(conerimg), filled.data(),
                    images.data());
        const std::optional<Graphics::Rect> visible = GetVisibleRect();
        const Graphics::Rect* clip = visible ? &*visible : nullptr;
        // The selection overlay goes over the squares, and the solved overlay over both.
        const int32_t overlay = selected && !layer.IsEmpty() ? renderer->GetImageIndex(layer) : -1;
        if (overlay >= 0)
            static_cast<void>(renderer->DrawImage(AbsoluteX(), AbsoluteY(), overlay, UI::IMAGE_BLIT,
                                                  nullptr, nullptr, clip));
        const int32_t solved = figure->solved != 0 && !filledFigure.IsEmpty()
                                   ? renderer->GetImageIndex(filledFigure)
                                   : -1;
        if (solved >= 0)
            static_cast<void>(renderer->DrawImage(AbsoluteX(), AbsoluteY(), solved, UI::IMAGE_BLIT,
                                                  nullptr, nullptr, clip));
    }
    // Runs even when there is no figure or renderer.
    UI::Window::Draw();
}

std::string PmFigure::Describe() const {
    const PentominoFigure* figure = Figure();
    std::string line = "figure " + std::to_string(num);
    if (figure == nullptr)
        return line + " none";
    line += selected ? " selected=yes" : " selected=no";
    line += figure->solved != 0 ? " solved=yes" : " solved=no";
    // The figure to build also says how far the pieces beside it cover it.
    PentominoBoard board(figure->grid);
    bool pieces = false;
    for (uint32_t k = 0; parent != nullptr && k < parent->ChildCount(); ++k) {
        const auto* piece = dynamic_cast<const UI::PmFigureElement*>(parent->ChildAt(k));
        if (piece == nullptr || piece->PieceIndex() < 0)
            continue;
        board.Place(piece->PieceIndex(), piece->PlacementOn(this));
        pieces = true;
    }
    if (pieces) {
        std::string text = board.Describe();
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        // Only the last line of the board description is kept; for a single line, rfind gives npos
        // and npos + 1 is 0, so the whole text is used.
        line += " " + text.substr(text.rfind('\n') + 1);
    }
    return line;
}
