#pragma once

#include "engine/core/Array.h"
#include "engine/core/String.h"

#include <cstddef>
#include <cstdint>

class FileSystem;

// One figure of the puzzle mode: the pattern made by applying command to the solved cube.
struct CubeFigure {
    // The figure's thumbnail number and its id in the list of solved figures.
    int32_t imageId = -1;
    // A move string.
    String command;
    String name;
};

// Where the figure table lives in the file tree.
inline constexpr const char16_t* CUBE_FIGURES_PATH = u"XML\\figures.xml";

// Parses a figure table ("Figures" root with "Figure" children, attributes imageId, command and
// name) from size bytes at data, which need not be NUL-terminated. A leading UTF-8 byte-order
// mark is skipped; a buffer of 2 bytes or less holds no figures. figures is replaced only on
// success; false for XML that does not parse or a root of another name.
[[nodiscard]] bool ParseCubeFigures(const uint8_t* data, size_t size, Array<CubeFigure>& figures);

// Reads "XML\figures.xml" from the root of the file tree. A missing or unreadable file leaves
// figures empty and gives false.
bool LoadCubeFigures(FileSystem& files, Array<CubeFigure>& figures);

// Reads an imageId value: decimal digits with an optional leading minus. Text that is empty,
// holds anything else or does not fit in 32 bits gives false.
[[nodiscard]] bool ParseFigureId(const String& text, int32_t& value);
