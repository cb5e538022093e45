#pragma once

// The lower module reaching up: the include the check must refuse.
#include "high/High.h"
