/*
 * Describes the program to the desktop runner, including its name, its fixed 480×640 topmost
 * window, the files it keeps and the help text for its keys. It also hands the runner a factory
 * for LogicApp. Whatever RunDesktop returns becomes the process exit code.
 */
#include "engine/app/Desktop.h"
#include "platform/Sound.h"
#include "puzzles/shell/LogicApp.h"

int main(int argc, char** argv) {
    ProgramInfo info;
    info.name = "cogitarn";
    info.title = "Cogitarn";
    info.version = VANTOREL_VERSION;
    // Matches the display size that LogicApp::CreateDisplay creates.
    info.width = 480;
    info.height = 640;
    info.topmost = true;
    // Escape backs out of layers and screens; at the main menu it closes the program.
    info.escapeIsKey = true;
    info.packFile = "XML/resources.xml";
    info.settingsFile = "settings.dat";
    // progress.dat is the file written by the progress functions, beside the settings file.
    info.companionFiles = {"progress.dat", "sudoku-options.txt"};
    info.summary = "four logic puzzles with comics to earn";
    info.description =
        "Cogitarn offers Sudoku, Pentomino, a 3x3x3 cube and a logic-grid deduction puzzle. Solved "
        "puzzles pay points that open comics on the rewards screen. Every screen is played with "
        "the mouse or the keyboard.";
    info.keys = {
        {"Tab, Shift+Tab", "move the ring over the buttons of the screen shown"},
        {"Enter, Space", "press the button in the ring"},
        {"Escape", "close the top layer, then leave a game for the main menu; at the main menu, "
                   "close the program"},
        {"U D L R F B, X Y Z, Backspace",
         "cube: turn a layer (Shift turns the other way), turn the whole cube, undo"},
        {"arrows, 1-9, 0, P, U", "Sudoku: move the frame, place a digit, clear, pencil, undo"},
        {"R, F, arrows", "Pentomino: turn, flip and move the piece pressed last"},
        {"arrows, Space, Enter", "logic grid: move the cursor, rule a symbol out, keep it"},
    };
    // The runner creates the application through this factory, passing its clock and sound.
    info.makeApp = [](const Clock& clock, Platform::Sound& sound) -> std::unique_ptr<GameApp> {
        return std::make_unique<LogicApp>(clock, sound);
    };
    return RunDesktop(argc, argv, info);
}
