// The bowling program's texts: the text source compiled into "eng.loc", and `datapack
// tolvarin-texts` to compile one alone.
#include "tools/datapack/TolvarinTexts.h"

#include "engine/core/String.h"
#include "tools/common/CommandLine.h"
#include "tools/datapack/ImageCommands.h"

#include <cstdio>
#include <string_view>

namespace TolvarinTexts {

// The text source: "@N A B C D" starts block N (numbers consecutive from 0), the lines after it
// are its text (joined with CR LF; blank lines separate paragraphs with CR LF CR LF), "#" lines
// are comments.
bool ParseTextSource(const std::string& source, std::vector<TextBlock>& blocks,
                     std::string& error) {
    // Holds the raw lines of each block, and grows in step with blocks, so lines[i] belongs to
    // blocks[i].
    std::vector<std::vector<std::string>> lines;
    size_t pos = 0;
    int lineNumber = 0;
    while (pos < source.size()) {
        // A last line with no '\n' runs to the end of the source; pos then passes the size and
        // ends the loop. A final '\n' adds no extra empty line.
        size_t end = source.find('\n', pos);
        if (end == std::string::npos)
            end = source.size();
        std::string line = source.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        // Dropping a trailing CR makes CR LF sources parse the same as LF ones.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // A line is a comment only when '#' is its first character.
        if (!line.empty() && line[0] == '#')
            continue;
        if (!line.empty() && line[0] == '@') {
            // This reads five space-separated fields, N then A B C D. Each field is the run of
            // characters up to the next space, and a value outside the int32_t range is refused.
            long long v[5] = {};
            size_t at = 1;
            for (long long& value : v) {
                while (at < line.size() && line[at] == ' ')
                    ++at;
                const size_t start = at;
                while (at < line.size() && line[at] != ' ')
                    ++at;
                if (!Tool::ParseInt(std::string_view(line).substr(start, at - start), value) ||
                    value < INT32_MIN || value > INT32_MAX) {
                    error = "line " + std::to_string(lineNumber) + ": expected \"@N A B C D\"";
                    return false;
                }
            }
            // Any text left after the fifth field fails, including trailing spaces: "@3 1 2 3 4 "
            // is refused. N must equal the count of blocks so far, so blocks run 0, 1, 2 and so
            // on, with no gap and no repeat.
            if (at != line.size() || v[0] != static_cast<long long>(blocks.size())) {
                error = "line " + std::to_string(lineNumber) + ": block " +
                        std::to_string(blocks.size()) + " expected next";
                return false;
            }
            TextBlock block;
            block.a = static_cast<int32_t>(v[1]);
            block.b = static_cast<int32_t>(v[2]);
            block.c = static_cast<int32_t>(v[3]);
            block.d = static_cast<int32_t>(v[4]);
            blocks.push_back(block);
            lines.emplace_back();
            continue;
        }
        // Before the first "@" line only lines of spaces are allowed; anything else is an error.
        if (blocks.empty()) {
            if (line.find_first_not_of(' ') == std::string::npos)
                continue;
            error = "line " + std::to_string(lineNumber) + ": text before the first block";
            return false;
        }
        // Lines are kept as they are, blanks included, because the joining step below uses blank
        // lines as paragraph breaks.
        lines.back().push_back(line);
    }
    for (size_t i = 0; i < blocks.size(); ++i) {
        std::vector<std::string>& text = lines[i];
        auto blank = [](const std::string& s) {
            return s.find_first_not_of(" \t") == std::string::npos;
        };
        // Trailing blank lines are dropped. Leading ones never set paragraphBreak, because joined
        // is still empty, and any run of blank lines gives a single break. For example, "a", "",
        // "", "b" joins to "a\r\n\r\nb".
        while (!text.empty() && blank(text.back()))
            text.pop_back();
        std::string joined;
        bool paragraphBreak = false;
        for (const std::string& line : text) {
            if (blank(line)) {
                paragraphBreak = !joined.empty();
                continue;
            }
            if (!joined.empty())
                joined += paragraphBreak ? "\r\n\r\n" : "\r\n";
            paragraphBreak = false;
            joined += line;
        }
        // A block whose lines are all blank, or that has no lines, fails here.
        if (joined.empty()) {
            error = "block " + std::to_string(i) + " has no text";
            return false;
        }
        // The decoded text is refused if it holds a NUL or U+FFFD, so a literal U+FFFD written in
        // the source is refused too.
        const String decoded = String::FromUtf8(joined);
        blocks[i].text.assign(decoded.View());
        if (blocks[i].text.find(u'\0') != std::u16string::npos ||
            blocks[i].text.find(u'\uFFFD') != std::u16string::npos) {
            error = "block " + std::to_string(i) + ": not valid UTF-8 text";
            return false;
        }
    }
    return true;
}

// The label the pack's "eng.loc" carries in its free header bytes: what the file is.
constexpr std::u16string_view LocLabel = u"Tolvarin texts, English";

// Stores the blocks with LocLabel in the file header.
std::vector<uint8_t> EncodeLoc(const std::vector<TextBlock>& blocks) {
    return LocFile::Encode(blocks, LocLabel);
}

// Reads "eng.loc" the way the program does; false with a message for a file it would refuse.
bool DecodeLoc(std::span<const uint8_t> bytes, std::vector<TextBlock>& blocks, std::string& error) {
    // Failures from the shared reader are prefixed with the file name.
    LocFile::Contents contents;
    if (!LocFile::Decode(bytes, contents, error)) {
        error = "eng.loc: " + error;
        return false;
    }
    blocks = std::move(contents.blocks);
    return true;
}

// This splits text at each CR LF CR LF: "a\r\n\r\nb" gives "a" and "b". Text with no separator
// gives one element, empty text gives one empty string, and two separators in a row give an empty
// element between them. On the last pass the count npos takes the rest of the string.
std::vector<std::u16string> Paragraphs(const std::u16string& text) {
    std::vector<std::u16string> out;
    size_t start = 0;
    for (;;) {
        const size_t sep = text.find(u"\r\n\r\n", start);
        out.push_back(text.substr(start, sep == std::u16string::npos ? sep : sep - start));
        if (sep == std::u16string::npos)
            return out;
        start = sep + 4;
    }
}

// The page label format: exactly two integer conversions (%d, %i or %u with optional flags
// and width) and "%%"; anything else cannot be expanded by the program's formatter. Expands
// it with the two values into label.
bool ExpandPageLabel(const std::u16string& format, int32_t page, int32_t pages,
                     std::u16string& label) {
    // The first conversion takes page and the second takes pages.
    const int32_t values[2] = {page, pages};
    int used = 0;
    label.clear();
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != u'%') {
            label.push_back(format[i]);
            continue;
        }
        // "%%" gives a literal '%'. A lone '%' at the end falls through to the check below and
        // fails.
        if (++i < format.size() && format[i] == u'%') {
            label.push_back(u'%');
            continue;
        }
        // '-' left-aligns and '0' pads with zeros unless '-' is also given; '+', ' ' and '#' are
        // accepted but change nothing.
        bool leftAlign = false, zero = false;
        while (i < format.size() &&
               std::u16string_view(u"-+ 0#").find(format[i]) != std::u16string_view::npos) {
            leftAlign = leftAlign || format[i] == u'-';
            zero = zero || format[i] == u'0';
            ++i;
        }
        size_t width = 0;
        // The width stops growing at 100; one more digit is then met where d, i or u is expected,
        // so the format fails. For example, "%05d" with 7 gives "00007", and "%-3d" with 12 gives
        // "12 ".
        while (i < format.size() && format[i] >= u'0' && format[i] <= u'9' && width < 100)
            width = width * 10 + (format[i++] - u'0');
        // A third conversion fails, and so does any conversion letter other than d, i or u.
        if (i >= format.size() ||
            std::u16string_view(u"diu").find(format[i]) == std::u16string_view::npos || used == 2)
            return false;
        const std::string digits = std::to_string(values[used++]);
        const size_t padding = width > digits.size() ? width - digits.size() : 0;
        const char16_t fill = zero && !leftAlign ? u'0' : u' ';
        if (!leftAlign)
            label.append(padding, fill);
        for (char d : digits)
            label.push_back(static_cast<char16_t>(d));
        if (leftAlign)
            label.append(padding, fill);
    }
    // A format with fewer than two conversions fails, even if it was scanned to the end.
    return used == 2;
}

} // namespace TolvarinTexts

namespace {

using namespace TolvarinTexts;
using Tool::Args;
using Tool::Fail;

// Compiles a text source alone (for editing the texts or making a translation).
int RunTexts(Args args) {
    // The two positional arguments are the text source and the .loc file to write.
    const std::vector<std::string> pos = Tool::Positional(args, {});
    if (pos.size() != 2)
        return Fail("usage: tolvarin-texts SOURCE.txt OUT.loc");
    std::vector<uint8_t> sourceBytes;
    std::string error;
    if (!DataFile::ReadWholeFile(pos[0], sourceBytes, error))
        return Fail(error);
    std::vector<TextBlock> blocks;
    // This applies the same parsing as the pack build, but any count of blocks is accepted here.
    if (!ParseTextSource(std::string(sourceBytes.begin(), sourceBytes.end()), blocks, error))
        return Fail(pos[0] + ": " + error);
    if (!DataFile::WriteWholeFile(pos[1], EncodeLoc(blocks), error))
        return Fail(error);
    // Reports how many blocks were compiled.
    std::printf("%zu blocks\n", blocks.size());
    return 0;
}

// This registers the compiler as a datapack command.
const Tool::Command texts{"tolvarin-texts", "SOURCE.txt OUT.loc",
                          "compile a bowling text source into an \"eng.loc\" text table", RunTexts};

} // namespace
