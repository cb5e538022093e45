#pragma once

#include "puzzles/ui/Window.h"

namespace UI {

class Edit;
class FixedButton;
class ListBox;

// A read-only field showing the chosen item, with a drop-down button that opens a list box
// below it; tapping an item of the open list chooses it and closes the list.
class ComboBox : public Window {
public:
    ComboBox(Window* parent, WindowManager* manager, UIParams* params);
    ComboBox(Window* parent, const String& elementName);

    void SetSize(int32_t w, int32_t h) override;
    void LoadParams(UIParams* params) override;
    void CreateDefaultLook() override;
    [[nodiscard]] const char* ClassName() const override { return "ComboBox"; }
    // combo "chosen" open|closed [hidden]
    [[nodiscard]] std::string Describe() const override;

    [[nodiscard]] bool IsOpen() const { return open; }
    void SetOpen(bool value);
    [[nodiscard]] ListBox* GetList() const { return list; }
    [[nodiscard]] Edit* GetEdit() const { return edit; }
    [[nodiscard]] FixedButton* GetButton() const { return button; }

private:
    void CreateInnerWindows();
    bool ButtonClicked(const EventArgs& args);
    bool ItemChosen(const EventArgs& args);

    FixedButton* button = nullptr;
    Edit* edit = nullptr;
    ListBox* list = nullptr;
    int32_t buttonWidth = 20;
    int32_t buttonHeight = 25;
    int32_t buttonDeltaX = 2;
    int32_t buttonDeltaY = 2;
    bool open = false;
};

} // namespace UI
