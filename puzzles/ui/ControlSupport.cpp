/*
 * Shared helpers for controls. Lookups reach the renderer and the style through the window's
 * manager. Other helpers choose the element state of pressable controls, draw captions clipped to
 * the visible area and quote texts for Describe lines. Each lookup copes with a missing manager,
 * renderer, params or name by returning the caller's current value or null.
 */
#include "puzzles/ui/ControlSupport.h"

#include "puzzles/ui/Renderer.h"
#include "puzzles/ui/StyleElement.h"
#include "puzzles/ui/UIParams.h"
#include "puzzles/ui/Window.h"
#include "puzzles/ui/WindowManager.h"

namespace UI {

Renderer* RendererOf(const Window& window) {
    return window.Manager() != nullptr ? window.Manager()->GetRenderer() : nullptr;
}

int32_t ReadFont(const Window& window, UIParams* params, std::u16string_view key, int32_t current) {
    if (params == nullptr)
        return current;
    const String name = params->GetString(key, String());
    Renderer* renderer = RendererOf(window);
    // GetString gets an empty default, so an absent key and an empty value both keep current.
    if (name.IsEmpty() || renderer == nullptr)
        return current;
    const int32_t index = renderer->GetFontIndex(name);
    return index != -1 ? index : current;
}

StyleElement* ReadElement(const Window& window, UIParams* params, std::u16string_view key,
                          StyleElement* current) {
    if (params == nullptr)
        return current;
    const String name = params->GetString(key, String());
    if (name.IsEmpty())
        return current;
    StyleElement* found = FindElement(window, name);
    return found != nullptr ? found : current;
}

StyleElement* FindElement(const Window& window, const String& name) {
    return window.Manager() != nullptr ? window.Manager()->GetElement(name) : nullptr;
}

ElementState* PressState(const Window& window, StyleElement* element, bool pressed) {
    if (element == nullptr)
        return nullptr;
    // Disabled wins over pressed: a held button under a disabled ancestor still draws its disabled
    // state.
    if (!window.IsEnabledInTree())
        return element->GetState(STATE_DISABLED);
    return element->GetState(pressed ? STATE_PRESSED : STATE_DEFAULT);
}

Graphics::Rect TextClip(const Window& window) {
    Graphics::Rect rect{window.AbsoluteX(), window.AbsoluteY(), window.Width(), window.Height()};
    if (const std::optional<Graphics::Rect> visible = window.GetVisibleRect())
        rect.Intersect(*visible);
    return rect;
}

void DrawCaption(const Window& window, const String& text, int32_t dx, int32_t dy,
                 int32_t fontFlags, int32_t font) {
    Renderer* renderer = RendererOf(window);
    if (renderer == nullptr || text.IsEmpty())
        return;
    const auto flags = static_cast<uint32_t>(fontFlags);
    // TEXT_RIGHT is tested before TEXT_HCENTER, so it wins when both are set. Example: a window at
    // absolute x 40, width 100, dx 5 and only TEXT_HCENTER set gives ax = 40 + 5 + 50 = 95. The
    // flags are passed on to DrawText as well.
    int32_t ax = WrapAdd(window.AbsoluteX(), dx);
    if ((flags & TEXT_RIGHT) != 0)
        ax = WrapAdd(ax, window.Width());
    else if ((flags & TEXT_HCENTER) != 0)
        ax = WrapAdd(ax, window.Width() / 2);
    int32_t ay = WrapAdd(window.AbsoluteY(), dy);
    // The vertical anchor follows the same pattern, with TEXT_BOTTOM taking precedence over
    // TEXT_VCENTER.
    if ((flags & TEXT_BOTTOM) != 0)
        ay = WrapAdd(ay, window.Height());
    else if ((flags & TEXT_VCENTER) != 0)
        ay = WrapAdd(ay, window.Height() / 2);
    const Graphics::Rect clip = TextClip(window);
    // The renderer's result is discarded, so a caption that fails to draw goes unreported.
    static_cast<void>(renderer->DrawText(ax, ay, text, flags, &clip, font));
}

std::string Quoted(const String& text) {
    String escaped;
    std::u16string units;
    units.reserve(static_cast<size_t>(text.Length()) + 2);
    units.push_back(u'"');
    // Example: the text a"b followed by a line break becomes "a\"b\n", quotes included, with no
    // raw line break left.
    for (char16_t c : text.View()) {
        switch (c) {
        case u'\n':
            units += u"\\n";
            break;
        case u'\r':
            units += u"\\r";
            break;
        case u'\t':
            units += u"\\t";
            break;
        case u'"':
            units += u"\\\"";
            break;
        case u'\\':
            units += u"\\\\";
            break;
        default:
            units.push_back(c);
        }
    }
    units.push_back(u'"');
    // The escaping is done on UTF-16 units; the whole quoted text is then converted to UTF-8 in
    // one step.
    escaped.Assign(units.data(), static_cast<int32_t>(units.size()));
    return escaped.ToUtf8();
}

} // namespace UI
