/*
 * Builds and destroys the whole object graph behind GameContext. Initialise picks a file tree and
 * loads the settings, then creates the images, games and main menu, then the trig tables, fonts
 * and texts, and last the other screens, sound bank, simulation and animations. It stops at the
 * first failure with one readable line. PrepareScreens must follow once the pictures are loaded.
 * TearDown leaves the current screen, releases the members in an order where each goes before what
 * it uses, writes the settings if asked and resets the services, so Initialise can run again.
 */
#include "bowling/app/GameContext.h"

#include "bowling/app/CBowling.h"
#include "bowling/app/SettingsFile.h"
#include "bowling/net/NetGameHandler.h"
#include "bowling/resources/GenericAnimMng.h"
#include "bowling/resources/ImageTable.h"
#include "bowling/resources/SoundBank.h"
#include "bowling/resources/TextTable.h"
#include "bowling/screens/BTConnectorMenu.h"
#include "bowling/screens/EnterHighScoreForm.h"
#include "bowling/screens/HelpViewer.h"
#include "bowling/screens/HighScoreViewer.h"
#include "bowling/screens/Menu.h"
#include "bowling/screens/MultiPlayer.h"
#include "bowling/screens/SingleGame.h"
#include "bowling/sim/CalculateSystemStatus.h"
#include "bowling/sim/Settings.h"
#include "bowling/sim/TrigTables.h"
#include "bowling/widgets/Keyboard.h"
#include "engine/core/Clock.h"
#include "engine/io/FileSystem.h"

namespace {

// Pairs a BowlingServices font member with the base name it loads from, so loading and clearing
// walk one list.
struct FontFile {
    Utils::BitmapFont BowlingServices::*member;
    const char16_t* baseName;
};

// Initialise loads these in order; the first that fails puts its base name into the failure line.
constexpr FontFile FontFiles[] = {
    {&BowlingServices::font, u"Fonts\\Font"},
    {&BowlingServices::selectedFont, u"Fonts\\SelectedFont"},
    {&BowlingServices::smallFont, u"Fonts\\fontsmall"},
    {&BowlingServices::font20, u"Fonts\\font20"},
};

} // namespace

GameContext& GameContext::Get() {
    // Function-local static: built on the first call and destroyed at program exit, where the
    // destructor releases whatever is still built.
    static GameContext context;
    return context;
}

GameContext::GameContext() = default;

GameContext::~GameContext() {
    // A program that ends without Quit still releases everything; the settings are written
    // only by an orderly shutdown.
    if (IsInitialised())
        (void)TearDown(false);
}

bool GameContext::Initialise(const String& programFolder, CBowling* app, Platform::Sound& sound,
                             std::string& failure, std::string& note) {
    failure.clear();
    note.clear();
    // A second Initialise first tears down the previous build without saving settings.
    if (IsInitialised())
        (void)TearDown(false);

    // A desktop start-up has chosen the folders; a test names its program folder itself.
    const GameFolders* folders =
        programFolder.IsEmpty() && app != nullptr && !app->Folders().Data().empty()
            ? &app->Folders()
            : nullptr;
    // The app's chosen data folder is used when no program folder is given and the app has one;
    // with neither, the default tree is used; otherwise the named program folder is used.
    files = folders != nullptr ? std::make_unique<FileSystem>(String::FromUtf8(folders->Data()))
            : programFolder.IsEmpty() ? std::make_unique<FileSystem>()
                                      : std::make_unique<FileSystem>(programFolder);
    // A separate user tree exists only when the app chose the folders and its user folder is not
    // the data folder; its Init result is ignored.
    if (folders != nullptr && !folders->UserIsData()) {
        userFiles = std::make_unique<FileSystem>(String::FromUtf8(folders->User()));
        static_cast<void>(userFiles->Init());
    }
    // Init's result is discarded because a missing root is caught just below; where holds the base
    // path for every later failure line.
    const std::string where = [&] {
        (void)files->Init();
        return files->BasePath().ToUtf8();
    }();
    if (files->Root() == nullptr) {
        failure = "cannot read the program folder " + where;
        return false;
    }

    settings = std::make_unique<Settings>();
    // Settings come from the user tree when there is one. Only Failed aborts, and its note becomes
    // the failure; other results continue and may leave a note.
    if (SettingsFile::Load(userFiles ? *userFiles : *files, *settings, note) ==
        SettingsFile::LoadResult::Failed) {
        failure = note;
        note.clear();
        return false;
    }

    images = std::make_unique<ImageTable>(*files);
    singleGame = std::make_unique<SingleGame>(*this);
    multiPlayer = std::make_unique<MultiPlayer>(*this);
    mainMenu = std::make_unique<Menu>(*this);

    trig = std::make_unique<TrigTables>();
    if (!trig->Load(*files)) {
        failure = "data pack incomplete: \"trigo.dat\" is missing or damaged in " + where;
        return false;
    }

    for (const FontFile& f : FontFiles) {
        // this->*f.member picks the font object through the member pointer.
        if (!(this->*f.member).Load(*files, files->Root(), f.baseName)) {
            failure = "data pack incomplete: the font \"" + String(f.baseName).ToUtf8() +
                      "\" is missing or damaged in " + where;
            return false;
        }
    }

    texts = std::make_unique<TextTable>();
    if (!texts->Load(*files)) {
        // Tells a missing eng.loc apart from one that exists but does not load as a text table.
        failure = files->FindFile(files->Root(), u"eng.loc") == nullptr
                      ? "data pack incomplete: \"eng.loc\" is missing in " + where
                      : "\"eng.loc\" is damaged (not a text table) in " + where;
        return false;
    }

    // The main menu was created before the texts existed; it is filled in only now that they are
    // loaded.
    mainMenu->Build();
    helpViewer = std::make_unique<HelpViewer>(*this);
    enterHighScore = std::make_unique<EnterHighScoreForm>(*this);
    enterHighScore->Prepare();
    highScoreViewer = std::make_unique<HighScoreViewer>(*this);
    keyboard = std::make_unique<Keyboard>(images.get());

    sounds = std::make_unique<SoundBank>(sound, *settings);
    simulation = std::make_unique<CCalculateSystemStatus>(*trig);
    // The animation manager reads time through a callback into this context.
    animations = std::make_unique<GenericAnimMng>(*files, [this] { return TickCount(); });
    animations->SetupAll();

    mainMenu->SetApplication(app);
    screens.SwitchTo(mainMenu.get());
    return true;
}

void GameContext::PrepareScreens() {
    singleGame->Build();
    multiPlayer->Build();
    mainMenu->Connector().Build();
    helpViewer->Prepare();
    highScoreViewer->Build();
    // With no join address the main menu, made current by Initialise, stays on show.
    if (const std::string& address = link.joinAddress; !address.empty()) {
        BTConnectorMenu& connector = mainMenu->Connector();
        connector.Prepare();
        // The connector is prepared before it becomes current, and it starts joining only after
        // that.
        screens.SwitchTo(&connector);
        connector.JoinAddress(address);
    }
}

void GameContext::PollLinkInBackground() {
    if (multiPlayer != nullptr)
        multiPlayer->PollInBackground();
}

bool GameContext::TearDown(bool saveSettings) {
    // The screen on show is left while everything still stands, so that it keeps what must be
    // kept (a finished game's score) before the settings are written.
    screens.LeaveCurrent();
    // The current game is dropped before anything it might point into is released.
    currentGame = nullptr;
    // The link goes first: its transport's threads must not outlive anything they report to.
    netHandler.reset();
    animations.reset();
    keyboard.reset();
    simulation.reset(); // it refers to the trig tables
    trig.reset();
    sounds.reset();
    enterHighScore.reset();
    highScoreViewer.reset();
    helpViewer.reset();
    mainMenu.reset();
    multiPlayer.reset();
    singleGame.reset();
    images.reset();
    bool saved = true;
    // Written after the screens are gone, which saved what they keep in LeaveCurrent, and before
    // the file trees are released. When settings or the file tree are missing nothing is written,
    // and the result stays true.
    if (saveSettings && settings && files)
        saved = SettingsFile::Save(userFiles ? *userFiles : *files, *settings);
    settings.reset();
    for (const FontFile& f : FontFiles)
        (this->*f.member).Clear();
    texts.reset();
    userFiles.reset();
    files.reset();
    ResetServices();
    // Clears the link choice, so a later Initialise starts with no join address.
    link = {};
    return saved;
}
