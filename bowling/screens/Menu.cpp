/*
 * Builds and runs the main menu as a tree of MenuElement lists. Build fills the root list from the
 * Items table and an Exit button, then gives the Options item its own list: a sound element and a
 * Back button. currentList points at the list on show, and drawing, touches and control views all
 * go to it. A stylus release acts only when the selected item was pressed and the release lands on
 * it. The item's id then picks a screen switch, a move between the two lists or the sound
 * element's own handling.
 */
#include "bowling/screens/Menu.h"

#include "bowling/resources/ImageTable.h"
#include "bowling/resources/TextTable.h"
#include "bowling/screens/BTConnectorMenu.h"
#include "bowling/screens/HelpViewer.h"
#include "bowling/screens/HighScoreViewer.h"
#include "bowling/screens/ScreenServices.h"
#include "bowling/screens/SingleGame.h"
#include "bowling/sim/Settings.h"
#include "bowling/widgets/NoFixedRectButton.h"
#include "bowling/widgets/Painter.h"
#include "bowling/widgets/ProgressMenuElement.h"
#include "engine/app/GameApp.h"

namespace {

// The ids stored in each MenuElement and switched on in StylusUp. Root items and options items
// share this one space, so every value must stay distinct.
enum ItemId : int32_t {
    NewGame = 0,
    Multiplayer = 1,
    HighScore = 2,
    Options = 3,
    Help = 4,
    Exit = 5,
    OptionsBack = 7,
    Sound = 8,
};

struct ItemSpec {
    int32_t id;
    int32_t icon;
    int32_t block;
};

// Root items in display order, each with its id, icon picture and the text block that gives its
// caption. Exit is added after them, so Select(0) in Build lights New game.
constexpr ItemSpec Items[] = {
    {NewGame, 12, 0}, {Multiplayer, 11, 1}, {HighScore, 10, 11}, {Options, 13, 2}, {Help, 9, 3},
};

} // namespace

Menu::Menu(ScreenServices& services)
    : services(services), connector(std::make_unique<BTConnectorMenu>(services)) {
    // Without settings the switch starts off; Build copies this flag into the sound element.
    switchOn = services.settings != nullptr && services.settings->soundOn;
}

Menu::~Menu() = default;

void Menu::Build() {
    rootList.ClearChildren();
    currentList = &rootList;
    rootList.mode = 1;
    rootList.font = &services.font;
    rootList.litFont = &services.selectedFont;
    rootList.SetTitleFromBlock(*services.texts, 6);

    // Kept from the loop so the Options sub-list can be filled afterwards. Items must hold an
    // Options entry, because this pointer is used below without a null check.
    MenuElement* options = nullptr;
    for (const ItemSpec& spec : Items) {
        auto item = std::make_unique<MenuElement>();
        item->id = spec.id;
        item->normalPicture = ImageTable::BarOff;
        item->litPicture = ImageTable::BarOn;
        item->iconPicture = spec.icon;
        item->font = &services.font;
        item->litFont = &services.selectedFont;
        item->SetCaptionFromBlock(*services.texts, spec.block);
        item->captionX = 32;
        item->captionY = 3;
        MenuElement* added = rootList.AddChild(std::move(item));
        if (spec.id == Options)
            options = added;
    }
    rootList.AddChild(
        MakeButton(services, Exit, ImageTable::ExitOff, ImageTable::ExitOn, 155, 273, 4));
    rootList.Select(0);

    // The Options item doubles as a list: its panel, title and children are drawn once StylusUp
    // makes it the current list.
    options->backgroundPicture = ImageTable::MenuPanel;
    options->backgroundX = 8;
    options->backgroundY = 73;
    options->SetTitleFromBlock(*services.texts, 8);

    auto soundItem = std::make_unique<ProgressMenuElement>();
    ProgressMenuElement& s = *soundItem;
    s.id = Sound;
    s.font = &services.font;
    s.litFont = &services.selectedFont;
    s.labelFont = &services.smallFont;
    s.settings = services.settings.get();
    s.step = 17;
    s.onPicture = ImageTable::TickIcon;
    s.offPicture = ImageTable::CrossIcon;
    s.emptyBarPicture = ImageTable::VolumeEmpty;
    s.fullBarPicture = ImageTable::VolumeFull;
    s.SetCaptionFromBlock(*services.texts, 10);
    const TextBlock& switchBlock = services.texts->Block(10);
    s.toggleWidth = switchBlock.c;
    s.toggleHeight = switchBlock.d;
    const TextBlock& slider = services.texts->Block(15);
    s.sliderX = slider.a;
    s.sliderY = slider.b;
    const TextBlock& label = services.texts->Block(14);
    s.label = label.text;
    s.labelX = label.a;
    s.labelY = label.b;
    // The element reaches over the slider, so that a release on the slider counts as on it.
    s.width = s.sliderX - s.x + 150;
    s.height = s.sliderY - s.y + 39;
    s.switchOn = switchOn;
    // Kept for SoundItem; it is the first child of the options list, which is why Select(0) below
    // lights it.
    sound = options->AddChild(std::move(soundItem));
    options->AddChild(
        MakeButton(services, OptionsBack, ImageTable::ExitOff, ImageTable::ExitOn, 155, 273, 5));
    options->Select(0);
}

void Menu::RenderFrame(Graphics::Surface16& surface) {
    services.images->DrawImage(surface, ImageTable::MenuScreen, 0, 0, nullptr);
    currentList->DrawTitle(Painter(surface, services));
    currentList->DrawChildren(Painter(surface, services));
}

void Menu::StylusDown(int32_t px, int32_t py) {
    currentList->TouchDown(px, py);
}

void Menu::StylusUp(int32_t px, int32_t py) {
    // The pressed item is read before TouchUp. A release with no item pressed, or one that TouchUp
    // rejects, does nothing.
    const MenuElement* chosen = currentList->SelectedItem();
    if (chosen == nullptr || !chosen->pressed)
        return;
    if (!currentList->TouchUp(px, py))
        return;
    switch (chosen->id) {
    case NewGame:
        services.currentGame = services.singleGame.get();
        services.singleGame->Enter();
        break;
    case Multiplayer:
        connector->Prepare();
        services.screens.SwitchTo(connector.get());
        break;
    case HighScore:
        services.screens.SwitchTo(services.highScoreViewer.get());
        break;
    case Options: {
        MenuElement* options = currentList->SelectedItem();
        // The Options item itself becomes the current list. Its second child, the Back button, is
        // lit when both children exist.
        currentList = options;
        if (options->ChildCount() >= 2)
            options->Select(1);
        break;
    }
    case Help:
        services.helpViewer->OpenFirstPage();
        services.screens.SwitchTo(services.helpViewer.get());
        break;
    case Exit:
        if (app != nullptr)
            (void)app->Quit();
        break;
    // The options list is left with the sound element selected, the same reset that BackOut does.
    case OptionsBack:
        currentList->Select(0);
        currentList = &rootList;
        break;
    // The release coordinates go on to the sound element, which handles its switch and slider
    // itself.
    case Sound:
        currentList->SelectedItem()->OnStylusUp(px, py);
        break;
    default:
        break;
    }
}

// False tells the caller that Escape was not used here, because the root list is already on show.
bool Menu::BackOut() {
    if (currentList == &rootList)
        return false;
    currentList->Select(0);
    currentList = &rootList;
    return true;
}

void Menu::Controls(std::vector<ControlView>& out) const {
    currentList->ChildViews(out);
}
