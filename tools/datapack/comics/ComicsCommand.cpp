// datapack comics OUT_DIR: every comic drawn from its scene source into a PNG of its own, for
// reviewing the stories; datapack comics-check: the sources' check alone, as the pack build runs
// it.
#include "tools/common/CommandLine.h"
#include "tools/datapack/Png.h"
#include "tools/datapack/comics/ComicBook.h"

#include <cstdio>
#include <filesystem>

namespace {

// The comics' folder and the fonts' folder, both from the command line.
bool ReadFolders(Tool::Args args, std::string& folder, std::string& fonts) {
    // Both options are required; && stops at a missing --source, leaving fonts unread, and the
    // caller prints its usage.
    return Tool::Option(args, "--source", folder) && Tool::Option(args, "--fonts", fonts);
}

int RunComics(Tool::Args args) {
    const std::vector<std::string> pos = Tool::Positional(args, {"--source", "--fonts"});
    std::string folder, fonts;
    // Exactly one positional argument, the output folder, is accepted next to the two options.
    if (pos.size() != 1 || !ReadFolders(args, folder, fonts))
        return Tool::Fail("usage: comics OUT_DIR --source COMICS_DIR --fonts DIR");
    CairoArt::Faces faces;
    std::string error;
    std::vector<Comics::Page> pages;
    // The three font files are looked for by these names in the fonts folder; the book is drawn
    // only once they open, and either failure ends the command with its error text.
    if (!faces.Open(fonts + "/DejaVuSans.ttf", fonts + "/DejaVuSans-Bold.ttf",
                    fonts + "/DejaVuSansMono.ttf", error) ||
        !Comics::DrawComicBook(folder, faces, pages, error))
        return Tool::Fail(error);
    std::error_code ec;
    // A failure to create the folder is not reported here; it surfaces when the first PNG cannot
    // be written.
    std::filesystem::create_directories(pos[0], ec);
    for (const Comics::Page& page : pages) {
        // The page's name loses its last four characters for ".png", so 03-rainy-day.txt becomes
        // 03-rainy-day.png.
        const std::string name = page.fileName.substr(0, page.fileName.size() - 4) + ".png";
        const std::string path = (std::filesystem::path(pos[0]) / name).string();
        // The first failing write ends the command; pages written before it stay on disk.
        if (!Platform::WritePng(path, Png::FromSurface(*page.surface), error))
            return Tool::Fail(error);
    }
    std::printf("%zu comics written to %s\n", pages.size(), pos[0].c_str());
    return 0;
}

int RunComicsCheck(Tool::Args args) {
    const std::vector<std::string> pos = Tool::Positional(args, {"--source", "--fonts"});
    std::string folder, fonts;
    if (!pos.empty() || !ReadFolders(args, folder, fonts))
        return Tool::Fail("usage: comics-check --source COMICS_DIR --fonts DIR");
    const std::vector<std::string> problems = Comics::CheckSourceFolder(folder, fonts);
    // Every problem is printed to stderr before the count decides the exit code.
    for (const std::string& p : problems)
        std::fprintf(stderr, "%s\n", p.c_str());
    if (!problems.empty())
        return Tool::Fail(std::to_string(problems.size()) + " problem(s) in " + folder);
    std::printf("%s: every comic is fine\n", folder.c_str());
    return 0;
}

const Tool::Command comics{"comics", "OUT_DIR --source COMICS_DIR --fonts DIR",
                           "draw every comic from its scene source into a PNG", RunComics};
const Tool::Command comicsCheck{
    "comics-check", "--source COMICS_DIR --fonts DIR",
    "check the comics' scene sources: syntax, text fitting its bubbles, subjects, repeats",
    RunComicsCheck};

} // namespace
