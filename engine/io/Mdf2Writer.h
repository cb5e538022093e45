#pragma once

#include "engine/core/String.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace IO {

// Builds an MDF2 archive from files given in memory or from a folder on disk. Entries appear in
// the directory in the order they were added (folders where they were first named); each file is
// stored as it is or as a zlib stream.
class Mdf2Writer {
public:
    Mdf2Writer();
    ~Mdf2Writer();
    Mdf2Writer(const Mdf2Writer&) = delete;
    Mdf2Writer& operator=(const Mdf2Writer&) = delete;

    // The label of the header (not used by readers).
    void SetLabel(const String& text) { label = text; }
    // zlib level for compressed entries (1-12, libdeflate's scale).
    void SetLevel(int value) { level = value; }

    // Adds a file at a backslash-separated path ("Images\\logo.mgf"); folders on the way are
    // created. A compressed entry is stored as it is when deflate does not make it smaller. False
    // for an unsafe path component or a path already taken.
    [[nodiscard]] bool AddFile(const String& path, std::vector<uint8_t> data, bool compress);
    // Adds an (empty) folder.
    [[nodiscard]] bool AddFolder(const String& path);
    // Adds every file and folder below a host folder, in name order.
    [[nodiscard]] bool AddTree(const std::string& hostFolder, bool compress, std::string& error);

    // Serialises the archive.
    [[nodiscard]] bool Write(std::vector<uint8_t>& out, std::string& error) const;
    // Writes the archive to a host file, replacing it.
    [[nodiscard]] bool WriteFile(const std::string& hostPath, std::string& error) const;

private:
    struct Node {
        String name;
        bool isFile = false;
        bool compressed = false;
        uint32_t size = 0;
        std::vector<uint8_t> stored;
        std::vector<std::unique_ptr<Node>> children;
    };

    Node* Folder(const std::vector<String>& parts, size_t count);
    bool AddTreeLevel(const std::string& hostFolder, const String& prefix, bool compress, int depth,
                      std::string& error);

    String label;
    int level = 9;
    Node root;
};

} // namespace IO
