/*
 * Builds the --help text and the section-6 manual page from one set of tables: the desktop options
 * listed here, plus the program's own options, keys and texts from ProgramInfo. UsageText lays out
 * each option as an indented head with its text wrapped to 79 columns, starting at column 21.
 * ManPage writes man macros, passing free text through Roff so that hyphens, backslashes and
 * leading dots print as written. In both outputs, the word NAME in an option's text becomes the
 * program's name.
 */
#include "engine/app/ProgramDocs.h"

#include "engine/app/Desktop.h"

#include <cctype>

namespace {

constexpr size_t HelpWidth = 79;
constexpr size_t HelpIndent = 21; // the column the texts start at

// The exit codes a desktop run ends with, as the manual lists them.
struct ExitDoc {
    int code;
    const char* text;
};
// Listed in the order the EXIT STATUS section prints them.
constexpr ExitDoc ExitDocs[] = {
    {EXIT_OK, "The program ended normally."},
    {EXIT_START_FAILED, "The program could not start: one line on the standard error names what "
                        "is missing (the data pack, a folder for the progress); or another copy "
                        "is running, which was asked to come to the front."},
    {EXIT_USAGE, "Bad options, or a script that cannot be read."},
    {EXIT_CHECK_FAILED, "A check of the script failed; its line is printed."},
    {EXIT_NO_SHUTDOWN, "The program did not close within 100 frames of being asked to."},
};

// Appends text wrapped at HelpWidth, the first line continuing at column `at`, the others
// indented to HelpIndent.
void AppendWrapped(std::string& out, const std::string& text, size_t at) {
    // column tracks the output position on the current line, so each word can be tested against
    // HelpWidth before it is written.
    size_t column = at;
    size_t i = 0;
    bool first = true;
    while (i < text.size()) {
        const size_t end = text.find(' ', i);
        // Words are cut at single spaces; two spaces in a row yield an empty word, which is
        // skipped below, so runs of spaces collapse to one.
        const std::string word = text.substr(i, end == std::string::npos ? end : end - i);
        i = end == std::string::npos ? text.size() : end + 1;
        if (word.empty())
            continue;
        // The first word is always written on the current line, even when it is too long. After
        // it, a word of 8 letters at column 72 would end at 81 (72 + 1 + 8 > 79), so it starts a
        // new line at column 21 instead.
        if (!first && column + 1 + word.size() > HelpWidth) {
            out += '\n';
            out.append(HelpIndent, ' ');
            column = HelpIndent;
        } else if (!first) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        first = false;
    }
    // Every call ends the line, so empty text still yields a single newline.
    out += '\n';
}

// An option's text with NAME standing for the program's name (its folders are named after it).
std::string TextFor(const OptionDoc& doc, const std::string& name) {
    std::string text = doc.text;
    // Each occurrence is replaced, so "../share/NAME" for a program named game reads
    // "../share/game".
    for (size_t at = text.find("NAME"); at != std::string::npos; at = text.find("NAME", at))
        text.replace(at, 4, name);
    return text;
}

void AppendOptionHelp(std::string& out, const OptionDoc& doc, const std::string& name) {
    std::string head = std::string("  ") + doc.option;
    if (*doc.argument != '\0')
        head += std::string(" ") + doc.argument;
    out += head;
    // The head is padded so the text starts at column HelpIndent: "  --scale N" is 11 characters
    // and gets 10 spaces. A head of 20 or more characters leaves no room for a separating space,
    // so the text starts on the next line at that column.
    if (head.size() + 1 > HelpIndent) {
        out += '\n';
        out.append(HelpIndent, ' ');
    } else {
        out.append(HelpIndent - head.size(), ' ');
    }
    AppendWrapped(out, TextFor(doc, name), HelpIndent);
}

// Text for the man macros: backslashes and hyphens escaped, a line never starting with a control
// character.
std::string Roff(const std::string& text) {
    std::string out;
    for (const char c : text) {
        // In the output, \e prints a backslash and \- a real minus, so options such as --data keep
        // their hyphens on the page.
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    // A line starting with '.' or '\'' would be read as a request, so the zero-width \& is put in
    // front; only the start of the whole text is checked.
    if (!out.empty() && (out.front() == '.' || out.front() == '\''))
        out.insert(0, "\\&");
    return out;
}

std::string Upper(std::string text) {
    // The cast to unsigned char keeps bytes above 127 valid arguments for toupper.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

void AppendTagged(std::string& out, const std::string& tag, const std::string& text) {
    // .TP starts a tagged paragraph: the next line is the tag and the line after it the indented
    // text. The tag is written as given, so callers escape it themselves.
    out += ".TP\n" + tag + "\n" + Roff(text) + "\n";
}

void AppendOptionMan(std::string& out, const OptionDoc& doc, const std::string& name) {
    // .BI alternates bold and italic arguments: the option is bold, and the quoted argument, which
    // begins with a space, is italic, as in .BI \-\-scale " N".
    const std::string tag = *doc.argument != '\0'
                                ? ".BI " + Roff(doc.option) + " \" " + Roff(doc.argument) + "\""
                                : ".B " + Roff(doc.option);
    AppendTagged(out, tag, TextFor(doc, name));
}

} // namespace

const std::vector<OptionDoc>& DesktopOptionDocs() {
    // A function-local static built on the first call, so the returned reference stays valid for
    // the rest of the process.
    static const std::vector<OptionDoc> docs = {
        {"--scale", "N", "magnify the window N times (1-8; default: 2 when it fits)"},
        {"--fullscreen", "", "start in full screen (F11 toggles)"},
        {"--headless", "",
         "no window, no sound; time advances one frame per frame (needs --frames or --script)"},
        {"--frames", "N", "close the program after N frames"},
        {"--script", "FILE", "feed input and checks from FILE (see the README)"},
        {"--screenshot", "FILE", "write the last frame to FILE as PNG"},
        {"--data", "DIR",
         "read the data pack from DIR (default: the program's own folder when the pack is "
         "there, else ../share/NAME beside it)"},
        {"--user-dir", "DIR",
         "keep progress and settings in DIR (default: beside the program when it runs from its "
         "data pack and may write there, else $XDG_DATA_HOME/NAME)"},
        {"--version", "", "print the version"},
        {"--help", "", "print a summary of the options"},
        {"--man", "", "print the manual page (man macros)"},
    };
    return docs;
}

std::string UsageText(const ProgramInfo& info) {
    std::string out = std::string("Usage: ") + info.name + " [options]\n";
    for (const OptionDoc& doc : DesktopOptionDocs())
        AppendOptionHelp(out, doc, info.name);
    for (const OptionDoc& doc : info.options)
        AppendOptionHelp(out, doc, info.name);
    return out;
}

std::string ManPage(const ProgramInfo& info) {
    const std::string name = info.name;
    std::string out;
    // The date field of .TH is left empty; the title is the name in capitals and the footer is the
    // name with its version.
    out += ".TH " + Upper(name) + " 6 \"\" \"" + Roff(name + " " + info.version) + "\" \"Games\"\n";
    out += ".SH NAME\n" + Roff(name) + " \\- " + Roff(info.summary) + "\n";
    out += ".SH SYNOPSIS\n.B " + Roff(name) + "\n.RI [ options ]\n";
    out += ".SH DESCRIPTION\n" + Roff(info.description) + "\n";
    out += ".SH OPTIONS\n";
    for (const OptionDoc& doc : DesktopOptionDocs())
        AppendOptionMan(out, doc, name);
    for (const OptionDoc& doc : info.options)
        AppendOptionMan(out, doc, name);
    // The KEYS section is written only when the program lists keys.
    if (!info.keys.empty()) {
        out += ".SH KEYS\n";
        for (const KeyDoc& doc : info.keys)
            AppendTagged(out, ".B " + Roff(doc.keys), doc.text);
    }
    out += ".SH FILES\n";
    AppendTagged(out, ".I " + Roff("PREFIX/share/" + name + "/"),
                 "The data pack of an installed game (pictures, fonts, sounds, texts). It is only "
                 "read. The program's own folder is used instead when it holds the pack, as in "
                 "the build tree or an unpacked archive; --data names another folder.");
    // The settings file's name is taken from ProgramInfo each of the three times it appears in
    // this text.
    AppendTagged(out, ".I " + Roff("$XDG_DATA_HOME/" + name + "/"),
                 "The player's progress and settings (" + std::string(info.settingsFile) +
                     "), by default in ~/.local/share/" + name +
                     "/, created readable by its owner only. A program that runs from its data "
                     "pack and may write there keeps them beside itself instead; --user-dir "
                     "names another folder. On the first start that uses this folder, a " +
                     info.settingsFile +
                     " found beside the program is copied here once. A damaged file is kept "
                     "as " +
                     info.settingsFile + ".bad beside it.");
    out += ".SH ENVIRONMENT\n";
    AppendTagged(out, ".B XDG_DATA_HOME",
                 "Where the folder of progress is made (default ~/.local/share).");
    AppendTagged(out, ".B XDG_RUNTIME_DIR",
                 "Where the lock that keeps one copy running lives (default: the temporary "
                 "folder).");
    out += ".SH EXIT STATUS\n";
    // One tagged paragraph per ExitDocs entry, with the code in bold.
    for (const ExitDoc& doc : ExitDocs)
        AppendTagged(out, ".B " + std::to_string(doc.code), doc.text);
    return out;
}
