/*
 * Keeps one slot per picture, filled from its fixed file name the first time it is asked for.
 * Load, the group loaders and LoadLane all pass through the same slot check, so a picture is read
 * at most once while it stays loaded. Image and DrawImage hand out only slots with pixels, so
 * drawing an unloaded entry draws nothing.
 */
#include "bowling/resources/ImageTable.h"

#include "engine/graphics/ImageLoad.h"
#include "engine/graphics/Rect.h"
#include "engine/io/FileSystem.h"

namespace {

constexpr const char16_t* FileNames[ImageTable::Count] = {
    u"arrows.mgf",
    u"menu\\menu.mgf",
    u"menu\\menubackground.mgf",
    u"menu\\menubarOFF.mgf",
    u"menu\\menubarON.mgf",
    u"x.mgf",
    u"y.mgf",
    u"volumelevel0.mgf",
    u"volumelevel1.mgf",
    u"menu\\help.mgf",
    u"menu\\highscore.mgf",
    u"menu\\multiplayer.mgf",
    u"menu\\newgame.mgf",
    u"menu\\options.mgf",
    nullptr, // reserved, never drawn
    u"PlayGrounds\\pgsquare.mgf",
    u"menu\\StartButtonON.mgf",
    u"menu\\StartButtonOFF.mgf",
    u"menu\\ExitButtonON.mgf",
    u"menu\\ExitButtonOFF.mgf",
    u"UnderLayer.mgf",
    u"ball.mgf",
    u"skittles.mgf",
    u"SkittlesMove.mgf",
    u"ScoreDisplay\\displaybkgr.mgf",
    u"ScoreDisplay\\displaybkgr1.mgf",
    u"ScoreDisplay\\displayScorebar.mgf",
    u"ScoreDisplay\\letters.mgf",
    u"greenlight.mgf",
    u"redlight.mgf",
    u"bticon.mgf",
    u"PlayGrounds\\1.mgf",
    u"PlayGrounds\\2.mgf",
    u"PlayGrounds\\3.mgf",
    u"PlayGrounds\\4.mgf",
    u"PlayGrounds\\1m.mgf",
    u"PlayGrounds\\2m.mgf",
    u"PlayGrounds\\3m.mgf",
    u"PlayGrounds\\4m.mgf",
    u"SkittleLine\\skittleMover1.mgf",
    u"SkittleLine\\skittleMover3.mgf",
    u"SkittleLine\\skittleMover4.mgf",
    u"keysButtons.mgf",
    u"keysNumbers.mgf",
    u"KeysOnButtons.mgf",
    nullptr, // reserved, never drawn
};

} // namespace

const char16_t* ImageTable::FileName(int32_t i) {
    return i >= 0 && i < Count ? FileNames[i] : nullptr;
}

bool ImageTable::Load(int32_t i) {
    if (i < 0 || i >= Count)
        return false;
    auto& slot = images[static_cast<size_t>(i)];
    // A slot that holds an empty picture counts as unloaded and is read again.
    if (slot && !slot->IsEmpty())
        return true;
    if (FileNames[i] == nullptr)
        return false;
    slot = Graphics::LoadImage(files, files.Root(), FileNames[i]);
    // A failed read leaves null or an empty picture in the slot, and both count as not loaded.
    return slot != nullptr && !slot->IsEmpty();
}

bool ImageTable::LoadRange(int32_t first, int32_t last, int32_t* failed) {
    for (int32_t i = first; i <= last; ++i) {
        // The reserved entries have no file; a group passes over them.
        if (FileNames[i] == nullptr)
            continue;
        if (!Load(i)) {
            if (failed != nullptr)
                *failed = i;
            return false;
        }
    }
    return true;
}

bool ImageTable::LoadMenuGroup(int32_t* failed) {
    // The keyboard pictures belong to no group on the handheld; loading them with the menu
    // keeps the name entry from drawing an invisible keyboard.
    return LoadRange(0, 20, failed) && LoadRange(KeysButtons, KeysOnButtons, failed);
}

bool ImageTable::LoadGameGroup() {
    // Thumbnails come first, then 21-30; the && skips the second range once any thumbnail fails.
    return LoadRange(35, 38, nullptr) && LoadRange(21, 30, nullptr);
}

bool ImageTable::LoadLane(int32_t lane) {
    if (lane < 0 || lane >= static_cast<int32_t>(PlaygroundTable.size()))
        return false;
    const PlaygroundRow& row = PlaygroundTable[static_cast<size_t>(lane)];
    const int32_t b = row.background;
    // Only backgrounds 30-34 are accepted, and a background that is already loaded makes the call
    // return false without touching the pin setter; lane 2, for example, loads 33 and then 40.
    if (b < 30 || b > 34 || Image(b) != nullptr)
        return false;
    // The pin setter is loaded only when the background succeeded; lanes 0 and 1 share pin setter
    // 39, so for the second of them Load finds it already there.
    return Load(b) && Load(row.pinSetter);
}

const Graphics::Surface16* ImageTable::Image(int32_t i) const {
    if (i < 0 || i >= Count)
        return nullptr;
    const auto& slot = images[static_cast<size_t>(i)];
    return slot && !slot->IsEmpty() ? slot.get() : nullptr;
}

bool ImageTable::DrawImage(Graphics::Surface16& surface, int32_t i, int32_t x, int32_t y,
                           const Graphics::Rect* source, uint32_t opacity, uint32_t mode) const {
    const Graphics::Surface16* image = Image(i);
    if (image != nullptr)
        (void)surface.BlitOpacity(x, y, image, source, opacity, mode);
    return true;
}
