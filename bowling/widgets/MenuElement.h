#pragma once

#include "bowling/widgets/Screen.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Painter;
class TextTable;

namespace Utils {
class BitmapFont;
}

// A drawable menu item (picture, caption, icon) that is at the same time a list of child items
// with one selected child. Screens are built from these; pictures are image-table entries and
// texts come from the text table.
class MenuElement {
public:
    // Caption and title fields hold 40 units with the terminator: longer texts are cut.
    static constexpr size_t FieldUnits = 40;
    static constexpr size_t MaxTextLength = FieldUnits - 1;

    MenuElement() = default;
    MenuElement(const MenuElement&) = delete;
    MenuElement& operator=(const MenuElement&) = delete;
    virtual ~MenuElement() = default;

    // Background picture at (backgroundX, backgroundY), then every visible child's DrawItem.
    virtual void DrawChildren(const Painter& painter);
    // The title with font at (titleX, titleY); nothing without a font.
    virtual void DrawTitle(const Painter& painter);
    virtual void DrawItem(const Painter& painter, int32_t atX, int32_t atY);
    // Marks the child under the point as pressed.
    virtual void OnStylusDown(int32_t px, int32_t py);
    // Releases every child.
    virtual void OnStylusUp(int32_t px, int32_t py);

    void SetCaption(std::u16string_view text) { caption = Cut(text); }
    void SetTitle(std::u16string_view text) { title = Cut(text); }
    // Title text and position from a text block (a, b).
    void SetTitleFromBlock(const TextTable& texts, int32_t block);
    // Caption and rectangle (a, b, c, d) from a text block.
    void SetCaptionFromBlock(const TextTable& texts, int32_t block);
    virtual void SetGeometry(int32_t atX, int32_t atY, int32_t w, int32_t h, int32_t capX,
                             int32_t capY, std::u16string_view text);
    // Index of the first visible child containing the point, or -1.
    [[nodiscard]] virtual int32_t HitChild(int32_t px, int32_t py) const;
    // Strictly inside the rectangle on all four sides.
    [[nodiscard]] virtual bool Contains(int32_t px, int32_t py) const;

    // Makes child i the selected one; ignored for a child out of range or not enabled.
    void Select(int32_t i);
    // The touch handling of every list: the child under the point becomes selected and pressed.
    void TouchDown(int32_t px, int32_t py);
    // Releases the children; true when the touch went down on the selected child and is
    // released on it again, so that sliding off a control (or onto one) does nothing.
    [[nodiscard]] bool TouchUp(int32_t px, int32_t py);
    [[nodiscard]] MenuElement* SelectedItem() const;
    // Appends an owned child and returns it.
    template <class T>
    T* AddChild(std::unique_ptr<T> child) {
        T* raw = child.get();
        children.push_back(std::move(child));
        return raw;
    }
    // Drops every child; the first becomes the selected one again.
    void ClearChildren() {
        children.clear();
        selectedChild = 0;
    }
    [[nodiscard]] int32_t ChildCount() const { return static_cast<int32_t>(children.size()); }
    [[nodiscard]] MenuElement* Child(int32_t i) const {
        return i >= 0 && i < ChildCount() ? children[static_cast<size_t>(i)].get() : nullptr;
    }
    [[nodiscard]] int32_t SelectedChild() const { return selectedChild; }
    [[nodiscard]] const std::u16string& Caption() const { return caption; }
    [[nodiscard]] const std::u16string& Title() const { return title; }
    // Lit: selected, and pressed as well in mode 1.
    [[nodiscard]] bool IsLit() const { return selected && (mode == 0 || pressed); }
    // The visible children as scripted runs see them.
    void ChildViews(std::vector<ControlView>& out) const;

    int32_t mode = 1;
    int32_t pictureMode = 0;
    int32_t id = 0;
    int32_t height = 0, width = 0;
    int32_t x = 0, y = 0;
    int32_t captionX = 0, captionY = 0;
    int32_t iconX = 4, iconY = 4;
    int32_t backgroundX = 0, backgroundY = 0;
    int32_t pictureX = 0, pictureY = 0;
    int32_t titleX = 0, titleY = 0;
    int32_t normalPicture = -1, backgroundPicture = -1, litPicture = -1, iconPicture = -1;
    uint8_t opacity = 255;
    const Utils::BitmapFont* font = nullptr;
    const Utils::BitmapFont* litFont = nullptr;
    bool enabled = true, selected = false, visible = true, pressed = false;

protected:
    // A text cut to the field (a surrogate pair is never split).
    [[nodiscard]] static std::u16string Cut(std::u16string_view text);

    std::vector<std::unique_ptr<MenuElement>> children;
    std::u16string caption;
    std::u16string title;
    int32_t selectedChild = 0;
};
