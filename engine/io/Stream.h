#pragma once

#include <cstdint>

namespace IO {

// Result codes of every stream and file-system operation. They are part of the interface: callers
// compare against them, so their values never change.
constexpr int32_t IO_OK = 0;
// Not readable/writable, a missing buffer, or an open failure of a mode that needs an existing
// file.
constexpr int32_t IO_NOT_POSSIBLE = -1;
constexpr int32_t IO_NOT_READABLE = -3;
constexpr int32_t IO_NOT_WRITABLE = -4;
constexpr int32_t IO_NOT_SUPPORTED = -5;
// Open mode outside 0-3.
constexpr int32_t IO_BAD_MODE = -6;
// The memory block is borrowed or fixed and cannot be resized.
constexpr int32_t IO_NOT_RESIZABLE = -7;
// A new size smaller than the current position.
constexpr int32_t IO_SIZE_BELOW_POSITION = -9;
constexpr int32_t IO_SEEK_OUT_OF_RANGE = -10;
// End of stream on a byte read, or a full fixed block on a byte write.
constexpr int32_t IO_END_OF_STREAM = -11;
constexpr int32_t IO_NULL_OUTPUT = -12;
// Attach or Allocate on a memory stream that already has a block.
constexpr int32_t IO_BLOCK_PRESENT = -13;
constexpr int32_t IO_OUT_OF_MEMORY = -14;
constexpr int32_t IO_NOT_OPEN = -16;
// The operating system failed a seek, close or flush, or the stream is missing.
constexpr int32_t IO_SYSTEM_FAILURE = -17;
constexpr int32_t IO_WRITE_FAILED = -18;
constexpr int32_t IO_READ_FAILED = -19;
constexpr int32_t IO_CANNOT_OPEN = -23;
// FileSystem::Init on a file system that is already initialised.
constexpr int32_t IO_ALREADY_INITIALISED = -24;

// Seek origins.
constexpr int SEEK_FROM_START = 0;
constexpr int SEEK_FROM_CURRENT = 1;
constexpr int SEEK_FROM_END = 2;

// Open modes of a file stream.
constexpr int32_t MODE_READ = 0;
// Deletes the existing file first and fails when that delete fails (so the file must exist).
constexpr int32_t MODE_WRITE_NEW = 1;
// Replaces the file if present, creates it otherwise.
constexpr int32_t MODE_WRITE = 2;
// Like MODE_WRITE_NEW, opened for reading and writing.
constexpr int32_t MODE_READ_WRITE_NEW = 3;

// A byte stream over a file or a memory block. Failures are small negative codes (above); no
// operation throws. Streams handed out by the file system belong to the caller, who frees them
// with Release (or delete).
class Stream {
public:
    virtual ~Stream() = default;

    [[nodiscard]] virtual bool CanRead() = 0;
    [[nodiscard]] virtual bool CanWrite() = 0;
    [[nodiscard]] virtual int32_t Tell() = 0;
    virtual int32_t MoveTo(int32_t offset) = 0;
    [[nodiscard]] virtual int32_t GetSize() = 0;
    virtual int32_t SetSize(int32_t size) = 0;
    // whence: SEEK_FROM_START, SEEK_FROM_CURRENT or SEEK_FROM_END.
    virtual int32_t Seek(int32_t offset, int whence) = 0;
    // Reads count bytes into buffer + offset; returns the number of bytes read. Callers compare the
    // result with count: fewer (or, for a file stream that failed, count + 1) means trouble.
    virtual int32_t Read(void* buffer, int32_t offset, int32_t count) = 0;
    virtual int32_t ReadByte(uint8_t* value) = 0;
    // Writes count bytes from buffer + offset; returns the number written or a negative code.
    virtual int32_t Write(const void* buffer, int32_t offset, int32_t count) = 0;
    virtual int32_t WriteByte(uint8_t value) = 0;
    [[nodiscard]] virtual int32_t Remaining() = 0;
    [[nodiscard]] virtual bool AtEnd() = 0;
    virtual int32_t Close() = 0;
    virtual int32_t Flush() = 0;
    // Close, then destroy the object.
    virtual void Release() {
        Close();
        delete this;
    }
};

} // namespace IO
