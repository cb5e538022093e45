#include "puzzles/shell/RewardsState.h"

#include "puzzles/shell/AppContext.h"
#include "puzzles/shell/WindowText.h"
#include "puzzles/ui/Event.h"
#include "puzzles/ui/ListView.h"
#include "puzzles/ui/StaticImage.h"

namespace {

constexpr const char16_t* OPENED = u"opened";
constexpr const char16_t* LOCKED = u"locked";
// The registry name every viewed comic is shown under; registering it again replaces the last.
constexpr const char16_t* VIEWED_IMAGE = u"comicsImage";

// A layer shown comes to the front: a tap on the list raises the list above the layers laid out
// before it, and a layer must never open behind it.
void Show(UI::Window* window, bool visible) {
    if (window == nullptr)
        return;
    window->SetVisible(visible);
    if (visible)
        window->BringToFront();
}

bool Shown(const UI::Window* window) {
    return window != nullptr && window->IsVisible();
}

} // namespace

UI::Window* RewardsState::Find(const char16_t* name) const {
    return screen != nullptr ? screen->FindChildByName(name) : nullptr;
}

void RewardsState::SetLabel(const char16_t* name, uint32_t value) const {
    if (UI::Window* label = Find(name))
        SetWindowText(*label, String::FromUnsigned(value));
}

int32_t RewardsState::FirstComicRow() const {
    return list != nullptr && list->HasHead() ? 1 : 0;
}

void RewardsState::Enter() {
    AppContext& context = AppContext::Get();
    UI::Window* root = context.LayoutRoot();
    screen = root != nullptr ? root->FindChildByName(u"GameRewards") : nullptr;
    if (screen == nullptr || context.Manager() == nullptr)
        return;
    context.Manager()->SetRoot(screen);
    screen->SetVisible(true);

    using Handler = bool (RewardsState::*)(const UI::EventArgs&);
    const struct {
        const char16_t* name;
        Handler handler;
    } buttons[] = {
        {u"ReExit", &RewardsState::OnExit},
        {u"ReViewComics", &RewardsState::OnView},
        {u"ReUnlockComics", &RewardsState::OnUnlock},
        {u"ReComicsClose", &RewardsState::OnCloseViewer},
        {u"ReMsgBoxButton", &RewardsState::OnCloseMessage},
        {u"ReHelpBtn", &RewardsState::OnHelp},
        {u"ReHelpBackBtn", &RewardsState::OnHelpBack},
    };
    for (const auto& button : buttons) {
        if (UI::Window* window = Find(button.name))
            window->MouseUpEvent.Subscribe(UI::Bind(button.handler, this));
    }
    viewButton = Find(u"ReViewComics");
    unlockButton = Find(u"ReUnlockComics");
    list = dynamic_cast<UI::ListView*>(Find(u"listViewComics"));
    comicImage = Find(u"ReComicsImage");
    dragHandler = Find(u"ReComicsImageHandler");
    if (dragHandler != nullptr) {
        // A press would raise the handler above the viewer's close button, which then could not
        // be reached; it stays where the layout put it.
        dragHandler->SetOverlapped(false);
        dragHandler->MouseDownEvent.Subscribe(UI::Bind(&RewardsState::OnDragDown, this));
        dragHandler->MouseMoveEvent.Subscribe(UI::Bind(&RewardsState::OnDragMove, this));
        dragHandler->MouseUpEvent.Subscribe(UI::Bind(&RewardsState::OnDragUp, this));
    }
    dragging = false;

    SetLabel(u"lbAvailPoints", context.rewards.availablePoints);
    SetLabel(u"lbTotalPoints", context.rewards.totalPoints);
    if (list == nullptr)
        return;
    list->ClearRows();
    list->SetColumnCount(3);
    list->SetColumnWidths({40, -1, 120});
    // A list with a header band shows row 0 as the band's texts and never selects it, so the
    // comics start below it there; otherwise the first comic could never be chosen.
    if (list->HasHead()) {
        const int32_t head = list->AddRow();
        list->SetCell(head, 0, u"No.");
        list->SetCell(head, 1, u"Title");
        list->SetCell(head, 2, u"State");
    }
    for (int32_t i = 0; i < context.comics.Count(); ++i) {
        const String name = context.comics.FileName(i);
        const int32_t number = ComicList::NumberOf(name);
        const int32_t row = list->AddRow();
        list->SetCell(row, 0, String::FromInt(i + 1));
        list->SetCell(row, 1, ComicList::TitleOf(name));
        const bool opened = number >= 0 && number < RewardProgress::COMIC_FLAGS &&
                            context.rewards.unlocked[static_cast<size_t>(number)] == 1;
        list->SetCell(row, 2, opened ? OPENED : LOCKED);
    }
    list->UpdateScroll();
}

void RewardsState::Update() {
    if (list == nullptr || viewButton == nullptr || unlockButton == nullptr)
        return;
    const int32_t row = list->Selected();
    if (row < FirstComicRow() || row >= list->RowCount()) {
        viewButton->SetEnabled(false);
        unlockButton->SetEnabled(false);
        return;
    }
    const bool locked = list->GetCell(row, 2) == LOCKED;
    viewButton->SetEnabled(!locked);
    unlockButton->SetEnabled(locked);
}

bool RewardsState::Back() {
    if (Shown(Find(u"ReComics"))) {
        CloseViewer();
        return true;
    }
    for (const char16_t* layer : {u"ReMsgBox", u"ReHelpWnd"}) {
        if (UI::Window* window = Find(layer); Shown(window)) {
            window->SetVisible(false);
            return true;
        }
    }
    AppContext::Get().stateManager->SetState(u"MenuState");
    return true;
}

void RewardsState::UnlockSelected() {
    AppContext& context = AppContext::Get();
    const int32_t row = list != nullptr ? list->Selected() : -1;
    const int32_t comic = row - FirstComicRow();
    if (row < 0 || comic < 0 || comic >= context.comics.Count())
        return;
    const int32_t number = ComicList::NumberOf(context.comics.FileName(comic));
    if (number < 0 || number >= RewardProgress::COMIC_FLAGS)
        return;
    int32_t& flag = context.rewards.unlocked[static_cast<size_t>(number)];
    if (flag == 1)
        return;
    if (context.rewards.availablePoints >= COMIC_PRICE) {
        context.rewards.availablePoints -= COMIC_PRICE;
        SetLabel(u"lbAvailPoints", context.rewards.availablePoints);
        flag = 1;
        list->SetCell(row, 2, OPENED);
        return;
    }
    if (UI::Window* title = Find(u"ReMsgTitle"))
        SetWindowText(*title, u"WARNING");
    if (UI::Window* message = Find(u"ReMsgMessage"))
        SetWindowText(*message, u"Not enough points");
    Show(Find(u"ReMsgBox"), true);
}

void RewardsState::ViewSelected() {
    AppContext& context = AppContext::Get();
    const int32_t row = list != nullptr ? list->Selected() : -1;
    const int32_t comic = row - FirstComicRow();
    UI::Window* viewer = Find(u"ReComics");
    if (row < 0 || comic < 0 || comic >= context.comics.Count() || viewer == nullptr ||
        comicImage == nullptr || context.resourceRegistry == nullptr ||
        context.fileSystem == nullptr)
        return;
    Folder* folder = context.fileSystem->FindFolder(context.fileSystem->Root(), ComicList::FOLDER);
    imageIndex = context.resourceRegistry->Images().Register(VIEWED_IMAGE, folder,
                                                             context.comics.FileName(comic));
    context.resourceRegistry->LoadPending();
    if (auto* image = dynamic_cast<UI::StaticImage*>(comicImage))
        image->SetImage(VIEWED_IMAGE);
    imageWidth = 0;
    imageHeight = 0;
    if (UI::Renderer* renderer = context.Renderer())
        (void)renderer->GetImageSize(imageWidth, imageHeight, imageIndex);
    comicImage->SetSize(imageWidth, imageHeight);

    const int32_t frameWidth = viewer->Width();
    const int32_t frameHeight = viewer->Height();
    dragging = false;
    Show(viewer, true);
    // A picture larger than the frame pans until its far edge meets the frame's; a smaller one
    // stays at the frame's corner.
    comicImage->SetPosition(0, 0);
    comicImage->SetMinX(frameWidth - imageWidth < 0 ? frameWidth - imageWidth : 0);
    comicImage->SetMinY(frameHeight - imageHeight < 0 ? frameHeight - imageHeight : 0);
    comicImage->SetMaxX(0);
    comicImage->SetMaxY(0);
}

void RewardsState::CloseViewer() {
    Show(Find(u"ReComics"), false);
    dragging = false;
    AppContext& context = AppContext::Get();
    if (context.resourceRegistry != nullptr)
        context.resourceRegistry->Images().Unload(VIEWED_IMAGE);
}

bool RewardsState::OnExit(const UI::EventArgs&) {
    AppContext::Get().stateManager->SetState(u"MenuState");
    return true;
}
bool RewardsState::OnView(const UI::EventArgs&) {
    ViewSelected();
    return true;
}
bool RewardsState::OnUnlock(const UI::EventArgs&) {
    UnlockSelected();
    return true;
}
bool RewardsState::OnCloseViewer(const UI::EventArgs&) {
    CloseViewer();
    return true;
}
bool RewardsState::OnCloseMessage(const UI::EventArgs&) {
    Show(Find(u"ReMsgBox"), false);
    return true;
}
bool RewardsState::OnHelp(const UI::EventArgs&) {
    Show(Find(u"ReHelpWnd"), true);
    return true;
}
bool RewardsState::OnHelpBack(const UI::EventArgs&) {
    Show(Find(u"ReHelpWnd"), false);
    return true;
}

bool RewardsState::OnDragDown(const UI::EventArgs& args) {
    const auto& mouse = static_cast<const UI::MouseEventArgs&>(args);
    if (comicImage == nullptr)
        return true;
    if (UI::WindowManager* manager = AppContext::Get().Manager())
        manager->SetCapturedWindow(dragHandler);
    grabX = mouse.x - comicImage->X();
    grabY = mouse.y - comicImage->Y();
    dragging = true;
    return true;
}

bool RewardsState::OnDragMove(const UI::EventArgs& args) {
    const auto& mouse = static_cast<const UI::MouseEventArgs&>(args);
    if (dragging && comicImage != nullptr)
        comicImage->SetPosition(mouse.x - grabX, mouse.y - grabY);
    return true;
}

bool RewardsState::OnDragUp(const UI::EventArgs&) {
    if (UI::WindowManager* manager = AppContext::Get().Manager())
        manager->SetCapturedWindow(nullptr);
    dragging = false;
    return true;
}
