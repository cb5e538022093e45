/*
 * Runs the bowling game's application object on a display driver that is 240 x 320 until the
 * driver reports its own size. Init builds the shared GameContext, starts sound and loads
 * resources. Frame renders the current screen and presents only the rectangles that changed. Input
 * reaches the current screen through Dispatch. The flags contextBuilt and soundStarted record what
 * ShutDown still has to release. The flags dispatching and shutDownPending hold back a quit
 * requested during input until the handler returns.
 */
#include "bowling/app/CBowling.h"

#include "bowling/screens/BTConnectorMenu.h"

#include "bowling/app/GameContext.h"
#include "bowling/app/GameScriptCommands.h"
#include "bowling/app/ScriptCommands.h"
#include "bowling/resources/ImageTable.h"
#include "bowling/resources/SoundBank.h"
#include "bowling/resources/TextTable.h"
#include "bowling/screens/EnterHighScoreForm.h"
#include "bowling/screens/Menu.h"
#include "engine/app/Win32GapiDriver.h"
#include "engine/graphics/DamageList.h"
#include "platform/Message.h"
#include "platform/Sound.h"

#include <cstdio>

namespace {

// The text block that holds the loading message.
constexpr int32_t LoadingBlock = 49;

void Warn(const std::string& line) {
    std::fprintf(stderr, "tolvarin: %s\n", line.c_str());
}

} // namespace

CBowling::CBowling(const Clock& clock, Platform::Sound& sound, LinkChoice link)
    : GameApp(clock, sound), link(std::move(link)) {
    // These defaults are replaced by the driver's size in CreateDisplay.
    width = 240;
    height = 320;
    orientation = ORIENT_NONE;
    frameRate = 30;
}

CBowling::~CBowling() {
    // Saves settings only if the context was built and has not been torn down yet.
    if (contextBuilt)
        ShutDown(true);
}

bool CBowling::CreateDisplay() {
    display = std::make_unique<Win32GapiDriver>();
    if (!display->Init(window))
        return false;
    width = display->GetWidth();
    height = display->GetHeight();
    return true;
}

void CBowling::RefreshBackBuffer() {
    // The buffer is wrapped again every frame because the driver may hand back a different
    // address.
    backBuffer.Wrap(display->GetBuffer(0, 0), display->GetWidth(), display->GetHeight());
}

bool CBowling::Init() {
    RefreshBackBuffer();
    (void)backBuffer.Clear();

    GameContext& context = GameContext::Get();
    context.link = link;
    std::string note;
    // If Initialise fails, TearDown without saving undoes the partial set-up and the flag is
    // cleared again.
    contextBuilt = true;
    if (!context.Initialise(programFolder, this, GetSound(), failureReason, note)) {
        (void)context.TearDown(false);
        contextBuilt = false;
        return false;
    }
    if (!note.empty())
        Warn(note);
    context.clock = &GetClock();
    context.SeedRandom(GetClock().TickCount());

    const TextBlock& loading = context.texts->Block(LoadingBlock);
    // The loading text is presented before the slow sound and picture loads.
    context.DrawString(backBuffer, &context.font, loading.a, loading.b, loading.text);
    display->Present();

    // Records the reason and shuts down without saving. ShutDown also closes the sound system if
    // it was started.
    auto fail = [&](std::string reason) {
        failureReason = std::move(reason);
        ShutDown(false);
        return false;
    };
    if (!GetSound().Init(11025, 4))
        return fail("cannot start the sound system");
    // From here on, ShutDown knows to close the sound system.
    soundStarted = true;
    int32_t failed = 0;
    // failed receives the index of the failing sample, which is used to name it in the message.
    if (!context.sounds->LoadSamples(*context.files, &failed))
        return fail("data pack incomplete: the sound \"" +
                    String(SoundBank::FileName(failed)).ToUtf8() + "\" is missing or damaged");
    if (!context.images->LoadMenuGroup(&failed))
        return fail("data pack incomplete: the picture \"" +
                    String(ImageTable::FileName(failed)).ToUtf8() + "\" is missing or damaged");
    context.PrepareScreens();
    return true;
}

bool CBowling::Frame() {
    RefreshBackBuffer();
    // Once Quit has run, nothing more is drawn.
    if (quitRequested)
        return false;
    GameContext& context = GameContext::Get();
    context.ClearDrawnTexts();
    if (context.screens.Current() != nullptr)
        context.screens.Current()->RenderFrame(backBuffer);
    context.PollLinkInBackground();
    const uint16_t* pixels = display->GetBuffer(0, 0);
    // When the buffer address changes, the change finder's record of the previous frame no longer
    // applies, so it is forgotten.
    if (pixels != shownBuffer) {
        changes.Forget();
        shownBuffer = pixels;
    }
    Graphics::DamageList damage(display->GetWidth(), display->GetHeight());
    changes.Find(pixels, display->GetWidth(), display->GetHeight(), damage);
    // IdleMilliseconds reads this to decide whether the program may sleep.
    lastFrameChanged = !damage.IsEmpty();
    display->PresentRects(damage.Rects());
    return true;
}

int32_t CBowling::IdleMilliseconds() {
    // A frame that changed something may be followed by more (a press fading, a screen
    // switching), so the program only sleeps after a frame that showed nothing new.
    const GameContext& context = GameContext::Get();
    // Returns 0, meaning do not sleep, while anything is changing or quitting. It returns
    // IDLE_FOREVER only when the frame was unchanged and the current screen reports that it is
    // still.
    if (lastFrameChanged || quitRequested || context.screens.Current() == nullptr ||
        !context.screens.Current()->IsStill())
        return 0;
    return IDLE_FOREVER;
}

void CBowling::ShutDown(bool saveSettings) {
    GameContext& context = GameContext::Get();
    // Samples are freed before the sound system closes.
    if (context.sounds)
        context.sounds->FreeSamples();
    if (soundStarted) {
        GetSound().Close();
        soundStarted = false;
    }
    // A warning is printed only when saving was asked for and TearDown failed. The flag is cleared
    // in either case, so a second ShutDown does nothing to the context.
    if (contextBuilt && !context.TearDown(saveSettings) && saveSettings)
        Warn("could not write \"Settings.dat\"; the previous file was kept");
    contextBuilt = false;
}

bool CBowling::Quit() {
    quitRequested = true;
    // During input dispatch, the shutdown waits so that the screen handling the event is not torn
    // down under it. Dispatch performs it after the call returns.
    if (dispatching)
        shutDownPending = true;
    else if (contextBuilt)
        ShutDown(true);
    return true;
}

bool CBowling::OnClose() {
    return Quit();
}

template <class Call>
void CBowling::Dispatch(Call call) {
    GameContext& context = GameContext::Get();
    // Input is dropped before the context is built, once quitting has begun, or when there is no
    // current screen.
    if (!contextBuilt || quitRequested || context.screens.Current() == nullptr)
        return;
    dispatching = true;
    call(*context.screens.Current());
    dispatching = false;
    if (shutDownPending) {
        shutDownPending = false;
        ShutDown(true);
    }
}

void CBowling::MouseDown(int32_t x, int32_t y) {
    Dispatch([&](State& screen) { screen.StylusDown(x, y); });
}

void CBowling::MouseMove(int32_t x, int32_t y) {
    Dispatch([&](State& screen) { screen.StylusMove(x, y); });
}

void CBowling::MouseUp(int32_t x, int32_t y) {
    Dispatch([&](State& screen) { screen.StylusUp(x, y); });
}

void CBowling::KeyDown(int32_t keyCode) {
    GameContext& context = GameContext::Get();
    if (keyCode == static_cast<int32_t>(Platform::VK_ESCAPE)) {
        // Escape backs out one level; only the main menu, with nothing left to back out of,
        // closes the program.
        bool backedOut = false;
        // The screen is captured before dispatch, so the comparison below uses the screen that
        // received Escape even if BackOut switched to another screen.
        State* screen = context.screens.Current();
        Dispatch([&](State& current) { backedOut = current.BackOut(); });
        if (contextBuilt && !quitRequested && !backedOut && screen != nullptr &&
            screen == context.mainMenu.get())
            (void)Quit();
        return;
    }
    // On the connection screen, every key except Escape goes to its typing.
    if (contextBuilt && context.mainMenu != nullptr &&
        context.screens.Current() == &context.mainMenu->Connector()) {
        // The connection screen's address is typed with the desktop's keys.
        Dispatch([&](State&) { context.mainMenu->Connector().TypeKey(keyCode); });
        return;
    }
    // Any other key reaches only the high-score entry form.
    if (!contextBuilt || context.screens.Current() != context.enterHighScore.get())
        return;
    char16_t key = 0;
    if (keyCode >= 'A' && keyCode <= 'Z')
        key = static_cast<char16_t>(keyCode - 'A' + 'a'); // the keyboard's letters are lower case
    else if (keyCode >= '0' && keyCode <= '9')
        key = static_cast<char16_t>(keyCode);
    else if (keyCode == static_cast<int32_t>(Platform::VK_MINUS))
        key = u'-';
    else if (keyCode == static_cast<int32_t>(Platform::VK_BACK))
        key = 8;
    else if (keyCode == static_cast<int32_t>(Platform::VK_RETURN))
        key = 13;
    if (key != 0)
        Dispatch([&](State&) { context.enterHighScore->TypeKey(key); });
}

void CBowling::RegisterScriptChecks(ScriptChecks& checks) {
    // Both command sets are registered into the same checks.
    RegisterBowlingScriptCommands(*this, checks);
    RegisterGameScriptCommands(*this, checks);
}
