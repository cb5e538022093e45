/*
 * Keeps the installed backend in a file-scope pointer; Files falls back to the system backend
 * while it is null.
 */
#include "platform/files/FileBackend.h"

namespace Platform {

namespace {
FileBackend* installed = nullptr;
} // namespace

FileBackend& Files() {
    return installed ? *installed : SystemFiles();
}

FileBackend* SetFiles(FileBackend* backend) {
    FileBackend* previous = installed;
    installed = backend;
    return previous;
}

} // namespace Platform
