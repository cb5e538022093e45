/*
 * Runs the rewards screen. Load binds the windows listed in WindowTable into the state's pointer
 * fields and hooks up the buttons and the drag handler. Enter rebuilds the point counters and the
 * comic list from the context each time the screen becomes current, and Update sets View or Unlock
 * from the selection on every call. Unlocking spends COMIC_PRICE points and sets the comic's flag
 * in context.rewards. Viewing loads the comic under one shared image name into a modal frame whose
 * drag limits let a large picture pan. The viewer, message box and help page are modal layers
 * shown through the shared layers object.
 */
#include "puzzles/shell/RewardsState.h"

#include "puzzles/shell/AppContext.h"
#include "puzzles/shell/WindowText.h"
#include "puzzles/ui/Event.h"
#include "puzzles/ui/FixedButton.h"
#include "puzzles/ui/Label.h"
#include "puzzles/ui/ListView.h"
#include "puzzles/ui/StaticImage.h"

namespace {

// Name of the layout window BindScreen binds as this screen's root.
constexpr const char16_t* SCREEN = u"GameRewards";
// The state column's texts; Update reads the cell back and compares it with LOCKED, so the cell
// text is what decides the buttons.
constexpr const char16_t* OPENED = u"opened";
constexpr const char16_t* LOCKED = u"locked";
// The registry name every viewed comic is shown under; registering it again replaces the last.
constexpr const char16_t* VIEWED_IMAGE = u"comicsImage";

using UI::Bound;
using UI::WindowScope;

} // namespace

// Built once as a function-local static; each slot names a layout window and the member it is
// stored into. Modal slots start hidden and name their cancel button; the slots with a holder
// belong to that modal window.
std::span<const UI::WindowSlot<RewardsState>> RewardsState::WindowTable() {
    static const UI::WindowSlot<RewardsState> table[] = {
        Bound<&RewardsState::exitButton>({.name = u"ReExit", .className = "FixedButton"}),
        Bound<&RewardsState::viewButton>({.name = u"ReViewComics", .className = "FixedButton"}),
        Bound<&RewardsState::unlockButton>({.name = u"ReUnlockComics", .className = "FixedButton"}),
        Bound<&RewardsState::helpButton>({.name = u"ReHelpBtn", .className = "FixedButton"}),
        Bound<&RewardsState::list>({.name = u"listViewComics", .className = "ListView"}),
        Bound<&RewardsState::availableLabel>({.name = u"lbAvailPoints", .className = "Label"}),
        Bound<&RewardsState::totalLabel>({.name = u"lbTotalPoints", .className = "Label"}),
        Bound<&RewardsState::viewer>({.name = u"ReComics",
                                      .scope = WindowScope::Modal,
                                      .shownAtStart = false,
                                      .cancel = u"ReComicsClose"}),
        Bound<&RewardsState::comicImage>({.name = u"ReComicsImage",
                                          .className = "StaticImage",
                                          .holder = u"ReComics",
                                          .directChild = true}),
        Bound<&RewardsState::dragHandler>(
            {.name = u"ReComicsImageHandler", .holder = u"ReComics", .directChild = true}),
        Bound<&RewardsState::closeViewerButton>({.name = u"ReComicsClose",
                                                 .className = "FixedButton",
                                                 .holder = u"ReComics",
                                                 .directChild = true}),
        Bound<&RewardsState::messageBox>({.name = u"ReMsgBox",
                                          .scope = WindowScope::Modal,
                                          .shownAtStart = false,
                                          .cancel = u"ReMsgBoxButton"}),
        Bound<&RewardsState::messageTitle>(
            {.name = u"ReMsgTitle", .className = "Label", .holder = u"ReMsgBox"}),
        Bound<&RewardsState::messageText>(
            {.name = u"ReMsgMessage", .className = "Label", .holder = u"ReMsgBox"}),
        Bound<&RewardsState::messageButton>(
            {.name = u"ReMsgBoxButton", .className = "FixedButton", .holder = u"ReMsgBox"}),
        Bound<&RewardsState::helpPage>({.name = u"ReHelpWnd",
                                        .scope = WindowScope::Modal,
                                        .shownAtStart = false,
                                        .cancel = u"ReHelpBackBtn"}),
        Bound<&RewardsState::helpBackButton>(
            {.name = u"ReHelpBackBtn", .className = "FixedButton", .holder = u"ReHelpWnd"}),
    };
    return table;
}

// The same table turned into requirements, so the data pack check tests the layout against exactly
// what Load binds.
std::vector<UI::WindowRequirement> RewardsState::Windows() {
    return UI::RequirementsOf(WindowTable());
}

// Does nothing for an unbound label.
void RewardsState::SetLabel(UI::Label* label, uint32_t value) const {
    if (label != nullptr)
        SetWindowText(*label, String::FromUnsigned(value));
}

int32_t RewardsState::FirstComicRow() const {
    return list != nullptr && list->HasHead() ? 1 : 0;
}

// Every modal show or hide goes through layers, which is what lets Leave's HideAll close whatever
// is still up.
void RewardsState::ShowLayer(UI::Window* layer, bool shown) const {
    layers.Show(AppContext::Get().Manager(), layer, shown);
}

void RewardsState::Load() {
    AppContext& context = AppContext::Get();
    std::string problem;
    // On failure problem holds the reason; returning before any subscription leaves nothing hooked
    // and MarkLoaded uncalled.
    screen = UI::BindScreen(context.LayoutRoot(), SCREEN, WindowTable(), *this, layers, problem);
    if (screen == nullptr) {
        FailLoad(problem);
        return;
    }
    using Handler = bool (RewardsState::*)(const UI::EventArgs&);
    const std::pair<UI::Window*, Handler> buttons[] = {
        {exitButton, &RewardsState::OnExit},
        {viewButton, &RewardsState::OnView},
        {unlockButton, &RewardsState::OnUnlock},
        {closeViewerButton, &RewardsState::OnCloseViewer},
        {messageButton, &RewardsState::OnCloseMessage},
        {helpButton, &RewardsState::OnHelp},
        {helpBackButton, &RewardsState::OnHelpBack},
    };
    // One table drives every click binding, so a new button needs only a slot and a pair here.
    for (const auto& [window, handler] : buttons)
        UI::BindClick(window, handler, this);
    // A press would raise the handler above the viewer's close button, which then could not be
    // reached; it stays where the layout put it.
    dragHandler->SetOverlapped(false);
    // Down, move and up together make the drag: down records the grab offset, move repositions the
    // picture, up releases it.
    dragHandler->MouseDownEvent.Subscribe(UI::Bind(&RewardsState::OnDragDown, this));
    dragHandler->MouseMoveEvent.Subscribe(UI::Bind(&RewardsState::OnDragMove, this));
    dragHandler->MouseUpEvent.Subscribe(UI::Bind(&RewardsState::OnDragUp, this));
    // Reached only once every window and handler is bound.
    MarkLoaded();
}

void RewardsState::Enter() {
    AppContext& context = AppContext::Get();
    // Nothing is shown when Load failed or there is no window manager yet.
    if (screen == nullptr || context.Manager() == nullptr)
        return;
    context.Manager()->SetRoot(screen);
    screen->SetVisible(true);
    // Clears a drag that was still running when the screen was left, so the picture does not jump
    // on the first move.
    dragging = false;

    SetLabel(availableLabel, context.points.Available());
    SetLabel(totalLabel, context.points.Total());
    // Rebuilt from scratch on each entry, so flags changed elsewhere, or by an earlier unlock,
    // show up as they are now.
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
    // Row i + FirstComicRow shows comic i, numbered from 1: with a header, comic 0 is row 1 and
    // shows "1". The number from the file name, not i, picks the reward flag.
    for (int32_t i = 0; i < context.comics.Count(); ++i) {
        const String name = context.comics.FileName(i);
        const int32_t number = ComicList::NumberOf(name);
        const int32_t row = list->AddRow();
        list->SetCell(row, 0, String::FromInt(i + 1));
        list->SetCell(row, 1, ComicList::TitleOf(name));
        // A name with no number, or one outside the flag array (NumberOf giving -1, say), is shown
        // as locked instead of indexing past unlocked.
        const bool opened = number >= 0 && number < RewardProgress::COMIC_FLAGS &&
                            context.rewards.unlocked[static_cast<size_t>(number)] == 1;
        list->SetCell(row, 2, opened ? OPENED : LOCKED);
    }
    // Called once, after every row has been added.
    list->UpdateScroll();
}

void RewardsState::Leave() {
    if (screen == nullptr)
        return;
    CloseViewer();
    layers.HideAll(AppContext::Get().Manager());
}

void RewardsState::Update() {
    // Until Load has bound these three windows there is nothing to update.
    if (list == nullptr || viewButton == nullptr || unlockButton == nullptr)
        return;
    const int32_t row = list->Selected();
    // The header row 0, no selection, or a row past the end disables both buttons.
    if (row < FirstComicRow() || row >= list->RowCount()) {
        viewButton->SetEnabled(false);
        unlockButton->SetEnabled(false);
        return;
    }
    // The decision comes from the cell text, which UnlockSelected updates together with the flag.
    const bool locked = list->GetCell(row, 2) == LOCKED;
    viewButton->SetEnabled(!locked);
    unlockButton->SetEnabled(locked);
}

bool RewardsState::Back() {
    if (screen == nullptr)
        return false;
    // The viewer is checked first, then the message box, then the help page; each Back press
    // closes only one of them.
    if (viewer->IsVisible()) {
        CloseViewer();
        return true;
    }
    for (UI::Window* layer : {messageBox, helpPage}) {
        if (layer->IsVisible()) {
            ShowLayer(layer, false);
            return true;
        }
    }
    // With no layer up, Back leaves for the menu; it answers false only when Load never produced a
    // screen.
    AppContext::Get().stateManager->SetState(u"MenuState");
    return true;
}

void RewardsState::UnlockSelected() {
    AppContext& context = AppContext::Get();
    const int32_t row = list != nullptr ? list->Selected() : -1;
    // Row to comic index: with a header band, selected row 3 is comic 2; the header row itself
    // gives -1 and is rejected.
    const int32_t comic = row - FirstComicRow();
    if (row < 0 || comic < 0 || comic >= context.comics.Count())
        return;
    const int32_t number = ComicList::NumberOf(context.comics.FileName(comic));
    // A file whose name yields no usable flag number cannot be unlocked.
    if (number < 0 || number >= RewardProgress::COMIC_FLAGS)
        return;
    int32_t& flag = context.rewards.unlocked[static_cast<size_t>(number)];
    // An already opened comic costs nothing again.
    if (flag == 1)
        return;
    // The flag and the cell change only after Spend reports success; otherwise the player gets the
    // warning box and keeps the points.
    if (context.points.Spend(COMIC_PRICE)) {
        SetLabel(availableLabel, context.points.Available());
        flag = 1;
        list->SetCell(row, 2, OPENED);
        return;
    }
    SetWindowText(*messageTitle, u"WARNING");
    SetWindowText(*messageText, u"Not enough points");
    ShowLayer(messageBox, true);
}

void RewardsState::ViewSelected() {
    AppContext& context = AppContext::Get();
    const int32_t row = list != nullptr ? list->Selected() : -1;
    const int32_t comic = row - FirstComicRow();
    if (row < 0 || comic < 0 || comic >= context.comics.Count() || viewer == nullptr ||
        comicImage == nullptr || context.resourceRegistry == nullptr ||
        context.fileSystem == nullptr)
        return;
    Folder* folder = context.fileSystem->FindFolder(context.fileSystem->Root(), ComicList::FOLDER);
    // Re-registering the shared name swaps the previous comic out, and LoadPending brings the file
    // in before its size is asked for.
    imageIndex = context.resourceRegistry->Images().Register(VIEWED_IMAGE, folder,
                                                             context.comics.FileName(comic));
    context.resourceRegistry->LoadPending();
    comicImage->SetImage(VIEWED_IMAGE);
    // Reset first so that, with no renderer, the picture is sized 0 by 0 instead of keeping the
    // last comic's size.
    imageWidth = 0;
    imageHeight = 0;
    if (UI::Renderer* renderer = context.Renderer())
        (void)renderer->GetImageSize(imageWidth, imageHeight, imageIndex);
    comicImage->SetSize(imageWidth, imageHeight);

    // The frame's size sets the panning limits below.
    const int32_t frameWidth = viewer->Width();
    const int32_t frameHeight = viewer->Height();
    dragging = false;
    ShowLayer(viewer, true);
    // A picture larger than the frame pans until its far edge meets the frame's; a smaller one
    // stays at the frame's corner.
    comicImage->SetPosition(0, 0);
    // Frame 640 wide, picture 1000: MinX is -360, so X runs from -360 to 0. Picture 500: MinX is
    // 0, and the picture stays at 0.
    comicImage->SetMinX(frameWidth - imageWidth < 0 ? frameWidth - imageWidth : 0);
    comicImage->SetMinY(frameHeight - imageHeight < 0 ? frameHeight - imageHeight : 0);
    comicImage->SetMaxX(0);
    comicImage->SetMaxY(0);
}

// Also used by Leave and Back; it unloads the shared image each time, whether or not the viewer is
// up.
void RewardsState::CloseViewer() {
    ShowLayer(viewer, false);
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
    ShowLayer(messageBox, false);
    return true;
}
bool RewardsState::OnHelp(const UI::EventArgs&) {
    ShowLayer(helpPage, true);
    return true;
}
bool RewardsState::OnHelpBack(const UI::EventArgs&) {
    ShowLayer(helpPage, false);
    return true;
}

bool RewardsState::OnDragDown(const UI::EventArgs& args) {
    // The drag handler's mouse events carry MouseEventArgs, so the cast reads their position.
    const auto& mouse = static_cast<const UI::MouseEventArgs&>(args);
    if (comicImage == nullptr)
        return true;
    if (UI::WindowManager* manager = AppContext::Get().Manager())
        manager->SetCapturedWindow(dragHandler);
    // Offset from the picture's corner to the pointer: pointer at 300 with the picture at X -100
    // gives grabX 400, so a move to 250 puts the picture at -150.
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

// Releases the capture and ends the drag.
bool RewardsState::OnDragUp(const UI::EventArgs&) {
    if (UI::WindowManager* manager = AppContext::Get().Manager())
        manager->SetCapturedWindow(nullptr);
    dragging = false;
    return true;
}
