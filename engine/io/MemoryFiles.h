#pragma once

// The in-memory file backend lives with the file-access seam in platform/files. This header keeps
// the old name working for the tests that still include it; new code includes
// "platform/files/MemoryFiles.h" and names Platform::MemoryFiles.
#include "platform/files/MemoryFiles.h"

namespace IO {
using Platform::FileBackend;
using Platform::Files;
using Platform::MemoryFiles;
using Platform::SetFiles;
} // namespace IO
