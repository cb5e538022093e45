/*
 * A one-line text field. Key downs append to or shorten the text, and ticks drive the caret blink.
 * LEdit draws the element, then the shown text with a trailing caret character, clipped inside the
 * border. Built from a layout, the field first resets to defaults, then reads the base keys and
 * then its own keys; built from an element name it keeps the defaults. Read-only stops typing but
 * not KeyDownEvent.
 */
#include "puzzles/ui/Edit.h"

#include "puzzles/ui/ControlSupport.h"
#include "puzzles/ui/Renderer.h"
#include "puzzles/ui/UIParams.h"
#include "puzzles/ui/WindowManager.h"

#include <algorithm>

namespace UI {

namespace {

// Ticks of the caret cycle and the part of it during which the caret shows.
constexpr int32_t BLINK_CYCLE = 11;
// Blink values 1 to 4 show the caret; 0 and 5 to 10 hide it.
constexpr int32_t CARET_FIRST = 1;
constexpr int32_t CARET_LAST = 4;

} // namespace

Edit::Edit(Window* parent, WindowManager* manager, UIParams* params)
    : Window(parent, manager, params) {
    Edit::CreateDefaultLook();
    Edit::LoadParams(params);
    Edit::LoadEditParams(params);
}

Edit::Edit(Window* parent, const String& elementName) : Window(parent, elementName) {
    Edit::CreateDefaultLook();
}

void Edit::Draw() {
    if (Look() != nullptr)
        Look()->Draw(this);
    Window::Draw();
}

bool Edit::OnTick(const EventArgs& args) {
    // blink wraps from 10 back to 0. The window is marked changed only on the two ticks per cycle
    // where visibility flips: into 1 and into 5.
    ++blink;
    if (blink >= BLINK_CYCLE)
        blink = 0;
    const bool show = blink >= CARET_FIRST && blink <= CARET_LAST;
    if (show != caretVisible) {
        caretVisible = show;
        MarkChanged();
    }
    return Window::OnTick(args);
}

bool Edit::OnKeyDown(const KeyboardEventArgs& args) {
    if (!IsEnabledInTree())
        return false;
    if (!readOnly) {
        const int32_t key = args.key;
        // Upper-case key codes are lowered by adding 32, so key 65 appends 'a'. Key codes not
        // listed here add nothing.
        if (key >= 'A' && key <= 'Z')
            text += static_cast<char16_t>(key + 32);
        else if (key == KEY_BACKSPACE && !text.IsEmpty())
            text = String(text, 0, text.Length() - 1);
        else if (key == KEY_SPACE || (key >= '0' && key <= '9'))
            text += static_cast<char16_t>(key);
        else if (key == KEY_MINUS)
            text += u'-';
        else if (key == KEY_PERIOD)
            text += u'.';
        // Runs for every key while not read-only, even one that changed nothing, such as backspace
        // on empty text.
        MarkChanged();
    }
    // A field not enabled in tree has already returned false. Otherwise this returns the handler's
    // result, or true with no subscriber.
    return KeyDownEvent.Fire(args);
}

void Edit::LoadParams(UIParams* params) {
    Window::LoadParams(params);
}

void Edit::CreateDefaultLook() {
    ResetGeometry(10, 10, 115, 28);
    text = String();
    font = 0;
    fontFlags = 0;
    border = 2;
    editTextDeltaX = 0;
    editTextDeltaY = 0;
    caretVisible = false;
    passwordMode = false;
    readOnly = false;
    blink = 0;
    SetLook(std::make_unique<LEdit>());
}

void Edit::LoadEditParams(UIParams* params) {
    if (params == nullptr)
        return;
    font = ReadFont(*this, params, u"font", font);
    fontFlags = params->GetInt(u"fontFlags", fontFlags);
    border = params->GetInt(u"border", border);
    editTextDeltaX = params->GetInt(u"editTextDeltaX", editTextDeltaX);
    editTextDeltaY = params->GetInt(u"editTextDeltaY", editTextDeltaY);
    // The current text is the default, so a layout without "text" keeps what CreateDefaultLook
    // set.
    text = params->GetString(u"text", text);
    MarkChanged();
}

void Edit::SetText(const String& value) {
    text = value;
    MarkChanged();
}

void Edit::SetPasswordMode(bool value) {
    passwordMode = value;
    MarkChanged();
}

void Edit::SetReadOnly(bool value) {
    readOnly = value;
    MarkChanged();
}

bool Edit::HasFocus() const {
    if (Manager() == nullptr)
        return false;
    // A field that may be activated hands the focus up, as the manager does.
    const Window* holder = this;
    // Walks up past each window that can activate; the first one that cannot is compared with the
    // manager's focus. When every ancestor can activate, the field never has the focus.
    while (holder != nullptr && holder->CanActivate())
        holder = holder->Parent();
    return holder != nullptr && Manager()->Focus() == holder;
}

String Edit::ShownText() const {
    if (!passwordMode)
        return text;
    String stars;
    for (int32_t i = 0; i < text.Length(); ++i)
        stars += u'*';
    return stars;
}

std::string Edit::Describe() const {
    std::string line = "edit " + Quoted(text);
    if (readOnly)
        line += " read-only";
    if (passwordMode)
        line += " password";
    if (!IsEnabledInTree())
        line += " disabled";
    if (!IsVisible())
        line += " hidden";
    return line;
}

void LEdit::Draw(Window* window) {
    auto* edit = dynamic_cast<Edit*>(window);
    if (edit == nullptr)
        return;
    WindowLook::Draw(edit);
    Renderer* renderer = RendererOf(*edit);
    if (renderer == nullptr)
        return;
    String shown = edit->ShownText();
    // The caret is appended as 'I' only when all three conditions hold. A read-only or unfocused
    // field never shows it, even while OnTick has CaretVisible true.
    if (edit->CaretVisible() && edit->HasFocus() && !edit->IsReadOnly())
        shown += u'I';
    const int32_t border = edit->Border();
    // Border and size are layout values: the inner size is worked out wide and kept in range.
    auto inner = [border](int32_t size) {
        // Example: border 2 and width 115 give an inner width of 111. A border over half the size
        // gives 0 instead of a negative width.
        const int64_t value = int64_t{size} - 2 * int64_t{border};
        return static_cast<int32_t>(std::clamp<int64_t>(value, 0, INT32_MAX));
    };
    Graphics::Rect clip{WrapAdd(edit->AbsoluteX(), border), WrapAdd(edit->AbsoluteY(), border),
                        inner(edit->Width()), inner(edit->Height())};
    if (const std::optional<Graphics::Rect> visible = edit->GetVisibleRect())
        clip.Intersect(*visible);
    // The text starts border plus the x delta in from the left, but only the y delta down: the
    // border does not shift it vertically.
    static_cast<void>(renderer->DrawText(
        WrapAdd(WrapAdd(edit->AbsoluteX(), border), edit->TextDeltaX()),
        WrapAdd(edit->AbsoluteY(), edit->TextDeltaY()), shown, 0, &clip, edit->Font()));
}

} // namespace UI
