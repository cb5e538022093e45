/*
 * Measures how long it takes to build a window tree of about 600 windows, first from generated XML
 * text and then from the compiled bytes that an XML load writes into a vector. MakeLayout produces
 * the text. BenchFactory builds each "Label" as a Captioned window. CountWindows walks the result
 * so the window count can be reported as a counter. Every iteration uses a fresh WindowManager, so
 * no windows carry over between loads.
 */
#include "puzzles/ui/Layout.h"
#include "puzzles/ui/UIParams.h"
#include "puzzles/ui/Window.h"
#include "puzzles/ui/WindowManager.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Stands for the controls: the base keys, then a caption and an alignment, then the base keys
// again, which is the query pattern every control follows.
class Captioned final : public UI::Window {
public:
    // Reads the two caption keys before Window::LoadParams reads the base keys. A key that is
    // absent leaves the member's default in place, for example an align of 2.
    Captioned(UI::Window* parent, UI::WindowManager* manager, UI::UIParams* params)
        : Window(parent, manager, params) {
        text = params->GetString(u"text", text);
        align = params->GetInt(u"align", align);
        Window::LoadParams(params);
    }

    String text;
    int32_t align = 2;
};

// Counts the window itself plus all of its descendants, recursively. A leaf gives 1.
int64_t CountWindows(const UI::Window& window) {
    int64_t count = 1;
    for (uint32_t i = 0; i < window.ChildCount(); ++i)
        count += CountWindows(*window.ChildAt(i));
    return count;
}

class BenchFactory final : public UI::WindowFactory {
public:
    UI::Window* CreateWindow(const String& className, UI::Window* parent,
                             UI::WindowManager* manager, UI::UIParams* params) override {
        // Only "Label" is handled here. This factory returns nullptr for every other class name.
        return className == u"Label" ? new Captioned(parent, manager, params) : nullptr;
    }
};

// A layout shaped like the program's: a root and 20 screens, each with 4 clipping panels of 6
// captioned windows and a footer (the last screen has none), 600 windows in all.
std::string MakeLayout() {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                      "<Window className=\"Window\" name=\"root\" width=\"480\" height=\"640\">\n";
    // Total windows: 1 root + 20 screens + 80 panels + 480 labels (20 × 4 × 6) + 19 footers = 600.
    for (int s = 0; s < 20; ++s) {
        const std::string tag = std::to_string(s);
        xml += " <Window className=\"Window\" name=\"screen" + tag +
               "\" width=\"480\" height=\"640\" visible=\"0\">\n";
        for (int p = 0; p < 4; ++p) {
            xml += "  <Window className=\"Window\" name=\"panel" + tag + "_" + std::to_string(p) +
                   "\" x=\"" + std::to_string(p * 120) +
                   "\" y=\"40\" width=\"120\" height=\"500\" clipChildren=\"1\">\n";
            for (int b = 0; b < 6; ++b) {
                // Label numbers p*6+b run from 0 to 23 within a screen, and align cycles 0, 1, 2.
                // The last label sits at y 300 and is 48 high, so it ends at 348, inside the
                // panel's 500.
                xml += "   <Window className=\"Label\" name=\"lb" + tag + "_" +
                       std::to_string(p * 6 + b) + "\" text=\"Caption " + std::to_string(b) +
                       "\" align=\"" + std::to_string(b % 3) + "\" x=\"4\" y=\"" +
                       std::to_string(b * 60) + "\" width=\"112\" height=\"48\" captured=\"1\"/>\n";
            }
            xml += "  </Window>\n";
        }
        // The last screen (s == 19) gets no footer, which leaves 19 footers.
        if (s < 19)
            xml += "  <Window className=\"Window\" name=\"footer" + tag +
                   "\" y=\"600\" width=\"480\" height=\"40\" alwaysOnTop=\"1\"/>\n";
        xml += " </Window>\n";
    }
    xml += "</Window>\n";
    return xml;
}

void BM_LayoutFromXml(benchmark::State& state) {
    const std::string xml = MakeLayout();
    BenchFactory factory;
    int64_t windows = 0;
    for (auto _ : state) {
        UI::WindowManager manager(nullptr, nullptr);
        std::vector<uint8_t> compiled;
        std::unique_ptr<UI::Window> root =
            UI::LoadLayout(xml.c_str(), &manager, &factory, compiled);
        benchmark::DoNotOptimize(root.get());
        // A failed load reports 0 windows instead of dereferencing null.
        windows = root != nullptr ? CountWindows(*root) : 0;
    }
    state.counters["windows"] = static_cast<double>(windows);
    // Throughput is measured against the XML text length.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(xml.size()));
}
BENCHMARK(BM_LayoutFromXml)->Unit(benchmark::kMicrosecond);

void BM_LayoutFromCompiled(benchmark::State& state) {
    const std::string xml = MakeLayout();
    BenchFactory factory;
    std::vector<uint8_t> compiled;
    // Loads once from XML before timing, only to fill compiled. If that first build fails, the
    // benchmark is skipped.
    int64_t windows = 0;
    {
        // The scope destroys this manager and root before the timed loop starts.
        UI::WindowManager manager(nullptr, nullptr);
        std::unique_ptr<UI::Window> root =
            UI::LoadLayout(xml.c_str(), &manager, &factory, compiled);
        if (root == nullptr) {
            state.SkipWithError("layout did not build");
            return;
        }
    }
    for (auto _ : state) {
        UI::WindowManager manager(nullptr, nullptr);
        // With no text, the layout is built from the compiled bytes alone.
        std::unique_ptr<UI::Window> root = UI::LoadLayout(nullptr, &manager, &factory, compiled);
        benchmark::DoNotOptimize(root.get());
        windows = root != nullptr ? CountWindows(*root) : 0;
    }
    state.counters["windows"] = static_cast<double>(windows);
    // Throughput here is measured against the compiled size, not the XML size.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(compiled.size()));
}
BENCHMARK(BM_LayoutFromCompiled)->Unit(benchmark::kMicrosecond);

} // namespace
