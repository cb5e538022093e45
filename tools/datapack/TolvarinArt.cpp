// The bowling program's pictures. Everything is drawn with Cairo at the exact sizes the program
// cuts its pictures at (bowling/view/PackLayout.h), and the lanes through the lane projection of
// the simulation itself, so the ball and the pins land on the boards and spots drawn here.
#include "tools/datapack/TolvarinArt.h"

#include "tools/datapack/TolvarinArtKit.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace TolvarinArt {

void DrawStandingPin(cairo_t* cr, double w, double h) {
    DrawPin(cr, w, h);
}

bool DrawAll(const std::string& fontDir, std::vector<Picture>& out, std::string& error) {
    Faces faces;
    if (!faces.Open(fontDir + "/DejaVuSans.ttf", fontDir + "/DejaVuSans-Bold.ttf",
                    fontDir + "/DejaVuSansMono.ttf", error))
        return false;
    using Maker = std::function<std::unique_ptr<Surface16>()>;
    std::vector<std::pair<std::string, Maker>> makers = {
        {"arrows.mgf", [] { return Arrows(); }},
        {"menu/menu.mgf", [&] { return MenuScreen(faces); }},
        {"menu/menubackground.mgf", [] { return MenuPanel(); }},
        {"menu/menubarOFF.mgf", [] { return MenuBar(false); }},
        {"menu/menubarON.mgf", [] { return MenuBar(true); }},
        {"x.mgf", [] { return SwitchIcon(false); }},
        {"y.mgf", [] { return SwitchIcon(true); }},
        {"volumelevel0.mgf", [] { return VolumeBar(false); }},
        {"volumelevel1.mgf", [] { return VolumeBar(true); }},
        {"menu/help.mgf", [&] { return MenuIcon(4, faces); }},
        {"menu/highscore.mgf", [&] { return MenuIcon(2, faces); }},
        {"menu/multiplayer.mgf", [&] { return MenuIcon(1, faces); }},
        {"menu/newgame.mgf", [&] { return MenuIcon(0, faces); }},
        {"menu/options.mgf", [&] { return MenuIcon(3, faces); }},
        {"PlayGrounds/pgsquare.mgf", [] { return LaneFrame(); }},
        {"menu/StartButtonON.mgf", [] { return PictureButton(Green, true); }},
        {"menu/StartButtonOFF.mgf", [] { return PictureButton(Green, false); }},
        {"menu/ExitButtonON.mgf", [] { return PictureButton(Red, true); }},
        {"menu/ExitButtonOFF.mgf", [] { return PictureButton(Red, false); }},
        {"UnderLayer.mgf", [] { return UnderLayer(); }},
        {"ball.mgf", [] { return BallStrip(); }},
        {"skittles.mgf", [] { return StandingPins(); }},
        {"SkittlesMove.mgf", [] { return FallingPins(); }},
        {"ScoreDisplay/displaybkgr.mgf", [&] { return ScoreBoard(faces); }},
        {"ScoreDisplay/displaybkgr1.mgf", [&] { return ScoreSheet(faces); }},
        {"ScoreDisplay/displayScorebar.mgf", [&] { return ScoreBar(faces); }},
        {"ScoreDisplay/letters.mgf", [] { return ScoreLetters(); }},
        {"greenlight.mgf", [] { return LampPicture(true); }},
        {"redlight.mgf", [] { return LampPicture(false); }},
        {"bticon.mgf", [] { return LinkIcon(); }},
        {"SkittleLine/skittleMover1.mgf", [] { return PinSetterBar(0); }},
        {"SkittleLine/skittleMover3.mgf", [] { return PinSetterBar(2); }},
        {"SkittleLine/skittleMover4.mgf", [] { return PinSetterBar(3); }},
        {"keysButtons.mgf", [] { return KeyboardButtons(); }},
        {"keysNumbers.mgf", [&] { return KeyboardLabels(faces); }},
        {"KeysOnButtons.mgf", [] { return KeyHighlights(); }},
    };
    for (int32_t lane = 0; lane < 4; ++lane) {
        const std::string n = std::to_string(lane + 1);
        makers.emplace_back("PlayGrounds/" + n + ".mgf", [&faces, lane] {
            Canvas c(PackLayout::Screen.width, PackLayout::Screen.height);
            DrawLane(c.Cr(), lane, faces);
            return c.ToSurface(false);
        });
        makers.emplace_back("PlayGrounds/" + n + "m.mgf",
                            [&faces, lane] { return LaneThumbnail(lane, faces); });
    }
    for (size_t i = 0; i < Animations.size(); ++i)
        makers.emplace_back(Animations[i].file, [&faces, i] { return AnimationStrip(i, faces); });

    for (auto& [path, make] : makers) {
        std::unique_ptr<Surface16> picture = make();
        if (!picture) {
            error = path + ": out of memory";
            return false;
        }
        out.push_back({path, std::move(picture)});
    }
    return true;
}

} // namespace TolvarinArt
