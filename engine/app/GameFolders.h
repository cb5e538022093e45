#pragma once

#include <string>

// Where a program reads its data pack and where it keeps the player's own files.
//
// The data folder is --data when given; else the program's own folder when the pack is there (the
// build tree, an unpacked archive); else "../share/NAME" beside the program's folder (an installed
// tree, which may be moved as a whole). The user folder is --user-dir when given; else the data
// folder when the program runs from it and may write there (progress stays beside the program, as
// it always did); else $XDG_DATA_HOME/NAME, by default ~/.local/share/NAME. Nothing is written
// into the data folder of an installed game: the packs ship their layouts compiled.
class GameFolders {
public:
    // What the choice depends on besides the file system. Empty strings stand for unset.
    struct Request {
        std::string name;        // "cogitarn": the folder name under share/ and the XDG folders
        std::string packFile;    // a file every pack holds, relative to its folder
        std::string dataOption;  // --data
        std::string userOption;  // --user-dir
        std::string executable;  // the running program's full path
        std::string xdgDataHome; // $XDG_DATA_HOME
        std::string home;        // $HOME
    };

    // A request for this process: the executable's path and the environment filled in.
    [[nodiscard]] static Request ForProcess(const std::string& name, const std::string& packFile);

    // Chooses the folders; false with one line naming where the pack was looked for.
    [[nodiscard]] bool Resolve(const Request& request, std::string& error);

    // Each with a trailing '/'; empty until Resolve succeeded.
    [[nodiscard]] const std::string& Data() const { return data; }
    [[nodiscard]] const std::string& User() const { return user; }
    // The folder of the program itself.
    [[nodiscard]] const std::string& ProgramFolder() const { return programFolder; }
    // True when the player's files are kept beside the data pack.
    [[nodiscard]] bool UserIsData() const { return user == data; }

    // Creates the user folder, and any missing folder above it, readable by its owner only. False
    // with a reason.
    [[nodiscard]] bool PrepareUser(std::string& error) const;

    // On the first start that keeps progress away from the program's folder, a file of that name
    // left beside the program (a copy played from an unpacked archive before) is copied into the
    // user folder, once: never over a file already there. Returns the one line that says so, or
    // why the copy failed; empty when there was nothing to copy.
    [[nodiscard]] std::string AdoptFromProgramFolder(const std::string& fileName) const;

private:
    std::string data;
    std::string user;
    std::string programFolder;
    bool userNamed = false; // the user folder came from --user-dir
};
