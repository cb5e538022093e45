#pragma once

#include "engine/io/Stream.h"

#include <memory>

namespace IO {

// A stream over a memory block: either borrowed (Attach: read-only, fixed) or owned (Allocate:
// writable, doubling its block when a write runs past the end). Archive entries always arrive as
// owned memory streams.
class MemoryStream : public Stream {
public:
    MemoryStream() = default;
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;
    ~MemoryStream() override;

    // Borrows size bytes at data (read-only, not growable). IO_BLOCK_PRESENT when a block is set.
    int32_t Attach(const void* data, int32_t size);
    // Allocates an owned, writable, growable block of size bytes (zero-filled).
    int32_t Allocate(int32_t size);
    // The block when the stream owns it; null when it is borrowed or absent.
    [[nodiscard]] uint8_t* GetData() { return block.get(); }

    bool CanRead() override { return true; }
    bool CanWrite() override { return writable; }
    int32_t Tell() override { return position; }
    int32_t MoveTo(int32_t offset) override { return Seek(offset, SEEK_FROM_START); }
    int32_t GetSize() override { return size; }
    int32_t SetSize(int32_t newSize) override;
    int32_t Seek(int32_t offset, int whence) override;
    int32_t Read(void* buffer, int32_t offset, int32_t count) override;
    int32_t ReadByte(uint8_t* value) override;
    int32_t Write(const void* buffer, int32_t offset, int32_t count) override;
    int32_t WriteByte(uint8_t value) override;
    int32_t Remaining() override;
    bool AtEnd() override { return position == size; }
    int32_t Close() override;
    int32_t Flush() override {
        position = 0;
        return IO_OK;
    }

private:
    // Doubles the owned block until at least needed bytes fit; false when that is impossible.
    bool GrowTo(int64_t needed);

    // The stream's own block (Allocate); null when the block is borrowed (Attach) or absent.
    std::unique_ptr<uint8_t[]> block;
    // The block read and written: block.get(), or the borrowed bytes.
    uint8_t* start = nullptr;
    // Kept as an offset from start rather than a pointer, so an empty stream never does pointer
    // arithmetic on null.
    int32_t position = 0;
    int32_t size = 0;
    bool writable = false;
    bool growable = false;
};

} // namespace IO
