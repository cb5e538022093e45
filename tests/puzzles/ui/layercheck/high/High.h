#pragma once

// The higher module's header.
struct High {};
