// The file-tree entry points of the picture and frame-set decoders. Kept apart from the decoders
// so that code which only decodes memory (tools, fuzzers) does not pull in the file system.
#include "engine/graphics/ImageLoad.h"
#include "engine/graphics/FrameSet.h"
#include "engine/graphics/Image.h"
#include "engine/io/FileSystem.h"

namespace Graphics {

std::unique_ptr<Surface16> LoadImage(FileSystem& fileSystem, Folder* folder,
                                     const String& fileName) {
    FileEntry* entry = fileSystem.FindFile(folder, fileName);
    if (!entry)
        return nullptr;
    // A missing entry and a stream that will not open both give null, so callers cannot tell the
    // two apart.
    std::unique_ptr<IO::Stream> stream = fileSystem.OpenFile(entry, IO::MODE_READ);
    if (!stream)
        return nullptr;
    auto surface = DecodeImage(stream.get());
    // The stream is closed explicitly once decoding is done; the early returns above have nothing
    // open to close.
    stream->Close();
    return surface;
}

int LoadImageInto(FileSystem* fileSystem, const String& fileName, Surface16* surface) {
    if (!surface)
        return ImageResult::NoSurface;
    // The surface is emptied before the file system and the file are checked, so those failures
    // leave it empty rather than holding its previous picture.
    surface->Reset();
    if (!fileSystem)
        return ImageResult::NoSurface;
    // Unlike LoadImage and LoadFrameSet, the lookup here always starts at the root of the tree.
    FileEntry* entry = fileSystem->FindFile(fileSystem->Root(), fileName);
    if (!entry)
        return ImageResult::NotFound;
    std::unique_ptr<IO::Stream> stream = fileSystem->OpenFile(entry, IO::MODE_READ);
    if (!stream)
        return ImageResult::NotFound;
    // The decoder's result code is returned as it is.
    const int result = DecodeImageInto(stream.get(), surface);
    stream->Close();
    return result;
}

std::unique_ptr<FrameSet> LoadFrameSet(FileSystem& fileSystem, Folder* folder,
                                       const String& fileName) {
    FileEntry* entry = fileSystem.FindFile(folder, fileName);
    if (!entry)
        return nullptr;
    std::unique_ptr<IO::Stream> stream = fileSystem.OpenFile(entry, IO::MODE_READ);
    if (!stream)
        return nullptr;
    auto set = DecodeFrameSet(stream.get());
    stream->Close();
    return set;
}

} // namespace Graphics
