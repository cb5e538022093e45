// Feeds arbitrary bytes to the layout reader as a description file ("XML/MainMenu.xml", which a
// person may drop beside the program). A layout that builds hands back its compiled form, and
// that form must build the same window tree again: the program keeps the compiled form and
// reads only it at the next start.

#include "puzzles/ui/Layout.h"
#include "puzzles/ui/UISystem.h"
#include "puzzles/ui/Window.h"
#include "puzzles/ui/WindowFactory.h"
#include "puzzles/ui/WindowManager.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 18))
        return 0;
    // The reader takes NUL-terminated text, as the program hands it the file.
    const std::string text(reinterpret_cast<const char*>(data), size);
    static const std::unique_ptr<UISystem> config =
        ParseUIConfig("<UISystem><UIStyle name=\"fuzz\"/></UISystem>");
    UI::WindowManager manager(nullptr, config.get());
    UI::MyWndFactory factory;
    std::vector<uint8_t> compiled;
    std::unique_ptr<UI::Window> root = UI::LoadLayout(text.c_str(), &manager, &factory, compiled);
    if (root == nullptr)
        return 0;
    if (!UI::IsCompiledLayout(compiled))
        std::abort();
    std::vector<uint8_t> copy = compiled;
    std::unique_ptr<UI::Window> again = UI::LoadLayout(nullptr, &manager, &factory, copy);
    if (again == nullptr || UI::DescribeTree(*again) != UI::DescribeTree(*root))
        std::abort();
    return 0;
}
