#pragma once

// The program-running helpers moved to tests/common; this path stays for tests not yet updated.
#include "tests/common/RunProgram.h"
