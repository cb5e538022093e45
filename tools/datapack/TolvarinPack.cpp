// `datapack build tolvarin OUT_DIR` and `datapack check tolvarin DIR`: the bowling program's data
// pack. Every file the program opens is generated here from code and from the text source in
// data/tolvarin: pictures (TolvarinArt), the four fonts, the sounds, "eng.loc" and "trigo.dat".
// The check reads the pack through the program's own file tree and decoders.
#include "bowling/sim/CalculateSystemStatus.h"
#include "bowling/sim/Lane.h"
#include "bowling/sim/TrigTables.h"
#include "bowling/view/LocFile.h"
#include "bowling/view/PackLayout.h"
#include "engine/core/String.h"
#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/Image.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Mdf2Writer.h"
#include "platform/Png.h"
#include "platform/Wav.h"
#include "tools/common/CommandLine.h"
#include "tools/datapack/FontRender.h"
#include "tools/datapack/ImageCommands.h"
#include "tools/datapack/PackCommands.h"
#include "tools/datapack/TolvarinArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace {

using PackLayout::Size;
using Tool::Args;
using Tool::Fail;

// ---------------------------------------------------------------------------------------------
// The image table: file (folders separated by '/') and the size the program cuts it at.

struct TableEntry {
    const char* file; // null: reserved, no file
    Size size;
};

constexpr Size Reserved{0, 0};

constexpr std::array<TableEntry, 46> ImageTable = {{
    {"arrows.mgf", PackLayout::Arrows},
    {"menu/menu.mgf", PackLayout::Screen},
    {"menu/menubackground.mgf", PackLayout::MenuPanel},
    {"menu/menubarOFF.mgf", PackLayout::MenuBar},
    {"menu/menubarON.mgf", PackLayout::MenuBar},
    {"x.mgf", PackLayout::SwitchIcon},
    {"y.mgf", PackLayout::SwitchIcon},
    {"volumelevel0.mgf", PackLayout::VolumeBar},
    {"volumelevel1.mgf", PackLayout::VolumeBar},
    {"menu/help.mgf", PackLayout::MenuIcon},
    {"menu/highscore.mgf", PackLayout::MenuIcon},
    {"menu/multiplayer.mgf", PackLayout::MenuIcon},
    {"menu/newgame.mgf", PackLayout::MenuIcon},
    {"menu/options.mgf", PackLayout::MenuIcon},
    {nullptr, Reserved},
    {"PlayGrounds/pgsquare.mgf", PackLayout::LaneFrame},
    {"menu/StartButtonON.mgf", PackLayout::PictureButton},
    {"menu/StartButtonOFF.mgf", PackLayout::PictureButton},
    {"menu/ExitButtonON.mgf", PackLayout::PictureButton},
    {"menu/ExitButtonOFF.mgf", PackLayout::PictureButton},
    {"UnderLayer.mgf", PackLayout::UnderLayer},
    {"ball.mgf", PackLayout::BallStrip},
    {"skittles.mgf", PackLayout::StandingPins},
    {"SkittlesMove.mgf", PackLayout::FallingPins},
    {"ScoreDisplay/displaybkgr.mgf", PackLayout::ScoreBoard},
    {"ScoreDisplay/displaybkgr1.mgf", PackLayout::ScoreSheet},
    {"ScoreDisplay/displayScorebar.mgf", PackLayout::ScoreBar},
    {"ScoreDisplay/letters.mgf", PackLayout::ScoreLetters},
    {"greenlight.mgf", PackLayout::Lamp},
    {"redlight.mgf", PackLayout::Lamp},
    {"bticon.mgf", PackLayout::LinkIcon},
    {"PlayGrounds/1.mgf", PackLayout::Screen},
    {"PlayGrounds/2.mgf", PackLayout::Screen},
    {"PlayGrounds/3.mgf", PackLayout::Screen},
    {"PlayGrounds/4.mgf", PackLayout::Screen},
    {"PlayGrounds/1m.mgf", PackLayout::LaneThumbnail},
    {"PlayGrounds/2m.mgf", PackLayout::LaneThumbnail},
    {"PlayGrounds/3m.mgf", PackLayout::LaneThumbnail},
    {"PlayGrounds/4m.mgf", PackLayout::LaneThumbnail},
    {"SkittleLine/skittleMover1.mgf", PackLayout::PinSetterBar},
    {"SkittleLine/skittleMover3.mgf", PackLayout::PinSetterBar},
    {"SkittleLine/skittleMover4.mgf", PackLayout::PinSetterBar},
    {"keysButtons.mgf", PackLayout::Keyboard},
    {"keysNumbers.mgf", PackLayout::Keyboard},
    {"KeysOnButtons.mgf", PackLayout::KeyHighlights},
    {nullptr, Reserved},
}};

// The fonts: base name, face, pixel size, colour. Captions are light on the dark menus; the
// selected font is bold as well as amber, so a lit caption differs in weight, not only colour.
struct FontSpec {
    const char* name;
    const char* face;
    int32_t pixels;
    uint32_t colour;
};
constexpr std::array<FontSpec, 4> Fonts = {{
    {"Font", "DejaVuSans.ttf", 12, 0xFFF4EFE6},
    {"SelectedFont", "DejaVuSans-Bold.ttf", 12, 0xFFE8A33D},
    {"fontsmall", "DejaVuSans.ttf", 10, 0xFFF4EFE6},
    {"font20", "DejaVuSans-Bold.ttf", 20, 0xFFF4EFE6},
}};
// Latin-1, the typographic marks (dashes, quotes, ellipsis) and the arrows.
constexpr const char* FontCharacters = "32-126,160-255,0x2013-0x2014,0x2018-0x2019,0x201C-0x201D,"
                                       "0x2026,0x2190-0x2193";

constexpr std::array<const char*, 4> SoundFiles = {"Sound/BallRoll.wav", "Sound/SkittleFall1.wav",
                                                   "Sound/SkittleFall4.wav",
                                                   "Sound/SkittleFall7.wav"};

// The least number of blocks: the menus use numbers up to 53.
constexpr int32_t MinimumBlocks = 54;
// Blocks drawn with the small font (volume label, help, page label, prompt, score rows, and
// the default name, which the rows show); all others with the regular and the selected font.
constexpr std::array<int32_t, 6> SmallFontBlocks = {14, 30, 31, 39, 43, 44};
constexpr int32_t DefaultNameBlock = 44;
constexpr int32_t PageLabelBlock = 31;
constexpr int32_t HelpBlock = 30;
constexpr int32_t MaxNameLength = 9;
constexpr int32_t MaxPageLabel = 15;

// ---------------------------------------------------------------------------------------------
// "eng.loc"

using TextBlock = LocFile::Block;

// The text source: "@N A B C D" starts block N (numbers consecutive from 0), the lines after it
// are its text (joined with CR LF; blank lines separate paragraphs with CR LF CR LF), "#" lines
// are comments.
bool ParseTextSource(const std::string& source, std::vector<TextBlock>& blocks,
                     std::string& error) {
    std::vector<std::vector<std::string>> lines;
    size_t pos = 0;
    int lineNumber = 0;
    while (pos < source.size()) {
        size_t end = source.find('\n', pos);
        if (end == std::string::npos)
            end = source.size();
        std::string line = source.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line[0] == '#')
            continue;
        if (!line.empty() && line[0] == '@') {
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
        if (blocks.empty()) {
            if (line.find_first_not_of(' ') == std::string::npos)
                continue;
            error = "line " + std::to_string(lineNumber) + ": text before the first block";
            return false;
        }
        lines.back().push_back(line);
    }
    for (size_t i = 0; i < blocks.size(); ++i) {
        std::vector<std::string>& text = lines[i];
        auto blank = [](const std::string& s) {
            return s.find_first_not_of(" \t") == std::string::npos;
        };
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
        if (joined.empty()) {
            error = "block " + std::to_string(i) + " has no text";
            return false;
        }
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

std::vector<uint8_t> EncodeLoc(const std::vector<TextBlock>& blocks) {
    return LocFile::Encode(blocks, LocLabel);
}

// Reads "eng.loc" the way the program does; false with a message for a file it would refuse.
bool DecodeLoc(std::span<const uint8_t> bytes, std::vector<TextBlock>& blocks, std::string& error) {
    LocFile::Contents contents;
    if (!LocFile::Decode(bytes, contents, error)) {
        error = "eng.loc: " + error;
        return false;
    }
    blocks = std::move(contents.blocks);
    return true;
}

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
    const int32_t values[2] = {page, pages};
    int used = 0;
    label.clear();
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != u'%') {
            label.push_back(format[i]);
            continue;
        }
        if (++i < format.size() && format[i] == u'%') {
            label.push_back(u'%');
            continue;
        }
        bool leftAlign = false, zero = false;
        while (i < format.size() &&
               std::u16string_view(u"-+ 0#").find(format[i]) != std::u16string_view::npos) {
            leftAlign = leftAlign || format[i] == u'-';
            zero = zero || format[i] == u'0';
            ++i;
        }
        size_t width = 0;
        while (i < format.size() && format[i] >= u'0' && format[i] <= u'9' && width < 100)
            width = width * 10 + (format[i++] - u'0');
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
    return used == 2;
}

// ---------------------------------------------------------------------------------------------
// Sounds: 16-bit mono PCM at 22050 Hz, synthesised from filtered noise and resonant clicks.

constexpr int32_t SampleRate = 22050;

class Noise {
public:
    explicit Noise(uint32_t seed) : state(seed) {}
    double Next() { // uniform in [-1, 1)
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return (state >> 8) / 8388608.0 - 1.0;
    }

private:
    uint32_t state;
};

// A two-pole resonator (a ringing band-pass) at frequency f with decay time tau.
class Resonator {
public:
    Resonator(double f, double tau) {
        const double r = std::exp(-1.0 / (tau * SampleRate));
        a1 = 2 * r * std::cos(2 * 3.14159265358979323846 * f / SampleRate);
        a2 = -r * r;
        gain = 1 - r;
    }
    double Step(double x) {
        const double y = a1 * y1 + a2 * y2 + gain * x;
        y2 = y1;
        y1 = y;
        return y;
    }

private:
    double a1, a2, gain, y1 = 0, y2 = 0;
};

// Fades in and out (no click at either end) and scales the loudest sample to peak.
void Finish(std::vector<double>& s, double fadeIn, double fadeOut, double peak) {
    const auto in = static_cast<size_t>(fadeIn * SampleRate);
    const auto out = static_cast<size_t>(fadeOut * SampleRate);
    for (size_t i = 0; i < s.size(); ++i) {
        double g = 1;
        if (i < in)
            g *= 0.5 - 0.5 * std::cos(3.14159265358979323846 * i / in);
        const size_t fromEnd = s.size() - 1 - i;
        if (fromEnd < out)
            g *= 0.5 - 0.5 * std::cos(3.14159265358979323846 * fromEnd / out);
        s[i] *= g;
    }
    double loudest = 0;
    for (double v : s)
        loudest = std::max(loudest, std::abs(v));
    if (loudest > 0)
        for (double& v : s)
            v *= peak / loudest;
}

std::vector<uint8_t> EncodeWav(const std::vector<double>& samples) {
    return Platform::EncodeWav(samples, SampleRate);
}

// The ball on the lane: a low rumble of filtered noise that swells as it rolls, with the faint
// beat of the ball turning over.
std::vector<uint8_t> BallRollSound() {
    const auto n = static_cast<size_t>(2.4 * SampleRate);
    std::vector<double> s(n);
    Noise noise(0xB0111u);
    double brown = 0, low = 0;
    Resonator body(70, 0.08);
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        brown = 0.995 * brown + 0.05 * noise.Next();
        low += 0.08 * (brown - low);
        const double beat = 0.8 + 0.2 * std::sin(2 * 3.14159265358979323846 * 4.5 * t);
        const double swell = 0.6 + 0.4 * std::min(1.0, t / 1.8);
        s[i] = (low * 3 + body.Step(noise.Next()) * 6) * beat * swell;
    }
    Finish(s, 0.15, 0.35, 0.5);
    return EncodeWav(s);
}

// Pins falling: each hit is a wooden knock (two ringing modes excited by a short noise burst);
// more pins give more, denser hits and a rattle of noise underneath.
std::vector<uint8_t> PinSound(int hits, double spread, double seconds, double rattle,
                              uint32_t seed) {
    const auto n = static_cast<size_t>(seconds * SampleRate);
    std::vector<double> s(n, 0.0);
    Noise noise(seed);
    for (int h = 0; h < hits; ++h) {
        const double u = (noise.Next() + 1) / 2;
        const double start = 0.01 + (h == 0 ? 0 : spread * u * u);
        const double loud = h == 0 ? 1.0 : 0.45 + 0.45 * (noise.Next() + 1) / 2;
        const double f = 850 + 450 * (noise.Next() + 1) / 2;
        Resonator low(f, 0.035 + 0.03 * (noise.Next() + 1) / 2);
        Resonator high(f * 2.71, 0.02);
        const auto first = static_cast<size_t>(start * SampleRate);
        for (size_t i = first; i < n; ++i) {
            const double dt = static_cast<double>(i - first) / SampleRate;
            const double burst = dt < 0.004 ? noise.Next() * (1 - dt / 0.004) : 0.0;
            s[i] += loud * (low.Step(burst) * 10 + high.Step(burst) * 5);
        }
    }
    if (rattle > 0) {
        Resonator band(2200, 0.004);
        for (size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / SampleRate;
            const double env = rattle * std::exp(-t / (seconds * 0.3)) * std::min(1.0, t / 0.03);
            s[i] += band.Step(noise.Next()) * env * 3;
        }
    }
    Finish(s, 0.003, 0.15, 0.6);
    return EncodeWav(s);
}

// ---------------------------------------------------------------------------------------------
// Building

bool WriteFile(const std::filesystem::path& root, const std::string& name,
               const std::vector<uint8_t>& bytes, std::string& error) {
    const std::filesystem::path path = root / name;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        error = "cannot create " + path.parent_path().string() + ": " + ec.message();
        return false;
    }
    return DataFile::WriteWholeFile(path.string(), bytes, error);
}

// The folder of the message animations and the archive they are stored in.
const std::string AnimFolder = "Anim/";
const std::string AnimArchive = "Anim/anim.mdf";

// Puts message into error for `return Failed(error, ...)`.
bool Failed(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

// Builds the whole pack into outDir; false with a message in error.
bool Build(const DataPack::Inputs& in, const std::string& outDir, std::string& error) {
    const std::string& fontDir = in.fontDir;
    const std::string& sourceDir = in.sourceDir;
    const std::filesystem::path out = outDir;
    std::map<std::string, std::vector<uint8_t>> files;

    // Texts.
    std::vector<uint8_t> sourceBytes;
    if (!DataFile::ReadWholeFile(sourceDir + "/eng.txt", sourceBytes, error))
        return false;
    std::vector<TextBlock> blocks;
    if (!ParseTextSource(std::string(sourceBytes.begin(), sourceBytes.end()), blocks, error))
        return Failed(error, sourceDir + "/eng.txt: " + error);
    if (static_cast<int32_t>(blocks.size()) < MinimumBlocks)
        return Failed(error, sourceDir + "/eng.txt: " + std::to_string(blocks.size()) +
                                 " blocks, the " + "program needs " +
                                 std::to_string(MinimumBlocks));
    files["eng.loc"] = EncodeLoc(blocks);

    // Collision tables.
    files["trigo.dat"] = TrigTables::Generate();

    // Fonts.
    for (const FontSpec& f : Fonts) {
        FontRender::Request request;
        request.ttfPath = fontDir + "/" + f.face;
        request.pixelSize = f.pixels;
        request.colour = f.colour;
        if (!FontRender::ParseRanges(FontCharacters, request.characters))
            return Failed(error, "bad character ranges");
        FontRender::Result result;
        if (!FontRender::Render(request, result, error))
            return false;
        files[std::string("Fonts/") + f.name + ".fnt"] = std::move(result.fnt);
        files[std::string("Fonts/") + f.name + ".mgf"] = std::move(result.mgf);
    }

    // Sounds.
    files[SoundFiles[0]] = BallRollSound();
    files[SoundFiles[1]] = PinSound(2, 0.3, 0.8, 0.0, 0x5EED1u);
    files[SoundFiles[2]] = PinSound(6, 0.35, 1.2, 0.25, 0x5EED4u);
    files[SoundFiles[3]] = PinSound(16, 0.5, 1.7, 0.6, 0x5EED7u);

    // Pictures.
    std::vector<TolvarinArt::Picture> pictures;
    if (!TolvarinArt::DrawAll(fontDir, pictures, error))
        return false;
    for (const TolvarinArt::Picture& p : pictures) {
        std::vector<uint8_t> bytes;
        if (!Graphics::EncodeImage(*p.surface, bytes))
            return Failed(error, p.path + ": cannot encode the picture");
        files[p.path] = std::move(bytes);
    }

    // The message animations are most of the pack's bytes (large 16-bit frame strips that
    // compress well): they go into one compressed archive in "Anim", which the program mounts in
    // that folder, so they are found under the same names.
    IO::Mdf2Writer animations;
    animations.SetLabel(u"anim.mdf");
    std::error_code ec;
    for (auto entry = files.begin(); entry != files.end();) {
        if (entry->first.rfind(AnimFolder, 0) != 0) {
            ++entry;
            continue;
        }
        const std::string inside = entry->first.substr(AnimFolder.size());
        // A loose copy left by an older build would stand beside the archive.
        std::filesystem::remove(out / entry->first, ec);
        if (!animations.AddFile(String::FromUtf8(inside), std::move(entry->second), true))
            return Failed(error, "cannot add " + entry->first + " to " + AnimArchive);
        entry = files.erase(entry);
    }
    std::filesystem::create_directories(out / AnimFolder, ec);
    if (ec || !animations.WriteFile((out / AnimArchive).string(), error))
        return Failed(error, "cannot write " + (out / AnimArchive).string() + ": " + error);

    size_t total = 0;
    for (const auto& [name, bytes] : files) {
        if (!WriteFile(out, name, bytes, error))
            return false;
        total += bytes.size();
    }
    std::printf("tolvarin pack: %zu files, %zu bytes in %s\n", files.size(), total,
                out.string().c_str());
    return true;
}

// ---------------------------------------------------------------------------------------------
// Checking

class Checker {
public:
    explicit Checker(const std::string& dir) : files(String::FromUtf8(dir)) {}

    int Run() {
        if (files.Init() != 0)
            return Fail("cannot read the folder");
        CheckPictures();
        CheckAnimations();
        CheckSounds();
        CheckTrig();
        const bool fontsLoaded = LoadFonts();
        if (LoadTexts() && fontsLoaded)
            CheckTexts();
        for (const std::string& p : problems)
            std::fprintf(stderr, "%s\n", p.c_str());
        if (!problems.empty())
            return Fail(std::to_string(problems.size()) + " problem(s) in the tolvarin pack");
        std::printf("tolvarin pack OK: %d pictures, %zu animations, %zu fonts, %zu sounds, "
                    "%zu text blocks\n",
                    pictureCount, TolvarinArt::Animations.size(), Fonts.size(), SoundFiles.size(),
                    blocks.size());
        return 0;
    }

private:
    static String PackName(const std::string& file) {
        std::string name = file;
        std::replace(name.begin(), name.end(), '/', '\\');
        return String::FromUtf8(name);
    }

    bool Read(const std::string& file, int32_t limit, std::vector<uint8_t>& bytes) {
        if (!files.ReadAll(files.Root(), PackName(file), limit, bytes)) {
            problems.push_back(file + ": missing or unreadable");
            return false;
        }
        return true;
    }

    std::unique_ptr<Graphics::Surface16> Picture(const std::string& file) {
        std::vector<uint8_t> bytes;
        if (!Read(file, 64 << 20, bytes))
            return nullptr;
        auto picture = Graphics::DecodeImage(bytes);
        if (!picture || picture->IsEmpty())
            problems.push_back(file + ": not a picture the program can decode");
        return picture;
    }

    void CheckPictures() {
        for (size_t i = 0; i < ImageTable.size(); ++i) {
            const TableEntry& e = ImageTable[i];
            if (e.file == nullptr)
                continue;
            const auto picture = Picture(e.file);
            if (!picture)
                continue;
            ++pictureCount;
            if (picture->Width() != e.size.width || picture->Height() != e.size.height)
                problems.push_back(std::string(e.file) + " (entry " + std::to_string(i) +
                                   "): " + std::to_string(picture->Width()) + " x " +
                                   std::to_string(picture->Height()) + ", the program needs " +
                                   std::to_string(e.size.width) + " x " +
                                   std::to_string(e.size.height));
            // Picture buttons take touches only on visible, non-black pixels: their middle
            // must be one, or the button could not be pressed.
            if (i >= 16 && i <= 19 && !picture->IsEmpty()) {
                const uint32_t p = picture->GetPixel(picture->Width() / 2, picture->Height() / 2);
                if ((p >> 24) == 0 || (p & 0xFFFFFF) == 0)
                    problems.push_back(std::string(e.file) + ": its middle does not take touches");
            }
        }
    }

    void CheckAnimations() {
        const Size frame = PackLayout::AnimationFrame;
        for (const TolvarinArt::Animation& a : TolvarinArt::Animations) {
            const auto picture = Picture(a.file);
            if (!picture || picture->IsEmpty())
                continue;
            if (picture->Width() != frame.width || picture->Height() % a.frames != 0 ||
                picture->Height() / a.frames != frame.height)
                problems.push_back(std::string(a.file) + ": " + std::to_string(picture->Width()) +
                                   " x " + std::to_string(picture->Height()) + " is not " +
                                   std::to_string(a.frames) + " frames of " +
                                   std::to_string(frame.width) + " x " +
                                   std::to_string(frame.height));
        }
    }

    void CheckSounds() {
        for (const char* file : SoundFiles) {
            std::vector<uint8_t> b;
            if (!Read(file, 8 << 20, b))
                continue;
            const std::string problem = Platform::WavProblem(b);
            if (!problem.empty())
                problems.push_back(std::string(file) + ": " + problem);
        }
    }

    void CheckTrig() {
        std::vector<uint8_t> bytes;
        if (!Read("trigo.dat", 1 << 20, bytes))
            return;
        TrigTables tables;
        if (!tables.Load(std::span<const uint8_t>(bytes)))
            problems.push_back("trigo.dat: " + std::to_string(bytes.size()) +
                               " bytes, not the tables the simulation loads");
    }

    bool LoadFonts() {
        bool all = true;
        Folder* folder = files.FindFolder(files.Root(), u"Fonts");
        for (size_t i = 0; i < Fonts.size(); ++i) {
            if (folder == nullptr ||
                !fonts[i].Load(files, folder, String::FromUtf8(Fonts[i].name))) {
                problems.push_back(std::string("Fonts/") + Fonts[i].name +
                                   ".fnt/.mgf: missing or not a font");
                all = false;
            }
        }
        return all;
    }

    bool LoadTexts() {
        std::vector<uint8_t> bytes;
        if (!Read("eng.loc", 4 << 20, bytes))
            return false;
        std::string error;
        if (!DecodeLoc(bytes, blocks, error)) {
            problems.push_back(error);
            return false;
        }
        return true;
    }

    std::string BlockName(size_t i) const { return "eng.loc block " + std::to_string(i); }

    // Checks that text fits w x h with font (a box of 0 does not limit that direction).
    void CheckFits(size_t block, const Utils::BitmapFont& font, const std::u16string& text,
                   int32_t offsetX, int32_t offsetY, int32_t w, int32_t h, const char* what) {
        const Utils::TextSize size = font.MeasureText(std::u16string_view(text));
        if ((w > 0 && offsetX + size.width > w) || (h > 0 && offsetY + size.height > h))
            problems.push_back(BlockName(block) + ": " + what + " measures " +
                               std::to_string(size.width) + " x " + std::to_string(size.height) +
                               " at (" + std::to_string(offsetX) + ", " + std::to_string(offsetY) +
                               "), more than " + std::to_string(w) + " x " + std::to_string(h));
    }

    void CheckTexts() {
        const Utils::BitmapFont& regular = fonts[0];
        const Utils::BitmapFont& selected = fonts[1];
        const Utils::BitmapFont& small = fonts[2];
        if (static_cast<int32_t>(blocks.size()) < MinimumBlocks)
            problems.push_back("eng.loc: " + std::to_string(blocks.size()) +
                               " blocks, the program needs " + std::to_string(MinimumBlocks));
        for (size_t i = 0; i < blocks.size(); ++i) {
            const std::u16string& text = blocks[i].text;
            if (text.empty() || text == u"Undefined")
                problems.push_back(BlockName(i) + ": no text");
            const bool smallBlock = std::find(SmallFontBlocks.begin(), SmallFontBlocks.end(),
                                              static_cast<int32_t>(i)) != SmallFontBlocks.end();
            std::vector<std::pair<const char*, const Utils::BitmapFont*>> drawnWith;
            if (smallBlock)
                drawnWith.emplace_back("fontsmall", &small);
            if (!smallBlock || static_cast<int32_t>(i) == DefaultNameBlock) {
                drawnWith.emplace_back("Font", &regular);
                drawnWith.emplace_back("SelectedFont", &selected);
            }
            for (char16_t c : text) {
                if (c == u'\r' || c == u'\n')
                    continue;
                for (const auto& [name, font] : drawnWith) {
                    if (font->GlyphIndex(c) == Utils::BitmapFont::NO_GLYPH) {
                        char code[16];
                        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
                        problems.push_back(BlockName(i) + ": " + name + " has no " + code);
                    }
                }
            }
        }
        if (static_cast<int32_t>(blocks.size()) < MinimumBlocks)
            return;

        // The default name must be storable (at most nine characters, no line breaks).
        const std::u16string& name = blocks[DefaultNameBlock].text;
        if (name.empty() || static_cast<int32_t>(name.size()) > MaxNameLength ||
            name.find_first_of(u"\r\n") != std::u16string::npos)
            problems.push_back(BlockName(DefaultNameBlock) + ": the default name must have 1 to " +
                               std::to_string(MaxNameLength) + " characters");

        // The page label: two integer conversions, at most 15 characters for any page count
        // the help can have.
        const int32_t pages = static_cast<int32_t>(Paragraphs(blocks[HelpBlock].text).size());
        std::u16string label;
        if (!ExpandPageLabel(blocks[PageLabelBlock].text, pages, pages, label))
            problems.push_back(BlockName(PageLabelBlock) +
                               ": the page label needs exactly two integer conversions");
        else if (static_cast<int32_t>(label.size()) > MaxPageLabel)
            problems.push_back(BlockName(PageLabelBlock) + ": the page label has " +
                               std::to_string(label.size()) + " characters, at most " +
                               std::to_string(MaxPageLabel) + " are shown");

        // Help pages fit the panel above the arrows.
        const TextBlock& help = blocks[HelpBlock];
        const int32_t panelRight = 8 + PackLayout::MenuPanel.width - 4;
        const int32_t bottom = std::min(blocks[46].b, blocks[47].b) - 2;
        for (const std::u16string& page : Paragraphs(help.text))
            CheckFits(HelpBlock, small, page, help.a, help.b, panelRight, bottom, "a help page");

        // Captions on picture buttons (offset and size in the block) and on menu bars (at 32
        // from the bar's left, the icon before it), in both the normal and the lit font.
        for (int32_t b : {4, 5, 13, 16, PackLayout::ConnectorBlock::Connect,
                          PackLayout::ConnectorBlock::SearchAgain}) {
            const TextBlock& t = blocks[static_cast<size_t>(b)];
            for (const Utils::BitmapFont* f : {&regular, &selected})
                CheckFits(static_cast<size_t>(b), *f, t.text, t.a, t.b, t.c, t.d,
                          "the button caption");
        }
        for (int32_t b :
             {0, 1, 2, 3, 11, PackLayout::ConnectorBlock::Host, PackLayout::ConnectorBlock::Join}) {
            const TextBlock& t = blocks[static_cast<size_t>(b)];
            for (const Utils::BitmapFont* f : {&regular, &selected})
                CheckFits(static_cast<size_t>(b), *f, t.text, 32, 0, t.c, t.d, "the menu caption");
        }
        // Texts drawn at their block's (a, b) stay on the screen.
        for (int32_t b : {6,  8,  9,  12, 14, 17, 20, 23, 24, 25, 26, 27, 28, 31,
                          32, 33, 34, 35, 37, 38, 39, 40, 41, 42, 49, 50, 51}) {
            const TextBlock& t = blocks[static_cast<size_t>(b)];
            const bool smallBlock = std::find(SmallFontBlocks.begin(), SmallFontBlocks.end(), b) !=
                                    SmallFontBlocks.end();
            CheckFits(static_cast<size_t>(b), smallBlock ? small : regular, t.text, t.a, t.b,
                      PackLayout::Screen.width, PackLayout::Screen.height, "the text");
        }
    }

    FileSystem files;
    std::vector<std::string> problems;
    std::array<Utils::BitmapFont, 4> fonts;
    std::vector<TextBlock> blocks;
    int32_t pictureCount = 0;
};

int CheckTolvarin(Args args) {
    const std::vector<std::string> pos = Tool::Positional(args, {});
    if (pos.size() != 1)
        return Fail("usage: check tolvarin DIR");
    if (!std::filesystem::is_directory(pos[0]))
        return Fail(pos[0] + ": not a folder");
    Checker checker(pos[0]);
    return checker.Run();
}

// A game screen composed from a built pack with the program's drawing rules (lane, pins on
// their spots, a falling pin, the ball on the lane, score sheet and lamps), for reviewing the
// art in place without the game.
int RunPreview(Args args) {
    const std::vector<std::string> pos = Tool::Positional(args, {"--lane"});
    if (pos.size() != 2)
        return Fail("usage: tolvarin-preview DIR OUT.png [--lane 0-3]");
    long long lane = 0;
    std::string text;
    if (Tool::Option(args, "--lane", text) && (!Tool::ParseInt(text, lane) || lane < 0 || lane > 3))
        return Fail("--lane must be 0 to 3");
    const std::filesystem::path dir = pos[0];
    auto load = [&](const std::string& file) -> std::unique_ptr<Graphics::Surface16> {
        std::vector<uint8_t> bytes;
        std::string error;
        if (!DataFile::ReadWholeFile((dir / file).string(), bytes, error))
            return nullptr;
        return Graphics::DecodeImage(bytes);
    };
    const std::string n = std::to_string(lane + 1);
    const auto background = load("PlayGrounds/" + n + ".mgf");
    const auto pins = load("skittles.mgf");
    const auto falling = load("SkittlesMove.mgf");
    const auto ball = load("ball.mgf");
    const auto sheet = load("ScoreDisplay/displaybkgr1.mgf");
    const auto letters = load("ScoreDisplay/letters.mgf");
    const auto green = load("greenlight.mgf");
    if (!background || !pins || !falling || !ball || !sheet || !letters || !green)
        return Fail(pos[0] + ": not a built tolvarin pack");
    Graphics::Surface16 screen;
    if (screen.Create(PackLayout::Screen.width, PackLayout::Screen.height, false) !=
        Graphics::SurfaceResult::Ok)
        return Fail("out of memory");
    (void)screen.BlitOpacity(0, 0, background.get(), nullptr, 255, 0);
    (void)screen.BlitOpacity(52, 3, sheet.get(), nullptr, 255, 0);
    // Frame 1: 7 and a spare; frame 2: a strike.
    (void)screen.BlitOpacity(55 + 2, 3 + 11, letters.get(), 49, 0, 7, 9, 255, 0);
    (void)screen.BlitOpacity(55 + 13, 3 + 11, letters.get(), 79, 0, 9, 9, 255, 0);
    (void)screen.BlitOpacity(55 + 1, 3 + 23, letters.get(), 14, 0, 7, 9, 255, 0);
    (void)screen.BlitOpacity(55 + 8, 3 + 23, letters.get(), 0, 0, 7, 9, 255, 0);
    (void)screen.BlitOpacity(79 + 1, 3 + 11, letters.get(), 70, 0, 9, 9, 255, 0);
    static constexpr int32_t Lamps[4][2][2] = {
        {{6, 39}, {194, 39}}, {{17, 43}, {182, 43}}, {{21, 44}, {179, 44}}, {{9, 49}, {190, 49}}};
    for (const auto& p : Lamps[lane])
        (void)screen.BlitOpacity(p[0], p[1], green.get(), nullptr, 255, 0);
    static constexpr int32_t RowSize[10] = {4, 3, 3, 2, 2, 2, 1, 1, 1, 1};
    for (int32_t pin = 10; pin >= 1; --pin) {
        const LanePoint spot = CCalculateSystemStatus::PinSpot(pin);
        const float y = spot.y + Lane::DeckStart;
        const auto sx = static_cast<int32_t>(LaneToScreenX(spot.x, y) - 5.0f);
        const auto top = static_cast<int32_t>(LaneToScreenY(y) - 33.0f);
        if (pin == 6) { // falling to the right, frame 4
            const auto fx = static_cast<int32_t>(LaneToScreenX(spot.x, y));
            const auto fy = static_cast<int32_t>(LaneToScreenY(y));
            (void)screen.BlitOpacity(fx - 8, fy - 30, falling.get(), 33 * 4, 165, 33, 33, 255, 0);
            (void)screen.BlitOpacity(fx - 10, fy - 33, falling.get(), 33 * 3, 33 * 4, 33, 33, 255,
                                     0);
            continue;
        }
        (void)screen.BlitOpacity(sx - 14, top + 3, falling.get(), 0, 165, 33, 33, 255, 0);
        (void)screen.BlitOpacity(sx, top, pins.get(), 11 * (RowSize[pin - 1] - 1), 0, 11, 33, 255,
                                 0);
        (void)screen.BlitOpacity(sx, top + 33, pins.get(), 11 * (RowSize[pin - 1] - 1), 0, 11, 33,
                                 32, Graphics::Surface16::FlipVertical);
    }
    // The ball a third of the way down the lane.
    const float by = 300.0f, bx = 40.0f;
    const auto yi = static_cast<int32_t>(by) + 5;
    const float Y = 320.0f - LaneToScreenY(static_cast<float>(yi));
    const auto f = static_cast<int32_t>(30.0f * Y / 203.0f);
    const auto bsx = static_cast<int32_t>(LaneToScreenX(bx, static_cast<float>(yi)) - 29.0f);
    const auto bsy = static_cast<int32_t>(320.0f - Y);
    const auto reflection = static_cast<uint32_t>(64.0f * (1.0f - 0.9090909f * Y / 203.0f));
    (void)screen.BlitOpacity(bsx, bsy, ball.get(), 0, 59 * f, 59, 59, reflection,
                             Graphics::Surface16::FlipVertical);
    (void)screen.BlitOpacity(bsx, bsy - 59, ball.get(), 0, 59 * f, 59, 59, 255, 0);
    std::string error;
    if (!Platform::WritePng565(pos[1], screen.Pixels(), screen.Width(), screen.Height(), error))
        return Fail(error);
    return 0;
}

// Compiles a text source alone (for editing the texts or making a translation).
int RunTexts(Args args) {
    const std::vector<std::string> pos = Tool::Positional(args, {});
    if (pos.size() != 2)
        return Fail("usage: tolvarin-texts SOURCE.txt OUT.loc");
    std::vector<uint8_t> sourceBytes;
    std::string error;
    if (!DataFile::ReadWholeFile(pos[0], sourceBytes, error))
        return Fail(error);
    std::vector<TextBlock> blocks;
    if (!ParseTextSource(std::string(sourceBytes.begin(), sourceBytes.end()), blocks, error))
        return Fail(pos[0] + ": " + error);
    if (!DataFile::WriteWholeFile(pos[1], EncodeLoc(blocks), error))
        return Fail(error);
    std::printf("%zu blocks\n", blocks.size());
    return 0;
}

const Tool::Command texts{"tolvarin-texts", "SOURCE.txt OUT.loc",
                          "compile a bowling text source into an \"eng.loc\" text table", RunTexts};
const Tool::Command preview{"tolvarin-preview", "DIR OUT.png [--lane 0-3]",
                            "compose a bowling game screen from a built pack, for review",
                            RunPreview};

const DataPack::PackRegistration tolvarin{"tolvarin", Build, CheckTolvarin};

} // namespace
