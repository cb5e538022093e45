/*
 * Adapts a Platform::FileBackend file handle to the IO::Stream interface. Open turns the path into
 * a host path with HostPath, opens it through the current backend and stores the handle, the mode
 * and that backend together. Most other methods first check IsOpen and then forward to the stored
 * backend. Close clears all three, so the object can be opened again. Failures come back as IO_*
 * codes, except in Read, which reports them as count + 1.
 */
#include "engine/io/Win32FileStream.h"

namespace IO {

Win32FileStream::~Win32FileStream() {
    // The destructor has no way to report a failure, so the result of Close is dropped.
    if (IsOpen())
        Close();
}

std::string Win32FileStream::HostPath(const String& path) {
    // For example, "data\\a.bin" becomes "data/a.bin", and forward slashes are left as they are.
    std::string host = path.ToUtf8();
    for (char& c : host) {
        if (c == '\\')
            c = '/';
    }
    return host;
}

int32_t Win32FileStream::Open(const String& path, int32_t openMode) {
    // A mode outside this range is refused before the backend is asked for anything.
    if (openMode < MODE_READ || openMode > MODE_READ_WRITE_NEW)
        return IO_BAD_MODE;
    // Opening a stream that is already open would lose its current handle, so it is refused.
    if (IsOpen())
        return IO_NOT_POSSIBLE;
    Platform::FileBackend& files = Platform::Files();
    const std::string host = HostPath(path);
    Platform::FileBackend::Handle opened = Platform::FileBackend::NO_HANDLE;
    switch (openMode) {
    case MODE_READ:
        opened = files.Open(host, Platform::FileBackend::Access::Read,
                            Platform::FileBackend::Creation::MustExist);
        if (opened == Platform::FileBackend::NO_HANDLE)
            return IO_NOT_POSSIBLE;
        break;
    case MODE_WRITE_NEW:
    case MODE_READ_WRITE_NEW:
        // "New" modes insist on removing the previous file first; a missing file is a failure.
        if (!files.Delete(host))
            return IO_NOT_POSSIBLE;
        opened = files.Open(host,
                            openMode == MODE_WRITE_NEW ? Platform::FileBackend::Access::Write
                                                       : Platform::FileBackend::Access::ReadWrite,
                            Platform::FileBackend::Creation::CreateNew);
        break;
    // Any other in-range mode replaces the file for writing, whether or not an old one existed, so
    // a failed delete is ignored.
    default:
        (void)files.Delete(host);
        opened = files.Open(host, Platform::FileBackend::Access::Write,
                            Platform::FileBackend::Creation::CreateAlways);
        break;
    }
    // This check covers the create paths; the MODE_READ case has already returned on failure.
    if (opened == Platform::FileBackend::NO_HANDLE)
        return IO_CANNOT_OPEN;
    handle = opened;
    mode = openMode;
    // Close and every later call use this pointer, even if Platform::Files() changes afterwards.
    backend = &files;
    return IO_OK;
}

bool Win32FileStream::CanRead() {
    // A closed stream counts as readable, which agrees with the MODE_READ that Close leaves
    // behind.
    return !IsOpen() || mode == MODE_READ || mode == MODE_READ_WRITE_NEW;
}

bool Win32FileStream::CanWrite() {
    // This depends only on the mode, so a closed stream, which holds MODE_READ, answers false.
    return mode != MODE_READ;
}

int32_t Win32FileStream::Tell() {
    if (!IsOpen())
        return -1;
    // A seek of zero from the current position returns that position, cut down to int32.
    return static_cast<int32_t>(backend->Seek(handle, 0, SEEK_FROM_CURRENT));
}

int32_t Win32FileStream::MoveTo(int32_t offset) {
    if (!IsOpen())
        return IO_NOT_OPEN;
    // The move is relative to the current position, so MoveTo(5) at position 10 goes to 15.
    return backend->Seek(handle, offset, SEEK_FROM_CURRENT) < 0 ? IO_SYSTEM_FAILURE : IO_OK;
}

int32_t Win32FileStream::GetSize() {
    if (!IsOpen())
        return IO_NOT_OPEN;
    // Only the low 32 bits, as the interface's sizes are int32.
    return static_cast<int32_t>(static_cast<uint32_t>(backend->Size(handle)));
}

int32_t Win32FileStream::SetSize(int32_t /*size*/) {
    if (!IsOpen())
        return IO_NOT_OPEN;
    return IO_NOT_SUPPORTED;
}

int32_t Win32FileStream::Seek(int32_t offset, int whence) {
    if (!IsOpen())
        return IO_NOT_OPEN;
    // Origins outside the SEEK_FROM_START to SEEK_FROM_END range never reach the backend.
    if (whence < SEEK_FROM_START || whence > SEEK_FROM_END)
        return IO_SYSTEM_FAILURE;
    return backend->Seek(handle, offset, whence) < 0 ? IO_SYSTEM_FAILURE : IO_OK;
}

int32_t Win32FileStream::Read(void* buffer, int32_t offset, int32_t count) {
    // A failure answers count + 1, which no successful read can return.
    if (!IsOpen() || !buffer || offset < 0 || count < 0)
        return count + 1;
    // The caller must supply a buffer of at least offset + count bytes; only the signs of the two
    // values are checked.
    int64_t n = backend->Read(handle, static_cast<uint8_t*>(buffer) + offset, count);
    if (n < 0)
        return count + 1;
    return static_cast<int32_t>(n);
}

int32_t Win32FileStream::ReadByte(uint8_t* value) {
    if (!IsOpen())
        return IO_NOT_OPEN;
    if (!value)
        return IO_NULL_OUTPUT;
    return backend->Read(handle, value, 1) == 1 ? IO_OK : IO_READ_FAILED;
}

int32_t Win32FileStream::Write(const void* buffer, int32_t offset, int32_t count) {
    if (!IsOpen())
        return IO_NOT_OPEN;
    if (!buffer || offset < 0 || count < 0)
        return IO_WRITE_FAILED;
    int64_t n = backend->Write(handle, static_cast<const uint8_t*>(buffer) + offset, count);
    return n < 0 ? IO_WRITE_FAILED : static_cast<int32_t>(n);
}

int32_t Win32FileStream::WriteByte(uint8_t value) {
    if (!IsOpen())
        return IO_NOT_OPEN;
    return backend->Write(handle, &value, 1) == 1 ? IO_OK : IO_WRITE_FAILED;
}

int32_t Win32FileStream::Remaining() {
    if (!IsOpen())
        return IO_NOT_OPEN;
    // For example, a file of 100 bytes read up to position 40 leaves 60.
    return GetSize() - Tell();
}

bool Win32FileStream::AtEnd() {
    // A closed stream never reports that it is at the end.
    return IsOpen() && Tell() == GetSize();
}

int32_t Win32FileStream::Close() {
    if (!IsOpen())
        return IO_NOT_OPEN;
    bool closed = backend->Close(handle);
    // The handle is cleared even when the backend's close fails, so the stream counts as closed
    // either way.
    handle = Platform::FileBackend::NO_HANDLE;
    backend = nullptr;
    // A closed stream reads as a fresh one: readable, not writable.
    mode = MODE_READ;
    return closed ? IO_OK : IO_SYSTEM_FAILURE;
}

int32_t Win32FileStream::Flush() {
    if (!IsOpen())
        return IO_NOT_OPEN;
    return backend->Flush(handle) ? IO_OK : IO_SYSTEM_FAILURE;
}

} // namespace IO
