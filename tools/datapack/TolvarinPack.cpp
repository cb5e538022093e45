// `datapack build tolvarin OUT_DIR`: the bowling program's data pack. Every file the program opens
// is generated here from code and from the text source in data/tolvarin: pictures (TolvarinArt),
// the four fonts, the sounds (TolvarinSounds), "eng.loc" (TolvarinTexts) and "trigo.dat".
// TolvarinCheck reads the built pack back; TolvarinPreview composes a game screen from it.
#include "tools/datapack/TolvarinPack.h"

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
#include "tools/datapack/TolvarinSounds.h"
#include "tools/datapack/TolvarinTexts.h"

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

using namespace TolvarinPack;
using namespace TolvarinSounds;
using namespace TolvarinTexts;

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

// Puts message into error for `return Failed(error, ...)`.
bool Failed(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

} // namespace

namespace TolvarinPack {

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

} // namespace TolvarinPack

namespace {

const DataPack::PackRegistration tolvarin{"tolvarin", TolvarinPack::Build, TolvarinPack::RunCheck};

} // namespace
