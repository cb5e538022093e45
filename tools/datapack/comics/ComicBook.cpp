/*
 * Checks the comic scene sources and turns each scene into a finished page. LoadScenes supplies
 * the parser's problems, and CheckScenes adds subject, repeat and text-fit problems by laying out
 * every panel on a scratch canvas. DrawComicBook draws nothing unless that combined list is empty.
 * After that, each scene gets its own page-sized canvas, is drawn by DrawPage, converted to a
 * surface and named by PageFileName. Drawing stops at the first Cairo or memory failure, and pages
 * already appended to out stay there.
 */
#include "tools/datapack/comics/ComicBook.h"

#include "tools/datapack/comics/ComicArt.h"
#include "tools/datapack/comics/ComicLayout.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>

namespace Comics {

namespace {

// Lowercases and drops every space, so "Red Kite" becomes "redkite". The title is passed through
// the same function before the search, so spacing and case differences cannot hide a match.
std::string Lower(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != ' ')
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Plain substring search that stops at the first panel whose setting, weather or any prop name
// contains the subject. A scene with no panels gives false.
bool SubjectDrawn(const Scene& scene, const std::string& subject) {
    for (const Panel& panel : scene.panels) {
        if (panel.setting.find(subject) != std::string::npos ||
            panel.weather.find(subject) != std::string::npos)
            return true;
        for (const Prop& p : panel.props)
            if (p.name.find(subject) != std::string::npos)
                return true;
    }
    return false;
}

} // namespace

std::vector<std::string> CheckScenes(const std::vector<Scene>& scenes,
                                     const CairoArt::Faces& faces) {
    std::vector<std::string> problems;
    // One scratch canvas serves every panel of every scene. It only supplies a Cairo context for
    // MakeStage and text measuring, and nothing drawn on it is ever read back.
    CairoArt::Canvas scratch(PAGE_W, PAGE_H);
    // Shared across all scenes, so a repeat is caught between different comics too. It is keyed by
    // the panel's canonical text.
    std::map<std::string, std::string> seen; // panel text -> where it first appeared
    for (const Scene& scene : scenes) {
        const std::string subject = Lower(scene.subject);
        // An empty subject skips both subject checks. The title check wins over the drawing check,
        // so a scene reports at most one subject problem.
        if (!subject.empty()) {
            if (Lower(scene.title).find(subject) == std::string::npos)
                problems.push_back(scene.file + ": the subject \"" + scene.subject +
                                   "\" is not what the title \"" + scene.title + "\" names");
            else if (!SubjectDrawn(scene, subject))
                problems.push_back(scene.file + ": no panel's setting or props show \"" +
                                   scene.subject + "\", the subject of \"" + scene.title + "\"");
        }
        // Each panel's text is laid into the box it gets for this number of panels.
        const std::vector<Box> boxes = PanelBoxes(scene.panels.size());
        for (size_t i = 0; i < scene.panels.size(); ++i) {
            const Panel& panel = scene.panels[i];
            const std::string where = scene.file + ":" + std::to_string(panel.line);
            // emplace keeps the first location. On a repeat, fresh is false and at points at the
            // earlier entry, so a report reads like "b.txt:12: the panel repeats the one at
            // a.txt:4".
            const auto [at, fresh] = seen.emplace(panel.canonical, where);
            if (!fresh)
                problems.push_back(where + ": the panel repeats the one at " + at->second);
            const Stage stage = MakeStage(scratch.Cr(), faces, panel, boxes[i]);
            const PanelText text = LayoutText(stage);
            if (!text.caption.fits)
                problems.push_back(where + ": caption: " + text.caption.problem);
            // Results are matched to panel.effects and panel.speech by index, so each problem
            // names its own source line. This needs LayoutText to return them in the same order
            // and count.
            for (size_t e = 0; e < text.effects.size(); ++e)
                if (!text.effects[e].fits)
                    problems.push_back(scene.file + ":" + std::to_string(panel.effects[e].line) +
                                       ": " + text.effects[e].problem);
            for (size_t b = 0; b < text.bubbles.size(); ++b)
                if (!text.bubbles[b].fits)
                    problems.push_back(scene.file + ":" + std::to_string(panel.speech[b].line) +
                                       ": " + text.bubbles[b].problem);
        }
    }
    return problems;
}

std::vector<std::string> CheckSourceFolder(const std::string& folder, const std::string& fontDir) {
    CairoArt::Faces faces;
    std::string error;
    // The three DejaVu faces must open before anything else happens. If they don't, the font error
    // is the only problem returned.
    if (!faces.Open(fontDir + "/DejaVuSans.ttf", fontDir + "/DejaVuSans-Bold.ttf",
                    fontDir + "/DejaVuSansMono.ttf", error))
        return {error};
    std::vector<std::string> problems;
    // Parser problems come first, then those from CheckScenes.
    const std::vector<Scene> scenes = LoadScenes(folder, problems);
    for (std::string& p : CheckScenes(scenes, faces))
        problems.push_back(std::move(p));
    return problems;
}

std::string PageFileName(const Scene& scene) {
    char number[16];
    // Zero-pads to four digits, so scene 7 gives "0007_". The title is appended unchanged.
    std::snprintf(number, sizeof number, "%04d_", scene.number);
    return number + scene.title + ".mgf";
}

bool DrawComicBook(const std::string& folder, const CairoArt::Faces& faces, std::vector<Page>& out,
                   std::string& error) {
    std::vector<std::string> problems;
    const std::vector<Scene> scenes = LoadScenes(folder, problems);
    for (std::string& p : CheckScenes(scenes, faces))
        problems.push_back(std::move(p));
    // One failed check blocks every page. The error lists each problem on its own indented line.
    if (!problems.empty()) {
        error = "the comics' sources have problems:";
        for (const std::string& p : problems)
            error += "\n  " + p;
        return false;
    }
    for (const Scene& scene : scenes) {
        // A fresh canvas per page, so nothing from one page carries into the next.
        CairoArt::Canvas canvas(PAGE_W, PAGE_H);
        DrawPage(canvas.Cr(), faces, scene);
        if (!canvas.Ok()) {
            error = "Cairo could not draw " + scene.file;
            return false;
        }
        auto surface = canvas.ToSurface(false);
        // A null surface is reported as running out of memory.
        if (!surface) {
            error = "out of memory drawing " + scene.file;
            return false;
        }
        out.push_back({PageFileName(scene), std::move(surface)});
    }
    return true;
}

} // namespace Comics
