#pragma once

#include <cstdint>
#include <memory>

namespace UI {

class Window;

// Arguments of every window event. Handlers receive them by const reference and cast to the
// class the event is documented to carry.
class EventArgs {
public:
    virtual ~EventArgs() = default;
};

// An event about one window.
class WindowEventArgs : public EventArgs {
public:
    explicit WindowEventArgs(Window* window) : window(window) {}

    Window* window = nullptr;
};

// A focus change: other is the new focus for the losing window and the old focus for the gaining
// one (null allowed).
class WindowChangeEventArgs : public WindowEventArgs {
public:
    WindowChangeEventArgs(Window* window, Window* other) : WindowEventArgs(window), other(other) {}

    Window* other = nullptr;
};

// A stylus event; x and y are relative to the window's own origin, down is 1 while pressed.
class MouseEventArgs : public WindowEventArgs {
public:
    MouseEventArgs(Window* window, int32_t x, int32_t y, uint8_t down)
        : WindowEventArgs(window), x(x), y(y), down(down) {}

    int32_t x = 0;
    int32_t y = 0;
    uint8_t down = 0;
};

// A key event with the key code as the application frame delivered it.
class KeyboardEventArgs : public WindowEventArgs {
public:
    KeyboardEventArgs(Window* window, int32_t key) : WindowEventArgs(window), key(key) {}

    int32_t key = 0;
};

// The one kind of callable an event holds.
template <typename Result, typename Argument>
class SubscriberInterface {
public:
    virtual Result invoke(Argument args) = 0;
    virtual ~SubscriberInterface() = default;
};

using Subscriber = SubscriberInterface<bool, const EventArgs&>;

// Binds a member function of a screen or control to an event. The object is not owned: whoever
// subscribes outlives the window tree or resubscribes before going away.
template <typename T>
class _memberBinder final : public Subscriber {
public:
    using Method = bool (T::*)(const EventArgs&);

    _memberBinder(Method method, T* object) : method(method), object(object) {}

    bool invoke(const EventArgs& args) override { return (object->*method)(args); }

private:
    Method method;
    T* object;
};

// Shorthand: Bind(&MenuState::OnPlay, this).
template <typename T>
std::unique_ptr<Subscriber> Bind(bool (T::*method)(const EventArgs&), T* object) {
    return std::make_unique<_memberBinder<T>>(method, object);
}

// An event with at most one subscriber, which it owns. A new subscriber replaces (and deletes)
// the previous one; there is deliberately no list, so a screen re-entering resubscribes safely.
class Event {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    // A handler may destroy the window that raises the event, and the event with it: Fire is told,
    // so it touches nothing of the event once the subscriber returns.
    ~Event() {
        if (alive != nullptr)
            *alive = false;
    }

    // Takes ownership; the previous subscriber is deleted. Null just removes it. A handler may
    // replace its own subscriber: the running one is kept until it has returned.
    void Subscribe(std::unique_ptr<Subscriber> next) {
        if (firing > 0 && retired == nullptr)
            retired = std::move(subscriber);
        subscriber = std::move(next);
    }

    // Calls the subscriber with args and returns its result; true when there is none.
    bool Fire(const EventArgs& args) {
        if (subscriber == nullptr)
            return true;
        bool stillHere = true;
        bool* outer = alive;
        alive = &stillHere;
        ++firing;
        const bool result = subscriber->invoke(args);
        if (!stillHere) {
            // Destroyed by its own subscriber: an enclosing Fire of this event must stop too.
            if (outer != nullptr)
                *outer = false;
            return result;
        }
        alive = outer;
        if (--firing == 0)
            retired.reset();
        return result;
    }

    [[nodiscard]] bool HasSubscriber() const { return subscriber != nullptr; }

private:
    std::unique_ptr<Subscriber> subscriber;
    // The subscriber replaced while it was running, freed once the event has returned.
    std::unique_ptr<Subscriber> retired;
    int32_t firing = 0;
    // The flag of the innermost Fire in progress, cleared by the destructor.
    bool* alive = nullptr;
};

} // namespace UI
