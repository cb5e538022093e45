#pragma once

#include "puzzles/ui/Window.h"
#include "puzzles/ui/WindowLook.h"

class StyleElement;

namespace UI {

// A row of pictures cut from one vertical strip (each imageH high), laid out left to right from
// the first visible picture and wrapped inside the borders; a tap selects the picture under it. The
// selection is marked with the selection element, behind the picture (selection type 0) or over it
// (any other type), at the picture's cell moved by the selection offsets and, when given, of the
// selection size.
class ImageList : public Window {
public:
    ImageList(Window* parent, WindowManager* manager, UIParams* params);
    ImageList(Window* parent, const String& elementName);

    void Draw() override;
    bool OnMouseDown(const MouseEventArgs& args) override;
    void LoadParams(UIParams* params) override;
    void CreateDefaultLook() override;
    [[nodiscard]] const char* ClassName() const override { return "ImageList"; }
    // images "name" count=N first=F selected=S [hidden]
    [[nodiscard]] std::string Describe() const override;

    // Sets the strip and the height of one picture; the count follows from the strip's height.
    void SetImage(const String& name, int32_t pictureHeight);
    [[nodiscard]] int32_t ImageIndex() const { return imageIndex; }
    [[nodiscard]] int32_t PictureHeight() const { return imageH; }
    [[nodiscard]] int32_t PictureWidth() const { return pictureWidth; }
    [[nodiscard]] int32_t Count() const { return count; }
    [[nodiscard]] int32_t Selection() const { return selection; }
    void SetSelection(int32_t index);
    // The picture shown in the top left cell; those before it are scrolled out of view.
    [[nodiscard]] int32_t FirstVisible() const { return firstVisible; }
    // Scrolls so that index is the first picture shown, kept between 0 and the last picture.
    void SetFirstVisible(int32_t index);
    // The cell of picture index relative to the window; false when there is no such picture or
    // it is scrolled out above the first visible one.
    [[nodiscard]] bool CellOf(int32_t index, Graphics::Rect& cell) const;
    // As CellOf, and false when the cell begins below the pictures' area (at or past the bottom
    // border): the pictures on display.
    [[nodiscard]] bool ShownCellOf(int32_t index, Graphics::Rect& cell) const;
    // The picture whose cell holds (x, y), or -1.
    [[nodiscard]] int32_t IndexAt(int32_t x, int32_t y) const;

    [[nodiscard]] int32_t SelectionType() const { return selectionType; }
    [[nodiscard]] int32_t SelectionDX() const { return selectionDX; }
    [[nodiscard]] int32_t SelectionDY() const { return selectionDY; }
    [[nodiscard]] int32_t SelectionW() const { return selectionW; }
    [[nodiscard]] int32_t SelectionH() const { return selectionH; }
    [[nodiscard]] StyleElement* SelectionElement() const { return selectionElement; }

private:
    // Pictures across one row of the grid (at least 1).
    [[nodiscard]] int32_t Columns() const;

    String imageName;
    int32_t imageIndex = -1;
    int32_t imageH = 0;
    int32_t pictureWidth = 0;
    int32_t count = 0;
    int32_t borderT = 0;
    int32_t borderB = 0;
    int32_t borderL = 0;
    int32_t borderR = 0;
    int32_t selectionType = 0;
    int32_t selectionDX = 0;
    int32_t selectionDY = 0;
    int32_t fixedDX = 0;
    int32_t fixedDY = 0;
    int32_t selectionW = 0;
    int32_t selectionH = 0;
    int32_t selection = -1;
    int32_t firstVisible = 0;
    StyleElement* selectionElement = nullptr;
};

class LImageList : public WindowLook {
public:
    void Draw(Window* window) override;
};

} // namespace UI
