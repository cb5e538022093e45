#pragma once

#include "engine/core/String.h"

// Trace lines of the application frame ("loading state", "MouseDown", ...). Each line gets a
// line feed and goes to the trace hook, which discards it: no file or console ever receives
// them. Tests install a hook to see the lines.
using TraceHook = void (*)(const String& line);

void Trace(const String& text);
// Installs a hook (null restores the discarding one); returns the previous hook.
TraceHook SetTraceHook(TraceHook hook);
