/*
 * Builds a combo box from three child windows: a read-only edit showing the choice, a drop-down
 * button and a hidden list box. The button's MouseUpEvent toggles open, which shows or hides the
 * list. A MouseDownEvent on the list copies the selected item into the edit and closes the list.
 * SetSize lays the three out from the button parameters, so it runs again after LoadParams has
 * read them.
 */
#include "puzzles/ui/ComboBox.h"

#include "puzzles/ui/ControlSupport.h"
#include "puzzles/ui/Edit.h"
#include "puzzles/ui/FixedButton.h"
#include "puzzles/ui/ListBox.h"
#include "puzzles/ui/UIParams.h"

#include <algorithm>

namespace UI {

ComboBox::ComboBox(Window* parent, WindowManager* manager, UIParams* params)
    : Window(parent, manager, params) {
    ComboBox::CreateDefaultLook();
    // Must come before LoadParams, which reads and sets the children's elements through these
    // pointers.
    CreateInnerWindows();
    ComboBox::LoadParams(params);
}

ComboBox::ComboBox(Window* parent, const String& elementName) : Window(parent, elementName) {
    ComboBox::CreateDefaultLook();
    CreateInnerWindows();
    SetSize(Width(), Height());
}

void ComboBox::CreateInnerWindows() {
    edit = new Edit(this, String(u"listbase"));
    edit->SetReadOnly(true);
    button = new FixedButton(this, String(u"ScrollArrowDown"));
    list = new ListBox(this, String());
    list->SetVisible(false);
    // An Event holds one subscriber, so subscribing anything else to these two events would
    // replace the combo box's own handlers.
    button->MouseUpEvent.Subscribe(Bind(&ComboBox::ButtonClicked, this));
    list->MouseDownEvent.Subscribe(Bind(&ComboBox::ItemChosen, this));
}

void ComboBox::SetSize(int32_t w, int32_t h) {
    Window::SetSize(w, h);
    // Until CreateInnerWindows has run there are no children to lay out.
    if (list == nullptr)
        return;
    // With the defaults (height 25, deltaY 2) the field is 29 high, and in a 100 x 100 box the
    // button goes to (78, 2) at 20 x 25. Sums are taken in 64 bits and narrowed, so large layout
    // values cannot overflow.
    const int64_t fieldHeight = int64_t{buttonHeight} + 2 * int64_t{buttonDeltaY};
    edit->SetRect(0, 0, w, Narrow(fieldHeight));
    button->SetRect(Narrow(int64_t{w} - buttonWidth - buttonDeltaX), buttonDeltaY, buttonWidth,
                    buttonHeight);
    // The list takes the rest, 71 in that example; a box shorter than the field gives height 0,
    // not a negative one.
    list->SetRect(0, Narrow(fieldHeight), w,
                  Narrow(std::max<int64_t>(int64_t{h} - fieldHeight, 0)));
}

void ComboBox::LoadParams(UIParams* params) {
    Window::LoadParams(params);
    if (params != nullptr) {
        buttonHeight = params->GetInt(u"comboboxButtonHeight", buttonHeight);
        buttonWidth = params->GetInt(u"comboboxButtonWidth", buttonWidth);
        buttonDeltaX = params->GetInt(u"comboboxButtonDeltaX", buttonDeltaX);
        buttonDeltaY = params->GetInt(u"comboboxButtonDeltaY", buttonDeltaY);
        list->SetElement(ReadElement(*this, params, u"comboboxListboxElement", list->Element()));
        button->SetElement(ReadElement(*this, params, u"comboboxButtonElement", button->Element()));
        edit->SetElement(ReadElement(*this, params, u"comboboxEditElement", edit->Element()));
    }
    SetSize(Width(), Height());
}

void ComboBox::CreateDefaultLook() {
    ResetGeometry(0, 0, 100, 100);
    open = false;
}

void ComboBox::SetOpen(bool value) {
    open = value;
    list->SetVisible(open);
    MarkChanged();
}

bool ComboBox::ButtonClicked(const EventArgs&) {
    SetOpen(!open);
    return true;
}

bool ComboBox::ItemChosen(const EventArgs&) {
    // A tap that leaves nothing selected (Selected below 0) keeps the list open and the text
    // unchanged.
    if (list->Selected() >= 0) {
        edit->SetText(list->ItemAt(list->Selected()));
        SetOpen(false);
    }
    return true;
}

std::string ComboBox::Describe() const {
    return "combo " + Quoted(edit->Text()) + (open ? " open" : " closed") +
           (IsVisible() ? "" : " hidden");
}

} // namespace UI
