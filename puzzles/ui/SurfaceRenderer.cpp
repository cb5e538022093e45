/*
 * SurfaceRenderer keeps its images and fonts in owned vectors, each beside a vector of names at
 * the same positions. A name lookup returns the position used later to fetch the entry, and
 * ClearLists empties all four vectors together so the positions stay aligned.
 */
#include "puzzles/ui/SurfaceRenderer.h"

namespace UI {

namespace {

// Linear search; with duplicate names the earliest entry wins.
int32_t FindName(const std::vector<String>& names, const String& name) {
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name)
            return static_cast<int32_t>(i);
    }
    return -1;
}

template <typename T>
T* EntryAt(const std::vector<std::unique_ptr<T>>& list, int32_t index) {
    // Negative or past-the-end indices, such as a -1 from a failed lookup, give null rather than
    // reading out of range.
    return index >= 0 && static_cast<size_t>(index) < list.size()
               ? list[static_cast<size_t>(index)].get()
               : nullptr;
}

} // namespace

int32_t SurfaceRenderer::GetImageIndex(const String& name) {
    return FindName(imageNames, name);
}

int32_t SurfaceRenderer::GetFontIndex(const String& name) {
    return FindName(fontNames, name);
}

void SurfaceRenderer::AddImage(std::unique_ptr<Graphics::Surface16> image, const String& name) {
    images.push_back(std::move(image));
    // Pushed together so each name shares its image's index.
    imageNames.push_back(name);
}

Graphics::Surface16* SurfaceRenderer::GetImage(int32_t index) {
    return EntryAt(images, index);
}

Utils::BitmapFont* SurfaceRenderer::GetFont(int32_t index) {
    return EntryAt(fonts, index);
}

void SurfaceRenderer::AddFont(std::unique_ptr<Utils::BitmapFont> font, const String& name) {
    fonts.push_back(std::move(font));
    fontNames.push_back(name);
}

void SurfaceRenderer::ClearLists() {
    // After this, an earlier index finds nothing until new entries are added, and then whatever
    // sits at that position.
    images.clear();
    imageNames.clear();
    fonts.clear();
    fontNames.clear();
}

} // namespace UI
