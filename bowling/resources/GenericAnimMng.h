#pragma once

// GenericAnimMng holds the message lamp's frame-strip animations, read from the pack on demand.

#include "bowling/resources/GenericFrmAnim.h"

#include <array>
#include <cstdint>
#include <functional>

class FileSystem;

// Owner of a program's frame-strip animations.
class AnimMng {
public:
    virtual ~AnimMng() = default;
    virtual void SetupAll() = 0;
    virtual bool Prepare() { return true; }
    [[nodiscard]] virtual FrmAnim* Get(int32_t index) = 0;
};

// The sixteen message animations of the lamp (miss, spare, strike, double, triple, high score
// and game over). Their pictures are read when a message first shows them.
class GenericAnimMng : public AnimMng {
public:
    static constexpr int32_t Count = 16;

    // The pictures come from files; the animations run on the program's milliseconds.
    GenericAnimMng(FileSystem& files, std::function<uint32_t()> tickCount);
    GenericAnimMng(const GenericAnimMng&) = delete;
    GenericAnimMng& operator=(const GenericAnimMng&) = delete;

    // Durations, frame counts and the lamp position (52, 3), every one set to repeat.
    void SetupAll() override;
    // Null for an index outside the table.
    [[nodiscard]] GenericFrmAnim* Get(int32_t index) override;
    // Reads animation i's picture from the program's files; true when it has pixels.
    bool Load(int32_t index);
    void Unload(int32_t index);

    [[nodiscard]] static const char16_t* FileName(int32_t index);

private:
    FileSystem& files;
    std::function<uint32_t()> tickCount;
    std::array<GenericFrmAnim, Count> animations;
};
