// datapack check cogitarn DIR: loads a built pack the way the puzzle program does (the merged
// file tree, the resource group "Game", the style, the compiled layout) and names every problem:
// a picture, font or sound named anywhere that is missing or does not decode, a window a screen
// looks up that is missing or of the wrong class or parent, a style element without a state it
// needs, a help text that does not scroll to its end, a text with a character its font lacks, a
// Sudoku file that fails its check, a comic whose name breaks the pattern.
#include "engine/core/NumberText.h"
#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/Image.h"
#include "engine/io/FileSystem.h"
#include "platform/Wav.h"
#include "puzzles/resources/ResourceRegistry.h"
#include "puzzles/shell/PuzzleModules.h"
#include "puzzles/sudoku/SudokuGenerator.h"
#include "puzzles/ui/InitUI.h"
#include "puzzles/ui/Layout.h"
#include "puzzles/ui/ManagedSurfaceRenderer.h"
#include "puzzles/ui/UIParams.h"
#include "puzzles/ui/WindowFactory.h"
#include "tools/datapack/CogitarnArt.h"
#include "tools/datapack/CogitarnPack.h"
#include "tools/datapack/CubeContent.h"
#include "tools/datapack/PentominoFigures.h"
#include "tools/datapack/comics/ComicBook.h"

#include <tinyxml2.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace CogitarnPack {

namespace {

// Each ReadAll in this tool gets this cap: 64 << 20 bytes, which is 64 MiB.
constexpr int32_t MAX_FILE = 64 << 20;
// The screen size in pixels. The loading picture and the six screen windows must match it exactly,
// and it is also the comic viewer's size until the layout supplies the real one.
constexpr int32_t SCREEN_W = 480;
constexpr int32_t SCREEN_H = 640;

// Converts a String to std::string for messages and for comparing key values with plain C strings.
std::string Utf8(const String& s) {
    return s.ToUtf8();
}

// Collects the findings of one run. Problems go to stderr and are counted, while notes go to
// stdout and are not counted.
class Report {
public:
    void Problem(const std::string& text) {
        std::fprintf(stderr, "problem: %s\n", text.c_str());
        // Run and RunCheck derive the exit status from this count alone: 0 when it is zero,
        // otherwise 1.
        ++problems;
    }
    void Note(const std::string& text) { std::printf("note: %s\n", text.c_str()); }
    int problems = 0;
};

// ----------------------------------------------------------------- the layout's parameters

// The values a window's constructor read, by key, as the compiled layout gave them.
struct Params {
    // The transparent comparator std::less<> lets find take a std::u16string_view directly,
    // without building a key string for each lookup.
    std::map<std::u16string, String, std::less<>> strings;
    std::map<std::u16string, int32_t, std::less<>> ints;

    // A key the window never queried gives an empty string. RequireImage and RequireElement take
    // an empty name as "nothing named", so such a key never produces a problem.
    [[nodiscard]] std::string Str(std::u16string_view key) const {
        auto it = strings.find(key);
        return it == strings.end() ? std::string() : Utf8(it->second);
    }
    [[nodiscard]] String Text(std::u16string_view key) const {
        auto it = strings.find(key);
        return it == strings.end() ? String() : it->second;
    }
    // When the constructor never asked for the key, the caller's fallback is returned. The board
    // check relies on this for sqSize, lineW and the others.
    [[nodiscard]] int32_t Int(std::u16string_view key, int32_t fallback) const {
        auto it = ints.find(key);
        return it == ints.end() ? fallback : it->second;
    }
};

// Answers each query from the compiled layout and keeps what was asked and answered.
class RecordingParams final : public UI::UIParams {
public:
    // Each query is forwarded to the real layout parameters, and the answer is stored before being
    // returned. The recorded value is therefore exactly what the window received. If a key is
    // queried twice, the later answer replaces the earlier one.
    RecordingParams(UI::UIParams& inner, Params& out) : inner(inner), out(out) {}
    String GetString(std::u16string_view key, const String& defaultValue) override {
        String value = inner.GetString(key, defaultValue);
        out.strings[std::u16string(key)] = value;
        return value;
    }
    int32_t GetInt(std::u16string_view key, int32_t defaultValue) override {
        const int32_t value = inner.GetInt(key, defaultValue);
        out.ints[std::u16string(key)] = value;
        return value;
    }

private:
    UI::UIParams& inner;
    Params& out;
};

// Builds a window tree from the compiled layout exactly as the program's loader does (same
// classes, same queries), recording every window's parameters on the way.
class RecordingBuilder {
public:
    // Only the pointer and length of bytes are kept. The vector must outlive the builder and must
    // not be resized while Build runs.
    RecordingBuilder(UI::WindowManager* manager, UI::WindowFactory* factory,
                     const std::vector<uint8_t>& bytes)
        : manager(manager), factory(factory), data(bytes.data()), size(bytes.size()) {}

    // Reads one node and, recursively, its children. A node is a u32 child count, a u32 name
    // length, the class name padded to four bytes, and then a parameter block. With create false
    // the node is parsed but not constructed, so the stream stays in step under a window that
    // could not be built. Returns the window, or nullptr when none was made.
    UI::Window* Build(UI::Window* parent, int32_t depth, bool create) {
        // The depth limit stops a runaway nesting. Once any read has failed, every later call
        // returns nullptr at once, so a half-read stream is never interpreted further.
        if (depth >= UI::MAX_LAYOUT_DEPTH || failed)
            return Fail();
        // ReadU32 sets failed itself on a short read, which is why this early return does not call
        // Fail.
        uint32_t childCount = 0;
        uint32_t nameSize = 0;
        if (!ReadU32(childCount) || !ReadU32(nameSize))
            return nullptr;
        // Rounds the name length up to a multiple of four, e.g. 5 becomes (5+3)&~3 = 8, 8 stays 8,
        // and 0 stays 0.
        const size_t padded = (static_cast<size_t>(nameSize) + 3) & ~size_t{3};
        // The comparison is against the bytes left, written as size - position. It cannot overflow
        // because position never passes size.
        if (padded > size - position)
            return Fail();
        const auto* name = reinterpret_cast<const char*>(data + position);
        position += padded;
        // The class name ends at the first NUL inside the name field, or takes the whole field if
        // there is none. For example, "Button\0\0" with length 8 gives "Button".
        const void* zero = std::memchr(name, 0, nameSize);
        const std::string className(
            name, zero ? static_cast<size_t>(static_cast<const char*>(zero) - name) : nameSize);
        // The parameter block starts at position. SkipRest below must consume whatever the
        // constructor left unread, so that the first child's header is read from the right place.
        UI::UIBinaryParams binary(data, size, position);
        if (binary.Failed())
            return Fail();
        Params params;
        RecordingParams recorder(binary, params);
        // Without create no constructor runs, so nothing is queried and nothing is recorded for
        // this node.
        UI::Window* window =
            create ? UI::CreateLayoutWindow(className, parent, manager, factory, &recorder)
                   : nullptr;
        // This is done even when no window was created: the parameter block still has to be
        // stepped over before the children.
        if (!binary.SkipRest())
            return Fail();
        // Windows are keyed by address. The entries are valid only while the tree that owns these
        // windows is alive. Every class that ended without a window is collected, including
        // buildable classes that sit under a skipped parent.
        if (window != nullptr)
            recorded[window] = std::move(params);
        else
            skippedClasses.insert(className);
        // Children of a node without a window are parsed with create false. Their return value is
        // not needed because each child is handed its parent at construction. The loop stops as
        // soon as a read fails.
        for (int32_t i = 0; i < static_cast<int32_t>(childCount) && !failed; ++i)
            static_cast<void>(Build(window, depth + 1, window != nullptr));
        return window;
    }

    bool failed = false;
    std::map<const UI::Window*, Params> recorded;
    std::set<std::string> skippedClasses;

private:
    UI::Window* Fail() {
        failed = true;
        return nullptr;
    }
    // Reads a little-endian u32 and advances past it. For example, the bytes 02 00 00 00 give 2.
    bool ReadU32(uint32_t& value) {
        if (size - position < 4) {
            failed = true;
            return false;
        }
        value = uint32_t{data[position]} | uint32_t{data[position + 1]} << 8 |
                uint32_t{data[position + 2]} << 16 | uint32_t{data[position + 3]} << 24;
        position += 4;
        return true;
    }

    UI::WindowManager* manager;
    UI::WindowFactory* factory;
    const uint8_t* data;
    size_t size;
    size_t position = 0;
};

// ----------------------------------------------------------------- the help pages

// The help pages: the tall text, its clip window, and whether a scroller moves it.
struct HelpPage {
    const char* screen;
    const char* text;
    const char* clip; // null: the text's parent clips
    bool scrolled;
};
// The first three pages scroll inside a named clip window. The last two have no scroller, and
// their text's own parent is the window that must hold the whole text.
constexpr HelpPage HELP_PAGES[] = {{"GameSuMenu", "SudokuHelp", "suhelpclipwindow", true},
                                   {"GameCuMenu", "CubeHelpText", "cuhelpclipwindow", true},
                                   {"GameEnMenu", "EnHelp", "enhelpclipwindow", true},
                                   {"GamePmMenu", "PmHelpText", nullptr, false},
                                   {"GameRewards", "ReHelpText", nullptr, false}};

// ----------------------------------------------------------------- the checker

class Checker {
public:
    // resources is built on files, so files is declared and therefore constructed before it.
    Checker(const std::string& dir, Report& report)
        : dir(dir), files(String::FromUtf8(dir)), resources(files), report(report) {}

    int Run() {
        // If the folder tree cannot be read, nothing else is checked and the run ends with status
        // 1.
        if (files.Init() != IO::IO_OK) {
            report.Problem("cannot read the pack folder");
            return 1;
        }
        // A missing folder is reported but does not stop the run. Each later check then reports
        // its own files as missing.
        for (const char* folder : {"Images", "XML", "sound", "comics", "puzzles"})
            if (files.FindFolder(files.Root(), String::FromUtf8(folder)) == nullptr)
                report.Problem(std::string("folder \"") + folder + "\" is missing");
        CheckLoadingPicture();
        CheckResources();
        CheckSounds();
        CheckStyle();
        CheckLayout();
        CheckComics();
        CheckSudoku();
        // The other generators' content, checked by their own code.
        std::vector<std::string> problems;
        // The return value is discarded: both generator checks report through the problems vector,
        // which is then copied into the report.
        static_cast<void>(CheckPentominoFigures(dir, problems));
        CheckCubeContent(dir, problems);
        for (const std::string& p : problems)
            report.Problem(p);
        return report.problems == 0 ? 0 : 1;
    }

private:
    // Looks up a folder by name directly under the pack root.
    Folder* FolderOf(const char* name) {
        return files.FindFolder(files.Root(), String::FromUtf8(name));
    }
    // Returns false when the folder is absent or when ReadAll fails for the named file.
    bool Read(const char* folder, const std::string& name, std::vector<uint8_t>& out) {
        Folder* f = FolderOf(folder);
        return f != nullptr && files.ReadAll(f, String::FromUtf8(name), MAX_FILE, out);
    }

    // The loading picture must decode and be exactly the screen size with no alpha channel.
    void CheckLoadingPicture() {
        std::vector<uint8_t> bytes;
        if (!Read("Images", "loading.mgf", bytes)) {
            report.Problem("Images\\loading.mgf is missing");
            return;
        }
        auto picture = Graphics::DecodeImage(bytes);
        if (!picture)
            report.Problem("Images\\loading.mgf does not decode");
        else if (picture->Width() != SCREEN_W || picture->Height() != SCREEN_H ||
                 picture->HasAlpha())
            report.Problem("Images\\loading.mgf is not an opaque 480 x 640 picture");
    }

    // The group "Game" loaded as at start-up; every entry must decode.
    void CheckResources() {
        // Reads the resource description. Without it there is no group to load and no picture or
        // font check can run.
        if (!resources.LoadDescription()) {
            report.Problem("XML\\resources.xml is missing or unreadable");
            return;
        }
        // The group's index is found before loading so that GroupAt can list the group's declared
        // entries afterwards.
        int32_t game = -1;
        for (int32_t i = 0; i < resources.GroupCount(); ++i)
            if (resources.GroupAt(i).name == String(u"Game")) {
                game = i;
                break;
            }
        if (game < 0) {
            report.Problem("resources.xml has no group \"Game\"");
            return;
        }
        // Loading fills the image and font registries. An entry that fails to decode shows up
        // below as a failed lookup.
        resources.LoadGroup(u"Game");
        const ResourceGroup& group = resources.GroupAt(game);
        for (int32_t i = 0; i < group.images.Count(); ++i) {
            const auto& image = group.images[i];
            if (!IsAscii(image.name))
                report.Problem("picture name " + Utf8(image.name) + " is not ASCII");
            if (resources.Images().GetImage(image.name) == nullptr)
                report.Problem("picture " + Utf8(image.name) + " (Images\\" + Utf8(image.fileName) +
                               ") is missing or does not decode");
        }
        // A group without any font leaves nothing for unnamed text to draw with, so this is
        // reported on its own.
        if (group.fonts.Count() == 0)
            report.Problem("the group \"Game\" has no font (the first one is the default font)");
        for (int32_t i = 0; i < group.fonts.Count(); ++i) {
            const auto& font = group.fonts[i];
            // Each declared font is looked up through its own index. A font whose lookup yields
            // null, or whose data did not load, is reported together with its file name.
            Utils::BitmapFont* f = resources.Fonts().GetFont(resources.Fonts().IndexOf(font.name));
            if (f == nullptr || !f->IsLoaded())
                report.Problem("font " + Utf8(font.name) + " (Images\\" + Utf8(font.fileName) +
                               ".fnt/.mgf) is missing or does not load");
        }
        // The names the program's code asks for.
        for (const char* font : {"DigitsBlack", "DigitsGreen", "DigitsRed"})
            RequireFont(font, "the Sudoku board");
        for (const char* image :
             {"SmallDigits", "SmallDigitsOFF", "1", "2", "Corner", "figSq", "figSq2", "figSq3",
              "figSq4", "Corner2", "Symb", "bigSymb", "Hint1", "Hint2", "Hint3"})
            RequireImage(image, "the screens' code");
        // These strips are cut into 36 tiles side by side, so the width must be 36 times one
        // tile's width and the height one tile's height.
        CheckSize("Symb", 36 * CogitarnArt::SYMB_W, CogitarnArt::SYMB_H);
        CheckSize("bigSymb", 36 * CogitarnArt::BIG_SYMB_W, CogitarnArt::BIG_SYMB_H);
        for (const char* hint : {"Hint1", "Hint2", "Hint3"})
            CheckSize(hint, CogitarnArt::SYMB_W, CogitarnArt::SYMB_H);
        // "2" must match "1" in size. If "1" is absent, Width and Height give -1, so a present "2"
        // is reported as not being -1 x -1, while the missing "1" itself is reported by
        // RequireImage.
        CheckSize("2", Width("1"), Height("1"));
        CheckSize("SmallDigitsOFF", Width("SmallDigits"), Height("SmallDigits"));
        // Width and height must both divide by 3. For example, 27 x 30 passes and 28 x 30 fails.
        if (Graphics::Surface16* s = resources.Images().GetImage(u"SmallDigits");
            s != nullptr && (s->Width() % 3 != 0 || s->Height() % 3 != 0))
            report.Problem("SmallDigits is not a 3 x 3 grid of equal tiles");
        RequireImage("figures", "the cube chooser");
    }

    // Any UTF-16 unit of 0x80 or above fails the test; an empty name passes.
    static bool IsAscii(const String& s) {
        for (char16_t c : s.View())
            if (c >= 0x80)
                return false;
        return true;
    }
    int32_t Width(const char* name) {
        Graphics::Surface16* s = resources.Images().GetImage(String::FromUtf8(name));
        return s ? s->Width() : -1;
    }
    int32_t Height(const char* name) {
        Graphics::Surface16* s = resources.Images().GetImage(String::FromUtf8(name));
        return s ? s->Height() : -1;
    }
    // Stays silent when the picture is absent, because RequireImage reports that case.
    void CheckSize(const char* name, int32_t w, int32_t h) {
        Graphics::Surface16* s = resources.Images().GetImage(String::FromUtf8(name));
        if (s != nullptr && (s->Width() != w || s->Height() != h))
            report.Problem(std::string("picture ") + name + " is " + std::to_string(s->Width()) +
                           " x " + std::to_string(s->Height()) + ", the code cuts it as " +
                           std::to_string(w) + " x " + std::to_string(h));
    }
    // An empty name counts as satisfied, so windows that leave an image key unset pass.
    bool RequireImage(const std::string& name, const std::string& who) {
        if (name.empty())
            return true;
        if (resources.Images().GetImage(String::FromUtf8(name)) != nullptr)
            return true;
        report.Problem("picture \"" + name + "\" named by " + who +
                       " is not in the group \"Game\" or does not decode");
        return false;
    }
    // Only an index above 0 counts as found, so the name must resolve to a font entry of its own.
    // The font must also be loaded.
    Utils::BitmapFont* RequireFont(const std::string& name, const std::string& who) {
        const int32_t index = resources.Fonts().IndexOf(String::FromUtf8(name));
        Utils::BitmapFont* font = index > 0 ? resources.Fonts().GetFont(index) : nullptr;
        if (font == nullptr || !font->IsLoaded()) {
            report.Problem("font \"" + name + "\" named by " + who +
                           " is not in the group \"Game\" or does not load");
            return nullptr;
        }
        return font;
    }

    // Each child element of the root "Sounds" element needs both a name and a file attribute. The
    // file is read from the sound folder, and WavProblem returns a non-empty reason when the data
    // is not acceptable.
    void CheckSounds() {
        std::vector<uint8_t> bytes;
        if (!Read("XML", "sounds.xml", bytes)) {
            report.Problem("XML\\sounds.xml is missing");
            return;
        }
        tinyxml2::XMLDocument doc;
        if (doc.Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size()) !=
                tinyxml2::XML_SUCCESS ||
            doc.RootElement() == nullptr || std::strcmp(doc.RootElement()->Name(), "Sounds") != 0) {
            report.Problem("XML\\sounds.xml is not a \"Sounds\" list");
            return;
        }
        std::set<std::string> names;
        for (auto* e = doc.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement()) {
            const char* name = e->Attribute("name");
            const char* file = e->Attribute("file");
            if (name == nullptr || file == nullptr) {
                report.Problem("a sound in sounds.xml lacks its name or file");
                continue;
            }
            // The name is recorded before the file is checked. A sound whose file is missing
            // therefore still counts as defined for the required list below, and duplicate names
            // collapse into one.
            names.insert(name);
            std::vector<uint8_t> wav;
            if (!Read("sound", file, wav))
                report.Problem(std::string("sound ") + name + ": sound\\" + file + " is missing");
            else if (std::string why = Platform::WavProblem(wav); !why.empty())
                report.Problem(std::string("sound ") + name + " (sound\\" + file + "): " + why);
        }
        // These three names must appear among the sounds, whatever their files' state.
        for (const char* required : {"sndClick", "sndClickNum", "sndWin"})
            if (names.count(required) == 0)
                report.Problem(std::string("sounds.xml does not define ") + required);
    }

    // Elements the controls look up by their fixed names, and every element the layout names.
    void CheckStyle() {
        // The parsed style is kept in a member for RequireElement and CheckLayout. If this returns
        // early, style stays null, RequireElement checks nothing, and CheckLayout builds with an
        // empty configuration.
        std::vector<uint8_t> bytes;
        if (!Read("XML", "uiconfig.xml", bytes)) {
            report.Problem("XML\\uiconfig.xml is missing");
            return;
        }
        style = ParseUIConfig(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        // Only style 0 is consulted here and in RequireElement.
        if (style->GetStyle(0) == nullptr) {
            report.Problem("uiconfig.xml has no style");
            return;
        }
        // Every picture any state area draws must be in the group. An area with an empty image
        // name passes through RequireImage's empty-name rule.
        for (const auto& element : style->GetStyle(0)->elements)
            for (const auto& state : element->states)
                for (const auto& area : state->areas)
                    RequireImage(Utf8(area.imageName), "style element " + Utf8(element->name));
        // This loop only checks that each element exists and has a "default" state.
        for (const char* name : {"checkButtonElement", "thumb", "ScrollArrowUp", "ScrollArrowDown",
                                 "scroller", "listbase", "selection", "progressTopElement",
                                 "KeyboardButtons", "KeyboardKeys", "Key1", "Key2", "Key3", "Key4"})
            RequireElement(name, "the toolkit's controls", false);
        // The scroller's parts are checked again as pressable, which adds the pressed and disabled
        // requirements.
        for (const char* name : {"thumb", "ScrollArrowUp", "ScrollArrowDown"})
            RequireElement(name, "the scroller", true);
    }

    // An element that exists; a pressable one also needs its pressed and disabled states, each
    // drawn differently from the default.
    void RequireElement(const std::string& name, const std::string& who, bool pressable) {
        if (name.empty() || style == nullptr || style->GetStyle(0) == nullptr)
            return;
        StyleElement* element = style->GetStyle(0)->FindElement(String::FromUtf8(name));
        if (element == nullptr) {
            report.Problem("style element \"" + name + "\" named by " + who + " is missing");
            return;
        }
        // Returns the first state with the given name, or null if there is none.
        auto find = [element](const char16_t* state) -> ElementState* {
            for (const auto& s : element->states)
                if (s->name == String(state))
                    return s.get();
            return nullptr;
        };
        ElementState* normal = find(u"default");
        if (normal == nullptr)
            report.Problem("style element \"" + name + "\" has no \"default\" state");
        // A non-pressable element needs only "default". A pressable one is compared against a
        // default that exists.
        if (!pressable || normal == nullptr)
            return;
        for (const char16_t* state : {u"pressed", u"disabled"}) {
            ElementState* s = find(state);
            if (s == nullptr) {
                report.Problem("style element \"" + name + "\" (" + who + ") has no \"" +
                               Utf8(String(state)) + "\" state");
                continue;
            }
            // Only the area count and the image names are compared, pairwise in order. For
            // example, default [a, b] against pressed [a, b] is "same" and reported, while pressed
            // [a, c] differs and passes.
            bool same = s->areas.size() == normal->areas.size();
            for (size_t i = 0; same && i < s->areas.size(); ++i)
                same = s->areas[i].imageName == normal->areas[i].imageName;
            if (same)
                report.Problem("style element \"" + name + "\" draws its \"" + Utf8(String(state)) +
                               "\" state like its default");
        }
    }

    // ------------------------------------------------------------- layout

    void CheckLayout() {
        // Reads the compiled layout, runs the program's own UI start-up on it, and then rebuilds
        // the tree with recording so that each window's parameters can be checked.
        Folder* xml = FolderOf("XML");
        std::vector<uint8_t> compiled;
        if (xml == nullptr || !files.ReadAll(xml, u"MainMenu.dat", MAX_FILE, compiled)) {
            report.Problem("XML\\MainMenu.dat is missing");
            return;
        }
        // The message states the consequence: with MainMenu.xml present, the program would rebuild
        // the layout from it and rewrite MainMenu.dat on every start.
        if (xml->FindFile(u"MainMenu.xml") != nullptr)
            report.Problem("the pack ships XML\\MainMenu.xml: the program would rebuild the layout "
                           "from it and write MainMenu.dat on every start");
        // The program's own start-up on this pack.
        UI::MyWndFactory factory;
        // The same window classes the program registers, so CreateLayoutWindow builds the same
        // classes here.
        InstallPuzzleWindows(factory);
        {
            // This context lives only inside the block. The start-up is run for its success alone,
            // and its tree is gone before the recording pass builds a second one.
            UI::UIContext ui;
            if (!UI::InitUI(files, xml, &factory,
                            std::make_unique<UI::ManagedSurfaceRenderer>(resources.Images(),
                                                                         resources.Fonts()),
                            ui)) {
                report.Problem("the program's UI start-up fails on this pack");
                return;
            }
        }
        UI::UIContext ui;
        ui.config = ParseUIConfig(nullptr, 0);
        ui.renderer =
            std::make_unique<UI::ManagedSurfaceRenderer>(resources.Images(), resources.Fonts());
        ui.manager = std::make_unique<UI::WindowManager>(ui.renderer.get(),
                                                         style ? style.get() : ui.config.get());
        RecordingBuilder builder(ui.manager.get(), &factory, compiled);
        // layoutRoot owns the built tree. The addresses in builder.recorded stay valid only until
        // ui goes out of scope at the end of this function.
        ui.layoutRoot.reset(builder.Build(nullptr, 0, true));
        if (builder.failed || ui.layoutRoot == nullptr) {
            report.Problem("XML\\MainMenu.dat does not load");
            return;
        }
        // recorded and root are set for the four checks below and cleared afterwards, because the
        // tree they point into is destroyed when this function returns.
        recorded = &builder.recorded;
        root = ui.layoutRoot.get();
        CheckScreens(builder.skippedClasses);
        CheckWindowKeys(*root);
        CheckSudokuBoard();
        CheckHelpPages();
        recorded = nullptr;
        root = nullptr;
    }

    // Null for any window the builder did not record.
    const Params* ParamsOf(const UI::Window* w) const {
        auto it = recorded->find(w);
        return it == recorded->end() ? nullptr : &it->second;
    }

    // skipped: the classes the compiled layout names that this tool cannot build yet.
    void CheckScreens(const std::set<std::string>& skipped) {
        // Each screen must exist directly findable from the root, be visible, and sit at 0,0 with
        // exactly the screen size.
        for (const char* name :
             {"MainMenu", "GameSuMenu", "GamePmMenu", "GameCuMenu", "GameEnMenu", "GameRewards"}) {
            UI::Window* s = root->FindChildByName(String::FromUtf8(name));
            if (s == nullptr)
                report.Problem(std::string("screen window ") + name + " is missing");
            else if (s->X() != 0 || s->Y() != 0 || s->Width() != SCREEN_W ||
                     s->Height() != SCREEN_H || !s->IsVisible())
                report.Problem(std::string("screen window ") + name +
                               " is not a visible 480 x 640 window at the origin");
        }
        // True for a class the builder managed to construct everywhere it appeared.
        auto isBuilt = [&skipped](const std::string& c) { return skipped.count(c) == 0; };
        // The screens' own window tables: the same requirements the program binds at load.
        auto checkTable = [&](const char16_t* screenName,
                              std::vector<UI::WindowRequirement> (*windows)()) {
            // Tables without a window list are skipped, and so are screens not found; the six
            // screens above have already been reported if absent.
            UI::Window* screen = windows ? root->FindChildByName(screenName) : nullptr;
            if (screen == nullptr)
                return;
            for (const std::string& problem : UI::CheckRequirements(*screen, windows()))
                report.Problem(problem);
        };
        // Every puzzle module's and shell screen's requirement list is checked against its own
        // screen, and each returned message becomes a problem.
        for (const PuzzleModule& module : PuzzleModules())
            checkTable(module.screenWindow, module.windows);
        for (const ShellScreenWindows& shell : ShellScreens())
            checkTable(shell.screenWindow, shell.windows);
        // Names the code finds from the layout root: the pencil buttons and the Sudoku menu's
        // "buttonBackToGame" come first in document order.
        UI::Window* sudoku = root->FindChildByName(u"GameSuMenu");
        // For each digit from 1 to 9, the first window with that name found from the root must be
        // the one found inside GameSuMenu. A digit no window is named after is not reported.
        for (int d = 1; d <= 9 && sudoku != nullptr; ++d) {
            const String name = String::FromUtf8(std::to_string(d));
            UI::Window* first = root->FindChildByName(name);
            if (first != nullptr && first != sudoku->FindChildByName(name))
                report.Problem("the first window named " + std::to_string(d) +
                               " is not the Sudoku pencil button");
        }
        // Only the first character of a name is tested, so "1" through "9" each count once, and a
        // name such as "10" would count as well. Each child that can take activation is reported
        // separately.
        if (UI::Window* digits = sudoku ? sudoku->FindChildByName(u"DigitsLayer") : nullptr) {
            int32_t choices = 0;
            for (uint32_t i = 0; i < digits->ChildCount(); ++i) {
                const String& n = digits->ChildAt(i)->Name();
                if (!n.IsEmpty() && n.View()[0] >= u'1' && n.View()[0] <= u'9')
                    ++choices;
                if (digits->ChildAt(i)->CanActivate())
                    report.Problem("a digit choice can take the focus away from DigitsLayer");
            }
            // When FixedButton is among the skipped classes, the choices were never built, so a
            // wrong count would say nothing about the pack.
            if (choices != 9 && isBuilt("FixedButton"))
                report.Problem("DigitsLayer holds " + std::to_string(choices) +
                               " digit choices, not 9");
        }
        // Passes when either window is absent; otherwise the first buttonBackToGame reached from
        // the root must lie inside menuSu.
        UI::Window* first = root->FindChildByName(u"buttonBackToGame");
        UI::Window* menu = sudoku ? sudoku->FindChildByName(u"menuSu") : nullptr;
        if (first != nullptr && menu != nullptr && !first->IsChildOf(menu))
            report.Problem("the first buttonBackToGame from the layout root is not the Sudoku "
                           "menu's");
        // The rewards viewer: the image at its origin, the handler covering it above the image.
        if (UI::Window* viewer = root->FindChildByName(u"ReComics")) {
            // CheckComics compares against this size. Without ReComics the screen size stays in
            // place.
            comicViewW = viewer->Width();
            comicViewH = viewer->Height();
            if (!viewer->ClipsChildren())
                report.Problem("ReComics must clip its children");
            UI::Window* handler = viewer->FindChildByName(u"ReComicsImageHandler");
            // When the handler exists, it must start at 0,0, be at least as large as the viewer,
            // and not be a ghost window. An absent handler is not reported here.
            if (handler &&
                (handler->X() != 0 || handler->Y() != 0 || handler->Width() < viewer->Width() ||
                 handler->Height() < viewer->Height() || handler->IsGhost()))
                report.Problem("ReComicsImageHandler must cover ReComics and take the stylus");
        }
        // Each of the three scrolled help pages' clip windows must clip its children.
        for (const char* clip : {"suhelpclipwindow", "cuhelpclipwindow", "enhelpclipwindow"})
            if (UI::Window* w = root->FindChildByName(String::FromUtf8(clip));
                w && !w->ClipsChildren())
                report.Problem(std::string(clip) + " must clip its children");
    }

    // Every key naming a picture, font or style element, and every text against its font.
    void CheckWindowKeys(const UI::Window& w) {
        // Only windows with recorded parameters are checked, but the walk continues into the
        // children of every window.
        if (const Params* p = ParamsOf(&w)) {
            const std::string who =
                std::string(w.ClassName()) + " " +
                (w.Name().IsEmpty() ? std::string("(unnamed)") : Utf8(w.Name()));
            // Every key naming a style element is checked whenever the window queried it and got a
            // non-empty name.
            for (const char* key : {"element",
                                    "checkElement",
                                    "scrollerThumbElement",
                                    "scrollerButtonUpElement",
                                    "scrollerButtonDownElement",
                                    "listboxScrollerElement",
                                    "listboxListbaseElement",
                                    "headElement",
                                    "separatorElement",
                                    "listviewSelectionElement",
                                    "listboxSelectionElement",
                                    "comboboxListboxElement",
                                    "comboboxButtonElement",
                                    "comboboxEditElement",
                                    "spinButtonUpElement",
                                    "spinButtonDownElement",
                                    "spineditEditElement",
                                    "spineditSpinElement",
                                    "sliderProgressElement",
                                    "imageListSelectionElement"}) {
                const std::u16string k(String::FromUtf8(key).View());
                // A key counts as pressable when it is "element" on a FixedButton or CheckButton,
                // or "checkElement" on any class.
                const bool pressable =
                    (k == u"element" && (std::strcmp(w.ClassName(), "FixedButton") == 0 ||
                                         std::strcmp(w.ClassName(), "CheckButton") == 0)) ||
                    k == u"checkElement";
                RequireElement(p->Str(k), who + " (key " + key + ")", pressable);
            }
            // Image keys: a non-empty value must name a picture that decoded in the group.
            for (const char* key :
                 {"src", "img", "conerimg", "layer", "filledFigure", "smallSymb", "largeSymb",
                  "hint1", "hint2", "hint3", "kbdButtons", "kbdKeys", "kbdKey1"})
                RequireImage(p->Str(String::FromUtf8(key).View()), who + " (key " + key + ")");
            // This is checked only when the image registry's index already has the name.
            // RequireImage then reports a listed picture that did not decode, while a name the
            // registry does not know passes.
            const std::string list = p->Str(u"imageListImage");
            if (!list.empty() && resources.Images().IndexOf(String::FromUtf8(list)) >= 0)
                RequireImage(list, who);
            // An empty font name is not checked here; such text draws with the default font, which
            // CheckCharacters uses.
            for (const char* key : {"font", "listviewFont", "listboxFont"}) {
                const std::string fontName = p->Str(String::FromUtf8(key).View());
                if (!fontName.empty())
                    RequireFont(fontName, who);
            }
            // A window's text is checked against the font it queried, or against the default font
            // when no font was named.
            const String text = p->Text(u"text");
            if (!text.IsEmpty())
                CheckCharacters(text, p->Str(u"font"), who);
        }
        for (uint32_t i = 0; i < w.ChildCount(); ++i)
            CheckWindowKeys(*w.ChildAt(i));
    }

    // Unlike RequireFont, any index is passed straight to GetFont, so this lookup reports nothing
    // itself; callers skip a null or unloaded result.
    Utils::BitmapFont* FontNamed(const std::string& name) {
        // An absent or unknown name draws with the default font, entry 1.
        int32_t index = name.empty() ? 0 : resources.Fonts().IndexOf(String::FromUtf8(name));
        return resources.Fonts().GetFont(index);
    }

    // Line breaks are ignored. The set reports each missing unit once, in ascending code order;
    // for example, "Héllo" with é absent gives one problem, U+00E9. Iteration is per UTF-16 unit,
    // so a character outside the Basic Multilingual Plane is checked as its two surrogates.
    void CheckCharacters(const String& text, const std::string& fontName, const std::string& who) {
        Utils::BitmapFont* font = FontNamed(fontName);
        if (font == nullptr || !font->IsLoaded())
            return; // reported with the font
        std::set<char16_t> missing;
        for (char16_t c : text.View())
            if (c != u'\n' && c != u'\r' && font->GlyphIndex(c) == Utils::BitmapFont::NO_GLYPH)
                missing.insert(c);
        for (char16_t c : missing) {
            char code[16];
            // %04X pads to at least four hex digits, so 0xE9 prints as U+00E9.
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
            report.Problem(who + ": the text has " + code + ", which font " +
                           (fontName.empty() ? std::string("(default)") : fontName) + " lacks");
        }
    }

    // The board lines up with its picture and its parent sits at the screen origin.
    void CheckSudokuBoard() {
        // Only a recorded SuFigure is checked; a missing board is left to the screens' requirement
        // tables.
        UI::Window* board = root->FindChildByName(u"SuFigure");
        const Params* p = board ? ParamsOf(board) : nullptr;
        if (p == nullptr)
            return;
        // These are the values the board's constructor received, or the fallback given here when
        // it never asked. For example, sqSize 13 and lineW 2 make the expected width 9 × 13 + 2 ×
        // 2 = 121.
        const int32_t sq = p->Int(u"sqSize", 13), lw = p->Int(u"lineW", 2),
                      lh = p->Int(u"lineH", 2);
        if (board->Width() != 9 * sq + 2 * lw || board->Height() != 9 * sq + 2 * lh)
            report.Problem("SuFigure is not 9 x sqSize + 2 x lineW (lineH) pixels, so its hit test "
                           "does not line up with the cells");
        if (board->Parent() &&
            (board->Parent()->AbsoluteX() != 0 || board->Parent()->AbsoluteY() != 0))
            report.Problem("SuFigure's parent is not at the screen origin");
        // A pencil-mark tile is a third of SmallDigits' width, and three tiles must fit in a cell
        // less smallOFF. For example, width 27 gives tile 9, and 27 fits a cell of 30 with
        // smallOFF 2 (28). A missing SmallDigits gives -1 / 3 = 0, so the test is skipped.
        const int32_t tile = Width("SmallDigits") / 3;
        if (tile > 0 && 3 * tile > sq - p->Int(u"smallOFF", 0))
            report.Problem("the pencil marks do not fit a cell");
        // The width of "8" plus fntOffX, and the glyph height plus fntOffY, may each reach sqSize
        // + 1. With sqSize 13 and offset 2, a width of 12 passes and 13 fails.
        for (const char* name : {"DigitsBlack", "DigitsGreen", "DigitsRed"}) {
            Utils::BitmapFont* font = FontNamed(name);
            if (font == nullptr || !font->IsLoaded())
                continue;
            const Utils::TextSize size = font->MeasureText(u"8");
            if (p->Int(u"fntOffX", 2) + size.width > sq + 1 ||
                p->Int(u"fntOffY", 2) + font->GlyphHeight() > sq + 1)
                report.Problem(std::string(name) + " drawn at the board's digit offset runs out "
                                                   "of its cell");
        }
        // A sibling with src "SuBoard" at the board's own x and y must exist.
        if (UI::Window* picture = FindPictureUnder(board, "SuBoard"); picture == nullptr)
            report.Problem("no board picture lies under SuFigure");
    }

    // Only siblings that come before the board in its parent's child order are searched, and only
    // recorded ones can match.
    UI::Window* FindPictureUnder(UI::Window* board, const char* image) {
        UI::Window* parent = board->Parent();
        for (uint32_t i = 0; parent && i < parent->ChildCount(); ++i) {
            UI::Window* c = parent->ChildAt(i);
            if (c == board)
                break;
            const Params* p = ParamsOf(c);
            if (p && p->Str(u"src") == image && c->X() == board->X() && c->Y() == board->Y())
                return c;
        }
        return nullptr;
    }

    // A scrolled help text must be at least as tall as its text (the scroller then reaches its
    // last line); a page without scroller must fit its clip window.
    void CheckHelpPages() {
        // Each help page is located, measured with its font, and compared with its window or clip.
        for (const HelpPage& page : HELP_PAGES) {
            UI::Window* screen = root->FindChildByName(String::FromUtf8(page.screen));
            // The logic grid's menu button shares its help text's name: look below the clip.
            UI::Window* below = screen;
            // With a clip named, the text is looked up below that clip. A missing clip leaves
            // below null, and the page is skipped.
            if (page.clip && screen)
                below = screen->FindChildByName(String::FromUtf8(page.clip));
            UI::Window* text =
                below ? below->FindChildByName(String::FromUtf8(page.text)) : nullptr;
            const Params* p = text ? ParamsOf(text) : nullptr;
            if (p == nullptr)
                continue; // reported as a missing window, or its class is not built yet
            // The text and the font are those the text window's constructor received.
            const String body = p->Text(u"text");
            if (body.IsEmpty()) {
                report.Problem(std::string("help page ") + page.text + " has no text");
                continue;
            }
            Utils::BitmapFont* font = FontNamed(p->Str(u"font"));
            if (font == nullptr || !font->IsLoaded())
                continue;
            // The measurement of the whole body gives both the widest line and the total height
            // used below.
            const Utils::TextSize size = font->MeasureText(body);
            UI::Window* clip = text->Parent();
            // Two pixels of slack are allowed. For example, a 200-pixel window passes text 202
            // wide and fails text 203 wide.
            if (size.width > text->Width() + 2)
                report.Problem(std::string("help page ") + page.text + " has lines wider than " +
                               "its window");
            // For a scrolled page, the text window itself must be at least as tall as its measured
            // text.
            if (page.scrolled && text->Height() < size.height)
                report.Problem(std::string("help page ") + page.text + " is " +
                               std::to_string(text->Height()) + " pixels high but its text needs " +
                               std::to_string(size.height) +
                               ": the scroller stops short of the end");
            // For an unscrolled page, the text's parent must be tall enough to show all of it.
            if (!page.scrolled && clip && size.height > clip->Height())
                report.Problem(std::string("help page ") + page.text + " needs " +
                               std::to_string(size.height) + " pixels but shows " +
                               std::to_string(clip->Height()) + " and has no scroller");
        }
    }

    // ------------------------------------------------------------- comics, puzzles

    void CheckComics() {
        // A missing comics folder was already reported by Run.
        Folder* comics = FolderOf("comics");
        if (comics == nullptr)
            return;
        int32_t count = 0;
        std::set<int32_t> numbers;
        // Comic titles are checked against the font named "Body".
        Utils::BitmapFont* listFont = FontNamed("Body");
        for (int32_t i = 0; i < comics->FileCount(); ++i) {
            const std::string name = Utf8(comics->FileAt(i)->name);
            const size_t underscore = name.find('_');
            const size_t dot = name.find('.');
            // The name must be longer than 9 characters, have its first underscore at index 4,
            // have its first dot after at least one title character, and end in ".mgf". For
            // example, "0012_Cat.mgf" passes, while "0012_.mgf" fails on length. The title runs to
            // the first dot, so "0001_A.b.mgf" has the title "A".
            bool ok = name.size() > 9 && underscore == 4 && dot != std::string::npos &&
                      dot > underscore + 1 && name.compare(name.size() - 4, 4, ".mgf") == 0;
            for (size_t k = 0; ok && k < 4; ++k)
                ok = name[k] >= '0' && name[k] <= '9';
            if (!ok) {
                report.Problem("comics\\" + name + " does not follow NNNN_Title.mgf");
                continue;
            }
            // The four characters were just checked to be digits.
            int32_t number = 0;
            (void)ParseWholeNumber(std::string_view(name).substr(0, 4), 0, 9999, number);
            // A repeated number is reported, but the file is still decoded and counted.
            if (!numbers.insert(number).second)
                report.Problem("comics\\" + name + " repeats comic number " +
                               std::to_string(number));
            std::vector<uint8_t> bytes;
            // A file that cannot be read is reported the same way as one that does not decode.
            auto picture = files.ReadAll(comics, comics->FileAt(i)->name, MAX_FILE, bytes)
                               ? Graphics::DecodeImage(bytes)
                               : nullptr;
            if (!picture) {
                report.Problem("comics\\" + name + " does not decode");
                continue;
            }
            // Both sides must be strictly larger than the viewer; an image exactly the viewer's
            // size fails.
            if (picture->Width() <= comicViewW || picture->Height() <= comicViewH)
                report.Problem("comics\\" + name +
                               " is not larger than the viewer, so it cannot pan");
            // Only the title between the underscore and the first dot is checked.
            if (listFont && listFont->IsLoaded())
                CheckCharacters(String::FromUtf8(name.substr(5, dot - 5)), "Body",
                                "comic title of " + name);
            ++count;
        }
        // The count includes every comic that passed the name and decode checks, duplicates
        // included.
        if (count < 20)
            report.Problem("only " + std::to_string(count) + " comics (at least 20 wanted)");
    }

    void CheckSudoku() {
        // Each of the four entries in SUDOKU_FILES is located in the tree and passed to CheckFile
        // with its index d.
        for (int32_t d = 0; d < 4; ++d) {
            // Slashes become backslashes before FindFile walks the path through the tree.
            std::string path = SUDOKU_FILES[static_cast<size_t>(d)];
            for (char& c : path)
                if (c == '/')
                    c = '\\';
            std::vector<uint8_t> bytes;
            const String tree = String::FromUtf8(path);
            FileEntry* entry = files.FindFile(files.Root(), tree);
            if (entry == nullptr || !files.ReadAll(entry->folder, entry->name, MAX_FILE, bytes)) {
                report.Problem(path + " is missing");
                continue;
            }
            std::string error;
            // CheckFile fills error with the reason when it returns false.
            if (!SudokuGenerator::CheckFile(d, bytes, error))
                report.Problem(path + ": " + error);
        }
    }

    std::string dir;
    FileSystem files;
    ResourceRegistry resources;
    Report& report;
    std::unique_ptr<UISystem> style;
    // Points at the builder's map only while CheckLayout runs its checks; it is null otherwise.
    const std::map<const UI::Window*, Params>* recorded = nullptr;
    // The recorded layout's root, valid only within CheckLayout.
    UI::Window* root = nullptr;
    // The rewards viewer's size (from the layout): comics must be larger to pan.
    int32_t comicViewW = SCREEN_W;
    int32_t comicViewH = SCREEN_H;
};

} // namespace

// Checks the pack and, when --source is given, also checks the comics' scene sources into the same
// report.
int RunCheck(Tool::Args args) {
    // The values of --source and --fonts are not counted as positional, so exactly one positional
    // argument, the pack directory, remains.
    const std::vector<std::string> pos = Tool::Positional(args, {"--source", "--fonts"});
    std::string source, fonts;
    const bool withSources = Tool::Option(args, "--source", source);
    // --fonts is required only together with --source.
    if (pos.size() != 1 || (withSources && !Tool::Option(args, "--fonts", fonts)))
        return Tool::Fail("usage: check cogitarn DIR [--source DIR --fonts DIR]");
    Report report;
    Checker checker(pos[0], report);
    // Run's status reflects only the pack checks; it is recomputed below when the sources add
    // problems.
    int status = checker.Run();
    // With the sources at hand, the comics' scene sources are checked too.
    if (withSources) {
        // The scene sources are read from the comics subfolder of the source directory, and each
        // problem found is added to the report.
        for (const std::string& p :
             Comics::CheckSourceFolder((std::filesystem::path(source) / "comics").string(), fonts))
            report.Problem(p);
        // The status is recomputed from the combined count, so a problem found in the sources
        // alone also fails the run.
        status = report.problems == 0 ? 0 : 1;
    }
    // The summary goes to stdout on success and to stderr with the problem count otherwise.
    if (status == 0)
        std::printf("%s: the cogitarn pack is complete\n", pos[0].c_str());
    else
        std::fprintf(stderr, "%s: %d problem(s)\n", pos[0].c_str(), report.problems);
    return status;
}

} // namespace CogitarnPack
