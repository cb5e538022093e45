/*
 * Maps each of the sixteen lamp animations to a file, a duration and a frame count in one table,
 * and gives every animation a pointer to the manager's own clock. SetupAll applies the timings and
 * the position, and Load reads a picture only when its slot has none yet.
 */
#include "bowling/resources/GenericAnimMng.h"

#include "engine/graphics/ImageLoad.h"
#include "engine/io/FileSystem.h"

#include <utility>

namespace {

struct AnimFile {
    const char16_t* name;
    int32_t duration;
    int32_t frames;
};

constexpr AnimFile Files[GenericAnimMng::Count] = {
    {u"Anim\\miss1.mgf", 2000, 39},     {u"Anim\\miss2.mgf", 4000, 51},
    {u"Anim\\miss3.mgf", 2500, 36},     {u"Anim\\miss4.mgf", 3000, 45},
    {u"Anim\\spare1.mgf", 3000, 51},    {u"Anim\\spare2.mgf", 3000, 38},
    {u"Anim\\spare3.mgf", 3000, 46},    {u"Anim\\spare4.mgf", 2500, 44},
    {u"Anim\\strike1.mgf", 3000, 51},   {u"Anim\\strike2.mgf", 2500, 46},
    {u"Anim\\strike3.mgf", 3500, 45},   {u"Anim\\2xstrike1.mgf", 3000, 51},
    {u"Anim\\2xstrike2.mgf", 3500, 49}, {u"Anim\\3xstrike.mgf", 3000, 61},
    {u"Anim\\highscore.mgf", 3000, 40}, {u"Anim\\gameover.mgf", 1500, 26},
};

} // namespace

const char16_t* GenericAnimMng::FileName(int32_t index) {
    return index >= 0 && index < Count ? Files[index].name : nullptr;
}

GenericAnimMng::GenericAnimMng(FileSystem& files, std::function<uint32_t()> tickCount)
    : files(files), tickCount(std::move(tickCount)) {
    // The pointer is to the member, not to the moved-from parameter; the manager cannot be copied
    // or moved, so the address stays valid for its lifetime.
    for (GenericFrmAnim& a : animations)
        a.SetTickSource(&this->tickCount);
}

void GenericAnimMng::SetupAll() {
    for (int32_t i = 0; i < Count; ++i) {
        GenericFrmAnim& a = animations[static_cast<size_t>(i)];
        a.Setup(Files[i].duration, GenericFrmAnim::LoopForever, 0);
        a.SetPosition(52, 3);
    }
}

GenericFrmAnim* GenericAnimMng::Get(int32_t index) {
    return index >= 0 && index < Count ? &animations[static_cast<size_t>(index)] : nullptr;
}

bool GenericAnimMng::Load(int32_t index) {
    GenericFrmAnim* a = Get(index);
    if (a == nullptr)
        return false;
    // A loaded picture is kept, so repeated loads cost nothing; a failed read leaves the animation
    // without pixels and returns false.
    if (a->IsLoaded())
        return true;
    a->SetImage(Graphics::LoadImage(files, files.Root(), Files[index].name), Files[index].frames);
    return a->IsLoaded();
}

void GenericAnimMng::Unload(int32_t index) {
    if (GenericFrmAnim* a = Get(index))
        a->ReleaseImage();
}
