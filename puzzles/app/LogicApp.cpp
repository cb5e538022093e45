/*
 * Runs the puzzle program's frame loop on top of the shared context. The constructor creates the
 * context and attaches itself to it. Init loads the base data, registers the loading screen and
 * shows a loading picture. Each Frame then updates and renders the current screen through the
 * state manager. Closing the window only asks for the exit screen; that screen's update calls
 * Quit, which destroys the context and makes Frame stop the loop. The input handlers only trace.
 */
#include "puzzles/app/LogicApp.h"

#include "engine/app/Script.h"
#include "engine/app/Trace.h"
#include "engine/app/Win32RawFBDriver.h"
#include "engine/core/Random.h"
#include "engine/graphics/ImageLoad.h"
#include "engine/graphics/Surface16.h"
#include "puzzles/app/LoadingState.h"

namespace {

// Coordinates are traced as unsigned, so a negative one appears wrapped: -1 shows as 4294967295.
void TracePoint(const char16_t* operation, int32_t x, int32_t y) {
    Trace(operation);
    Trace(String::FromUnsigned(static_cast<uint32_t>(x)) + u"," +
          String::FromUnsigned(static_cast<uint32_t>(y)));
}

} // namespace

LogicApp::LogicApp(const Clock& clock, Platform::Sound& sound) : GameApp(clock, sound) {
    frameOnCounterWrap = true;
    AppContext::Get().app = this;
}

LogicApp::~LogicApp() {
    AppContext* context = AppContext::Existing();
    // After Quit the context is already gone and Existing gives null, so it is destroyed at most
    // once; a context attached to another application is left alone.
    if (context != nullptr && context->app == this)
        AppContext::Destroy();
}

bool LogicApp::CreateDisplay() {
    display = std::make_unique<Win32RawFBDriver>(480, 640, ORIENT_PORTRAIT);
    if (!display->Init(window))
        return false;
    display->SetOrientation(orientation);
    return true;
}

bool LogicApp::Init() {
    Random::Seed(GetClock().TickCount());
    AppContext& context = AppContext::Get();
    if (!context.BaseLoad(failureReason))
        return false;
    Trace(u"loading state");
    // The switch waits for the first Frame's Update, where the loading screen does the real
    // loading.
    context.stateManager->AddState(std::make_unique<LoadingState>());
    context.stateManager->SetState(u"LoadingState");
    Trace(u"Backbuf");
    Graphics::Surface16 backBuffer;
    backBuffer.Wrap(display->GetBuffer(0, 0), display->GetWidth(), display->GetHeight());
    Trace(u"backbuf created");
    std::unique_ptr<Graphics::Surface16> picture =
        Graphics::LoadImage(*context.fileSystem, context.imagesFolder, u"loading.mgf");
    // A missing picture is skipped; the buffer is still presented.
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
    Graphics::Surface16 backBuffer;
    backBuffer.Wrap(display->GetBuffer(0, 0), display->GetWidth(), display->GetHeight());
    context.stateManager->Update();
    // The exit screen's update quits, which destroys the context: touch nothing of it now.
    if (quitRequested)
        return false;
    context.stateManager->Render(backBuffer);
    display->Present();
    return !quitRequested;
}

bool LogicApp::Quit() {
    // The context goes first, then the flag that Frame checks before it touches the context again.
    AppContext::Destroy();
    quitRequested = true;
    return true;
}

bool LogicApp::OnClose() {
    Trace(u"Shutdown");
    AppContext* context = AppContext::Existing();
    // The close is deferred: the exit screen is entered at the next Update, and its update calls
    // Quit.
    if (context != nullptr)
        context->stateManager->SetState(u"ExitState");
    return true;
}

void LogicApp::MouseDown(int32_t x, int32_t y) {
    TracePoint(u"MouseDown", x, y);
}
void LogicApp::MouseMove(int32_t x, int32_t y) {
    TracePoint(u"MouseMove", x, y);
}
void LogicApp::MouseUp(int32_t x, int32_t y) {
    TracePoint(u"MouseUp", x, y);
}

void LogicApp::KeyDown(int32_t keyCode) {
    Trace(u"KeyDown");
    Trace(String::FromInt(keyCode));
}

void LogicApp::KeyUp(int32_t keyCode) {
    Trace(u"KeyUp");
    Trace(String::FromInt(keyCode));
}

void LogicApp::RegisterScriptChecks(ScriptChecks& checks) {
    // expect state NAME: the screen that is current now.
    checks.Register("state", 1, [](const std::vector<std::string>& args, std::string& found) {
        // Reports the current screen's name, or "no state" when there is no context or no screen,
        // and passes only on an exact match with the one argument.
        AppContext* context = AppContext::Existing();
        State* current = context != nullptr ? context->stateManager->Current() : nullptr;
        found = current != nullptr ? current->Name().ToUtf8() : "no state";
        return current != nullptr && current->Name().ToUtf8() == args[0];
    });
}
