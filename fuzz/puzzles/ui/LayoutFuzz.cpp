#include "puzzles/ui/Layout.h"
#include "puzzles/ui/UIParams.h"
#include "puzzles/ui/Window.h"
#include "puzzles/ui/WindowManager.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// A control-like class that asks for a string and an integer after the base keys, so both kinds
// of entry are consumed by something.
class Captioned final : public UI::Window {
public:
    Captioned(UI::Window* parent, UI::WindowManager* manager, UI::UIParams* params)
        : Window(parent, manager, params) {
        if (params != nullptr) {
            text = params->GetString(u"text", text);
            align = params->GetInt(u"align", align);
            Window::LoadParams(params);
        }
    }

    String text;
    int32_t align = 0;
};

class FuzzFactory final : public UI::WindowFactory {
public:
    UI::Window* CreateWindow(const String& className, UI::Window* parent,
                             UI::WindowManager* manager, UI::UIParams* params) override {
        if (className == u"Label")
            return new Captioned(parent, manager, params);
        return nullptr;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    std::vector<uint8_t> compiled(data, data + size);
    UI::WindowManager manager(nullptr, nullptr);
    FuzzFactory factory;
    std::unique_ptr<UI::Window> root = UI::LoadLayout(nullptr, &manager, &factory, compiled);
    if (root != nullptr) {
        // Walk what was built the way the program does: name lookups, hit tests and clipping.
        static_cast<void>(UI::DescribeTree(*root));
        static_cast<void>(root->FindChildByName(u"x"));
        static_cast<void>(root->FindWindowAt(10, 10));
        manager.SetRoot(root.get());
        manager.StylusDown(10, 10);
        manager.StylusMove(20, 20);
        manager.StylusUp(20, 20);
        manager.TickWindows();
        manager.DrawWindows();
        static_cast<void>(manager.TakeRoot());
    }
    return 0;
}
