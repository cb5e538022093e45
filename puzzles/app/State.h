#pragma once

#include "engine/core/String.h"

#include <cstdint>
#include <string>

namespace Graphics {
class Surface16;
class DamageList;
} // namespace Graphics

// A screen of the puzzle program, registered by name with the StateManager. Load prepares what
// the screen needs (and marks it loaded, or says in one line why it cannot), Enter makes it the
// one on display, Update and Render run once per frame while it is current, Leave and Unload undo
// Enter and Load. SaveProgress is the one place a screen hands its game in progress to the
// program's settings; every way out passes it (leaving for another screen, the program closing
// by its window, a signal, the end of a scripted run).
class State {
public:
    explicit State(String name) : name(std::move(name)) {}
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    virtual ~State() = default;

    virtual void Load() = 0;
    virtual void Unload() = 0;
    virtual void Enter() = 0;
    virtual void Leave() = 0;
    virtual void Update() = 0;
    virtual void Render(Graphics::Surface16& target) = 0;

    // Copies the game in progress into the program's settings: before the screen is left, and
    // before the settings are written when the program closes on it. Called more than once on
    // the way out, so it only copies.
    virtual void SaveProgress() {}
    // The Escape key: closes the screen's top layer, or leaves the screen. False when there is
    // nothing to back out of, which at the main menu lets the program close.
    virtual bool Back() { return false; }
    // A key, offered to the screen before the focused window (a virtual key code; shift held or
    // not). True when the screen used it; the focused window then does not see it.
    virtual bool KeyDown(int32_t key, bool shift) {
        (void)key;
        (void)shift;
        return false;
    }

    // Before the frame is drawn: adds what the screen draws over its windows in Render and
    // has changed since it was last drawn (its windows report their own changes).
    virtual void CollectDamage(Graphics::DamageList& damage) { (void)damage; }
    // How long until the screen changes by itself without input: 0 while something moves, the
    // milliseconds to a clock's next second, -1 when only input changes it.
    [[nodiscard]] virtual int64_t MillisecondsToNextChange() const { return -1; }

    [[nodiscard]] const String& Name() const { return name; }
    [[nodiscard]] bool IsLoaded() const { return loaded; }
    // Why the last Load failed, in one line naming what is missing; empty when it did not.
    [[nodiscard]] const std::string& LoadError() const { return loadError; }

protected:
    // Load calls it instead of marking the screen loaded: the screen is not entered.
    void FailLoad(std::string reason) {
        loadError = std::move(reason);
        loaded = false;
    }
    // Load calls it on success.
    void MarkLoaded() {
        loadError.clear();
        loaded = true;
    }

    String name;
    bool loaded = false;
    std::string loadError;
};
