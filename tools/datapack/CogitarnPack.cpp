// datapack build cogitarn OUT_DIR: the puzzle program's whole data pack.
//
// Pictures and fonts go into a compressed archive in "Images", comics into one in "comics";
// description files, sounds and puzzle files stay loose. The layout source is compiled to
// "XML/MainMenu.dat" by the toolkit's own layout code. Everything is generated in a fixed order
// from fixed inputs, so two builds give the same bytes.
#include "tools/datapack/CogitarnPack.h"
#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/Image.h"
#include "engine/io/Mdf2Writer.h"
#include "puzzles/logicgridui/EnPanels.h"
#include "puzzles/pentominoui/PmFigure.h"
#include "puzzles/sudoku/SudokuGenerator.h"
#include "puzzles/sudokuui/SudokuFigure.h"
#include "puzzles/ui/InitUI.h"
#include "puzzles/ui/Layout.h"
#include "puzzles/ui/SurfaceRenderer.h"
#include "puzzles/ui/WindowFactory.h"
#include "tools/common/CommandLine.h"
#include "tools/datapack/CogitarnArt.h"
#include "tools/datapack/CogitarnSounds.h"
#include "tools/datapack/CubeContent.h"
#include "tools/datapack/FontRender.h"
#include "tools/datapack/ImageCommands.h"
#include "tools/datapack/PackCommands.h"
#include "tools/datapack/PentominoFigures.h"
#include "tools/datapack/comics/ComicBook.h"

#include <tinyxml2.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>

namespace CogitarnPack {

namespace {

namespace fs = std::filesystem;

// Colours of the white font strips, as the "color" masks of "resources.xml" (RGB565).
constexpr int32_t Mask565(uint32_t argb) {
    return Graphics::Surface16::ColorToPixel(argb);
}

const std::vector<FontSpec>& FontTable() {
    static const std::vector<FontSpec> table{
        // The first font is the default font of every control that names none.
        {"Body", "fonts/body", FontFace::Sans, 16, false, Mask565(CogitarnArt::INK), false},
        {"Button", "fonts/button", FontFace::Bold, 18, false, Mask565(CogitarnArt::INK), false},
        {"Title", "fonts/title", FontFace::Bold, 28, false, -1, false},
        {"Heading", "fonts/heading", FontFace::Bold, 20, false, Mask565(CogitarnArt::INK), false},
        {"Small", "fonts/small", FontFace::Sans, 13, false, Mask565(CogitarnArt::INK), false},
        {"Light", "fonts/body", FontFace::Sans, 16, false, -1, false},
        {"DigitsBlack", "fonts/digits", FontFace::Bold, DIGIT_PIXELS, false,
         Mask565(CogitarnArt::INK), true},
        {"DigitsGreen", "fonts/digits", FontFace::Bold, DIGIT_PIXELS, false,
         Mask565(CogitarnArt::TEAL), true},
        {"DigitsRed", "fonts/digitsUnderlined", FontFace::Bold, DIGIT_PIXELS, true,
         Mask565(CogitarnArt::RED), true},
    };
    return table;
}

bool Fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

bool WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes, std::string& error) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (ec)
        return Fail(error, "cannot create " + path.parent_path().string() + ": " + ec.message());
    return DataFile::WriteWholeFile(path.string(), bytes, error);
}

bool WriteText(const fs::path& path, const std::string& text, std::string& error) {
    return WriteFile(path, std::vector<uint8_t>(text.begin(), text.end()), error);
}

std::string FacePath(const Inputs& in, FontFace face) {
    switch (face) {
    case FontFace::Bold:
        return in.fontDir + "/DejaVuSans-Bold.ttf";
    case FontFace::Mono:
        return in.fontDir + "/DejaVuSansMono.ttf";
    case FontFace::Sans:
        break;
    }
    return in.fontDir + "/DejaVuSans.ttf";
}

// Renders each font file once (several names may share one strip with different colours).
bool RenderFonts(const Inputs& in, std::map<std::string, FontRender::Result>& files,
                 std::string& error) {
    for (const FontSpec& spec : FontTable()) {
        if (files.count(spec.fileName) != 0)
            continue;
        FontRender::Request request;
        request.ttfPath = FacePath(in, spec.face);
        request.pixelSize = spec.pixels;
        request.underline = spec.underline;
        if (!FontRender::ParseRanges(spec.digitsOnly ? "48-57" : TEXT_CHARACTERS,
                                     request.characters))
            return Fail(error, "bad character ranges");
        FontRender::Result result;
        if (!FontRender::Render(request, result, error))
            return false;
        files.emplace(spec.fileName, std::move(result));
    }
    return true;
}

// extraImages: pictures other generators wrote loose into "Images" (name, file name).
std::string ResourcesXml(const std::vector<CogitarnArt::Picture>& pictures,
                         const std::vector<std::pair<std::string, std::string>>& extraImages) {
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Resources>\n  <Group name=\"Game\">\n";
    for (const FontSpec& f : FontTable()) {
        std::string file = f.fileName;
        for (char& c : file)
            if (c == '/')
                c = '\\';
        xml << "    <Font name=\"" << f.name << "\" fileName=\"" << file << "\"";
        if (f.colour != -1)
            xml << " color=\"" << f.colour << "\"";
        xml << "/>\n";
    }
    for (const CogitarnArt::Picture& p : pictures) {
        if (p.name.empty())
            continue;
        std::string file = p.fileName;
        for (char& c : file)
            if (c == '/')
                c = '\\';
        xml << "    <Image name=\"" << p.name << "\" fileName=\"" << file << "\"/>\n";
    }
    for (const auto& [name, file] : extraImages)
        xml << "    <Image name=\"" << name << "\" fileName=\"" << file << "\"/>\n";
    xml << "  </Group>\n</Resources>\n";
    return xml.str();
}

std::string SoundsXml(const std::vector<CogitarnSounds::Sound>& sounds) {
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Sounds>\n";
    for (const CogitarnSounds::Sound& s : sounds)
        xml << "  <Sound name=\"" << s.name << "\" file=\"" << s.fileName << "\"/>\n";
    xml << "</Sounds>\n";
    return xml.str();
}

// Breaks a help text into lines that fit width pixels in font: paragraphs are the source's
// lines, words move to the next line when the current one is full, blank lines stay.
String WrapText(const std::string& utf8, const Utils::BitmapFont& font, int32_t width) {
    std::u16string out;
    std::istringstream lines(utf8);
    std::string line;
    bool firstLine = true;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!firstLine)
            out += u'\n';
        firstLine = false;
        std::u16string current;
        std::istringstream words(line);
        // A leading indent (for list items) is kept on the paragraph's first line and repeated
        // on the lines it wraps to.
        const size_t indentLength = line.find_first_not_of(' ');
        const std::u16string indent(indentLength == std::string::npos ? 0 : indentLength, u' ');
        std::string word;
        current = indent;
        bool lineHasWord = false;
        while (words >> word) {
            const std::u16string w(String::FromUtf8(word).View());
            std::u16string candidate = current + (lineHasWord ? u" " : u"") + w;
            if (lineHasWord && font.MeasureText(std::u16string_view(candidate)).width > width) {
                out += current + u'\n';
                current = indent + w;
            } else {
                current = candidate;
            }
            lineHasWord = true;
        }
        out += current;
    }
    String text;
    text.Assign(out.data(), static_cast<int32_t>(out.size()));
    return text;
}

// The layout source with the help texts put in: each Window with a "helpText" attribute gets
// the wrapped text of that file as "text" and its height as "height".
bool PrepareLayout(const Inputs& in, const std::map<std::string, FontRender::Result>& fonts,
                   std::string& xmlOut, std::string& error) {
    const fs::path source = fs::path(in.sourceDir) / "XML" / "MainMenu.xml";
    std::vector<uint8_t> bytes;
    if (!DataFile::ReadWholeFile(source.string(), bytes, error))
        return false;
    bytes.push_back(0);
    tinyxml2::XMLDocument document;
    if (document.Parse(reinterpret_cast<const char*>(bytes.data())) != tinyxml2::XML_SUCCESS)
        return Fail(error, source.string() + ": " + document.ErrorStr());
    std::map<std::string, std::unique_ptr<Utils::BitmapFont>> loaded;
    auto fontFor = [&](const std::string& name) -> Utils::BitmapFont* {
        const std::string key = name.empty() ? FontTable().front().name : name;
        auto it = loaded.find(key);
        if (it != loaded.end())
            return it->second.get();
        for (const FontSpec& spec : FontTable()) {
            if (key != spec.name)
                continue;
            const FontRender::Result& r = fonts.at(spec.fileName);
            auto font = std::make_unique<Utils::BitmapFont>();
            if (!font->Load(std::span<const uint8_t>(r.fnt), Graphics::DecodeImage(r.mgf)))
                return nullptr;
            return loaded.emplace(key, std::move(font)).first->second.get();
        }
        return nullptr;
    };
    std::vector<tinyxml2::XMLElement*> stack{document.RootElement()};
    while (!stack.empty()) {
        tinyxml2::XMLElement* e = stack.back();
        stack.pop_back();
        if (e == nullptr)
            continue;
        for (auto* child = e->FirstChildElement(); child != nullptr;
             child = child->NextSiblingElement())
            stack.push_back(child);
        const char* helpFile = e->Attribute("helpText");
        if (helpFile == nullptr)
            continue;
        std::vector<uint8_t> text;
        const fs::path textPath = fs::path(in.sourceDir) / "help" / helpFile;
        if (!DataFile::ReadWholeFile(textPath.string(), text, error))
            return false;
        const char* fontName = e->Attribute("font");
        Utils::BitmapFont* font = fontFor(fontName != nullptr ? fontName : "");
        if (font == nullptr)
            return Fail(error, textPath.string() + ": the help text names an unknown font");
        const int32_t width = e->IntAttribute("width", 0);
        if (width <= 0)
            return Fail(error, textPath.string() + ": its Label needs a width");
        const String wrapped = WrapText(std::string(text.begin(), text.end()), *font, width);
        const Utils::TextSize size = font->MeasureText(wrapped);
        e->SetAttribute("text", wrapped.ToUtf8().c_str());
        e->SetAttribute("height", size.height);
        e->DeleteAttribute("helpText");
    }
    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    xmlOut = printer.CStr();
    return true;
}

// Compiles the layout with the toolkit's own loader, exactly as the program would on a start
// with "MainMenu.xml" present. Classes this build does not make are left out as the loader
// leaves them out.
bool CompileLayout(const std::string& xml, const std::string& style, std::vector<uint8_t>& compiled,
                   std::string& error) {
    UI::UIContext ui;
    ui.config = ParseUIConfig(style.data(), style.size());
    ui.renderer = std::make_unique<UI::SurfaceRenderer>();
    ui.manager = std::make_unique<UI::WindowManager>(ui.renderer.get(), ui.config.get());
    UI::MyWndFactory factory;
    InstallLogicGridWindows(factory);
    InstallPentominoWindows(factory);
    InstallSudokuWindows(factory);
    ui.layoutRoot = UI::LoadLayout(xml.c_str(), ui.manager.get(), &factory, compiled);
    if (ui.layoutRoot == nullptr)
        return Fail(error, "MainMenu.xml does not build a layout");
    return true;
}

bool WriteArchive(const fs::path& path,
                  const std::vector<std::pair<std::string, std::vector<uint8_t>>>& files,
                  std::string& error) {
    IO::Mdf2Writer writer;
    writer.SetLabel(String::FromUtf8(path.filename().string()));
    for (const auto& [name, data] : files) {
        std::string inside = name;
        for (char& c : inside)
            if (c == '/')
                c = '\\';
        if (!writer.AddFile(String::FromUtf8(inside), data, true))
            return Fail(error, "cannot add " + name + " to " + path.string());
    }
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (ec)
        return Fail(error, "cannot create " + path.parent_path().string());
    return writer.WriteFile(path.string(), error);
}

bool EncodePictures(const std::vector<CogitarnArt::Picture>& pictures,
                    std::vector<std::pair<std::string, std::vector<uint8_t>>>& files,
                    std::string& error) {
    for (const CogitarnArt::Picture& p : pictures) {
        std::vector<uint8_t> bytes;
        if (!Graphics::EncodeImage(*p.surface, bytes))
            return Fail(error, "cannot encode " + p.fileName);
        files.emplace_back(p.fileName, std::move(bytes));
    }
    return true;
}

} // namespace

const std::vector<FontSpec>& Fonts() {
    return FontTable();
}

bool Build(const Inputs& in, const std::string& outDir, std::string& error) {
    const fs::path out(outDir);
    // Only the pack's own folders are replaced: the program itself may live in the same folder.
    for (const char* folder : PACK_FOLDERS) {
        std::error_code ec;
        fs::remove_all(out / folder, ec);
        if (ec)
            return Fail(error, "cannot clear " + (out / folder).string() + ": " + ec.message());
    }
    const CogitarnArt::FontFiles faces{in.fontDir + "/DejaVuSans.ttf",
                                       in.fontDir + "/DejaVuSans-Bold.ttf",
                                       in.fontDir + "/DejaVuSansMono.ttf"};

    // Pictures and fonts: one archive in "Images".
    std::vector<CogitarnArt::Picture> pictures;
    if (!CogitarnArt::DrawPictures(faces, pictures, error))
        return false;
    std::map<std::string, FontRender::Result> fonts;
    if (!RenderFonts(in, fonts, error))
        return false;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> images;
    if (!EncodePictures(pictures, images, error))
        return false;
    for (const auto& [file, result] : fonts) {
        images.emplace_back(file + ".fnt", result.fnt);
        images.emplace_back(file + ".mgf", result.mgf);
    }
    if (!WriteArchive(out / "Images" / "images.mdf", images, error))
        return false;

    // Comics: their own archive in "comics", drawn from the scene sources.
    std::vector<CogitarnArt::Picture> comics;
    {
        CairoArt::Faces comicFaces;
        std::vector<Comics::Page> pages;
        if (!comicFaces.Open(faces.sans, faces.sansBold, faces.mono, error) ||
            !Comics::DrawComicBook((fs::path(in.sourceDir) / "comics").string(), comicFaces, pages,
                                   error))
            return false;
        for (Comics::Page& page : pages)
            comics.push_back({"", std::move(page.fileName), std::move(page.surface)});
    }
    std::vector<std::pair<std::string, std::vector<uint8_t>>> comicFiles;
    if (!EncodePictures(comics, comicFiles, error) ||
        !WriteArchive(out / "comics" / "comics.mdf", comicFiles, error))
        return false;

    // The content of the other generators: the Pentomino figures ("figures"), and the cube's
    // frame sets ("animations"), figure table ("XML/figures.xml") and thumbnails (the picture
    // "figures", loose in "Images").
    if (!WritePentominoFigures(outDir, error) || !WriteCubeContent(outDir, error))
        return false;
    std::vector<std::pair<std::string, std::string>> extraImages;
    if (fs::exists(out / "Images" / "figures.mgf"))
        extraImages.emplace_back("figures", "figures.mgf");

    // Descriptions.
    if (!WriteText(out / "XML" / "resources.xml", ResourcesXml(pictures, extraImages), error))
        return false;
    const std::vector<CogitarnSounds::Sound> sounds = CogitarnSounds::Synthesise(SAMPLE_RATE);
    for (const CogitarnSounds::Sound& s : sounds)
        if (!WriteFile(out / "sound" / s.fileName, s.wav, error))
            return false;
    if (!WriteText(out / "XML" / "sounds.xml", SoundsXml(sounds), error))
        return false;
    std::vector<uint8_t> style;
    if (!DataFile::ReadWholeFile((fs::path(in.sourceDir) / "XML" / "uiconfig.xml").string(), style,
                                 error) ||
        !WriteFile(out / "XML" / "uiconfig.xml", style, error))
        return false;

    // The layout, compiled; its source is not shipped.
    std::string layout;
    std::vector<uint8_t> compiled;
    if (!PrepareLayout(in, fonts, layout, error) ||
        !CompileLayout(layout, std::string(style.begin(), style.end()), compiled, error) ||
        !WriteFile(out / "XML" / "MainMenu.dat", compiled, error))
        return false;

    // Puzzle content.
    for (int32_t d = 0; d < 4; ++d)
        if (!WriteFile(out / SUDOKU_FILES[d], SudokuGenerator::FileBytes(d, SUDOKU_COUNT), error))
            return false;
    return true;
}

namespace {

const DataPack::PackRegistration cogitarn{"cogitarn", Build, RunCheck};

} // namespace

} // namespace CogitarnPack
