// datapack comics OUT_DIR: every comic drawn from its scene source into a PNG of its own, for
// reviewing the stories; datapack comics-check: the sources' check alone, as the pack build runs
// it.
#include "tools/common/CommandLine.h"
#include "tools/datapack/Png.h"
#include "tools/datapack/comics/ComicBook.h"

#include <cstdio>
#include <filesystem>

namespace {

struct Sources {
    std::string folder = std::string(VANTOREL_COGITARN_SOURCE) + "/comics";
    std::string fonts = VANTOREL_DEJAVU_DIR;
};

Sources ReadSources(Tool::Args args) {
    Sources s;
    std::string value;
    if (Tool::Option(args, "--source", value))
        s.folder = value;
    if (Tool::Option(args, "--fonts", value))
        s.fonts = value;
    return s;
}

bool OpenFaces(const Sources& s, CairoArt::Faces& faces, std::string& error) {
    return faces.Open(s.fonts + "/DejaVuSans.ttf", s.fonts + "/DejaVuSans-Bold.ttf",
                      s.fonts + "/DejaVuSansMono.ttf", error);
}

int RunComics(Tool::Args args) {
    const std::vector<std::string> pos = Tool::Positional(args, {"--source", "--fonts"});
    if (pos.size() != 1)
        return Tool::Fail("usage: comics OUT_DIR [--source DIR] [--fonts DIR]");
    const Sources s = ReadSources(args);
    CairoArt::Faces faces;
    std::string error;
    std::vector<Comics::Page> pages;
    if (!OpenFaces(s, faces, error) || !Comics::DrawComicBook(s.folder, faces, pages, error))
        return Tool::Fail(error);
    std::error_code ec;
    std::filesystem::create_directories(pos[0], ec);
    for (const Comics::Page& page : pages) {
        const std::string name = page.fileName.substr(0, page.fileName.size() - 4) + ".png";
        const std::string path = (std::filesystem::path(pos[0]) / name).string();
        if (!Platform::WritePng(path, Png::FromSurface(*page.surface), error))
            return Tool::Fail(error);
    }
    std::printf("%zu comics written to %s\n", pages.size(), pos[0].c_str());
    return 0;
}

int RunComicsCheck(Tool::Args args) {
    const std::vector<std::string> pos = Tool::Positional(args, {"--source", "--fonts"});
    if (!pos.empty())
        return Tool::Fail("usage: comics-check [--source DIR] [--fonts DIR]");
    const Sources s = ReadSources(args);
    CairoArt::Faces faces;
    std::string error;
    if (!OpenFaces(s, faces, error))
        return Tool::Fail(error);
    std::vector<std::string> problems;
    const std::vector<Comics::Scene> scenes = Comics::LoadScenes(s.folder, problems);
    for (std::string& p : Comics::CheckScenes(scenes, faces))
        problems.push_back(std::move(p));
    for (const std::string& p : problems)
        std::fprintf(stderr, "%s\n", p.c_str());
    if (!problems.empty())
        return Tool::Fail(std::to_string(problems.size()) + " problem(s) in " + s.folder);
    std::printf("%zu comics, every one fine\n", scenes.size());
    return 0;
}

const Tool::Command comics{"comics", "OUT_DIR [--source DIR] [--fonts DIR]",
                           "draw every comic from its scene source into a PNG", RunComics};
const Tool::Command comicsCheck{
    "comics-check", "[--source DIR] [--fonts DIR]",
    "check the comics' scene sources: syntax, text fitting its bubbles, subjects, repeats",
    RunComicsCheck};

} // namespace
