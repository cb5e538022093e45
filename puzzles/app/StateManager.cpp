/*
 * Holds the screens in registration order, a history of screens that were pushed over, and two
 * pointers: current, and pending, the switch waiting for the next Update. SetState, PushState and
 * ReturnToPrevious only set pending; Update applies it.
 */
#include "puzzles/app/StateManager.h"

StateManager::~StateManager() {
    // Every loaded screen is unloaded before any screen is destroyed.
    for (auto& state : states) {
        if (state->IsLoaded())
            state->Unload();
    }
    // In registration order, so later screens may still rely on earlier ones while they go.
    for (auto& state : states)
        state.reset();
    states.Clear();
    history.Clear();
}

State* StateManager::Find(const String& name) const {
    for (const auto& state : states) {
        if (state->Name() == name)
            return state.get();
    }
    return nullptr;
}

void StateManager::AddState(std::unique_ptr<State> state) {
    // A null or duplicate screen is dropped, destroyed when its pointer goes out of scope.
    if (!state || Find(state->Name()) != nullptr)
        return;
    (void)states.Append(std::move(state));
}

void StateManager::SetState(const String& name) {
    for (const auto& state : states) {
        if (state->Name() == name) {
            pending = state.get();
            unloadPrevious = false;
        }
    }
}

void StateManager::PushState(const String& name) {
    for (const auto& state : states) {
        if (state->Name() == name) {
            // Pushes the current screen, which is null when none is shown yet; ReturnToPrevious
            // reads it back later.
            history.PushFront(current);
            pending = state.get();
            unloadPrevious = false;
        }
    }
}

void StateManager::ReturnToPrevious(bool unload) {
    // An empty history yields the sentinel's null value: no switch.
    pending = static_cast<State*>(history.First()->value);
    unloadPrevious = unload;
}

void StateManager::Update() {
    // Covers both no switch (both null) and a switch to the current screen, which is dropped
    // without Leave or Enter.
    if (pending == current) {
        pending = nullptr;
        if (current != nullptr)
            current->Update();
        return;
    }
    if (pending != nullptr) {
        if (!pending->IsLoaded()) {
            pending->Load();
            // Only a failure with a reason cancels the switch; a Load that sets neither loaded nor
            // a reason still goes on to Enter.
            if (!pending->IsLoaded() && !pending->LoadError().empty()) {
                loadFailure = pending->Name().ToUtf8() + ": " + pending->LoadError();
                pending = nullptr;
                unloadPrevious = false;
                if (current != nullptr)
                    current->Update();
                return;
            }
        }
        if (current != nullptr) {
            // Progress is saved before Leave, and the old screen is unloaded only when
            // ReturnToPrevious asked for it.
            current->SaveProgress();
            current->Leave();
            if (unloadPrevious)
                current->Unload();
        }
        pending->Enter();
        current = pending;
        pending = nullptr;
        unloadPrevious = false;
    }
    // The new screen gets its first Update in the same frame in which it was entered.
    if (current != nullptr)
        current->Update();
}

void StateManager::Render(Graphics::Surface16& target) {
    if (current != nullptr)
        current->Render(target);
}
