/*
 * The entry point shared by every tool: the build names the tool through VANTOREL_TOOL_NAME, which
 * Dispatch uses in the usage text and as the prefix of every failure message.
 */
#include "tools/common/CommandLine.h"

#ifndef VANTOREL_TOOL_NAME
#error "VANTOREL_TOOL_NAME must name the tool"
#endif

int main(int argc, char** argv) {
    return Tool::Dispatch(VANTOREL_TOOL_NAME, argc, argv);
}
