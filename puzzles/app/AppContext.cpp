#include "puzzles/app/AppContext.h"

#include "puzzles/app/LogicApp.h"

namespace {

AppContext* context = nullptr;

} // namespace

AppContext& AppContext::Get() {
    if (context == nullptr)
        context = new AppContext();
    return *context;
}

AppContext* AppContext::Existing() {
    return context;
}

void AppContext::Destroy() {
    AppContext* doomed = context;
    context = nullptr;
    delete doomed;
}

AppContext::AppContext() : stateManager(std::make_unique<StateManager>()) {}

AppContext::~AppContext() {
    // Screens first: they may still use the services below while they unload.
    stateManager.reset();
    resourceRegistry.reset();
    // The sounds go before the file tree that their data came from.
    soundManager.reset();
    imagesFolder = nullptr;
    xmlFolder = nullptr;
    fileSystem.reset();
}

bool AppContext::BaseLoad(std::string& missing) {
    fileSystem = programFolder.IsEmpty() ? std::make_unique<FileSystem>()
                                         : std::make_unique<FileSystem>(programFolder);
    if (fileSystem->Init() < 0 || fileSystem->Root() == nullptr) {
        missing = "cannot read the program folder " + fileSystem->BasePath().ToUtf8();
        return false;
    }
    imagesFolder = fileSystem->FindFolder(fileSystem->Root(), u"Images");
    xmlFolder = fileSystem->FindFolder(fileSystem->Root(), u"XML");
    for (const auto& [folder, name] :
         {std::pair{imagesFolder, "Images"}, std::pair{xmlFolder, "XML"}}) {
        if (folder == nullptr) {
            missing = std::string("data pack missing: no \"") + name + "\" folder in " +
                      fileSystem->BasePath().ToUtf8();
            return false;
        }
    }
    resourceRegistry = std::make_unique<ResourceRegistry>(*fileSystem);
    if (app != nullptr) {
        soundManager = std::make_unique<SoundManager>(app->GetSound(), *fileSystem);
        // Without sounds the program runs silent; that is no reason to refuse to start.
        if (soundManager->Init())
            soundManager->LoadSamples(u"sound");
    }
    return true;
}
