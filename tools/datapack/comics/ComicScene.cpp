/*
 * Turns a comic's scene text into a Scene and checks it, collecting every problem as a "FILE:LINE:
 * message" string instead of stopping at the first. ParseScene cuts comments and carriage returns
 * line by line and rejects lines that are not UTF-8 or leave a quote open. It splits each
 * remaining line into tokens and hands every non-empty line to Parser::Statement, which fills the
 * panel most recently opened by "panel". Checks that need the whole file (title, subject, panel
 * count, scene lines, speakers) run after the last line. LoadScenes parses every .txt of a folder
 * in file-name order and also checks each file name against its title and the numbering of the
 * sequence.
 */
#include "tools/datapack/comics/ComicScene.h"

#include "engine/core/NumberText.h"
#include "tools/datapack/comics/ComicProps.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Comics {

namespace {

// Linear search; the word lists are short, and this answers every "is this a known word" check
// below.
bool Contains(const std::vector<std::string>& words, const std::string& word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// Comma-separated list for messages, e.g. {"rain","snow"} gives "rain, snow"; an empty list gives
// an empty string.
std::string Join(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words)
        out += (out.empty() ? "" : ", ") + w;
    return out;
}

// One token of a line; quoted lets statements demand a quoted text (say, caption, sfx) or refuse
// one where a name or option is expected.
struct Token {
    std::string text;
    bool quoted = false;
};

// Splits a line into words and "quoted texts"; false when a quote is left open.
bool Tokenise(const std::string& line, std::vector<Token>& out) {
    size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        // A quote opens a quoted text only at the start of a token, so in a"b the quote stays part
        // of the word; the text runs to the next quote, so it cannot itself hold a quote, and the
        // quotes are not kept.
        if (line[i] == '"') {
            const size_t end = line.find('"', i + 1);
            if (end == std::string::npos)
                return false;
            out.push_back({line.substr(i + 1, end - i - 1), true});
            i = end + 1;
            continue;
        }
        // A word runs to the next space, so x=40 is one token.
        size_t end = i;
        while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end])))
            ++end;
        out.push_back({line.substr(i, end - i), false});
        i = end;
    }
    return true;
}

// Texts are drawn as UTF-8; a stray byte from another encoding would stop the drawing.
bool ValidUtf8(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the number of continuation bytes: 0xxxxxxx none, 110xxxxx one,
        // 1110xxxx two, 11110xxx three; any other lead, including a stray 10xxxxxx, maps to 9 and
        // fails.
        const size_t extra = c < 0x80           ? 0
                             : (c >> 5) == 0x6  ? 1
                             : (c >> 4) == 0xE  ? 2
                             : (c >> 3) == 0x1E ? 3
                                                : 9;
        // Leads 0xC0 and 0xC1 are refused, and the sequence must end inside the text; for "é"
        // (0xC3 0xA9) as a whole two-byte text, extra is 1 and 0 + 1 < 2 passes.
        if (extra == 9 || (extra > 0 && c < 0xC2) || i + extra >= text.size())
            return false;
        // Each continuation byte must have 10 as its top two bits.
        for (size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2)
                return false;
        i += extra + 1;
    }
    return true;
}

// Holds the scene being built and appends to the caller's problem list, which must outlive the
// parser; statements only add to the last panel.
class Parser {
public:
    Parser(const std::string& file, std::vector<std::string>& problems)
        : file(file), problems(problems) {}

    void Problem(int line, const std::string& message) {
        problems.push_back(file + ":" + std::to_string(line) + ": " + message);
    }

    // key=value options after the leading words; numbers must be in range.
    bool Number(int line, const std::string& key, const std::string& value, double lo, double hi,
                double& out) {
        // The whole value must parse and lie in lo..hi, and NaN fails the range test; on failure
        // out keeps its default, e.g. x=abc logs "x=abc is not a number from -20 to 120", with the
        // bounds printed as whole numbers.
        double v = 0;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
        if (ec != std::errc() || end != value.data() + value.size() || !(v >= lo && v <= hi)) {
            Problem(line, key + "=" + value + " is not a number from " + std::to_string(int(lo)) +
                              " to " + std::to_string(int(hi)));
            return false;
        }
        out = v;
        return true;
    }

    // Statements other than title, subject and panel belong to the last panel; before any panel
    // they are reported and dropped.
    Panel* Current(int line) {
        if (scene.panels.empty()) {
            Problem(line, "a panel's statement before the first \"panel\"");
            return nullptr;
        }
        return &scene.panels.back();
    }

    void Statement(int line, const std::vector<Token>& t, const std::string& raw) {
        // t must hold at least one token; ParseScene skips empty lines before calling.
        const std::string& verb = t[0].text;
        // The rest of the line is joined with single spaces, so title Rainy  Day gives "Rainy
        // Day"; an empty value is still assigned and reported, and a later statement overwrites an
        // earlier one.
        if (verb == "title" || verb == "subject") {
            std::string value;
            for (size_t i = 1; i < t.size(); ++i)
                value += (i > 1 ? " " : "") + t[i].text;
            if (value.empty())
                Problem(line, verb + " needs a value");
            (verb == "title" ? scene.title : scene.subject) = value;
            return;
        }
        // A new panel is opened even when extra words follow; its line is kept for the whole-file
        // checks.
        if (verb == "panel") {
            if (t.size() != 1)
                Problem(line, "\"panel\" takes nothing after it");
            scene.panels.push_back({});
            scene.panels.back().line = line;
            return;
        }
        Panel* panel = Current(line);
        if (panel == nullptr)
            return;
        // Every statement of the panel, including ones rejected below, enters canonical in its
        // normalised form before being checked.
        panel->canonical += raw + "\n";
        if (verb == "scene") {
            // Exactly three words; each is checked against its own list, so one line can log up to
            // three problems while all three values are still stored.
            if (t.size() != 4) {
                Problem(line, "scene needs a setting, a time of day and the weather");
                return;
            }
            panel->setting = t[1].text;
            panel->time = t[2].text;
            panel->weather = t[3].text;
            if (!Contains(Settings(), panel->setting))
                Problem(line,
                        "unknown setting \"" + panel->setting + "\" (" + Join(Settings()) + ")");
            if (!Contains(Times(), panel->time))
                Problem(line, "unknown time \"" + panel->time + "\" (" + Join(Times()) + ")");
            if (!Contains(Weathers(), panel->weather))
                Problem(line,
                        "unknown weather \"" + panel->weather + "\" (" + Join(Weathers()) + ")");
        } else if (verb == "prop") {
            if (t.size() < 2 || t[1].quoted) {
                Problem(line, "prop needs a name");
                return;
            }
            Prop p;
            p.name = t[1].text;
            p.line = line;
            // An unknown prop is reported but still added, and its options are still checked.
            if (!IsProp(p.name))
                Problem(line, "unknown prop \"" + p.name + "\" (" + Join(PropNames()) + ")");
            for (size_t i = 2; i < t.size(); ++i) {
                const std::string& w = t[i].text;
                const size_t eq = w.find('=');
                // front and flip match before the quote test, so they count quoted or not; every
                // other option must be an unquoted key=value.
                if (w == "front")
                    p.front = true;
                else if (w == "flip")
                    p.flip = true;
                else if (eq == std::string::npos || t[i].quoted)
                    Problem(line, "prop: \"" + w + "\" is not key=value, front or flip");
                else if (const std::string key = w.substr(0, eq), value = w.substr(eq + 1);
                         key == "x")
                    (void)Number(line, key, value, -20, 120, p.x);
                else if (key == "y")
                    (void)Number(line, key, value, -20, 100, p.y);
                else if (key == "size")
                    (void)Number(line, key, value, 20, 300, p.size);
                else if (key == "look")
                    p.look = value;
                else
                    Problem(line, "prop: unknown option \"" + key + "\"");
            }
            // The look is checked after all options, and only for a known prop, since an unknown
            // one has no look list.
            if (!p.look.empty() && IsProp(p.name) && !Contains(PropLooks(p.name), p.look))
                Problem(line, "prop " + p.name + " has no look \"" + p.look + "\" (" +
                                  Join(PropLooks(p.name)) + ")");
            panel->props.push_back(p);
        } else if (verb == "char") {
            // An unknown name ends the statement; unlike prop, no Actor is added.
            if (t.size() < 2 || !Contains(Cast(), t[1].text)) {
                Problem(line, "char needs one of the cast (" + Join(Cast()) + ")");
                return;
            }
            Actor a;
            a.name = t[1].text;
            a.line = line;
            for (size_t i = 2; i < t.size(); ++i) {
                const std::string& w = t[i].text;
                const size_t eq = w.find('=');
                if (w == "bare" && !t[i].quoted) {
                    a.bare = true;
                    continue;
                }
                if (eq == std::string::npos || t[i].quoted) {
                    Problem(line, "char: \"" + w + "\" is not key=value or bare");
                    continue;
                }
                const std::string key = w.substr(0, eq), value = w.substr(eq + 1);
                // A valid value is stored; an invalid pose, mood, hold or face falls through to
                // its problem below and the default stays (stand, happy, no hold, faceLeft false).
                if (key == "x")
                    (void)Number(line, key, value, -20, 120, a.x);
                else if (key == "y")
                    (void)Number(line, key, value, -20, 100, a.y);
                else if (key == "size")
                    (void)Number(line, key, value, 40, 200, a.size);
                else if (key == "pose" && Contains(Poses(), value))
                    a.pose = value;
                else if (key == "face" && (value == "left" || value == "right"))
                    a.faceLeft = value == "left";
                else if (key == "mood" && Contains(Moods(), value))
                    a.mood = value;
                else if (key == "hold" && Contains(Holdables(), value))
                    a.hold = value;
                else if (key == "pose")
                    Problem(line, "unknown pose \"" + value + "\" (" + Join(Poses()) + ")");
                else if (key == "mood")
                    Problem(line, "unknown mood \"" + value + "\" (" + Join(Moods()) + ")");
                else if (key == "hold")
                    Problem(line, "cannot hold \"" + value + "\" (" + Join(Holdables()) + ")");
                else if (key == "face")
                    Problem(line, "face is left or right");
                else
                    Problem(line, "char: unknown option \"" + key + "\"");
            }
            // A repeated cast member is reported but still added, so the panel then holds both.
            for (const Actor& other : panel->actors)
                if (other.name == a.name)
                    Problem(line, a.name + " is in this panel twice");
            panel->actors.push_back(a);
        } else if (verb == "say") {
            // Whether the speaker is in the panel is checked only after the whole file, so the
            // char line may come after its say.
            if (t.size() != 3 || t[1].quoted || !t[2].quoted) {
                Problem(line, "say needs a speaker and a \"quoted text\"");
                return;
            }
            panel->speech.push_back({t[1].text, t[2].text, line});
        } else if (verb == "caption") {
            if (t.size() != 2 || !t[1].quoted) {
                Problem(line, "caption needs one \"quoted text\"");
                return;
            }
            // A second caption is reported and replaces the first.
            if (!panel->caption.empty())
                Problem(line, "a panel has one caption");
            panel->caption = t[1].text;
        } else if (verb == "sfx") {
            if (t.size() < 2 || !t[1].quoted) {
                Problem(line, "sfx needs a \"quoted text\"");
                return;
            }
            Effect e;
            e.text = t[1].text;
            e.line = line;
            for (size_t i = 2; i < t.size(); ++i) {
                const std::string& w = t[i].text;
                const size_t eq = w.find('=');
                // A word without '=' is taken whole as the key; only x and y are known, and an sfx
                // position is held to 0..100.
                const std::string key = eq == std::string::npos ? w : w.substr(0, eq);
                if (key == "x" || key == "y")
                    (void)Number(line, key, w.substr(eq + 1), 0, 100, key == "x" ? e.x : e.y);
                else
                    Problem(line, "sfx: unknown option \"" + w + "\"");
            }
            panel->effects.push_back(e);
        } else {
            Problem(line, "unknown statement \"" + verb + "\"");
        }
    }

    std::string file;
    std::vector<std::string>& problems;
    // Built statement by statement and read directly by ParseScene for its final checks.
    Scene scene;
};

} // namespace

// Each list is a function-local static built on first call and returned by reference; its order is
// the order shown in problem messages.
const std::vector<std::string>& Settings() {
    static const std::vector<std::string> words{
        "meadow", "hill",    "park",   "garden",  "orchard", "field",   "forest", "mountain",
        "summit", "river",   "beach",  "harbour", "sea",     "town",    "market", "station",
        "home",   "kitchen", "bakery", "library", "room",    "festival"};
    return words;
}
const std::vector<std::string>& Times() {
    static const std::vector<std::string> words{"morning", "day", "evening", "night"};
    return words;
}
const std::vector<std::string>& Weathers() {
    static const std::vector<std::string> words{"clear", "cloudy", "rain", "snow", "wind", "fog"};
    return words;
}
const std::vector<std::string>& Cast() {
    static const std::vector<std::string> words{"mia", "theo", "pip"};
    return words;
}
const std::vector<std::string>& Poses() {
    static const std::vector<std::string> words{"stand", "walk",  "run",   "point", "wave",
                                                "cheer", "hold",  "reach", "sit",   "jump",
                                                "sleep", "carry", "fall"};
    return words;
}
const std::vector<std::string>& Moods() {
    static const std::vector<std::string> words{"happy",     "calm",  "sad",
                                                "surprised", "cross", "asleep"};
    return words;
}
const std::vector<std::string>& Holdables() {
    static const std::vector<std::string> words{
        "umbrella", "balloon",  "book",        "bread", "rod",      "basket", "snowball", "flowers",
        "apple",    "suitcase", "lantern",     "kite",  "sandwich", "stick",  "carrot",   "cap",
        "fish",     "plank",    "wateringcan", "seed",  "bowl",     "ticket"};
    return words;
}

// Every problem, including the whole-file checks, is appended to problems; the scene comes back
// filled as far as the text allowed even when problems were found.
Scene ParseScene(const std::string& fileName, const std::string& text,
                 std::vector<std::string>& problems) {
    Parser parser(fileName, problems);
    parser.scene.file = fileName;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Drops the '\r' of a CRLF line end so it does not end up in the last token.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // A '#' outside a quoted text starts a comment.
        bool quoted = false;
        // Each '"' toggles the quoted state, so a '#' inside a quoted text stays text; after an
        // unclosed quote nothing is cut and Tokenise then rejects the line.
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '"')
                quoted = !quoted;
            else if (line[i] == '#' && !quoted) {
                line.resize(i);
                break;
            }
        }
        // The check runs after comments are cut, so bytes inside a comment never matter; a bad
        // line is reported and skipped whole.
        if (!ValidUtf8(line)) {
            parser.Problem(number, "the line is not UTF-8 text");
            continue;
        }
        std::vector<Token> tokens;
        if (!Tokenise(line, tokens)) {
            parser.Problem(number, "a quote is not closed");
            continue;
        }
        if (tokens.empty())
            continue;
        // raw rebuilds the line from its tokens with single spaces and quotes restored, so panels
        // differing only in spacing or comments get the same canonical text.
        std::string raw;
        for (const Token& t : tokens)
            raw += (raw.empty() ? "" : " ") + (t.quoted ? "\"" + t.text + "\"" : t.text);
        parser.Statement(number, tokens, raw);
    }
    Scene& scene = parser.scene;
    if (scene.title.empty())
        parser.Problem(1, "no title");
    if (scene.subject.empty())
        parser.Problem(1, "no subject (the thing the title names, drawn in some panel)");
    if (scene.panels.size() < 4 || scene.panels.size() > 6)
        parser.Problem(number, "a comic has 4 to 6 panels, this one " +
                                   std::to_string(scene.panels.size()));
    for (const Panel& panel : scene.panels) {
        if (panel.setting.empty())
            parser.Problem(panel.line, "the panel has no scene line");
        // Speakers are matched only against actors of the same panel: say theo "Hi" with only mia
        // present is reported.
        for (const Speech& s : panel.speech) {
            const bool present = std::any_of(panel.actors.begin(), panel.actors.end(),
                                             [&](const Actor& a) { return a.name == s.speaker; });
            if (!present)
                parser.Problem(s.line, s.speaker + " speaks but is not in the panel");
        }
    }
    return scene;
}

// Problems of every file go to one list; a folder that cannot be listed yields no scenes,
// unreadable files are skipped, and misnamed files are reported but still loaded.
std::vector<Scene> LoadScenes(const std::string& folder, std::vector<std::string>& problems) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    // The error_code form does not throw; iteration stops at the first error and the folder is
    // reported as a whole.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".txt")
            names.push_back(it->path().filename().string());
    if (ec) {
        problems.push_back(folder + ": " + ec.message());
        return {};
    }
    // Sorting by name gives the order that the numbering check below compares against.
    std::sort(names.begin(), names.end());
    if (names.empty())
        problems.push_back(folder + ": no comic sources");
    std::vector<Scene> scenes;
    for (const std::string& name : names) {
        std::ifstream in(fs::path(folder) / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // A file that cannot be opened is reported and left out, which shifts the positions the
        // numbering check sees.
        if (!in) {
            problems.push_back(name + ": cannot be read");
            continue;
        }
        Scene scene = ParseScene(name, text.str(), problems);
        // "NN-some-title.txt": the number, then the title in lower case with '-' for spaces.
        size_t digits = 0;
        while (digits < name.size() && std::isdigit(static_cast<unsigned char>(name[digits])))
            ++digits;
        std::string slug;
        for (char c : scene.title)
            slug += c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // On a mismatch number stays 0, which the numbering check skips.
        if (digits == 0 || digits > 3 || name.compare(digits, 1, "-") != 0 ||
            name.substr(digits + 1) != slug + ".txt")
            problems.push_back(name + ": the file name is not NN-" + slug + ".txt");
        else
            (void)ParseWholeNumber(std::string_view(name).substr(0, digits), 0, 999, scene.number);
        if (std::any_of(scene.title.begin(), scene.title.end(), [](char c) {
                return !std::isalpha(static_cast<unsigned char>(c)) && c != ' ';
            }))
            problems.push_back(name + ": a title is plain letters and spaces");
        scenes.push_back(std::move(scene));
    }
    // The k-th file in sorted order must be numbered k: with 01, 02 and 04 the third scene carries
    // 4, not 3, and is reported.
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].number != 0 && scenes[i].number != static_cast<int>(i + 1))
            problems.push_back(scenes[i].file + ": comics are numbered 1, 2, 3 … without gaps");
    return scenes;
}

} // namespace Comics
