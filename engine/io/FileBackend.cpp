/*
 * Holds one installed backend that Files() returns, falling back to SystemFiles() when none is
 * set.
 */
#include "engine/io/FileBackend.h"

namespace IO {

namespace {
FileBackend* installed = nullptr;
} // namespace

FileBackend& Files() {
    return installed ? *installed : SystemFiles();
}

void SetFiles(FileBackend* backend) {
    installed = backend;
}

} // namespace IO
