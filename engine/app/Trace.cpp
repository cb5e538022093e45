/*
 * Trace appends a line feed and hands the line to one process-wide hook, which discards it unless
 * SetTraceHook replaced it.
 */
#include "engine/app/Trace.h"

namespace {

void Discard(const String&) {}

TraceHook currentHook = &Discard;

} // namespace

void Trace(const String& text) {
    String line = text;
    line += u'\n';
    currentHook(line);
}

TraceHook SetTraceHook(TraceHook hook) {
    TraceHook previous = currentHook;
    currentHook = hook != nullptr ? hook : &Discard;
    return previous;
}
