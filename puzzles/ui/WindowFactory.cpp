/*
 * Keeps an ordered list of class names paired with creator functions and finds a name by linear
 * search; SetCreator fills it, and Knows and CreateWindow only read it through CreatorOf, so a
 * name keeps its first creator.
 */
#include "puzzles/ui/WindowFactory.h"

#include "puzzles/ui/ObjectGrid.h"

namespace UI {

MyWndFactory::MyWndFactory() {
    // The result is dropped: the list starts empty and both arguments are set, so this
    // registration cannot fail.
    static_cast<void>(SetCreator(u"ObjectGrid", &CreateWindowOf<ObjectGrid>));
}

WindowCreator MyWndFactory::CreatorOf(const String& className) const {
    for (const auto& [name, creator] : creators) {
        if (name == className)
            return creator;
    }
    return nullptr;
}

bool MyWndFactory::SetCreator(const String& className, WindowCreator creator) {
    if (className.IsEmpty() || creator == nullptr)
        return false;
    // A second registration of ObjectGrid with CreateWindowOf<ObjectGrid> returns true and adds no
    // entry.
    if (WindowCreator known = CreatorOf(className))
        return known == creator;
    creators.emplace_back(className, creator);
    return true;
}

bool MyWndFactory::Knows(const String& className) const {
    return CreatorOf(className) != nullptr;
}

Window* MyWndFactory::CreateWindow(const String& className, Window* parent, WindowManager* manager,
                                   UIParams* params) {
    WindowCreator creator = CreatorOf(className);
    // An unregistered name yields null without building anything.
    return creator != nullptr ? creator(parent, manager, params) : nullptr;
}

} // namespace UI
