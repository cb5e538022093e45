/*
 * Builds an MDF2 archive in memory as a tree of nodes under root, then serialises it in one pass.
 * AddFile and AddFolder split a backslash path with SplitSafe, and Folder walks or creates the
 * folder nodes on the way. AddTree feeds a host folder through the same calls, recursing through
 * AddTreeLevel. Write emits the header and the depth-first directory while collecting the files in
 * that order, then appends their stored bytes, so offsets and stored lengths follow from order
 * alone. WriteFile puts that buffer in a host file.
 */
#include "engine/io/Mdf2Writer.h"

#include "engine/core/Bytes.h"
#include "engine/io/Mdf2.h"
#include "engine/io/Win32FileStream.h"
#include "platform/files/FileBackend.h"

#include <libdeflate.h>
#include <limits>

namespace IO {

namespace {

// AddTreeLevel refuses a host folder at this depth, and SplitSafe allows at most this many
// components plus one, which is Mdf2::MAX_DEPTH components.
constexpr int MAX_TREE_DEPTH = Mdf2::MAX_DEPTH - 1;

// Splits a backslash path into components. It fails on an unsafe or empty component, so a leading,
// trailing or doubled backslash is refused. It also fails on a component longer than a u16 length
// can hold, or on more than MAX_TREE_DEPTH + 1 components. Example: "Images\\logo.mgf" gives
// {"Images", "logo.mgf"}, while "Images\\" fails on its empty last part.
bool SplitSafe(const String& path, std::vector<String>& parts) {
    parts.clear();
    std::u16string_view v = path.View();
    size_t start = 0;
    for (;;) {
        size_t end = v.find(u'\\', start);
        std::u16string_view part = v.substr(
            start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start);
        String name;
        name.Assign(part.data(), static_cast<int32_t>(part.size()));
        if (!IsSafeEntryName(name) || part.size() > 0xFFFF)
            return false;
        parts.push_back(std::move(name));
        if (end == std::u16string_view::npos)
            return static_cast<int>(parts.size()) <= MAX_TREE_DEPTH + 1;
        start = end + 1;
    }
}

// Writes a name as the format's u16 unit count followed by each UTF-16 unit.
void PutName(ByteWriter& out, const String& name) {
    out.U16(static_cast<uint16_t>(name.Length()));
    for (int32_t i = 0; i < name.Length(); ++i)
        out.U16(name[i]);
}

// Loads a whole host file and refuses sizes above int32 range, matching AddFile's limit. Once the
// open succeeds the handle is closed on every path, and a failed close fails the load too.
bool ReadHostFile(const std::string& path, std::vector<uint8_t>& data) {
    Platform::FileBackend& files = Platform::Files();
    Platform::FileBackend::Handle h = files.Open(path, Platform::FileBackend::Access::Read,
                                                 Platform::FileBackend::Creation::MustExist);
    if (h == Platform::FileBackend::NO_HANDLE)
        return false;
    int64_t size = files.Size(h);
    bool ok = size >= 0 && size <= std::numeric_limits<int32_t>::max();
    if (ok) {
        data.resize(static_cast<size_t>(size));
        ok = files.Read(h, data.data(), size) == size;
    }
    return files.Close(h) && ok;
}

} // namespace

Mdf2Writer::Mdf2Writer() = default;
Mdf2Writer::~Mdf2Writer() = default;

// Walks the first count components from root, creating any folder that does not exist yet, and
// returns the folder reached. It returns null when a component names an existing file, so a file
// never gains children. Each level is searched linearly by exact name.
Mdf2Writer::Node* Mdf2Writer::Folder(const std::vector<String>& parts, size_t count) {
    Node* node = &root;
    for (size_t i = 0; i < count; ++i) {
        Node* next = nullptr;
        for (auto& child : node->children) {
            if (child->name == parts[i]) {
                next = child.get();
                break;
            }
        }
        if (next && next->isFile)
            return nullptr;
        if (!next) {
            auto folder = std::make_unique<Node>();
            folder->name = parts[i];
            next = folder.get();
            node->children.push_back(std::move(folder));
        }
        node = next;
    }
    return node;
}

bool Mdf2Writer::AddFolder(const String& path) {
    std::vector<String> parts;
    // Adding a folder that already exists succeeds and changes nothing.
    return SplitSafe(path, parts) && Folder(parts, parts.size()) != nullptr;
}

bool Mdf2Writer::AddFile(const String& path, std::vector<uint8_t> data, bool compress) {
    std::vector<String> parts;
    if (!SplitSafe(path, parts) || data.size() > std::numeric_limits<int32_t>::max())
        return false;
    // SplitSafe yields at least one part, so this walks every component except the file name.
    Node* folder = Folder(parts, parts.size() - 1);
    if (!folder)
        return false;
    // Any child with this name, file or folder, means the path is taken.
    for (auto& child : folder->children) {
        if (child->name == parts.back())
            return false;
    }
    auto file = std::make_unique<Node>();
    file->name = parts.back();
    file->isFile = true;
    // size is the inflated length written into the directory; stored holds what goes into the data
    // area.
    file->size = static_cast<uint32_t>(data.size());
    if (compress) {
        // A compressor is allocated per call at the current level, so SetLevel affects only files
        // added after it.
        libdeflate_compressor* compressor = libdeflate_alloc_compressor(level);
        if (!compressor)
            return false;
        std::vector<uint8_t> packed(libdeflate_zlib_compress_bound(compressor, data.size()));
        size_t n = libdeflate_zlib_compress(compressor, data.data(), data.size(), packed.data(),
                                            packed.size());
        libdeflate_free_compressor(compressor);
        // Data that deflate cannot shrink is stored as it is: same content, less work to read.
        if (n > 0 && n < data.size()) {
            packed.resize(n);
            file->stored = std::move(packed);
            file->compressed = true;
        }
    }
    if (!file->compressed)
        file->stored = std::move(data);
    folder->children.push_back(std::move(file));
    return true;
}

bool Mdf2Writer::AddTreeLevel(const std::string& hostFolder, const String& prefix, bool compress,
                              int depth, std::string& error) {
    std::vector<Platform::FileBackend::DirEntry> listing;
    if (!Platform::Files().Enumerate(hostFolder, listing)) {
        error = "cannot list " + hostFolder;
        return false;
    }
    for (const auto& item : listing) {
        String name = String::FromUtf8(item.name);
        // The round trip through UTF-8 must give back the host name exactly, so each archive name
        // maps to one host file with nothing lost in conversion.
        if (!IsSafeEntryName(name) || name.ToUtf8() != item.name) {
            error = "unusable name in an archive: " + hostFolder + "/" + item.name;
            return false;
        }
        String path = prefix.IsEmpty() ? name : prefix + u"\\" + name;
        std::string host = hostFolder + "/" + item.name;
        if (item.isFolder) {
            // depth counts folders below the folder given to AddTree; a deeper folder would give
            // its files more path components than SplitSafe accepts.
            if (depth >= MAX_TREE_DEPTH) {
                error = "folders nested too deeply: " + host;
                return false;
            }
            if (!AddFolder(path) || !AddTreeLevel(host, path, compress, depth + 1, error)) {
                // Only a failed AddFolder leaves error empty; a failed recursion has already set
                // its own message, which is kept.
                if (error.empty())
                    error = "cannot add folder " + host;
                return false;
            }
            continue;
        }
        std::vector<uint8_t> data;
        if (!ReadHostFile(host, data)) {
            error = "cannot read " + host;
            return false;
        }
        if (!AddFile(path, std::move(data), compress)) {
            error = "cannot add " + host;
            return false;
        }
    }
    return true;
}

bool Mdf2Writer::AddTree(const std::string& hostFolder, bool compress, std::string& error) {
    std::string folder = hostFolder;
    // Trailing slashes are dropped so joined host paths get exactly one separator; a lone "/" is
    // kept.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return AddTreeLevel(folder, String(), compress, 0, error);
}

bool Mdf2Writer::Write(std::vector<uint8_t>& out, std::string& error) const {
    out.clear();
    ByteWriter w(out);
    w.Bytes(Mdf2::MAGIC, 4);
    PutName(w, label);
    // archiveFlags 0, so the archive is not refused, then the top-level entry count and the
    // reserved u32.
    w.U16(0);
    w.U32(static_cast<uint32_t>(root.children.size()));
    w.U32(0);

    // Directory depth-first; data offsets follow the same order, so each file's stored length is
    // the distance to the next one.
    std::vector<const Node*> order;
    // Running total of stored bytes, where each file's offset is the total before it. Example:
    // stored sizes 10, 0 and 25 give offsets 0, 10 and 10, and the empty file's stored length is
    // 10 - 10 = 0.
    uint64_t offset = 0;
    // A local struct holds the recursive visitor because a lambda cannot call itself by name.
    struct Walk {
        static void Visit(const Node& node, ByteWriter& w, std::vector<const Node*>& order,
                          uint64_t& offset) {
            PutName(w, node.name);
            if (node.isFile) {
                w.U16(static_cast<uint16_t>(Mdf2::ENTRY_FILE |
                                            (node.compressed ? Mdf2::ENTRY_COMPRESSED : 0)));
                w.U32(static_cast<uint32_t>(offset));
                w.U32(node.size);
                offset += node.stored.size();
                order.push_back(&node);
                return;
            }
            // A folder writes no flags, its child count in a and zero in b, and is followed at
            // once by its children.
            w.U16(0);
            w.U32(static_cast<uint32_t>(node.children.size()));
            w.U32(0);
            for (const auto& child : node.children)
                Visit(*child, w, order, offset);
        }
    };
    for (const auto& child : root.children)
        Walk::Visit(*child, w, order, offset);
    // The whole archive, directory plus data, must stay in int32 range because directory entries
    // and memory streams use int32 offsets and sizes.
    if (out.size() + offset > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
        error = "archive larger than 2 GiB";
        out.clear();
        return false;
    }
    out.reserve(out.size() + offset);
    // Data follows in the same order as the directory's files, which the stored-length rule
    // depends on.
    for (const Node* node : order)
        w.Bytes(node->stored.data(), node->stored.size());
    return true;
}

bool Mdf2Writer::WriteFile(const std::string& hostPath, std::string& error) const {
    std::vector<uint8_t> bytes;
    if (!Write(bytes, error))
        return false;
    Win32FileStream file;
    // MODE_WRITE replaces an existing file or creates a new one.
    if (file.Open(String::FromUtf8(hostPath), MODE_WRITE) != IO_OK) {
        error = "cannot create " + hostPath;
        return false;
    }
    // The whole buffer goes out in one write; a short count or a failed close is reported as a
    // write failure.
    int32_t n = file.Write(bytes.data(), 0, static_cast<int32_t>(bytes.size()));
    if (n != static_cast<int32_t>(bytes.size()) || file.Close() != IO_OK) {
        error = "cannot write " + hostPath;
        return false;
    }
    return true;
}

} // namespace IO
