/*
 * Runs the host-or-join screen for two-device play. Host and Join give Begin a new handler built
 * on a fresh Bluetooth transport. Begin stores the handler in the game context and registers this
 * screen as the listener. RenderFrame polls the transport each frame; state changes arrive in
 * OnEvent, which switches the view through ShowView, and ShowView rebuilds the buttons. Failures
 * returned directly by transport calls become a message block through ShowResult. Once the
 * connected view has lasted enough frames, the two-device game is entered.
 */
#include "bowling/app/BTConnectorMenu.h"

#include "bowling/app/GameContext.h"
#include "bowling/app/ImageTable.h"
#include "bowling/app/ListMenuElement.h"
#include "bowling/app/Menu.h"
#include "bowling/app/MultiPlayer.h"
#include "bowling/app/NoFixedRectButton.h"
#include "bowling/app/TextTable.h"
#include "bowling/net/BluetoothNetSystem.h"
#include "bowling/net/ClientNetGameHandler.h"
#include "bowling/net/HostNetGameHandler.h"
#include "bowling/view/PackLayout.h"

#include <algorithm>
#include <cstdio>

namespace {

// These are the MenuElement ids that StylusUp switches on.
enum ButtonId : int32_t {
    BackId = 0,
    HostId = 1,
    JoinId = 2,
    ConnectId = 3,
    SearchId = 4,
};

namespace Blocks = PackLayout::ConnectorBlock;
// The Back button's caption.
constexpr int32_t BackBlock = 5;

// Pairs a transport result code with the text block shown for it. ShowResult searches these pairs,
// and TextBlocks lists their blocks.
struct ResultText {
    int32_t result;
    int32_t block;
};
// Every failure the transport reports has its text.
constexpr ResultText ResultTexts[] = {
    {NET_SERVICE_NOT_FOUND, Blocks::ServiceNotFound},
    {NET_HOST_FAILED, Blocks::HostingFailed},
    {NET_CONNECT_FAILED, Blocks::ConnectFailed},
    {NET_SEARCH_FAILED, Blocks::SearchFailed},
};

// The view of each transport state 1-5, in state order.
constexpr BTConnectorMenu::View StateViews[] = {
    BTConnectorMenu::View::Hosting,    BTConnectorMenu::View::Connecting,
    BTConnectorMenu::View::Connected,  BTConnectorMenu::View::Searching,
    BTConnectorMenu::View::SearchDone,
};

// The link of this run; one per program, like the other command-line options.
LinkChoice& ChosenLink() {
    // A single function-local instance serves every menu; UseLink overwrites it.
    static LinkChoice choice;
    return choice;
}

std::unique_ptr<NetSystem> NewTransport() {
    std::string note;
    std::unique_ptr<Platform::LinkStack> stack = CreateLinkStack(ChosenLink(), note);
    // Said once per run: the player asked for (or has) no usable Bluetooth.
    static bool told = false;
    // The note is printed at most once per process, however many transports are created.
    if (!note.empty() && !told) {
        std::fprintf(stderr, "tolvarin: %s\n", note.c_str());
        told = true;
    }
    return std::make_unique<BluetoothNetSystem>(std::move(stack));
}

std::unique_ptr<MenuElement> MakeBar(int32_t id, int32_t block) {
    GameContext& context = GameContext::Get();
    const TextBlock& b = context.texts->Block(block);
    auto bar = std::make_unique<MenuElement>();
    bar->id = id;
    bar->normalPicture = ImageTable::BarOff;
    bar->litPicture = ImageTable::BarOn;
    bar->iconPicture = 11;
    bar->font = &context.font;
    bar->litFont = &context.selectedFont;
    // Position and size come from the first four numbers of the block, and the caption from the
    // same block's text.
    bar->SetGeometry(b.a, b.b, b.c, b.d, 32, 3, BTConnectorMenu::Text(block));
    return bar;
}

std::unique_ptr<MenuElement> MakePictureButton(int32_t id, bool start, int32_t block) {
    // Start buttons use the start pictures at (0, 267); all others use the exit pictures at (155,
    // 273).
    std::unique_ptr<NoFixedRectButton> button =
        start ? MakeButton(id, ImageTable::StartOff, ImageTable::StartOn, 0, 267, block)
              : MakeButton(id, ImageTable::ExitOff, ImageTable::ExitOn, 155, 273, block);
    button->SetCaption(BTConnectorMenu::Text(block));
    // A pack without the block still gets a button the player can press.
    if (button->width <= 0 || button->height <= 0) {
        button->width = PackLayout::PictureButton.width;
        button->height = PackLayout::PictureButton.height;
    }
    return button;
}

} // namespace

void BTConnectorMenu::UseLink(const LinkChoice& choice) {
    ChosenLink() = choice;
}

std::u16string_view BTConnectorMenu::Text(int32_t block) {
    const TextTable& texts = *GameContext::Get().texts;
    // Any index outside the table, including a negative one, gives Undefined instead of reading
    // the table.
    return block >= 0 && block < texts.Count() ? texts.Text(block) : Undefined;
}

std::vector<int32_t> BTConnectorMenu::TextBlocks() {
    // 15 fixed blocks plus the 4 failure blocks from ResultTexts make 19.
    std::vector<int32_t> blocks = {BackBlock,           Blocks::Title,    Blocks::Host,
                                   Blocks::Join,        Blocks::Hosting,  Blocks::Searching,
                                   Blocks::ChooseHost,  Blocks::Connect,  Blocks::Connecting,
                                   Blocks::Connected,   Blocks::NoHosts,  Blocks::ConnectionLost,
                                   Blocks::SearchAgain, Blocks::HostList, Blocks::ConnectDropped};
    for (const ResultText& r : ResultTexts)
        blocks.push_back(r.block);
    return blocks;
}

// The fonts are set on both containers before Prepare builds the first view.
void BTConnectorMenu::Build() {
    GameContext& context = GameContext::Get();
    buttons.font = &context.font;
    buttons.litFont = &context.selectedFont;
    hostRows.font = &context.font;
    hostRows.litFont = &context.selectedFont;
    Prepare();
}

void BTConnectorMenu::Prepare() {
    messageBlock = -1;
    ShowView(View::Choice);
}

// Rules for the message: going from Connecting to SearchDone shows ConnectDropped. Entering Choice
// or SearchDone in any other way keeps the current message, so a failure set by ShowResult stays
// visible. Entering any other view clears it. The frame count restarts on every switch, so the
// connected delay counts from entering that view.
void BTConnectorMenu::ShowView(View next) {
    if (view == View::Connecting && next == View::SearchDone) {
        // The host went away before the link opened; the list is still there to retry.
        messageBlock = Blocks::ConnectDropped;
    } else if (next != View::Choice && next != View::SearchDone) {
        messageBlock = -1;
    }
    view = next;
    connectedFrames = 0;
    Rebuild();
}

void BTConnectorMenu::Rebuild() {
    GameContext& context = GameContext::Get();
    buttons.ClearChildren();
    hostRows.ClearChildren();
    // The search-done view uses the ChooseHost block for its title; every other view uses Title.
    const TextBlock& title =
        context.texts->Block(view == View::SearchDone ? Blocks::ChooseHost : Blocks::Title);
    buttons.SetTitle(Text(view == View::SearchDone ? Blocks::ChooseHost : Blocks::Title));
    buttons.titleX = title.a;
    buttons.titleY = title.b;

    if (view == View::Choice) {
        buttons.AddChild(MakeBar(HostId, Blocks::Host));
        buttons.AddChild(MakeBar(JoinId, Blocks::Join));
    } else if (view == View::SearchDone) {
        const TextBlock& rows = context.texts->Block(Blocks::HostList);
        // For HostList, a is the row pitch, b the most rows shown and c the row width. Both a and
        // b are raised to at least 1. Example: with a pitch of 20, row i sits at title.d + 20*i.
        const int32_t pitch = std::max(rows.a, 1);
        const int32_t shown = std::max(rows.b, 1);
        const std::vector<std::unique_ptr<NetHost>>& hosts =
            context.netHandler->Transport().GetHosts();
        // Hosts beyond the shown limit are not listed and cannot be chosen.
        for (size_t i = 0; i < hosts.size() && static_cast<int32_t>(i) < shown; ++i) {
            auto row = std::make_unique<ListMenuElement>();
            row->id = static_cast<int32_t>(i);
            row->mode = 0;
            row->font = &context.smallFont;
            row->litFont = &context.smallFont;
            const String name = hosts[i]->GetName();
            row->SetGeometry(title.c, title.d + pitch * static_cast<int32_t>(i), rows.c, pitch, 0,
                             0, name.View().empty() ? Text(Blocks::HostList) : name.View());
            hostRows.AddChild(std::move(row));
        }
        hostRows.Select(0);
        const bool none = hostRows.ChildCount() == 0;
        // offerSearch is only ever set here and in SearchAgain, and only cleared in OnEvent when a
        // search finishes. Once set, it stays set until the next search-done event.
        if (none || messageBlock == Blocks::ConnectDropped)
            offerSearch = true;
        buttons.AddChild(offerSearch ? MakePictureButton(SearchId, true, Blocks::SearchAgain)
                                     : MakePictureButton(ConnectId, true, Blocks::Connect));
    }
    // Back is added last in every view, and the selection returns to the first button.
    buttons.AddChild(MakePictureButton(BackId, false, BackBlock));
    buttons.Select(0);
}

// A result that is not in ResultTexts, success included, leaves no message.
void BTConnectorMenu::ShowResult(int32_t result) {
    messageBlock = -1;
    for (const ResultText& r : ResultTexts)
        if (r.result == result)
            messageBlock = r.block;
}

int32_t BTConnectorMenu::OnEvent(int32_t message, int32_t parameter, int32_t, int32_t) {
    if (message != NET_STATE_CHANGED)
        return -1;
    // Parameters outside the hosting-to-search-done range are ignored, but the message is still
    // reported as handled. Non-state messages return -1.
    if (parameter >= NET_HOSTING && parameter <= NET_SEARCH_DONE) {
        // Cleared before ShowView so that Rebuild decides afresh whether to offer Search or
        // Connect.
        if (parameter == NET_SEARCH_DONE)
            offerSearch = false;
        // The views follow the state order, so NET_HOSTING maps to Hosting and NET_SEARCH_DONE to
        // SearchDone.
        ShowView(StateViews[parameter - NET_HOSTING]);
    }
    return NET_STATE_CHANGED;
}

NetSystem& BTConnectorMenu::Begin(std::unique_ptr<NetGameHandler> handler) {
    GameContext& context = GameContext::Get();
    // Replaces any previous handler. The old one is destroyed by the unique_ptr assignment.
    context.netHandler = std::move(handler);
    (void)context.netHandler->OpenSession(0, 0);
    // The screen starts listening only after OpenSession has run. OpenSession's result is not
    // checked.
    context.netHandler->Transport().SetListener(this);
    return context.netHandler->Transport();
}

void BTConnectorMenu::Host() {
    // Only an immediate failure is shown here. Progress arrives later as state events.
    ShowResult(Begin(std::make_unique<HostNetGameHandler>(NewTransport())).StartHost());
}

void BTConnectorMenu::Join() {
    ShowResult(Begin(std::make_unique<ClientNetGameHandler>(NewTransport())).SearchHosts());
}

void BTConnectorMenu::SearchAgain() {
    GameContext& context = GameContext::Get();
    // With no handler, or when hosting, a new client is started through Join, which replaces the
    // handler.
    if (context.netHandler == nullptr || context.netHandler->IsHost()) {
        Join();
        return;
    }
    messageBlock = -1;
    ShowResult(context.netHandler->Transport().SearchHosts());
    // A message means this search failed, so the view is rebuilt with the Search button still
    // offered.
    if (messageBlock != -1) {
        offerSearch = true;
        Rebuild();
    }
}

void BTConnectorMenu::Connect() {
    GameContext& context = GameContext::Get();
    if (context.netHandler == nullptr)
        return;
    // Service discovery and connecting are only available on the Bluetooth transport; with any
    // other transport this does nothing.
    auto* transport = dynamic_cast<BluetoothNetSystem*>(&context.netHandler->Transport());
    if (transport == nullptr)
        return;
    const std::vector<std::unique_ptr<NetHost>>& hosts = transport->GetHosts();
    // A negative selection turns into a very large size_t and fails the bound check below.
    const auto chosen = static_cast<size_t>(hostRows.SelectedChild());
    if (chosen >= hosts.size())
        return;
    NetHost& host = *hosts[chosen];
    // The chosen host's service must be found before ConnectTo is tried.
    const int32_t found = transport->DiscoverService(host);
    if (found != NET_OK) {
        // The player may pick again.
        ShowResult(found);
        return;
    }
    ShowResult(transport->ConnectTo(host));
}

void BTConnectorMenu::Back() {
    GameContext& context = GameContext::Get();
    // The main menu becomes current even if the disconnect fails. The handler stays in the
    // context.
    context.current = context.mainMenu.get();
    if (context.netHandler != nullptr)
        (void)context.netHandler->Transport().Disconnect();
}

void BTConnectorMenu::DrawBlock(Graphics::Surface16& surface, int32_t block) {
    GameContext& context = GameContext::Get();
    const TextBlock& b = context.texts->Block(block);
    // Drawn at the block's a, b position in the normal font.
    context.DrawString(surface, &context.font, b.a, b.b, Text(block));
}

void BTConnectorMenu::RenderFrame(Graphics::Surface16& surface) {
    GameContext& context = GameContext::Get();
    // The transport's news (state changes reach OnEvent) arrives here while the screen shows.
    if (context.netHandler != nullptr) {
        // Polling before drawing means any view switch it causes shows in this same frame. A
        // connected link that goes idle switches to Lost.
        context.netHandler->Transport().Poll();
        if (view == View::Connected && context.netHandler->Transport().GetState() == NET_IDLE)
            ShowView(View::Lost);
    }

    const ImageTable& images = *context.images;
    // Drawn in this order: the background, the panel, the title, the buttons, the view's text, and
    // the message last so it lies on top.
    images.DrawImage(surface, ImageTable::MenuScreen, 0, 0, nullptr);
    images.DrawImage(surface, ImageTable::MenuPanel, 8, 73, nullptr);
    buttons.DrawTitle(surface);
    buttons.DrawChildren(surface);
    switch (view) {
    case View::Choice:
        break;
    case View::Hosting:
        DrawBlock(surface, Blocks::Hosting);
        break;
    case View::Connecting:
        DrawBlock(surface, Blocks::Connecting);
        break;
    case View::Connected:
        DrawBlock(surface, Blocks::Connected);
        break;
    case View::Searching:
        DrawBlock(surface, Blocks::Searching);
        break;
    case View::SearchDone:
        hostRows.DrawChildren(surface);
        if (hostRows.ChildCount() == 0)
            DrawBlock(surface, Blocks::NoHosts);
        break;
    case View::Lost:
        DrawBlock(surface, Blocks::ConnectionLost);
        break;
    }
    if (messageBlock != -1)
        DrawBlock(surface, messageBlock);

    // The connected view stays a moment, then the game opens with the link's handler.
    if (view == View::Connected && ++connectedFrames >= ConnectedFrames &&
        context.multiPlayer != nullptr && context.current == this) {
        context.currentGame = context.multiPlayer.get();
        context.multiPlayer->Enter();
    }
}

void BTConnectorMenu::StylusDown(int32_t px, int32_t py) {
    buttons.TouchDown(px, py);
    // Host rows take touches only on the search-done view, the only view that draws them.
    if (view == View::SearchDone)
        hostRows.TouchDown(px, py);
}

void BTConnectorMenu::StylusUp(int32_t px, int32_t py) {
    // The rows get the release first, so Connect reads the newly chosen row.
    if (view == View::SearchDone)
        (void)hostRows.TouchUp(px, py);
    // False means that no button was activated by this release.
    if (!buttons.TouchUp(px, py))
        return;
    switch (buttons.SelectedItem()->id) {
    case HostId:
        Host();
        break;
    case JoinId:
        Join();
        break;
    case ConnectId:
        Connect();
        break;
    case SearchId:
        SearchAgain();
        break;
    case BackId:
        Back();
        break;
    default:
        break;
    }
}

void BTConnectorMenu::Controls(std::vector<ControlView>& out) const {
    buttons.ChildViews(out);
    // The host rows are listed only when they are on screen.
    if (view == View::SearchDone)
        hostRows.ChildViews(out);
}
