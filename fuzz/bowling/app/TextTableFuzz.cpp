// Feeds arbitrary bytes to the bowling program's text table reader ("eng.loc"), walks every block
// and paragraph it kept, and expands each block's text as the help page's format (its integer
// conversions only): nothing is read outside the data, and a format never asks for more values
// than it was given.

#include "bowling/resources/TextFormat.h"
#include "bowling/resources/TextTable.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20))
        return 0;
    TextTable table;
    if (!table.Load({data, size})) {
        if (table.Count() != 0)
            std::abort();
        return 0;
    }
    for (int32_t block = -1; block <= table.Count(); ++block) {
        const std::u16string_view text = table.Text(block);
        size_t units = 0;
        for (int32_t k = 0; k < table.ParagraphCount(block); ++k) {
            const auto paragraph = table.Paragraph(block, k);
            if (!paragraph)
                std::abort();
            units += paragraph->size();
        }
        if (units > text.size() || table.Paragraph(block, table.ParagraphCount(block)))
            std::abort();
        if (FormatIntegers(text, {3, -7}, 15).size() > 15)
            std::abort();
        static_cast<void>(FormatIntegers(text.substr(0, 64), {}));
    }
    return 0;
}
