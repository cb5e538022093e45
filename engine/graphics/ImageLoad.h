#pragma once

#include "engine/core/String.h"
#include "engine/graphics/FrameSet.h"
#include "engine/graphics/Surface16.h"

#include <memory>

class FileSystem;
class Folder;

namespace Graphics {

// Finds fileName below folder in the file tree, decodes it and closes the stream. Null when the
// file is missing or is no picture.
[[nodiscard]] std::unique_ptr<Surface16> LoadImage(FileSystem& fileSystem, Folder* folder,
                                                   const String& fileName);

// The filling form: fileName is looked up from the root of the tree; the surface is released
// first. ImageResult codes: NoSurface without a surface or file system, NotFound when the file is
// missing or cannot be opened, then as DecodeImageInto.
[[nodiscard]] int LoadImageInto(FileSystem* fileSystem, const String& fileName, Surface16* surface);

// Finds fileName below folder and decodes it as a frame set; null when missing or damaged.
[[nodiscard]] std::unique_ptr<FrameSet> LoadFrameSet(FileSystem& fileSystem, Folder* folder,
                                                     const String& fileName);

} // namespace Graphics
