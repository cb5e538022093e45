/*
 * Runs the puzzle program over a raw frame-buffer display. Init loads the base context, selects
 * the loading state and presents the loading picture. Each Frame ticks the windows, updates the
 * current state, then draws only the damaged rectangles into the back buffer and presents just
 * those. Stylus and key input goes to the keyboard ring, the window manager and the current state.
 * Quit destroys the shared context and sets quitRequested, which Frame and Compose check right
 * after any step that can quit. An optional check compares every frame with a full redraw.
 */
#include "puzzles/shell/LogicApp.h"

#include "engine/app/Script.h"
#include "engine/app/Trace.h"
#include "engine/app/Win32RawFBDriver.h"
#include "engine/core/Random.h"
#include "engine/graphics/ImageLoad.h"
#include "platform/Message.h"
#include "platform/Window.h"
#include "puzzles/shell/LoadingState.h"
#include "puzzles/shell/ScriptCommands.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
namespace {

void TracePoint(const char16_t* operation, int32_t x, int32_t y) {
    Trace(operation);
    Trace(String::FromUnsigned(static_cast<uint32_t>(x)) + u"," +
          String::FromUnsigned(static_cast<uint32_t>(y)));
}

} // namespace

// Registers this app in the context so the loading state can call FailStartUp. Only the exact
// value "1" turns the damage check on.
LogicApp::LogicApp(const Clock& clock, Platform::Sound& sound) : GameApp(clock, sound) {
    frameOnCounterWrap = true;
    AppContext::Get().app = this;
    const char* check = std::getenv("COGITARN_CHECK_DAMAGE");
    checkDamage = check != nullptr && std::string(check) == "1";
}

// Tears down the context only while it still names this app.
LogicApp::~LogicApp() {
    AppContext* context = AppContext::Existing();
    if (context != nullptr && context->app == this)
        AppContext::Destroy();
}

bool LogicApp::CreateDisplay() {
    // Fixed 480×640 portrait, the same size Main gives the desktop window; the stored orientation
    // is applied once Init succeeds.
    display = std::make_unique<Win32RawFBDriver>(480, 640, ORIENT_PORTRAIT);
    if (!display->Init(window))
        return false;
    display->SetOrientation(orientation);
    return true;
}

void LogicApp::WrapBackBuffer() {
    backBuffer.Wrap(display->GetBuffer(0, 0), display->GetWidth(), display->GetHeight());
}

bool LogicApp::Init() {
    // Seeding from the tick count gives each run different random choices.
    Random::Seed(GetClock().TickCount());
    AppContext& context = AppContext::Get();
    // On failure, BaseLoad has written the reason into failureReason.
    if (!context.BaseLoad(failureReason))
        return false;
    Trace(u"loading state");
    // The real loading runs in the loading state's first Update, on the first Frame.
    context.stateManager->AddState(std::make_unique<LoadingState>());
    context.stateManager->SetState(u"LoadingState");
    Trace(u"Backbuf");
    WrapBackBuffer();
    Trace(u"backbuf created");
    std::unique_ptr<Graphics::Surface16> picture =
        Graphics::LoadImage(*context.fileSystem, context.imagesFolder, u"loading.mgf");
    // The loading picture is optional: without it, the buffer is presented as it is.
    if (picture) {
        Trace(u"blitting");
        (void)backBuffer.Blit(0, 0, picture.get(), nullptr);
    }
    Trace(u"Fliping");
    display->Present();
    Trace(u"Fliped");
    return true;
}

bool LogicApp::Frame() {
    AppContext& context = AppContext::Get();
    if (UI::WindowManager* manager = context.Manager())
        manager->TickWindows();
    WrapBackBuffer();
    // Remembered so that a screen switch during Update can hide the ring, whose button belongs to
    // the old screen.
    const State* before = context.stateManager->Current();
    context.stateManager->Update();
    // The exit screen's update quits, which destroys the context: touch nothing of it now.
    if (quitRequested)
        return false;
    // A screen whose windows the layout lacks cannot be played: the program says which window
    // in one line and ends as a start-up over a damaged data pack does.
    if (std::string failure = context.stateManager->TakeLoadFailure(); !failure.empty()) {
        FailStartUp("data pack damaged: " + failure);
        return false;
    }
    if (context.stateManager->Current() != before)
        keyboard.Hide();
    UI::WindowManager* manager = context.Manager();
    // No manager yet means the loading state is still running.
    if (manager == nullptr) {
        // Still loading: the loading picture stays as Init showed it.
        context.stateManager->Render(backBuffer);
        return !quitRequested;
    }
    std::vector<Graphics::Rect> rects = TakeDamage(*manager);
    // The copy must be taken before Compose overwrites the buffer, because FullRedraw paints over
    // exactly this previous frame.
    std::vector<uint16_t> previous = checkDamage ? ScreenCopy() : std::vector<uint16_t>();
    Compose(*manager, rects);
    if (checkDamage)
        CheckDamage(*manager, rects, std::move(previous));
    ++framesComposed;
    // Only the damaged rectangles reach the display.
    display->PresentRects(rects);
    return !quitRequested;
}

std::vector<Graphics::Rect> LogicApp::TakeDamage(UI::WindowManager& manager) {
    Graphics::DamageList& damage = manager.Damage();
    if (State* current = AppContext::Get().stateManager->Current())
        current->CollectDamage(damage);
    const Graphics::Rect ring = keyboard.RingRect(manager);
    // When the ring moves or hides, both the old and new rectangles become damage, so the old ring
    // is erased and the new one drawn.
    if (!(ring == ringShown)) {
        damage.Add(ringShown);
        damage.Add(ring);
        ringShown = ring;
    }
    std::vector<Graphics::Rect> rects;
    for (Graphics::Rect r : damage.Rects()) {
        // Clips each rectangle to the buffer; any that lie wholly outside it are dropped.
        if (r.Intersect(0, 0, backBuffer.Width(), backBuffer.Height()))
            rects.push_back(r);
    }
    // Cleared here so the manager collects afresh for the next frame.
    damage.Clear();
    return rects;
}

void LogicApp::Compose(UI::WindowManager& manager, const std::vector<Graphics::Rect>& rects) {
    AppContext& context = AppContext::Get();
    UI::Renderer* renderer = context.Renderer();
    if (renderer == nullptr)
        return;
    renderer->SetTarget(&backBuffer);
    // Every rectangle is drawn as the whole frame would be, confined to it. With nothing to
    // draw the screen still renders once into an empty rectangle: its clock label is set there.
    const Graphics::Rect nothing{0, 0, 0, 0};
    // For three rectangles, the whole frame is drawn three times, each limited to one of them. For
    // none, there is one pass into a 0×0 limit.
    const size_t passes = rects.empty() ? 1 : rects.size();
    for (size_t i = 0; i < passes; ++i) {
        backBuffer.SetLimit(rects.empty() ? &nothing : &rects[i]);
        manager.DrawWindows();
        keyboard.Draw(manager, *renderer);
        context.stateManager->Render(backBuffer);
        // Rendering the exit screen can quit and destroy the context, so the loop stops at once.
        if (quitRequested)
            return;
    }
    // Lifts the limit so drawing outside Compose is not clipped.
    backBuffer.SetLimit(nullptr);
}

std::vector<uint16_t> LogicApp::ScreenCopy() const {
    const uint16_t* pixels = backBuffer.Pixels();
    return {pixels, pixels + static_cast<size_t>(backBuffer.Width()) * backBuffer.Height()};
}

std::vector<uint16_t> LogicApp::FullRedraw(UI::WindowManager& manager,
                                           std::vector<uint16_t> frame) {
    UI::Renderer* renderer = AppContext::Get().Renderer();
    if (renderer == nullptr)
        return frame;
    Graphics::Surface16 surface;
    surface.Wrap(frame.data(), backBuffer.Width(), backBuffer.Height());
    // Draws the full frame with no limit into the wrapped vector, then points the renderer back at
    // the back buffer.
    renderer->SetTarget(&surface);
    manager.DrawWindows();
    keyboard.Draw(manager, *renderer);
    AppContext::Get().stateManager->Render(surface);
    renderer->SetTarget(&backBuffer);
    return frame;
}

void LogicApp::CheckDamage(UI::WindowManager& manager, const std::vector<Graphics::Rect>& rects,
                           std::vector<uint16_t> previous) {
    // full is the previous frame plus a whole redraw; drawn is the frame built from damage only.
    const std::vector<uint16_t> full = FullRedraw(manager, std::move(previous));
    const uint16_t* drawn = backBuffer.Pixels();
    const auto w = static_cast<size_t>(backBuffer.Width());
    // A screen sets its clock label while it renders, after the windows were drawn: the full
    // redraw, made later, already shows the new text, which the next frame draws as damage.
    const std::vector<Graphics::Rect>& next = manager.Damage().Rects();
    Graphics::Rect missed;
    for (size_t i = 0; i < full.size(); ++i) {
        if (full[i] == drawn[i])
            continue;
        // Pixel index to position: with w=480, i=1000 gives x=40, y=2.
        const auto x = static_cast<int32_t>(i % w);
        const auto y = static_cast<int32_t>(i / w);
        // A difference counts only if the next frame's damage does not cover it; covered pixels
        // will be redrawn anyway.
        if (std::none_of(next.begin(), next.end(),
                         [x, y](const Graphics::Rect& r) { return r.Contains(x, y); }))
            missed = Graphics::UnionOf(missed, {x, y, 1, 1});
    }
    // Only the first failure is recorded and reported.
    if (missed.IsEmpty() || !damageFailure.empty())
        return;
    damageFailure = "frame " + std::to_string(framesComposed) + ": changed outside damage at " +
                    std::to_string(missed.x) + "," + std::to_string(missed.y) + " " +
                    std::to_string(missed.width) + "x" + std::to_string(missed.height);
    for (const Graphics::Rect& r : rects)
        damageFailure += " [" + std::to_string(r.x) + "," + std::to_string(r.y) + " " +
                         std::to_string(r.width) + "x" + std::to_string(r.height) + "]";
    FailStartUp("damage check: " + damageFailure);
}

int32_t LogicApp::IdleMilliseconds() {
    AppContext* context = AppContext::Existing();
    // Zero means the next frame runs without waiting.
    if (context == nullptr || quitRequested)
        return 0;
    UI::WindowManager* manager = context->Manager();
    const State* current = context->stateManager->Current();
    // Loading, a screen switch waiting, damage not yet drawn, or something moving by itself:
    // the next frame is due on schedule.
    if (manager == nullptr || current == nullptr || context->stateManager->SwitchPending() ||
        !manager->Damage().IsEmpty() || manager->Animating())
        return 0;
    const int64_t next = current->MillisecondsToNextChange();
    // A negative value from the screen means it never changes on its own; larger values are
    // clamped, so 5000000000 becomes INT32_MAX.
    if (next < 0)
        return IDLE_FOREVER;
    return static_cast<int32_t>(std::clamp<int64_t>(next, 0, INT32_MAX));
}

bool LogicApp::Quit() {
    // The context is destroyed before the flag is set; callers test the flag before touching the
    // context again.
    AppContext::Destroy();
    quitRequested = true;
    return true;
}

void LogicApp::FailStartUp(const std::string& reason) {
    failureReason = reason;
    Quit();
}

bool LogicApp::OnClose() {
    Trace(u"Shutdown");
    AppContext* context = AppContext::Existing();
    if (context == nullptr)
        return true;
    // When inactive, the close quits directly and posts the quit message to end the message loop.
    if (inactive) {
        // No frame runs while the window is inactive, so the exit screen would never get its
        // turn: a close at logout must still save and end the program.
        Quit();
        if (window != nullptr)
            window->PostQuit(0);
        return true;
    }
    // An active window closes through the exit screen, which quits during a later frame's Update.
    context->stateManager->SetState(u"ExitState");
    return true;
}

void LogicApp::MouseDown(int32_t x, int32_t y) {
    TracePoint(u"MouseDown", x, y);
    // Any stylus press hides the ring, so it shows only while the keyboard is in use.
    keyboard.Hide();
    if (UI::WindowManager* manager = AppContext::Get().Manager())
        manager->StylusDown(x, y);
}

void LogicApp::MouseMove(int32_t x, int32_t y) {
    TracePoint(u"MouseMove", x, y);
    if (UI::WindowManager* manager = AppContext::Get().Manager())
        manager->StylusMove(x, y);
}

void LogicApp::MouseUp(int32_t x, int32_t y) {
    TracePoint(u"MouseUp", x, y);
    if (UI::WindowManager* manager = AppContext::Get().Manager())
        manager->StylusUp(x, y);
}

void LogicApp::Back() {
    AppContext& context = AppContext::Get();
    keyboard.Hide();
    // An open modal layer answers Escape itself: its cancel button, its only button, or closing.
    if (UI::WindowManager* manager = context.Manager();
        manager != nullptr && manager->CancelTopModal())
        return;
    State* current = context.stateManager->Current();
    if (current != nullptr && current->Back())
        return;
    // Reached only when neither the top layer nor the screen handled Escape.
    context.stateManager->SetState(u"ExitState");
}

void LogicApp::KeyDown(int32_t keyCode) {
    Trace(u"KeyDown");
    Trace(String::FromInt(keyCode));
    AppContext& context = AppContext::Get();
    UI::WindowManager* manager = context.Manager();
    switch (static_cast<uint32_t>(keyCode)) {
    // Shift is tracked here so Tab knows its direction and the screen's keys receive it.
    case Platform::VK_SHIFT:
        keyboard.SetShift(true);
        return;
    case Platform::VK_TAB:
        if (manager != nullptr)
            keyboard.Move(*manager, keyboard.Shift());
        return;
    case Platform::VK_ESCAPE:
        Back();
        return;
    case Platform::VK_RETURN:
    case Platform::VK_SPACE:
        // When the ring presses a button, the key is consumed. Otherwise Enter and Space fall
        // through to the screen, for example the logic grid's own keys.
        if (manager != nullptr && keyboard.Press(*manager))
            return;
        break;
    default:
        break;
    }
    // The screen's own keys first: a focused window reports every key as taken.
    if (State* current = context.stateManager->Current();
        current != nullptr && current->KeyDown(keyCode, keyboard.Shift()))
        return;
    if (manager != nullptr)
        manager->DispatchKeyDown(keyCode);
}

void LogicApp::KeyUp(int32_t keyCode) {
    Trace(u"KeyUp");
    Trace(String::FromInt(keyCode));
    // A Shift release is still passed on to the manager after the flag is cleared.
    if (static_cast<uint32_t>(keyCode) == Platform::VK_SHIFT)
        keyboard.SetShift(false);
    if (UI::WindowManager* manager = AppContext::Get().Manager())
        manager->DispatchKeyUp(keyCode);
}

void LogicApp::RegisterScriptChecks(ScriptChecks& checks) {
    RegisterShellScriptCommands(*this, checks);
}
