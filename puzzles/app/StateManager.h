#pragma once

#include "engine/core/Array.h"
#include "engine/core/List.h"
#include "engine/core/String.h"
#include "puzzles/app/State.h"

#include <memory>
#include <string>
#include <utility>

// Owns the puzzle program's screens and switches between them. A switch asked for during a
// frame waits for the next Update, which leaves the old screen, loads and enters the new one.
class StateManager {
public:
    StateManager() = default;
    StateManager(const StateManager&) = delete;
    StateManager& operator=(const StateManager&) = delete;
    // Unloads every loaded screen, then destroys them all.
    ~StateManager();

    // Registers a screen; one whose name is already taken is destroyed, the first one stays.
    void AddState(std::unique_ptr<State> state);
    // Switches to the named screen at the next Update; an unknown name changes nothing.
    void SetState(const String& name);
    // As SetState, remembering the current screen to come back to.
    void PushState(const String& name);
    // Switches back to the screen remembered last; unload: the screen left is unloaded too. The
    // remembered entry stays, so returning twice lands on the same screen.
    void ReturnToPrevious(bool unload);
    // Performs a waiting switch, then updates the current screen. The new screen is loaded
    // first; one that fails to load is not entered (the current one stays, and the reason is
    // kept for LoadFailure). The screen left hands in its progress before it is left. Nothing
    // here touches the manager after that update returns: the exit screen's update destroys it.
    void Update();
    // The one line of the last screen that failed to load, prefixed by its name; empty when
    // none did. TakeLoadFailure empties it.
    [[nodiscard]] const std::string& LoadFailure() const { return loadFailure; }
    [[nodiscard]] std::string TakeLoadFailure() { return std::exchange(loadFailure, {}); }
    // The current screen draws onto target.
    void Render(Graphics::Surface16& target);

    [[nodiscard]] State* Current() const { return current; }
    // A switch waits for the next Update.
    [[nodiscard]] bool SwitchPending() const { return pending != nullptr; }
    [[nodiscard]] State* Pending() const { return pending; }
    [[nodiscard]] State* Find(const String& name) const;
    [[nodiscard]] int32_t StateCount() const { return states.Count(); }

private:
    Array<std::unique_ptr<State>> states;
    List history;
    State* current = nullptr;
    State* pending = nullptr;
    bool unloadPrevious = false;
    std::string loadFailure;
};
