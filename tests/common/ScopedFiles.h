#pragma once

// Installs a test file backend for one scope.

#include "platform/files/FileBackend.h"

namespace TestSupport {

// Installs backend for as long as the guard lives and puts the one before back when it goes, so a
// test that stops half way (a failed ASSERT returns early) never leaves its backend installed for
// the tests after it. Declare the guard after the backend it installs.
class ScopedFiles {
public:
    explicit ScopedFiles(Platform::FileBackend& backend) : previous(Platform::SetFiles(&backend)) {}
    ScopedFiles(const ScopedFiles&) = delete;
    ScopedFiles& operator=(const ScopedFiles&) = delete;
    ~ScopedFiles() { (void)Platform::SetFiles(previous); }

private:
    Platform::FileBackend* previous;
};

} // namespace TestSupport
