#pragma once

// Win32FileStream: a stream over a file of the FileBackend seam (the name is the handheld's, where
// it wrapped a Win32 handle).

#include "engine/core/String.h"
#include "engine/io/Stream.h"
#include "platform/files/FileBackend.h"

namespace IO {

// A stream over an operating-system file. Created closed; Open with a mode.
class Win32FileStream : public Stream {
public:
    Win32FileStream() = default;
    Win32FileStream(const Win32FileStream&) = delete;
    Win32FileStream& operator=(const Win32FileStream&) = delete;
    ~Win32FileStream() override;

    // Opens path (backslashes are taken as folder separators) in one of the MODE_* modes.
    [[nodiscard]] int32_t Open(const String& path, int32_t openMode);
    [[nodiscard]] bool IsOpen() const { return handle != Platform::FileBackend::NO_HANDLE; }
    [[nodiscard]] int32_t Mode() const { return mode; }

    bool CanRead() override;
    bool CanWrite() override;
    int32_t Tell() override;
    int32_t MoveTo(int32_t offset) override;
    int32_t GetSize() override;
    int32_t SetSize(int32_t size) override;
    int32_t Seek(int32_t offset, int whence) override;
    int32_t Read(void* buffer, int32_t offset, int32_t count) override;
    int32_t ReadByte(uint8_t* value) override;
    int32_t Write(const void* buffer, int32_t offset, int32_t count) override;
    int32_t WriteByte(uint8_t value) override;
    int32_t Remaining() override;
    bool AtEnd() override;
    int32_t Close() override;
    int32_t Flush() override;

    // A host path from one of ours: UTF-8, with every backslash turned into '/'.
    static std::string HostPath(const String& path);

private:
    Platform::FileBackend::Handle handle = Platform::FileBackend::NO_HANDLE;
    int32_t mode = MODE_READ;
    // The backend that opened the handle, so a handle is always closed by its own backend.
    Platform::FileBackend* backend = nullptr;
};

} // namespace IO
