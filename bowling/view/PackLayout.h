#pragma once

#include "engine/graphics/Rect.h"

#include <cstdint>

// Sizes and numbers that the bowling program and its data pack (tools/datapack, TolvarinPack)
// must agree on and that no table of the program fixes by itself. The pack builder draws its
// pictures at these sizes and `datapack check tolvarin` verifies them; the program may rely on
// them.
namespace PackLayout {

struct Size {
    int32_t width;
    int32_t height;
};

// The screen and the full-screen pictures (menu background, lanes).
inline constexpr Size Screen{240, 320};

// Menu pictures.
inline constexpr Size Arrows{20, 132};       // six 20 x 22 cells stacked
inline constexpr Size MenuPanel{224, 190};   // at (8, 73): ends at row 263, above the buttons
inline constexpr Size MenuBar{200, 26};      // = the rectangles of blocks 0-3 and 11
inline constexpr Size MenuIcon{18, 18};      // drawn at the item's (x + 4, y + 4)
inline constexpr Size SwitchIcon{16, 16};    // "x.mgf", "y.mgf"
inline constexpr Size VolumeBar{150, 39};    // 15 steps of 10 pixels
inline constexpr Size LaneFrame{87, 60};     // "PlayGrounds\pgsquare.mgf"
inline constexpr Size PictureButton{80, 40}; // Start, Exit and their lit forms
inline constexpr Size UnderLayer{200, 100};  // clear-confirmation panel
inline constexpr Size Keyboard{180, 56};     // "keysButtons.mgf" and "keysNumbers.mgf"
inline constexpr Size KeyHighlights{53, 69}; // "KeysOnButtons.mgf"

// Game pictures.
inline constexpr Size BallStrip{59, 1829};   // 31 balls of 59 x 59
inline constexpr Size StandingPins{44, 33};  // four sizes of 11 x 33
inline constexpr Size FallingPins{231, 198}; // 7 x 5 cells of 33 x 33 and the shadow row
inline constexpr Size ScoreBoard{136, 66};   // "displaybkgr.mgf" (two-device board)
inline constexpr Size ScoreSheet{136, 66};   // "displaybkgr1.mgf" (one-device sheet)
inline constexpr Size ScoreBar{264, 60};     // "displayScorebar.mgf" (two-device bar)
inline constexpr Size ScoreLetters{97, 9};   // digits, strike, spare and gutter glyphs
inline constexpr Size Lamp{16, 16};          // "greenlight.mgf", "redlight.mgf"
inline constexpr Size LinkIcon{16, 16};      // "bticon.mgf"
inline constexpr Size LaneThumbnail{79, 52}; // "PlayGrounds\1m.mgf" ... "4m.mgf"
inline constexpr Size PinSetterBar{92, 30};

// The message animations: every frame has the score sheet's size (they are drawn in its place
// at (52, 3)), stacked vertically, so an animation of n frames is 136 x 66n.
inline constexpr Size AnimationFrame = ScoreSheet;

// The close box in the top right corner of the lane: a release inside it ends the game, and
// the close mark is drawn into every lane picture inside it.
inline constexpr Graphics::Rect CloseBox{202, 2, 38, 18};

// "eng.loc" blocks of the connection screen (blocks the menus leave free). Positions are screen
// pixels; a "rect" is x, y, width, height; "position" uses a, b only.
namespace ConnectorBlock {
inline constexpr int32_t Title = 20;           // position: the screen's title
inline constexpr int32_t Host = 21;            // rect: "host a game" item (a menu bar)
inline constexpr int32_t Join = 22;            // rect: "join a game" item (a menu bar)
inline constexpr int32_t Hosting = 23;         // position: view NET_HOSTING
inline constexpr int32_t Searching = 24;       // position: view NET_SEARCHING
inline constexpr int32_t ChooseHost = 28;      // a, b title position; c, d first host row x, y
inline constexpr int32_t Connect = 29;         // caption offset a, b; size c, d (Start button)
inline constexpr int32_t Connecting = 32;      // position: view NET_CONNECTING
inline constexpr int32_t Connected = 33;       // position: view NET_CONNECTED
inline constexpr int32_t NoHosts = 34;         // position: search done with an empty list
inline constexpr int32_t ServiceNotFound = 35; // position: result 2
inline constexpr int32_t HostingFailed = 37;   // position: result 4
inline constexpr int32_t ConnectFailed = 38;   // position: result 5
inline constexpr int32_t SearchFailed = 40;    // position: result 6
inline constexpr int32_t ConnectionLost = 42;  // position: connection closed during a game
inline constexpr int32_t SearchAgain = 45;     // caption offset a, b; size c, d (Start button)
inline constexpr int32_t HostList = 48;        // a row pitch, b rows shown, c row width;
                                               // text: name of a host without one
inline constexpr int32_t ConnectDropped = 50;  // position: dropped while connecting
inline constexpr int32_t PeerLeft = 60;        // position: the other player left the game
inline constexpr int32_t BusyOrLeft = 61;      // position: the host closed while connecting
inline constexpr int32_t JoinByAddress = 62;   // rect: "join by address" item (a menu bar)
inline constexpr int32_t AddressPrompt = 63;   // a, b prompt position; c, d typed text x, y
inline constexpr int32_t MoreHosts = 66;       // text: the row that turns the host list's page
} // namespace ConnectorBlock

// "eng.loc" blocks of the two-device game's own screens.
namespace LinkedGameBlock {
inline constexpr int32_t YouWin = 54;         // position (of all three results); two integers
inline constexpr int32_t YouLose = 55;        // two integers: this player's score, the other's
inline constexpr int32_t Draw = 56;           // one integer
inline constexpr int32_t PlayAgain = 57;      // caption offset a, b; size c, d (Start button)
inline constexpr int32_t Leave = 58;          // caption offset a, b; size c, d (Exit button)
inline constexpr int32_t WaitingForHost = 59; // position: the joiner's end of a game
inline constexpr int32_t OwnSheet = 64;       // position of the mark beside the first row; c
                                              // the row pitch
inline constexpr int32_t HostChooses = 65;    // position: the joiner's options screen
inline constexpr int32_t LinkLost = 42;       // position: the link broke during a game
} // namespace LinkedGameBlock

} // namespace PackLayout
