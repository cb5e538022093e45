#include "puzzles/ui/Layout.h"

#include "engine/core/Bytes.h"
#include "puzzles/ui/Animation.h"
#include "puzzles/ui/CheckButton.h"
#include "puzzles/ui/ComboBox.h"
#include "puzzles/ui/Edit.h"
#include "puzzles/ui/FixedButton.h"
#include "puzzles/ui/ImageList.h"
#include "puzzles/ui/Keyboard.h"
#include "puzzles/ui/Label.h"
#include "puzzles/ui/ListBox.h"
#include "puzzles/ui/ListView.h"
#include "puzzles/ui/Scroller.h"
#include "puzzles/ui/SimpleWindow.h"
#include "puzzles/ui/Slider.h"
#include "puzzles/ui/Spin.h"
#include "puzzles/ui/SpinEdit.h"
#include "puzzles/ui/StaticImage.h"
#include "puzzles/ui/TextBox.h"
#include "puzzles/ui/Thumb.h"
#include "puzzles/ui/UIParams.h"
#include "puzzles/ui/Window.h"

#include <array>
#include <cstring>
#include <tinyxml2.h>

namespace UI {

namespace {

// The toolkit's classes in lookup order.
const std::array<ToolkitClass, 19> toolkitClasses{{
    {"FixedButton", &CreateWindowOf<FixedButton>},
    {"StaticImage", &CreateWindowOf<StaticImage>},
    {"SimpleWindow", &CreateWindowOf<SimpleWindow>},
    {"Window", &CreateWindowOf<Window>},
    {"Edit", &CreateWindowOf<Edit>},
    {"Label", &CreateWindowOf<Label>},
    {"Spin", &CreateWindowOf<Spin>},
    {"SpinEdit", &CreateWindowOf<SpinEdit>},
    {"Thumb", &CreateWindowOf<Thumb>},
    {"Scroller", &CreateWindowOf<Scroller>},
    {"ListBox", &CreateWindowOf<ListBox>},
    {"ComboBox", &CreateWindowOf<ComboBox>},
    {"Keyboard", &CreateWindowOf<Keyboard>},
    {"Slider", &CreateWindowOf<Slider>},
    {"Animation", &CreateWindowOf<Animation>},
    {"ListView", &CreateWindowOf<ListView>},
    {"TextBox", &CreateWindowOf<TextBox>},
    {"CheckButton", &CreateWindowOf<CheckButton>},
    {"ImageList", &CreateWindowOf<ImageList>},
}};

void PutU32(std::vector<uint8_t>& out, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out[offset + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

size_t PaddedSize(size_t size) {
    return (size + 3) & ~size_t{3};
}

// Builds one XML Window element and its subtree, appending each record to out.
class XmlBuilder {
public:
    XmlBuilder(WindowManager* manager, WindowFactory* factory, std::vector<uint8_t>& out)
        : manager(manager), factory(factory), out(out) {}

    // The window built for element (null when its class is unknown). failed is set when the
    // nesting is too deep; the caller then throws the whole tree away.
    Window* Build(const tinyxml2::XMLElement* element, Window* parent, int32_t depth) {
        if (depth >= MAX_LAYOUT_DEPTH) {
            failed = true;
            return nullptr;
        }
        ByteWriter writer(out);
        const size_t childCountAt = out.size();
        writer.U32(0);
        const char* rawClass = element->Attribute("className");
        const std::string_view className = rawClass != nullptr ? rawClass : "";
        writer.U32(static_cast<uint32_t>(className.size() + 1));
        writer.Bytes(className.data(), className.size());
        writer.Zeros(PaddedSize(className.size() + 1) - className.size());
        const size_t entryCountAt = out.size();
        writer.U32(0);

        UIXMLParamsBinary params(out);
        for (const tinyxml2::XMLAttribute* a = element->FirstAttribute(); a != nullptr;
             a = a->Next())
            params.AddAttribute(DecodeUtf8(a->Name()), DecodeUtf8(a->Value()));
        Window* window = CreateLayoutWindow(className, parent, manager, factory, &params);
        if (window == nullptr)
            return nullptr;
        PutU32(out, entryCountAt, params.EntryCount());

        uint32_t childCount = 0;
        for (const tinyxml2::XMLElement* child = element->FirstChildElement("Window");
             child != nullptr && !failed; child = child->NextSiblingElement("Window")) {
            static_cast<void>(Build(child, window, depth + 1));
            ++childCount;
        }
        if (childCount > 0)
            PutU32(out, childCountAt, childCount);
        return window;
    }

    bool failed = false;

private:
    WindowManager* manager;
    WindowFactory* factory;
    std::vector<uint8_t>& out;
};

// Builds windows from the compiled form. Every read is checked against the end of the buffer;
// running out of bytes anywhere fails the whole load.
class BinaryBuilder {
public:
    BinaryBuilder(WindowManager* manager, WindowFactory* factory, const std::vector<uint8_t>& in)
        : manager(manager), factory(factory), data(in.data()), size(in.size()) {}

    // The window of the record at the current position (null when its class is unknown, when
    // create is false, or when the load failed); the record and its children are consumed
    // either way. Records below one that made no window are read without creating anything:
    // there is no parent to own what they would make.
    Window* Build(Window* parent, int32_t depth, bool create) {
        if (depth >= MAX_LAYOUT_DEPTH)
            return Fail();
        uint32_t childCount = 0;
        uint32_t classNameSize = 0;
        if (!ReadU32(childCount) || !ReadU32(classNameSize))
            return nullptr;
        if (PaddedSize(classNameSize) > size - position)
            return Fail();
        const auto* nameBytes = reinterpret_cast<const char*>(data + position);
        position += PaddedSize(classNameSize);
        // The name ends at its zero byte, or at its stated size if the zero is missing.
        const void* zero = std::memchr(nameBytes, 0, classNameSize);
        const std::string_view className(
            nameBytes, zero != nullptr
                           ? static_cast<size_t>(static_cast<const char*>(zero) - nameBytes)
                           : classNameSize);

        UIBinaryParams params(data, size, position);
        if (params.Failed())
            return Fail();
        Window* window =
            create ? CreateLayoutWindow(className, parent, manager, factory, &params) : nullptr;
        // Entries the class did not ask for are stepped over, so the next record is read from
        // its own start whatever the class consumed.
        if (!params.SkipRest()) {
            Fail();
            return window;
        }
        // Child counts are signed in the file; zero or less means none.
        const auto children = static_cast<int32_t>(childCount);
        for (int32_t i = 0; i < children && !failed; ++i)
            static_cast<void>(Build(window, depth + 1, window != nullptr));
        return window;
    }

    bool failed = false;

private:
    Window* Fail() {
        failed = true;
        return nullptr;
    }

    bool ReadU32(uint32_t& value) {
        if (failed || size - position < 4) {
            failed = true;
            return false;
        }
        value = ByteReader(data + position, 4).U32();
        position += 4;
        return true;
    }

    WindowManager* manager;
    WindowFactory* factory;
    const uint8_t* data;
    size_t size;
    size_t position = 0;
};

} // namespace

std::span<const ToolkitClass> ToolkitClasses() {
    return toolkitClasses;
}

Window* CreateLayoutWindow(std::string_view className, Window* parent, WindowManager* manager,
                           WindowFactory* factory, UIParams* params) {
    // A table class that is not part of the toolkit yet falls through to the factory, which
    // lets tools and tests stand in for it.
    for (const ToolkitClass& entry : toolkitClasses) {
        if (className == entry.className && entry.create != nullptr)
            return entry.create(parent, manager, params);
    }
    if (factory == nullptr)
        return nullptr;
    return factory->CreateWindow(DecodeUtf8(className), parent, manager, params);
}

String DecodeUtf8(std::string_view text) {
    // Collected first and copied once: String keeps exactly its length, so appending unit by
    // unit would reallocate for every character.
    std::u16string result;
    result.reserve(text.size());
    const size_t n = text.size();
    auto byte = [&text](size_t i) { return static_cast<uint8_t>(text[i]); };
    size_t i = 0;
    while (i < n) {
        const uint8_t c = byte(i);
        if (c < 0x80) {
            result.push_back(static_cast<char16_t>(c));
            i += 1;
        } else if ((c & 0xE0) == 0xC0) {
            if (n - i < 2)
                break;
            result.push_back(static_cast<char16_t>(((c & 0x1F) << 6) | (byte(i + 1) & 0x3F)));
            i += 2;
        } else if ((c & 0xF0) == 0xE0) {
            if (n - i < 3)
                break;
            result.push_back(static_cast<char16_t>(
                ((c & 0x0F) << 12) | ((byte(i + 1) & 0x3F) << 6) | (byte(i + 2) & 0x3F)));
            i += 3;
        } else if ((c & 0xF8) == 0xF0) {
            i += 4; // outside 16 bits: dropped
        } else if ((c & 0xFC) == 0xF8) {
            i += 5;
        } else if ((c & 0xFE) == 0xFC) {
            i += 6;
        } else {
            // A stray continuation byte, 0xFE or 0xFF stands for itself.
            result.push_back(static_cast<char16_t>(c));
            i += 1;
        }
    }
    String decoded;
    decoded.Assign(result.data(), static_cast<int32_t>(result.size()));
    return decoded;
}

std::unique_ptr<Window> LoadLayout(const char* xmlText, WindowManager* manager,
                                   WindowFactory* factory, std::vector<uint8_t>& compiled) {
    if (!compiled.empty()) {
        BinaryBuilder builder(manager, factory, compiled);
        std::unique_ptr<Window> root(builder.Build(nullptr, 0, true));
        if (builder.failed)
            return nullptr;
        return root;
    }
    if (xmlText == nullptr)
        return nullptr;
    tinyxml2::XMLDocument document;
    if (document.Parse(xmlText) != tinyxml2::XML_SUCCESS)
        return nullptr;
    const tinyxml2::XMLElement* top = document.RootElement();
    if (top == nullptr || std::strcmp(top->Name(), "Window") != 0)
        return nullptr;
    std::vector<uint8_t> out;
    XmlBuilder builder(manager, factory, out);
    std::unique_ptr<Window> root(builder.Build(top, nullptr, 0));
    if (builder.failed || root == nullptr)
        return nullptr;
    compiled = std::move(out);
    return root;
}

bool IsCompiledLayout(std::span<const uint8_t> bytes) {
    // An empty file may come without any buffer, which memchr must not be given.
    return !bytes.empty() && std::memchr(bytes.data(), 0, bytes.size()) != nullptr;
}

namespace {

void Describe(const Window& window, int32_t depth, std::string& out) {
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += window.ClassName();
    out += ' ';
    out += window.Name().IsEmpty() ? std::string("-") : window.Name().ToUtf8();
    for (int32_t value : {window.X(), window.Y(), window.Width(), window.Height()})
        out += ' ' + std::to_string(value);
    for (bool flag :
         {window.IsVisible(), window.IsEnabled(), window.IsAlwaysOnTop(), window.CanActivate(),
          window.IsCaptured(), window.IsOverlapped(), window.IsGhost(), window.ClipsChildren()})
        out += flag ? " 1" : " 0";
    const std::string shows = window.Describe();
    if (!shows.empty())
        out += " : " + shows;
    out += '\n';
    for (uint32_t i = 0; i < window.ChildCount(); ++i)
        Describe(*window.ChildAt(i), depth + 1, out);
}

} // namespace

std::string DescribeTree(const Window& root) {
    std::string out;
    Describe(root, 0, out);
    return out;
}

} // namespace UI
