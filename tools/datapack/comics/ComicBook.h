#pragma once

#include "tools/datapack/CairoCanvas.h"
#include "tools/datapack/comics/ComicScene.h"

#include <memory>
#include <string>
#include <vector>

// The comics as a whole: checking every scene source, and drawing the pages the pack ships.
namespace Comics {

// Everything wrong with the sources: what the parser found, text that does not fit its caption
// or bubble, a comic whose title's subject is drawn in none of its panels, and a panel that
// repeats another (in any comic). Each problem names the file and line.
[[nodiscard]] std::vector<std::string> CheckScenes(const std::vector<Scene>& scenes,
                                                   const CairoArt::Faces& faces);

// Loads the scene sources of a folder and checks them with the DejaVu fonts of fontDir: every
// problem, or none.
[[nodiscard]] std::vector<std::string> CheckSourceFolder(const std::string& folder,
                                                         const std::string& fontDir);

// The file a comic ships as: "NNNN_Title.mgf".
[[nodiscard]] std::string PageFileName(const Scene& scene);

struct Page {
    std::string fileName;
    std::unique_ptr<Graphics::Surface16> surface;
};

// Loads, checks and draws every comic of the folder; false with every problem in error.
[[nodiscard]] bool DrawComicBook(const std::string& folder, const CairoArt::Faces& faces,
                                 std::vector<Page>& out, std::string& error);

} // namespace Comics
