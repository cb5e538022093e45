#include "puzzles/ui/WindowFactory.h"

#include "puzzles/ui/ObjectGrid.h"

namespace UI {

MyWndFactory::MyWndFactory() {
    static_cast<void>(SetCreator(u"ObjectGrid", &CreateWindowOf<ObjectGrid>));
}

bool MyWndFactory::SetCreator(const String& className, WindowCreator creator) {
    for (size_t i = 0; i < CLASS_NAMES.size(); ++i) {
        if (className == CLASS_NAMES[i]) {
            creators[i] = creator;
            return true;
        }
    }
    return false;
}

Window* MyWndFactory::CreateWindow(const String& className, Window* parent, WindowManager* manager,
                                   UIParams* params) {
    for (size_t i = 0; i < CLASS_NAMES.size(); ++i) {
        if (className == CLASS_NAMES[i])
            return creators[i] != nullptr ? creators[i](parent, manager, params) : nullptr;
    }
    return nullptr;
}

} // namespace UI
