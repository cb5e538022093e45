/*
 * Maps each prop name to its allowed looks, its draw function and an optional glow function, all
 * held in one static table. PropNames lists the names in table order, while PropLooks and IsProp
 * look a single name up. DrawProp and DrawPropGlow find the entry and turn the prop's stage
 * position and size into a local frame with Place and BeginLocal. They then call the entry's
 * function with the chosen look and close the frame with cairo_restore. Names missing from the
 * table are skipped silently in both passes.
 */
#include "tools/datapack/comics/ComicProps.h"

#include "tools/datapack/comics/ComicPropArt.h"

namespace Comics {

namespace {

using DrawFn = void (*)(cairo_t*, const Stage&, const std::string&);

// looks[0] is the default used when a prop gives no look, so every entry needs at least one look.
// Any other look string is passed to draw without being checked against this list. glow is nullptr
// when the prop adds nothing in the glow pass.
struct Entry {
    const char* name;
    std::vector<std::string> looks;
    DrawFn draw;
    DrawFn glow;
};

const std::vector<Entry>& Table() {
    // Built once on first use as a function-local static, and its order is the order PropNames
    // reports. Keys need not match function names, e.g. "picnic" draws Blanket. If two entries
    // share a name, Find returns the first.
    static const std::vector<Entry> table{
        {"lighthouse", {"dark", "lit"}, PropArt::Lighthouse, PropArt::LighthouseGlow},
        {"house", {"day", "lit", "open"}, PropArt::House, PropArt::HouseGlow},
        {"windmill", {"still", "turning", "cap"}, PropArt::Windmill, nullptr},
        {"station", {"plain"}, PropArt::Station, nullptr},
        {"sign",
         {"home", "soldout", "bakery", "library", "summit", "market", "pears", "harbour"},
         PropArt::Sign,
         nullptr},
        {"bridge", {"whole", "broken"}, PropArt::Bridge, nullptr},
        {"stall",
         {"apples", "pears", "fish", "flowers", "toys", "soldout"},
         PropArt::Stall,
         nullptr},
        {"counter", {"bread"}, PropArt::Counter, nullptr},
        {"oven", {"closed", "open", "giant"}, PropArt::Oven, PropArt::OvenGlow},
        {"bookshelf", {"full"}, PropArt::Bookshelf, nullptr},
        {"table", {"bare", "books", "lamp"}, PropArt::Table, nullptr},
        {"sofa", {"plain"}, PropArt::Sofa, nullptr},
        {"fireplace", {"lit"}, PropArt::Fireplace, PropArt::FireplaceGlow},
        {"tree", {"plain", "apples", "dark", "kite"}, PropArt::Tree, nullptr},
        {"pine", {"plain"}, PropArt::Pine, nullptr},
        {"bush", {"plain", "eyes"}, PropArt::Bush, PropArt::BushGlow},
        {"flowers", {"plain", "tail"}, PropArt::Flowers, nullptr},
        {"plant", {"seed", "sprout", "small", "giant"}, PropArt::Plant, nullptr},
        {"rock", {"plain"}, PropArt::Rock, nullptr},
        {"log", {"plain"}, PropArt::Log, nullptr},
        {"planks", {"plain"}, PropArt::Planks, nullptr},
        {"puddle", {"plain", "splash"}, PropArt::Puddle, nullptr},
        {"rainbow", {"plain"}, PropArt::Rainbow, nullptr},
        {"sun", {"high", "setting"}, PropArt::Sun, nullptr},
        {"moon", {"full", "rising", "crescent"}, PropArt::Moon, PropArt::MoonGlow},
        {"star", {"one", "shooting", "many"}, PropArt::Star, PropArt::StarGlow},
        {"cloud", {"white", "grey"}, PropArt::Cloud, nullptr},
        {"gull", {"sit", "fly", "sandwich"}, PropArt::Gull, nullptr},
        {"duck", {"plain"}, PropArt::Duck, nullptr},
        {"butterfly", {"plain"}, PropArt::Butterfly, nullptr},
        {"fish", {"small", "big", "jumping"}, PropArt::Fish, nullptr},
        {"boot", {"empty", "fish"}, PropArt::Boot, nullptr},
        {"boat", {"empty", "sailor"}, PropArt::Boat, nullptr},
        {"sailboat", {"sailing", "slack"}, PropArt::Sailboat, nullptr},
        {"train", {"plain", "pip"}, PropArt::Train, PropArt::TrainGlow},
        {"clock", {"ten"}, PropArt::Clock, nullptr},
        {"bench", {"plain"}, PropArt::Bench, nullptr},
        {"suitcase", {"plain"}, PropArt::Suitcase, nullptr},
        {"picnic", {"plain"}, PropArt::Blanket, nullptr},
        {"bread", {"loaf", "giant"}, PropArt::Bread, nullptr},
        {"basket", {"full", "empty"}, PropArt::Basket, nullptr},
        {"cake", {"cake", "pie"}, PropArt::Cake, nullptr},
        {"ants", {"plain"}, PropArt::Ants, nullptr},
        {"ladder", {"plain"}, PropArt::Ladder, nullptr},
        {"apple", {"plain", "falling"}, PropArt::Apple, nullptr},
        {"campfire", {"lit", "sticks"}, PropArt::Campfire, PropArt::CampfireGlow},
        {"tent", {"plain"}, PropArt::Tent, nullptr},
        {"telescope", {"plain"}, PropArt::Telescope, nullptr},
        {"balloon", {"red", "teal", "amber"}, PropArt::Balloon, nullptr},
        {"kite", {"flying"}, PropArt::Kite, nullptr},
        {"snowman", {"base", "two", "full", "capped"}, PropArt::Snowman, nullptr},
        {"snowball", {"plain"}, PropArt::Snowball, nullptr},
        {"post", {"plain"}, PropArt::Post, nullptr},
        {"flag", {"plain"}, PropArt::Flag, nullptr},
        {"lanterns", {"plain"}, PropArt::Lanterns, PropArt::LanternsGlow},
        {"bunting", {"plain"}, PropArt::Bunting, nullptr},
        {"fireworks", {"plain"}, PropArt::Fireworks, PropArt::FireworksGlow},
        {"fence", {"plain"}, PropArt::Fence, nullptr},
        {"sacks", {"plain"}, PropArt::Sacks, nullptr},
        {"bucket", {"plain"}, PropArt::Bucket, nullptr},
        {"cap", {"plain", "flying"}, PropArt::Cap, nullptr},
    };
    return table;
}

const Entry* Find(const std::string& name) {
    // Linear scan by string compare over the whole table; returns nullptr when no entry matches.
    for (const Entry& e : Table())
        if (name == e.name)
            return &e;
    return nullptr;
}

} // namespace

const std::vector<std::string>& PropNames() {
    // The lambda runs once and the list is then shared, so the returned reference stays valid for
    // the rest of the program.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Entry& e : Table())
            out.emplace_back(e.name);
        return out;
    }();
    return names;
}

const std::vector<std::string>& PropLooks(const std::string& name) {
    // Unknown names get a reference to this static empty list rather than a temporary, so the
    // returned reference never dangles.
    static const std::vector<std::string> none;
    const Entry* e = Find(name);
    return e ? e->looks : none;
}

bool IsProp(const std::string& name) {
    return Find(name) != nullptr;
}

Placement Place(const Stage& stage, const Prop& prop) {
    // Positions go through the Stage's PageX and PageY, and size is read as a percentage, so size
    // 100 draws at scale 1.
    return {stage.PageX(prop.x), stage.PageY(prop.y), prop.size / 100};
}

void DrawProp(const Stage& stage, const Prop& prop) {
    const Entry* e = Find(prop.name);
    if (e == nullptr)
        return;
    const Placement at = Place(stage, prop);
    // The frame BeginLocal sets up, including flip, is closed by the cairo_restore two lines down.
    // These two calls must stay paired around the draw call.
    BeginLocal(stage.cr, at.x, at.y, at.scale, prop.flip);
    // An empty look falls back to the entry's first listed look.
    e->draw(stage.cr, stage, prop.look.empty() ? e->looks.front() : prop.look);
    cairo_restore(stage.cr);
}

void DrawPropGlow(const Stage& stage, const Prop& prop) {
    const Entry* e = Find(prop.name);
    // Unknown names, and props whose entry has no glow function, add nothing to the glow pass.
    if (e == nullptr || e->glow == nullptr)
        return;
    const Placement at = Place(stage, prop);
    BeginLocal(stage.cr, at.x, at.y, at.scale, prop.flip);
    e->glow(stage.cr, stage, prop.look.empty() ? e->looks.front() : prop.look);
    cairo_restore(stage.cr);
}

} // namespace Comics
