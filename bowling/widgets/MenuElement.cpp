/*
 * Implements the menu element tree: a parent's background and visible children, captions and
 * titles from text blocks, and the touch protocol in which TouchDown selects and presses the child
 * under the stylus and TouchUp reports a completed tap. It also holds the drawing and hit rules of
 * three item kinds. Buttons hit only on opaque, non-black pixels of their picture; list rows are
 * drawn with a highlight bar; and a sound row has an on/off toggle and a volume slider. MakeButton
 * builds a button from the shared services and one text block.
 */
#include "bowling/widgets/MenuElement.h"

#include "bowling/resources/ImageTable.h"
#include "bowling/resources/TextTable.h"
#include "bowling/sim/Settings.h"
#include "bowling/widgets/BowlingServices.h"
#include "bowling/widgets/ListMenuElement.h"
#include "bowling/widgets/NoFixedRectButton.h"
#include "bowling/widgets/Painter.h"
#include "bowling/widgets/ProgressMenuElement.h"
#include "engine/graphics/Rect.h"

#include <algorithm>

std::u16string MenuElement::Cut(std::u16string_view text) {
    if (text.size() <= MaxTextLength)
        return std::u16string(text);
    // Example: a 50-unit text keeps units 0 to 38. If unit 38 is a high surrogate, only 38 units
    // are kept, which drops the pair's first half instead of splitting it.
    size_t length = MaxTextLength;
    // A high surrogate as the last unit would leave half a character.
    if (text[length - 1] >= 0xD800 && text[length - 1] <= 0xDBFF)
        --length;
    return std::u16string(text.substr(0, length));
}

void MenuElement::DrawChildren(const Painter& painter) {
    if (backgroundPicture != -1)
        painter.DrawImage(backgroundPicture, backgroundX, backgroundY);
    for (const auto& child : children)
        if (child->visible)
            child->DrawItem(painter, child->x, child->y);
}

void MenuElement::DrawTitle(const Painter& painter) {
    if (font != nullptr)
        painter.DrawString(font, titleX, titleY, title);
}

void MenuElement::DrawItem(const Painter& painter, int32_t atX, int32_t atY) {
    // When lit, the normal picture underneath is drawn only in pictureMode 1, and at full opacity.
    // The opacity field affects only the unlit picture.
    if (IsLit()) {
        if (pictureMode == 1)
            painter.DrawImage(normalPicture, atX + pictureX, atY + pictureY);
        painter.DrawImage(litPicture, atX, atY);
        if (litFont != nullptr)
            painter.DrawString(litFont, atX + captionX, atY + captionY, caption);
    } else {
        painter.DrawImage(normalPicture, atX + pictureX, atY + pictureY, nullptr, opacity);
        if (font != nullptr)
            painter.DrawString(font, atX + captionX, atY + captionY, caption);
    }
    if (iconPicture != -1)
        painter.DrawImage(iconPicture, atX + iconX, atY + iconY);
}

void MenuElement::OnStylusDown(int32_t px, int32_t py) {
    const int32_t i = HitChild(px, py);
    if (i != -1)
        children[static_cast<size_t>(i)]->pressed = true;
}

void MenuElement::OnStylusUp(int32_t, int32_t) {
    for (const auto& child : children)
        child->pressed = false;
}

void MenuElement::SetTitleFromBlock(const TextTable& texts, int32_t block) {
    const TextBlock& b = texts.Block(block);
    SetTitle(b.text);
    // Only fields a and b of the block are used here, as the title position.
    titleX = b.a;
    titleY = b.b;
}

void MenuElement::SetCaptionFromBlock(const TextTable& texts, int32_t block) {
    const TextBlock& b = texts.Block(block);
    SetCaption(b.text);
    x = b.a;
    y = b.b;
    width = b.c;
    height = b.d;
}

void MenuElement::SetGeometry(int32_t atX, int32_t atY, int32_t w, int32_t h, int32_t capX,
                              int32_t capY, std::u16string_view text) {
    x = atX;
    y = atY;
    width = w;
    height = h;
    captionX = capX;
    captionY = capY;
    SetCaption(text);
}

int32_t MenuElement::HitChild(int32_t px, int32_t py) const {
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i]->visible && children[i]->Contains(px, py))
            return static_cast<int32_t>(i);
    return -1;
}

bool MenuElement::Contains(int32_t px, int32_t py) const {
    // 64-bit sums: a rectangle from a damaged text block must not overflow into a hit.
    return x < px && px < int64_t{x} + width && y < py && py < int64_t{y} + height;
}

void MenuElement::Select(int32_t i) {
    MenuElement* next = Child(i);
    // A missing or disabled target leaves the old selection as it is. A stale selectedChild, for
    // example after ClearChildren, has no child to unmark.
    if (next == nullptr || !next->enabled)
        return;
    if (MenuElement* previous = Child(selectedChild))
        previous->selected = false;
    selectedChild = i;
    next->selected = true;
}

void MenuElement::TouchDown(int32_t px, int32_t py) {
    const int32_t i = HitChild(px, py);
    if (i != -1) {
        Select(i);
        OnStylusDown(px, py);
    }
}

bool MenuElement::TouchUp(int32_t px, int32_t py) {
    const MenuElement* chosen = SelectedItem();
    // The pressed flag must be read before OnStylusUp clears it, or it would always read false.
    const bool wasPressed = chosen != nullptr && chosen->pressed;
    OnStylusUp(px, py);
    // The release is tested with HitChild, so where visible children overlap, the earlier one
    // takes the hit.
    return wasPressed && HitChild(px, py) == selectedChild;
}

MenuElement* MenuElement::SelectedItem() const {
    return Child(selectedChild);
}

void MenuElement::ChildViews(std::vector<ControlView>& out) const {
    for (const auto& child : children) {
        // Only visible children are listed, so positions in out can differ from child indices.
        if (!child->visible)
            continue;
        ControlView view;
        view.caption = child->caption;
        view.x = child->x;
        view.y = child->y;
        view.width = child->width;
        view.height = child->height;
        view.lit = child->IsLit();
        view.enabled = child->enabled;
        view.element = child.get();
        out.push_back(std::move(view));
    }
}

bool NoFixedRectButton::Contains(int32_t px, int32_t py) const {
    if (!MenuElement::Contains(px, py))
        return false;
    const Graphics::Surface16* picture = images != nullptr ? images->Image(normalPicture) : nullptr;
    // Without an image table or picture, the button cannot be hit even inside its rectangle.
    if (picture == nullptr)
        return false;
    // Outside the picture GetPixel answers opaque black, which is a miss as well.
    const uint32_t pixel = picture->GetPixel(px - x, py - y);
    // A hit needs a non-zero alpha byte and a non-black colour, so opaque black pixels count as
    // holes.
    return (pixel >> 24) != 0 && (pixel & 0x00FFFFFFu) != 0;
}

std::unique_ptr<NoFixedRectButton> MakeButton(const BowlingServices& services, int32_t id,
                                              int32_t normal, int32_t lit, int32_t x, int32_t y,
                                              int32_t block) {
    const TextBlock& b = services.texts->Block(block);
    auto button = std::make_unique<NoFixedRectButton>();
    button->images = services.images.get();
    button->id = id;
    button->normalPicture = normal;
    button->litPicture = lit;
    button->font = &services.font;
    button->litFont = &services.selectedFont;
    // Fields c and d of the block give the size, a and b the caption offset, and the caller
    // supplies the position.
    button->SetGeometry(x, y, b.c, b.d, b.a, b.b, b.text);
    return button;
}

void ListMenuElement::DrawItem(const Painter& painter, int32_t atX, int32_t atY) {
    // The bar covers the element's width and height at the drawing position (atX, atY), not at its
    // stored x and y.
    if (selected)
        (void)painter.Surface().FillRect(atX, atY, width, height, highlightColour);
    if (font != nullptr)
        painter.DrawString(font, atX, atY, caption);
}

void ProgressMenuElement::DrawItem(const Painter& painter, int32_t atX, int32_t atY) {
    const Utils::BitmapFont* captionFont = IsLit() ? litFont : font;
    if (captionFont != nullptr)
        painter.DrawString(captionFont, atX + 18, atY - 3, caption);
    painter.DrawImage(switchOn ? onPicture : offPicture, atX, atY);
    // The label and the two bar pictures use their own absolute positions and ignore atX and atY.
    if (labelFont != nullptr)
        painter.DrawString(labelFont, labelX, labelY, label);
    painter.DrawImage(emptyBarPicture, sliderX, sliderY);
    if (settings != nullptr && settings->soundOn && maximum > minimum) {
        // The fill is scaled to 15 steps of 10 pixels. With minimum 0 and maximum 100, volume 50
        // gives 750 / 100 = 7 and a 70-pixel-wide source, while volume 0 draws no fill. Nothing is
        // filled while sound is off.
        const int32_t n = settings->volume * 15 / (maximum - minimum);
        const Graphics::Rect source{0, 0, 10 * n, SliderHeight};
        if (n > 0)
            painter.DrawImage(fullBarPicture, sliderX, sliderY, &source);
    }
}

void ProgressMenuElement::OnStylusUp(int32_t px, int32_t py) {
    if (this->settings == nullptr)
        return;
    Settings& settings = *this->settings;
    const bool inSlider =
        sliderY < py && py < sliderY + SliderHeight && sliderX < px && px < sliderX + SliderWidth;
    // A release inside the slider returns without reaching the toggle test, even where the two
    // rectangles overlap. While sound is off, such a release changes nothing.
    if (inSlider) {
        if (settings.soundOn) {
            // The factor is 1/150 of the range. For example, with range 0 to 100 and px = sliderX
            // + 67, the result is 75 * 100 / 150 = 50, which is then clamped to [minimum,
            // maximum].
            const auto value =
                static_cast<int32_t>(static_cast<float>(px - sliderX + 8) *
                                     static_cast<float>(maximum - minimum) * 0.0066666668f);
            settings.volume = std::clamp(value, minimum, maximum);
        }
        return;
    }
    if (y < py && py < y + toggleHeight && x < px && px < x + toggleWidth) {
        settings.soundOn = !settings.soundOn;
        // switchOn follows the setting so that the next DrawItem shows the matching picture.
        switchOn = settings.soundOn;
    }
}
