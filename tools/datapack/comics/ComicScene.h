#pragma once

#include <string>
#include <vector>

// A comic's scene source: a title, the subject its title names, and four to six panels, each a
// setting at a time of day in some weather, with props, characters, speech and a caption. The
// text form, one statement a line ('#' starts a comment):
//
//   title Rainy Day
//   subject rain
//   panel
//   scene town day rain            setting, time of day, weather
//   prop umbrella x=40 y=0 size=100 look=open front flip
//   char mia x=30 pose=walk face=right mood=happy hold=umbrella y=0 size=100 (bare: no cap)
//   say mia "Good thing I brought this!"
//   caption "Ten minutes later…"
//   sfx "SPLASH!" x=50 y=20
//
// x is a percentage of the panel's width from its left edge; y a percentage of the height
// between the ground and the panel's top, above the ground.
namespace Comics {

struct Prop {
    std::string name;
    double x = 50;
    double y = 0;
    double size = 100;
    std::string look;
    bool front = false; // drawn over the characters
    bool flip = false;  // mirrored
    int line = 0;
};

struct Actor {
    std::string name; // one of the cast
    double x = 50;
    double y = 0;
    double size = 100;
    std::string pose = "stand";
    bool faceLeft = false;
    std::string mood = "happy";
    std::string hold;
    bool bare = false; // Theo without his cap
    int line = 0;
};

struct Speech {
    std::string speaker;
    std::string text;
    int line = 0;
};

struct Effect {
    std::string text;
    double x = 50;
    double y = 50;
    int line = 0;
};

struct Panel {
    std::string setting;
    std::string time;
    std::string weather;
    std::vector<Prop> props;
    std::vector<Actor> actors;
    std::vector<Speech> speech;
    std::vector<Effect> effects;
    std::string caption;
    int line = 0;
    // The panel's statements as written (comments and spacing dropped), to find copies.
    std::string canonical;
};

struct Scene {
    std::string file; // the source's file name, for messages
    int number = 0;   // from the file name's leading digits
    std::string title;
    std::string subject;
    std::vector<Panel> panels;
};

// The words the drawing code knows.
[[nodiscard]] const std::vector<std::string>& Settings();
[[nodiscard]] const std::vector<std::string>& Times();
[[nodiscard]] const std::vector<std::string>& Weathers();
[[nodiscard]] const std::vector<std::string>& Cast();
[[nodiscard]] const std::vector<std::string>& Poses();
[[nodiscard]] const std::vector<std::string>& Moods();
[[nodiscard]] const std::vector<std::string>& Holdables();
[[nodiscard]] bool IsProp(const std::string& name);

// Parses one source. Every problem is appended as "FILE:LINE: message"; the scene is usable only
// when none was added.
[[nodiscard]] Scene ParseScene(const std::string& fileName, const std::string& text,
                               std::vector<std::string>& problems);

// Every "NN-title.txt" of a folder, in file-name order, parsed. Problems with the folder itself
// (unreadable, no sources) are appended too.
[[nodiscard]] std::vector<Scene> LoadScenes(const std::string& folder,
                                            std::vector<std::string>& problems);

} // namespace Comics
