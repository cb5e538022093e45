#pragma once

#include <string>
#include <vector>

// The cube puzzle's part of the puzzle program's data pack: the seven frame sets
// ("animations/<name>.maf"), the figure table ("XML/figures.xml") and its thumbnail strip
// ("Images/figures.mgf", registered as the picture "figures"). The same bytes on every run.

// Writes the cube's files below outDir (folders created as needed); false with a message.
[[nodiscard]] bool WriteCubeContent(const std::string& outDir, std::string& error);

// Checks the cube's files below packDir as the program reads them: every frame set present with
// 81 mask frames and equal to what this tool draws; every figure's move string parses and builds
// a pattern that is not a solved cube; imageIds run 0 ... n - 1; the thumbnail strip has one row
// per figure showing that figure. Appends one line per problem; true when there is none.
bool CheckCubeContent(const std::string& packDir, std::vector<std::string>& problems);

// Writes only the seven frame sets into dir (no sub-folder); false with a message.
[[nodiscard]] bool WriteCubeFrameSets(const std::string& dir, std::string& error);
