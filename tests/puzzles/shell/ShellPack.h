#pragma once

// A small program folder the puzzle program runs from: a style without pictures, the menu with
// its six buttons (the cube button hidden, the logic grid disabled), the Sudoku screen made from
// its window table (its exit in the menu layer), the Pentomino screen made from its table, the
// rewards screen, and two comics (one larger than the viewer, one smaller).

#include "engine/graphics/Image.h"
#include "engine/graphics/Surface16.h"
#include "puzzles/pentomino/PentominoShapes.h"
#include "puzzles/pentominoui/GamePmState.h"
#include "puzzles/sudokuui/GameSuState.h"
#include "puzzles/ui/ScreenWindows.h"
#include "tests/common/RunProgram.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace ShellPack {

inline const char* const Layout =
    R"(<Window className="Window" name="root" width="480" height="640">
  <Window className="Window" name="MainMenu" width="480" height="640">
    <Window className="FixedButton" name="buttonPlaySudoku" text="Sudoku" x="40" y="100" width="400" height="60"/>
    <Window className="FixedButton" name="buttonPlayPentamino" text="Pentomino" x="40" y="170" width="400" height="60"/>
    <Window className="FixedButton" name="buttonPlayCube" text="Cube" x="40" y="240" width="400" height="60" visible="0"/>
    <Window className="FixedButton" name="buttonPlayEin" text="Logic grid" x="40" y="310" width="400" height="60" enabled="0"/>
    <Window className="FixedButton" name="buttonPlayRewards" text="Rewards" x="40" y="380" width="400" height="60"/>
    <Window className="FixedButton" name="buttonExit" text="Exit" x="150" y="570" width="180" height="48"/>
  </Window>
@SUDOKU@
@PENTOMINO@
  <Window className="Window" name="GameRewards" width="480" height="640" visible="0">
    <Window className="Label" name="lbAvailPoints" x="10" y="10" width="100" height="20"/>
    <Window className="Label" name="lbTotalPoints" x="120" y="10" width="100" height="20"/>
    <Window className="ListView" name="listViewComics" head="0" x="0" y="100" width="480" height="300"/>
    <Window className="FixedButton" name="ReViewComics" text="View" x="10" y="420" width="100" height="40"/>
    <Window className="FixedButton" name="ReUnlockComics" text="Unlock" x="120" y="420" width="100" height="40"/>
    <Window className="FixedButton" name="ReHelpBtn" text="Help" x="230" y="420" width="100" height="40"/>
    <Window className="FixedButton" name="ReExit" text="Back" x="340" y="420" width="100" height="40"/>
    <Window className="Window" name="ReComics" visible="0" clipChildren="1" x="0" y="40" width="480" height="560">
      <Window className="StaticImage" name="ReComicsImage" x="0" y="0"/>
      <Window className="Window" name="ReComicsImageHandler" x="0" y="0" width="480" height="560"/>
      <Window className="FixedButton" name="ReComicsClose" text="Close" x="370" y="8" width="100" height="40"/>
    </Window>
    <Window className="Window" name="ReMsgBox" visible="0" x="40" y="200" width="400" height="200">
      <Window className="Label" name="ReMsgTitle" x="10" y="10" width="380" height="20"/>
      <Window className="Label" name="ReMsgMessage" x="10" y="40" width="380" height="20"/>
      <Window className="FixedButton" name="ReMsgBoxButton" text="OK" x="150" y="140" width="100" height="40"/>
    </Window>
    <Window className="Window" name="ReHelpWnd" visible="0" width="480" height="640">
      <Window className="FixedButton" name="ReHelpBackBtn" text="Back" x="190" y="590" width="100" height="40"/>
    </Window>
  </Window>
</Window>)";

// A picture file of w x h pixels, all of one colour.
inline std::string Picture(int32_t w, int32_t h, uint16_t colour) {
    Graphics::Surface16 surface;
    if (surface.Create(w, h, false) != Graphics::SurfaceResult::Ok)
        return {};
    for (int32_t i = 0; i < w * h; ++i)
        surface.Pixels()[i] = colour;
    std::vector<uint8_t> out;
    if (!Graphics::EncodeImage(surface, out))
        return {};
    return {out.begin(), out.end()};
}

inline void Write(const std::filesystem::path& folder, const std::string& relative,
                  const std::string& text) {
    std::filesystem::create_directories((folder / relative).parent_path());
    TestSupport::WriteFile((folder / relative).string(), text);
}

// A screen window named screen holding every window of a table: each where the table looks for
// it (below its holder), of its class, shown as the table says it starts, 40 x 20 at a place of
// its own. A holder starts a new band of rows and covers exactly the band of what it holds, so
// no window lies under another.
inline std::string ScreenFromTable(const char* screen,
                                   const std::vector<UI::WindowRequirement>& needs) {
    int32_t placed = 0;
    const auto newRow = [&placed] { placed = (placed + 11) / 12 * 12; };
    // The windows below holder (null: the screen), their y relative to originY.
    const auto emit = [&](const auto& self, const char16_t* holder, int32_t originY,
                          const std::string& indent) -> std::string {
        std::string xml;
        for (const UI::WindowRequirement& need : needs) {
            const bool here = holder == nullptr
                                  ? need.holder == nullptr
                                  : need.holder != nullptr && String(need.holder) == holder;
            if (!here)
                continue;
            bool holds = false;
            for (const UI::WindowRequirement& other : needs)
                holds = holds || (other.holder != nullptr && String(other.holder) == need.name);
            const std::string head = indent + "<Window className=\"" +
                                     (need.className ? need.className : "Window") + "\" name=\"" +
                                     String(need.name).ToUtf8() + "\"" +
                                     (need.shownAtStart ? "" : " visible=\"0\"");
            if (holds) {
                newRow();
                const int32_t top = placed / 12 * 20;
                const std::string inner = self(self, need.name, top, indent + "  ");
                newRow();
                const int32_t height = std::max(placed / 12 * 20 - top, 20);
                xml += head + " y=\"" + std::to_string(top - originY) +
                       "\" width=\"480\" height=\"" + std::to_string(height) + "\">\n" + inner +
                       indent + "</Window>\n";
            } else {
                xml += head + " x=\"" + std::to_string(placed % 12 * 40) + "\" y=\"" +
                       std::to_string(placed / 12 * 20 - originY) +
                       "\" width=\"40\" height=\"20\"/>\n";
                ++placed;
            }
        }
        return xml;
    };
    return std::string("  <Window className=\"Window\" name=\"") + screen +
           "\" width=\"480\" height=\"640\" visible=\"0\">\n" + emit(emit, nullptr, 0, "    ") +
           "  </Window>";
}

// The layout with its Sudoku and Pentomino screens made from the screens' tables. The table
// names one piece window; the screen finds all twelve by their shapes, so the piece line is
// repeated for each.
inline std::string LayoutText() {
    std::string text = Layout;
    text.replace(text.find("@SUDOKU@"), 8, ScreenFromTable("GameSuMenu", GameSuState::Windows()));
    std::string pentomino = ScreenFromTable("GamePmMenu", GamePmState::Windows());
    const size_t start = pentomino.rfind('\n', pentomino.find("name=\"figLine\"")) + 1;
    const size_t end = pentomino.find('\n', start) + 1;
    const std::string line = pentomino.substr(start, end - start);
    std::string pieces;
    for (const PentominoPiece& piece : PM_PIECES) {
        std::string copy = line;
        copy.insert(copy.find(" x=\""), " num=\"" + std::to_string(piece.num) + "\" count=\"" +
                                            std::to_string(piece.count) + "\" sqSquare=\"4\"");
        pieces += copy;
    }
    pentomino.replace(start, end - start, pieces);
    text.replace(text.find("@PENTOMINO@"), 11, pentomino);
    return text;
}

inline void Make(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder / "Images");
    Write(folder, "XML/resources.xml", "<Resources><Group name=\"Game\"/></Resources>");
    Write(folder, "XML/uiconfig.xml", "<UISystem><UIStyle name=\"main\"/></UISystem>");
    Write(folder, "XML/MainMenu.xml", LayoutText());
    Write(folder, "comics/0001_Large.mgf", Picture(600, 800, 0x001F));
    Write(folder, "comics/0002_Small.mgf", Picture(300, 200, 0xF800));
}

// A saved game of a fresh player who has these points (no figures, empty lists).
inline std::string SettingsWithPoints(uint32_t available, uint32_t total) {
    std::string bytes(6176, '\0');
    std::memcpy(&bytes[6168], &available, 4);
    std::memcpy(&bytes[6172], &total, 4);
    return bytes;
}

} // namespace ShellPack
