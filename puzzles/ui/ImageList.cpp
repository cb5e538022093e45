/*
 * Shows pictures cut from one vertical image strip in a wrapped grid, and lets a tap select one.
 * LoadParams reads borders, gaps and selection settings, then calls SetImage, which looks up the
 * strip and derives the picture width and the count. Columns, CellOf and IndexAt share the same
 * step (picture size plus fixed gap), so drawing and hit tests agree on where each picture is.
 * LImageList draws the background, the pictures and the selection mark through the renderer,
 * clipped to the window.
 */
#include "puzzles/ui/ImageList.h"

#include "puzzles/ui/ControlSupport.h"
#include "puzzles/ui/Renderer.h"
#include "puzzles/ui/StyleElement.h"
#include "puzzles/ui/UIParams.h"

#include <algorithm>

namespace UI {

ImageList::ImageList(Window* parent, WindowManager* manager, UIParams* params)
    : Window(parent, manager, params) {
    ImageList::CreateDefaultLook();
    ImageList::LoadParams(params);
}

ImageList::ImageList(Window* parent, const String& elementName) : Window(parent, elementName) {
    ImageList::CreateDefaultLook();
}

void ImageList::Draw() {
    // The look is optional; with none set, only the base drawing runs.
    if (Look() != nullptr)
        Look()->Draw(this);
    Window::Draw();
}

bool ImageList::OnMouseDown(const MouseEventArgs& args) {
    // Only an enabled list changes its selection. A tap in a gap or outside every picture gives -1
    // from IndexAt and keeps the current selection; the base handler runs in every case.
    if (IsEnabledInTree()) {
        const int32_t hit = IndexAt(args.x, args.y);
        if (hit >= 0)
            SetSelection(hit);
    }
    return Window::OnMouseDown(args);
}

void ImageList::LoadParams(UIParams* params) {
    Window::LoadParams(params);
    if (params == nullptr)
        return;
    // The strip name and picture height are only gathered here. SetImage runs once at the end to
    // load the strip and recount; a missing height key keeps the current imageH.
    const String name = params->GetString(u"imageListImage", String());
    const int32_t height = params->GetInt(u"imageListImageH", imageH);
    borderT = params->GetInt(u"imageListBorderT", borderT);
    borderB = params->GetInt(u"imageListBorderB", borderB);
    borderL = params->GetInt(u"imageListBorderL", borderL);
    borderR = params->GetInt(u"imageListBorderR", borderR);
    selectionType = params->GetInt(u"imageListSelectionType", selectionType);
    selectionDX = params->GetInt(u"imageListSelectionDX", selectionDX);
    selectionDY = params->GetInt(u"imageListSelectionDY", selectionDY);
    fixedDX = params->GetInt(u"imageListFixedDX", fixedDX);
    fixedDY = params->GetInt(u"imageListFixedDY", fixedDY);
    selectionW = params->GetInt(u"imageListSelectionW", selectionW);
    selectionH = params->GetInt(u"imageListSelectionH", selectionH);
    selectionElement = ReadElement(*this, params, u"imageListSelectionElement", selectionElement);
    SetImage(name, height);
}

void ImageList::CreateDefaultLook() {
    // Nothing is selected after a reset.
    ResetGeometry(0, 0, 100, 100);
    selection = -1;
    SetLook(std::make_unique<LImageList>());
}

void ImageList::SetImage(const String& name, int32_t pictureHeight) {
    imageName = name;
    imageH = pictureHeight;
    Renderer* renderer = RendererOf(*this);
    // No renderer or an empty name gives index -1. That, or a failed size query, leaves width and
    // height at 0, so the count is 0.
    imageIndex = renderer != nullptr && !name.IsEmpty() ? renderer->GetImageIndex(name) : -1;
    int32_t w = 0;
    int32_t h = 0;
    if (imageIndex < 0 || !renderer->GetImageSize(w, h, imageIndex))
        w = h = 0;
    // Example: a strip 40 wide and 320 high, with pictureHeight 32, holds 10 pictures of 40 x 32.
    pictureWidth = w;
    // A picture height of 0 or less cuts nothing: no pictures rather than a division by zero.
    count = SafeDiv(h, pictureHeight);
    // A selection beyond the new count is dropped, and the scroll position is clamped again
    // against the new count.
    if (selection >= count)
        selection = -1;
    SetFirstVisible(firstVisible);
}

void ImageList::SetSelection(int32_t index) {
    // Anything outside 0..count-1 means no selection (-1). The list is marked changed even when
    // the value is the same.
    selection = index >= 0 && index < count ? index : -1;
    MarkChanged();
}

void ImageList::SetFirstVisible(int32_t index) {
    // With count 0 the upper bound is 0, so firstVisible is never negative. With count 10, any
    // index is kept between 0 and 9.
    firstVisible = std::clamp(index, 0, std::max(count - 1, 0));
    MarkChanged();
}

int32_t ImageList::Columns() const {
    // The sums are 64-bit so wide borders or gaps cannot overflow. The last column needs no gap
    // after it, hence inner + fixedDX. Example: width 100, borders 5 and 5, picture width 20 and
    // gap 4 give (90 + 4) / 24 = 3 columns, using 68 of the 90 pixels.
    const int64_t inner = int64_t{Width()} - borderL - borderR;
    const int64_t step = int64_t{pictureWidth} + fixedDX;
    // The max keeps at least one column, so CellOf never divides by zero.
    return std::max(SafeDiv(inner + fixedDX, step), 1);
}

bool ImageList::CellOf(int32_t index, Graphics::Rect& cell) const {
    if (index < firstVisible || index >= count)
        return false;
    const int32_t columns = Columns();
    // Cells are counted from firstVisible. With firstVisible 2 and 3 columns, picture 7 is offset
    // 5, which is column 2 of row 1.
    const int64_t column = (index - firstVisible) % columns;
    const int64_t row = (index - firstVisible) / columns;
    cell =
        Graphics::Rect{Narrow(borderL + column * (int64_t{pictureWidth} + fixedDX)),
                       Narrow(borderT + row * (int64_t{imageH} + fixedDY)), pictureWidth, imageH};
    return true;
}

bool ImageList::ShownCellOf(int32_t index, Graphics::Rect& cell) const {
    // Only the top edge is tested. A cell that starts inside the area counts as shown even if it
    // runs past the bottom border.
    return CellOf(index, cell) && int64_t{cell.y} < int64_t{Height()} - borderB;
}

int32_t ImageList::IndexAt(int32_t x, int32_t y) const {
    const int64_t stepX = int64_t{pictureWidth} + fixedDX;
    const int64_t stepY = int64_t{imageH} + fixedDY;
    const int64_t dx = int64_t{x} - borderL;
    const int64_t dy = int64_t{y} - borderT;
    // A step of zero or less, or a point above or left of the borders, hits nothing.
    if (stepX <= 0 || stepY <= 0 || dx < 0 || dy < 0)
        return -1;
    const int64_t column = dx / stepX;
    const int64_t row = dy / stepY;
    // A point in the gap right of or below a picture, or past the last column, hits nothing.
    // Example: with step 24 and picture width 20, dx 46 is column 1 at offset 22, which falls
    // inside the gap.
    if (column >= Columns() || dx - column * stepX >= pictureWidth || dy - row * stepY >= imageH)
        return -1;
    // Indices follow CellOf's order, counted from firstVisible.
    const int64_t index = firstVisible + row * Columns() + column;
    return index < count ? static_cast<int32_t>(index) : -1;
}

std::string ImageList::Describe() const {
    return "images " + Quoted(imageName) + " count=" + std::to_string(count) +
           " first=" + std::to_string(firstVisible) + " selected=" + std::to_string(selection) +
           (IsVisible() ? "" : " hidden");
}

void LImageList::Draw(Window* window) {
    auto* list = dynamic_cast<ImageList*>(window);
    Renderer* renderer = list != nullptr ? RendererOf(*list) : nullptr;
    if (renderer == nullptr)
        return;
    const std::optional<Graphics::Rect> visible = list->GetVisibleRect();
    // Drawing is clipped to the text clip, narrowed further to the visible rectangle when the
    // window reports one.
    Graphics::Rect clip = TextClip(*list);
    if (visible)
        clip.Intersect(*visible);
    // The list's own element is drawn over the whole window first, as the background.
    if (ElementState* state = PressState(*list, list->Element(), false))
        static_cast<void>(renderer->DrawAreas(list->AbsoluteX(), list->AbsoluteY(), list->Width(),
                                              list->Height(), state, &clip));
    auto drawSelection = [&]() {
        Graphics::Rect cell;
        // A selection scrolled off the page is not marked.
        if (list->SelectionElement() == nullptr || !list->ShownCellOf(list->Selection(), cell))
            return;
        // A selection size of 0 falls back to the picture's cell size.
        const int32_t w = list->SelectionW() != 0 ? list->SelectionW() : cell.width;
        const int32_t h = list->SelectionH() != 0 ? list->SelectionH() : cell.height;
        static_cast<void>(
            renderer->DrawAreas(Narrow(int64_t{list->AbsoluteX()} + cell.x + list->SelectionDX()),
                                Narrow(int64_t{list->AbsoluteY()} + cell.y + list->SelectionDY()),
                                w, h, list->SelectionElement()->GetState(STATE_DEFAULT), &clip));
    };
    // Type 0 draws the mark before the pictures, so they cover it. Any other type draws it after,
    // over them.
    if (list->SelectionType() == 0)
        drawSelection();
    // Only the pictures whose cells begin above the bottom border are drawn: the next page's
    // first row must not show as a sliver over the border.
    for (int32_t i = list->FirstVisible(); i < list->Count(); ++i) {
        Graphics::Rect cell;
        // Cells go row by row, so the first one not shown ends the loop.
        if (!list->ShownCellOf(i, cell))
            break;
        // Picture i sits at y = i * picture height in the strip. With height 32, picture 3 is cut
        // from rows 96 to 127.
        const Graphics::Rect source{0, Narrow(int64_t{i} * list->PictureHeight()), cell.width,
                                    cell.height};
        static_cast<void>(renderer->DrawImage(Narrow(int64_t{list->AbsoluteX()} + cell.x),
                                              Narrow(int64_t{list->AbsoluteY()} + cell.y),
                                              list->ImageIndex(), IMAGE_BLIT, &source, nullptr,
                                              &clip));
    }
    if (list->SelectionType() != 0)
        drawSelection();
}

} // namespace UI
