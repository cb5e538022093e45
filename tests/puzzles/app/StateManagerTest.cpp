/*
 * Checks StateManager's screen switching through LoggingState, which appends each call as
 * Name.Call to one shared log that Take empties. A switch asked for by SetState, PushState or
 * ReturnToPrevious only takes effect inside the next Update. That Update loads the target if
 * needed, then saves and leaves the current screen before entering the new one. The expected
 * strings pin the exact call order, including failed loads, history, rendering and teardown.
 */
#include "puzzles/app/StateManager.h"
#include "engine/graphics/Surface16.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A screen that writes every call into a shared log as "Name.Call".
class LoggingState final : public State {
public:
    // When destroyed is given, a test can see the object die even after the manager owns it.
    LoggingState(const char16_t* name, std::string& log, bool* destroyed = nullptr)
        : State(name), log(log), destroyed(destroyed) {}

    // The next Load fails with one line.
    bool failing = false;
    // The flag is the only way to observe a destroy that the manager performs inside AddState.
    ~LoggingState() override {
        if (destroyed != nullptr)
            *destroyed = true;
        Note("Destroy");
    }
    void Load() override {
        Note("Load");
        // FailLoad takes a reason in place of MarkLoaded; the manager prefixes that reason with
        // the state's name.
        if (failing)
            FailLoad("no window \"UndoSu\" (FixedButton)");
        else
            MarkLoaded();
    }
    void SaveProgress() override { Note("Save"); }
    void Unload() override {
        // Clears the base class flag so a later switch loads the state again.
        loaded = false;
        Note("Unload");
    }
    void Enter() override { Note("Enter"); }
    void Leave() override { Note("Leave"); }
    void Update() override { Note("Update"); }
    void Render(Graphics::Surface16&) override { Note("Render"); }

private:
    // Each call ends with a space, so logs compare as plain strings such as "A.Load A.Enter ".
    void Note(const char* call) { log += Name().ToUtf8() + "." + call + " "; }
    std::string& log;
    bool* destroyed;
};

struct Manager : ::testing::Test {
    std::string log;
    // Held by pointer so a test can destroy it and log the teardown order.
    std::unique_ptr<StateManager> manager = std::make_unique<StateManager>();

    void Add(const char16_t* name) { manager->AddState(std::make_unique<LoggingState>(name, log)); }
    // Returns the log so far and empties it, so each check sees only the calls made since the last
    // Take.
    std::string Take() { return std::exchange(log, {}); }
};

TEST_F(Manager, SwitchLeavesLoadsAndEntersAtTheNextUpdate) {
    Add(u"A");
    Add(u"B");
    manager->SetState(u"A");
    // SetState on its own calls nothing.
    EXPECT_EQ(Take(), "");
    manager->Update();
    EXPECT_EQ(Take(), "A.Load A.Enter A.Update ");
    manager->SetState(u"B");
    manager->Update();
    // The new state loads before the current one saves and leaves.
    EXPECT_EQ(Take(), "B.Load A.Save A.Leave B.Enter B.Update ");
    // Back to A: it is still loaded, so only Enter.
    manager->SetState(u"A");
    manager->Update();
    EXPECT_EQ(Take(), "B.Save B.Leave A.Enter A.Update ");
}

TEST_F(Manager, AScreenThatFailsToLoadIsNotEnteredAndSaysWhy) {
    Add(u"Menu");
    auto game = std::make_unique<LoggingState>(u"Game", log);
    game->failing = true;
    LoggingState* failing = game.get();
    manager->AddState(std::move(game));
    manager->SetState(u"Menu");
    manager->Update();
    Take();
    manager->PushState(u"Game");
    manager->Update();
    // A failed load is followed by no Save or Leave: Menu stays current and simply updates.
    EXPECT_EQ(Take(), "Game.Load Menu.Update ");
    EXPECT_EQ(manager->Current()->Name(), String(u"Menu"));
    // Taking the failure clears it, so LoadFailure is empty afterwards.
    EXPECT_EQ(manager->TakeLoadFailure(), "Game: no window \"UndoSu\" (FixedButton)");
    EXPECT_EQ(manager->LoadFailure(), "");
    // Mended, it loads and is entered the next time.
    failing->failing = false;
    manager->PushState(u"Game");
    manager->Update();
    // The failed push left nothing half-entered, so the next push loads and enters normally.
    EXPECT_EQ(Take(), "Game.Load Menu.Save Menu.Leave Game.Enter Game.Update ");
}

TEST_F(Manager, SettingTheCurrentStateOnlyUpdatesIt) {
    Add(u"A");
    manager->SetState(u"A");
    manager->Update();
    Take();
    manager->SetState(u"A");
    manager->Update();
    // Asking for the current state requests no switch: nothing is pending, and there is no Leave
    // or Enter.
    EXPECT_EQ(Take(), "A.Update ");
    EXPECT_EQ(manager->Pending(), nullptr);
}

TEST_F(Manager, DuplicateNameKeepsTheFirstAndDestroysTheNewcomer) {
    Add(u"A");
    bool destroyed = false;
    manager->AddState(std::make_unique<LoggingState>(u"A", log, &destroyed));
    // The second A is destroyed inside AddState, and the first stays registered.
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(manager->StateCount(), 1);
}

TEST_F(Manager, UnknownNamesChangeNothing) {
    Add(u"A");
    manager->SetState(u"A");
    manager->Update();
    Take();
    // Neither lowercase a nor an unknown name sets anything pending.
    manager->SetState(u"a"); // names are case-sensitive
    manager->PushState(u"Nowhere");
    EXPECT_EQ(manager->Pending(), nullptr);
    manager->Update();
    EXPECT_EQ(Take(), "A.Update ");
    EXPECT_EQ(manager->Current()->Name(), String(u"A"));
}

TEST_F(Manager, ReturnToPreviousGoesBackToThePushingStateEveryTime) {
    Add(u"Menu");
    Add(u"Game");
    manager->SetState(u"Menu");
    manager->Update();
    manager->PushState(u"Game");
    manager->Update();
    Take();
    manager->ReturnToPrevious(true);
    manager->Update();
    // With true, the leaving state is also unloaded, after its Save and Leave.
    EXPECT_EQ(Take(), "Game.Save Game.Leave Game.Unload Menu.Enter Menu.Update ");
    // The history entry stays: a second return lands on the same state (here the current one).
    manager->ReturnToPrevious(false);
    EXPECT_EQ(manager->Pending()->Name(), String(u"Menu"));
    manager->Update();
    EXPECT_EQ(Take(), "Menu.Update ");
    manager->PushState(u"Game");
    manager->Update();
    manager->ReturnToPrevious(false);
    manager->Update();
    // Game was unloaded by the earlier return, so it loads again. Returning with false leaves it
    // loaded, with no Unload.
    EXPECT_EQ(Take(), "Game.Load Menu.Save Menu.Leave Game.Enter Game.Update Game.Save Game.Leave "
                      "Menu.Enter Menu.Update ");
}

TEST_F(Manager, ReturnWithEmptyHistoryAndUpdateWithNothingAreHarmless) {
    manager->ReturnToPrevious(true);
    manager->Update();
    Graphics::Surface16 target;
    manager->Render(target);
    // With no states and an empty history, return, update and render all log nothing.
    EXPECT_EQ(Take(), "");
}

TEST_F(Manager, RenderDrawsTheCurrentState) {
    Add(u"A");
    manager->SetState(u"A");
    manager->Update();
    Take();
    Graphics::Surface16 target;
    manager->Render(target);
    EXPECT_EQ(Take(), "A.Render ");
}

TEST_F(Manager, DestructionUnloadsLoadedStatesThenDestroysAll) {
    Add(u"A");
    Add(u"B");
    Add(u"C");
    manager->SetState(u"B");
    manager->Update();
    manager->SetState(u"C");
    manager->Update();
    Take();
    manager.reset();
    // A was never loaded, so only B and C unload, in the order added, even though B is no longer
    // current. Then all three are destroyed in that same order.
    EXPECT_EQ(Take(), "B.Unload C.Unload A.Destroy B.Destroy C.Destroy ");
}

} // namespace
