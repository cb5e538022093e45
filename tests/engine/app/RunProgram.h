#pragma once

// The bowling tests' old path to tests/common/RunProgram.h; every other test includes that one.
#include "tests/common/RunProgram.h"
