/*
 * Implements a byte stream over one block described by start, size and position. The block is
 * either borrowed caller memory (Attach) or owned memory in block (Allocate). Reads clamp to size.
 * Only owned streams are writable, and they grow through GrowTo when a write passes the end. Close
 * resets every field, so a closed stream can be attached or allocated again.
 */
#include "engine/io/MemoryStream.h"

#include "engine/core/Allocate.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace IO {

MemoryStream::~MemoryStream() {
    Close();
}

int32_t MemoryStream::Attach(const void* data, int32_t blockSize) {
    // A stream holds one block at a time, so Close must come before a second Attach or Allocate.
    if (start || size > 0)
        return IO_BLOCK_PRESENT;
    // A null pointer is accepted only with size 0, which gives an empty stream with no block.
    if (blockSize < 0 || (!data && blockSize > 0))
        return IO_NOT_POSSIBLE;
    // Borrowed blocks are never written (writable stays false), so dropping const is safe.
    start = const_cast<uint8_t*>(static_cast<const uint8_t*>(data));
    size = blockSize;
    position = 0;
    writable = false;
    growable = false;
    return IO_OK;
}

int32_t MemoryStream::Allocate(int32_t blockSize) {
    if (start || size > 0)
        return IO_BLOCK_PRESENT;
    // A negative size is reported as out of memory.
    if (blockSize < 0)
        return IO_OUT_OF_MEMORY;
    // One byte at least, so an empty owned stream still owns a block and GetData is not null.
    block = TryAllocate<uint8_t>(static_cast<size_t>(std::max(blockSize, 1)));
    if (!block)
        return IO_OUT_OF_MEMORY;
    start = block.get();
    size = blockSize;
    position = 0;
    writable = true;
    growable = true;
    return IO_OK;
}

int32_t MemoryStream::SetSize(int32_t newSize) {
    if (!growable)
        return IO_NOT_RESIZABLE;
    // Shrinking below position would leave the position past the end. Example: at size 10 and
    // position 4, SetSize(6) keeps the first 6 bytes, while SetSize(3) fails.
    if (newSize < position)
        return IO_SIZE_BELOW_POSITION;
    if (newSize == size)
        return IO_OK;
    std::unique_ptr<uint8_t[]> fresh =
        TryAllocate<uint8_t>(static_cast<size_t>(std::max(newSize, 1)));
    if (!fresh)
        return IO_OUT_OF_MEMORY;
    // Keeps the first min(newSize, size) bytes of the old block.
    if (start)
        std::memcpy(fresh.get(), start, static_cast<size_t>(std::min(newSize, size)));
    block = std::move(fresh);
    start = block.get();
    size = newSize;
    return IO_OK;
}

int32_t MemoryStream::Seek(int32_t offset, int whence) {
    // Computed in 64 bits so that position + offset cannot overflow before the range check.
    int64_t target = 0;
    switch (whence) {
    case SEEK_FROM_START:
        target = offset;
        break;
    case SEEK_FROM_CURRENT:
        target = int64_t{position} + offset;
        break;
    case SEEK_FROM_END:
        if (offset > 0)
            return IO_SEEK_OUT_OF_RANGE;
        target = int64_t{size} + offset;
        break;
    default:
        return IO_SEEK_OUT_OF_RANGE;
    }
    if (target < 0 || target > size)
        return IO_SEEK_OUT_OF_RANGE;
    position = static_cast<int32_t>(target);
    return IO_OK;
}

int32_t MemoryStream::Read(void* buffer, int32_t offset, int32_t count) {
    if (!buffer || offset < 0 || count < 0)
        return IO_NOT_POSSIBLE;
    // Copies at most the bytes left; at the end, or on an empty stream, it returns 0 rather than
    // an error code.
    int32_t n = std::min(count, size - position);
    if (n <= 0)
        return 0;
    std::memcpy(static_cast<uint8_t*>(buffer) + offset, start + position, static_cast<size_t>(n));
    position += n;
    return n;
}

int32_t MemoryStream::ReadByte(uint8_t* value) {
    if (!start)
        return IO_SYSTEM_FAILURE;
    if (!CanRead())
        return IO_NOT_READABLE;
    if (!value)
        return IO_NULL_OUTPUT;
    if (position >= size)
        return IO_END_OF_STREAM;
    *value = start[position++];
    return IO_OK;
}

bool MemoryStream::GrowTo(int64_t needed) {
    if (needed > std::numeric_limits<int32_t>::max())
        return false;
    // Doubles from the current size. Example: size 5 needing 12 grows to 10, then to 20.
    int64_t newSize = size;
    while (newSize < needed)
        // An empty block would stay empty when doubled; start it at one byte.
        newSize = newSize == 0 ? 1 : newSize * 2;
    // When doubling would pass int32 range, exactly the needed size is taken instead.
    if (newSize > std::numeric_limits<int32_t>::max())
        newSize = needed;
    std::unique_ptr<uint8_t[]> fresh = TryAllocate<uint8_t>(static_cast<size_t>(newSize));
    if (!fresh)
        return false;
    if (start)
        std::memcpy(fresh.get(), start, static_cast<size_t>(size));
    block = std::move(fresh);
    start = block.get();
    size = static_cast<int32_t>(newSize);
    return true;
}

int32_t MemoryStream::Write(const void* buffer, int32_t offset, int32_t count) {
    if (!writable || !buffer || offset < 0 || count < 0)
        return IO_NOT_POSSIBLE;
    int64_t needed = int64_t{position} + count;
    // A failed growth fails the whole write, and nothing is copied.
    if (needed > size && growable && !GrowTo(needed))
        return IO_OUT_OF_MEMORY;
    int32_t n = std::min(count, size - position);
    if (n <= 0)
        return 0;
    std::memcpy(start + position, static_cast<const uint8_t*>(buffer) + offset,
                static_cast<size_t>(n));
    position += n;
    return n;
}

int32_t MemoryStream::WriteByte(uint8_t value) {
    if (!writable)
        return IO_NOT_WRITABLE;
    // Asking for one more byte still lets GrowTo double the block, so repeated byte writes do not
    // reallocate each time.
    if (position >= size) {
        if (!growable)
            return IO_END_OF_STREAM;
        if (!GrowTo(int64_t{size} + 1))
            return IO_OUT_OF_MEMORY;
    }
    start[position++] = value;
    return IO_OK;
}

int32_t MemoryStream::Remaining() {
    if (!start)
        return 0;
    // A growable stream has no fixed end, which is reported as -1.
    if (growable)
        return -1;
    return size - position;
}

int32_t MemoryStream::Close() {
    // Frees an owned block and drops a borrowed one without freeing it.
    block.reset();
    start = nullptr;
    position = 0;
    size = 0;
    writable = false;
    growable = false;
    return IO_OK;
}

} // namespace IO
