/*
 * Drives the connection screen: the player chooses to host, to search for games or to type an
 * address, and the screen follows the transport until the multiplayer game opens. The view decides
 * what Rebuild puts in the button and host-row menus and what RenderFrame draws, and ShowView is
 * where views change. Transport state changes reach OnEvent during the Poll that RenderFrame makes
 * each frame. FollowTransport then handles stored failures, the automatic connect after a search
 * by address, and links that close before the game opens.
 */
#include "bowling/screens/BTConnectorMenu.h"

#include "bowling/net/BluetoothNetSystem.h"
#include "bowling/net/ClientNetGameHandler.h"
#include "bowling/net/HostNetGameHandler.h"
#include "bowling/resources/ImageTable.h"
#include "bowling/resources/TextTable.h"
#include "bowling/screens/Menu.h"
#include "bowling/screens/MultiPlayer.h"
#include "bowling/screens/ScreenServices.h"
#include "bowling/view/PackLayout.h"
#include "bowling/widgets/ListMenuElement.h"
#include "bowling/widgets/NoFixedRectButton.h"
#include "bowling/widgets/Painter.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace {

// Ids of the elements in buttons, on which StylusUp dispatches after a touch.
enum ButtonId : int32_t {
    BackId = 0,
    HostId = 1,
    JoinId = 2,
    ConnectId = 3,
    SearchId = 4,
    AddressId = 5,
    JoinAddressId = 6,
};

// The id of the host row that turns the list's page (host rows carry their host's index).
constexpr int32_t MoreRowId = -1;
// The progress dots under a waiting view.
constexpr int32_t ProgressDots = 5;
// At four frames per dot, the lit dot moves every four frames and the five dots cycle every 20
// frames.
constexpr int32_t ProgressFramesPerDot = 4;

namespace Blocks = PackLayout::ConnectorBlock;
// The Back button's caption.
constexpr int32_t BackBlock = 5;

// Pairs a transport result code with the text block that explains it. ShowResult looks codes up
// here.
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

// A transport over the chosen link; lanOnly for a search by address, which only the local
// network's stack can make.
std::unique_ptr<BluetoothNetSystem> NewTransport(const ScreenServices& services,
                                                 bool lanOnly = false) {
    // Filled by CreateLinkStack when it has something to tell the player about the link.
    std::string note;
    LinkChoice choice = services.link;
    // Only the copy is changed, so services.link keeps the player's own choice for later
    // transports.
    if (lanOnly)
        choice.kind = LinkChoice::Kind::Lan;
    std::unique_ptr<Platform::LinkStack> stack = CreateLinkStack(choice, note);
    // Said once per run: the player asked for (or has) no usable Bluetooth.
    static bool told = false;
    // told is a function static, so the note is printed at most once per run, even though each
    // Host, Join and address join makes a new transport.
    if (!note.empty() && !told) {
        std::fprintf(stderr, "tolvarin: %s\n", note.c_str());
        told = true;
    }
    return std::make_unique<BluetoothNetSystem>(std::move(stack));
}

std::unique_ptr<MenuElement> MakeBar(ScreenServices& services, int32_t id, int32_t block) {
    // The block's four integers give the bar's position and size; a missing block yields zeros
    // from TextTable::Block and the Undefined caption from Text.
    const TextBlock& b = services.texts->Block(block);
    auto bar = std::make_unique<MenuElement>();
    bar->id = id;
    bar->normalPicture = ImageTable::BarOff;
    bar->litPicture = ImageTable::BarOn;
    // Every bar carries icon picture 11 beside its caption.
    bar->iconPicture = 11;
    bar->font = &services.font;
    bar->litFont = &services.selectedFont;
    bar->SetGeometry(b.a, b.b, b.c, b.d, 32, 3, BTConnectorMenu::Text(*services.texts, block));
    return bar;
}

std::unique_ptr<MenuElement> MakePictureButton(ScreenServices& services, int32_t id, bool start,
                                               int32_t block) {
    // Start buttons are placed at 0,267 and the exit button at 155,273, and the block is passed on
    // to MakeButton.
    std::unique_ptr<NoFixedRectButton> button =
        start ? MakeButton(services, id, ImageTable::StartOff, ImageTable::StartOn, 0, 267, block)
              : MakeButton(services, id, ImageTable::ExitOff, ImageTable::ExitOn, 155, 273, block);
    button->SetCaption(BTConnectorMenu::Text(*services.texts, block));
    // A pack without the block still gets a button the player can press.
    if (button->width <= 0 || button->height <= 0) {
        button->width = PackLayout::PictureButton.width;
        button->height = PackLayout::PictureButton.height;
    }
    return button;
}

// The name as the row can show it: cut with "…" to the row's width in its font.
std::u16string FitName(std::u16string name, const Utils::BitmapFont& font, int32_t width) {
    // An unloaded font or a non-positive width leaves the name whole.
    if (!font.IsLoaded() || width <= 0 || font.MeasureText(name).width <= width)
        return name;
    // Drops one unit at a time until the name plus the ellipsis fits; if nothing fits, the result
    // is the ellipsis alone.
    while (!name.empty() && font.MeasureText(name + u"…").width > width)
        name.pop_back();
    return name + u"…";
}

// The transport of the handler in use, when it is one over a link stack.
BluetoothNetSystem* LinkTransport(ScreenServices& services) {
    // dynamic_cast yields null when the handler's transport is some other NetSystem, and the
    // callers then do nothing.
    return services.netHandler != nullptr
               ? dynamic_cast<BluetoothNetSystem*>(&services.netHandler->Transport())
               : nullptr;
}

} // namespace

std::u16string_view BTConnectorMenu::Text(const TextTable& texts, int32_t block) {
    // Guards the number here so that a missing block shows Undefined rather than the empty text
    // TextTable gives.
    return block >= 0 && block < texts.Count() ? texts.Text(block) : Undefined;
}

// The fixed blocks this screen reads, followed by each failure block from ResultTexts.
std::vector<int32_t> BTConnectorMenu::TextBlocks() {
    std::vector<int32_t> blocks = {
        BackBlock,           Blocks::Title,         Blocks::Host,           Blocks::Join,
        Blocks::Hosting,     Blocks::Searching,     Blocks::ChooseHost,     Blocks::Connect,
        Blocks::Connecting,  Blocks::Connected,     Blocks::NoHosts,        Blocks::ConnectionLost,
        Blocks::SearchAgain, Blocks::HostList,      Blocks::ConnectDropped, Blocks::PeerLeft,
        Blocks::BusyOrLeft,  Blocks::JoinByAddress, Blocks::AddressPrompt,  Blocks::MoreHosts};
    for (const ResultText& r : ResultTexts)
        blocks.push_back(r.block);
    return blocks;
}

void BTConnectorMenu::Build() {
    // The fonts are set once here, because Rebuild only replaces the children.
    buttons.font = &services.font;
    buttons.litFont = &services.selectedFont;
    hostRows.font = &services.font;
    hostRows.litFont = &services.selectedFont;
    Prepare();
}

void BTConnectorMenu::Prepare() {
    // Clearing connectWhenFound keeps a pending search by address from connecting later.
    messageBlock = -1;
    connectWhenFound = false;
    ShowView(View::Choice);
}

void BTConnectorMenu::ShowPeerLeft() {
    Prepare();
    // Set after Prepare, which clears messageBlock before switching views; switching to Choice
    // keeps a message, so this one stays on screen.
    messageBlock = Blocks::PeerLeft;
}

void BTConnectorMenu::ShowView(View next) {
    // Choice and SearchDone keep a message that is already set, so a failure reported just before
    // the switch stays visible; every other view clears it.
    if (view == View::Connecting && next == View::SearchDone) {
        // The host went away before the link opened; the list is still there to retry.
        messageBlock = Blocks::ConnectDropped;
    } else if (next != View::Choice && next != View::SearchDone) {
        messageBlock = -1;
    }
    // Paging restarts at the first host, except when the view comes back from a failed connect,
    // which leaves the player on the page of the host they chose.
    if (next == View::SearchDone && view != View::Connecting)
        firstHost = 0;
    view = next;
    // connectedFrames restarts so that the Connected view's delay counts from this entry.
    connectedFrames = 0;
    Rebuild();
}

void BTConnectorMenu::StartConnect(BluetoothNetSystem& transport, NetHost& host) {
    const int32_t result = transport.LookUpAndConnect(host);
    ShowResult(result);
    // A host that takes the connection and closes it at once can do both before the next frame
    // hears of either, and the screen would then only see the link idle again: it is connecting
    // from here on, so a close before the game opens always says so.
    if (result == NET_OK && transport.GetState() == NET_CONNECTING)
        ShowView(View::Connecting);
}

void BTConnectorMenu::BuildHostRows() {
    hostRows.ClearChildren();
    BluetoothNetSystem* transport = LinkTransport(services);
    if (transport == nullptr)
        return;
    const std::vector<std::unique_ptr<NetHost>>& hosts = transport->GetHosts();
    const TextBlock& title = services.texts->Block(Blocks::ChooseHost);
    const TextBlock& rows = services.texts->Block(Blocks::HostList);
    // HostList's a is the row pitch and b the number of rows shown, held to at least 1 and 2 so
    // that paging always leaves one host row beside the More row. Example: b = 4 and 6 hosts make
    // the list paged with 3 hosts per page.
    const int32_t pitch = std::max(rows.a, 1);
    const auto shown = static_cast<size_t>(std::max(rows.b, 2));
    // Every host can be reached: when they do not fit, the last row turns the page.
    const bool paged = hosts.size() > shown;
    const size_t perPage = paged ? shown - 1 : shown;
    // A first host past the end, as after the last page or when the list shrank, wraps back to
    // page one.
    if (firstHost >= hosts.size())
        firstHost = 0;
    int32_t row = 0;
    const auto addRow = [&](int32_t id, std::u16string_view caption) {
        auto element = std::make_unique<ListMenuElement>();
        element->id = id;
        element->mode = 0;
        element->font = &services.smallFont;
        element->litFont = &services.smallFont;
        // Rows hang below the ChooseHost block's c,d point, one pitch apart, and are as wide as
        // HostList's c.
        element->SetGeometry(title.c, title.d + pitch * row, rows.c, pitch, 0, 0,
                             FitName(std::u16string(caption), services.smallFont, rows.c));
        hostRows.AddChild(std::move(element));
        ++row;
    };
    for (size_t i = firstHost; i < hosts.size() && i < firstHost + perPage; ++i) {
        const String name = hosts[i]->GetName();
        // The row id is the host's index, which Connect and StylusUp use to find the host again; a
        // host without a name shows HostList's own text.
        addRow(static_cast<int32_t>(i),
               name.View().empty() ? Text(*services.texts, Blocks::HostList) : name.View());
    }
    if (paged)
        addRow(MoreRowId, Text(*services.texts, Blocks::MoreHosts));
    hostRows.Select(0);
}

void BTConnectorMenu::Rebuild() {
    buttons.ClearChildren();
    hostRows.ClearChildren();
    // titleBlock picks the caption, while title picks the position, so the Address view shows the
    // JoinByAddress text at the Title block's point.
    const int32_t titleBlock = view == View::SearchDone ? Blocks::ChooseHost
                               : view == View::Address  ? Blocks::JoinByAddress
                                                        : Blocks::Title;
    const TextBlock& title =
        services.texts->Block(view == View::SearchDone ? Blocks::ChooseHost : Blocks::Title);
    buttons.SetTitle(Text(*services.texts, titleBlock));
    buttons.titleX = title.a;
    buttons.titleY = title.b;

    if (view == View::Choice) {
        buttons.AddChild(MakeBar(services, HostId, Blocks::Host));
        buttons.AddChild(MakeBar(services, JoinId, Blocks::Join));
        buttons.AddChild(MakeBar(services, AddressId, Blocks::JoinByAddress));
    } else if (view == View::SearchDone) {
        BuildHostRows();
        const bool none = hostRows.ChildCount() == 0;
        // Once set, offerSearch stays set until OnEvent sees a finished search or FollowTransport
        // clears it, so the start button offers Search rather than Connect.
        if (none || messageBlock == Blocks::ConnectDropped)
            offerSearch = true;
        buttons.AddChild(offerSearch
                             ? MakePictureButton(services, SearchId, true, Blocks::SearchAgain)
                             : MakePictureButton(services, ConnectId, true, Blocks::Connect));
    } else if (view == View::Address) {
        buttons.AddChild(MakePictureButton(services, JoinAddressId, true, Blocks::Connect));
    }
    // Every view ends with Back, so Select(0) lands on the view's first own button, or on Back
    // alone in the waiting views.
    buttons.AddChild(MakePictureButton(services, BackId, false, BackBlock));
    buttons.Select(0);
}

void BTConnectorMenu::ShowResult(int32_t result) {
    // NET_OK and any code not listed leave -1, which callers test to learn whether the call
    // failed.
    messageBlock = -1;
    for (const ResultText& r : ResultTexts)
        if (r.result == result)
            messageBlock = r.block;
}

int32_t BTConnectorMenu::OnEvent(int32_t message, int32_t parameter, int32_t, int32_t) {
    if (message != NET_STATE_CHANGED)
        return -1;
    // The StateViews index assumes the state codes from NET_HOSTING to NET_SEARCH_DONE are
    // consecutive and in table order. States outside that range still count as handled but change
    // no view.
    if (parameter >= NET_HOSTING && parameter <= NET_SEARCH_DONE) {
        // A finished search resets offerSearch, so Rebuild offers Connect unless the list turns
        // out empty.
        if (parameter == NET_SEARCH_DONE)
            offerSearch = false;
        ShowView(StateViews[parameter - NET_HOSTING]);
    }
    return NET_STATE_CHANGED;
}

NetSystem& BTConnectorMenu::Begin(std::unique_ptr<NetGameHandler> handler) {
    // The new handler replaces any earlier one in services, and the session's result is ignored.
    services.netHandler = std::move(handler);
    (void)services.netHandler->OpenSession(0, 0);
    services.netHandler->Transport().SetListener(this);
    connectWhenFound = false;
    // Returning the transport lets the caller start hosting or searching on it at once.
    return services.netHandler->Transport();
}

void BTConnectorMenu::Host() {
    ShowResult(Begin(std::make_unique<HostNetGameHandler>(NewTransport(services))).StartHost());
}

void BTConnectorMenu::Join() {
    // Forgetting the address makes SearchAgain run a general search for this client.
    joinedAddress.clear();
    ShowResult(Begin(std::make_unique<ClientNetGameHandler>(NewTransport(services))).SearchHosts());
}

void BTConnectorMenu::OpenAddress() {
    messageBlock = -1;
    ShowView(View::Address);
}

void BTConnectorMenu::JoinAddress(const std::string& address) {
    std::string host = address;
    uint16_t port = services.link.lanPort;
    const size_t colon = address.rfind(':');
    if (colon != std::string::npos) {
        host = address.substr(0, colon);
        const std::string digits = address.substr(colon + 1);
        int32_t value = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // An empty port, a non-numeric one, trailing text or a value outside 1..65535, such as
        // ":0" or ":70000", is refused.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
            value < 1 || value > 65535)
            host.clear(); // refused below like a name nobody has
        else
            port = static_cast<uint16_t>(value);
    }
    // Remembered so that SearchAgain repeats this address search rather than a general one.
    joinedAddress = address;
    std::unique_ptr<BluetoothNetSystem> owned = NewTransport(services, true);
    // The reference is taken before ownership moves into the handler, so the search runs on the
    // very transport Begin installs.
    BluetoothNetSystem& transport = *owned;
    (void)Begin(std::make_unique<ClientNetGameHandler>(std::move(owned)));
    ShowResult(transport.SearchHostAt(host, port));
    // The automatic connect is armed only when the search started without a failure text;
    // FollowTransport then connects to the first host once the search completes.
    connectWhenFound = messageBlock == -1;
    if (!connectWhenFound) {
        offerSearch = true;
        ShowView(View::SearchDone);
        // Whatever the first failure was, the list view ends up showing the SearchFailed text,
        // with Search offered.
        ShowResult(NET_SEARCH_FAILED);
    }
}

void BTConnectorMenu::TypeKey(int32_t keyCode) {
    if (view != View::Address)
        return;
    constexpr size_t MaxAddress = 40;
    char16_t key = 0;
    // Letters are stored in lower case; apart from them, only digits, '-', '.' and ':' are kept,
    // up to 40 units.
    if (keyCode >= 'A' && keyCode <= 'Z')
        key = static_cast<char16_t>(keyCode - 'A' + 'a');
    else if (keyCode >= '0' && keyCode <= '9')
        key = static_cast<char16_t>(keyCode);
    else if (keyCode == 189)
        key = u'-';
    else if (keyCode == 190)
        key = u'.';
    else if (keyCode == 32)
        key = u':'; // the desktop's keys reach us without a colon: Space stands for it
    // Backspace (8) and Enter (13) are handled before the character test; either one with an empty
    // address does nothing.
    if (keyCode == 8 && !typed.empty())
        typed.pop_back();
    else if (keyCode == 13 && !typed.empty())
        JoinAddress(String(typed.c_str()).ToUtf8());
    else if (key != 0 && typed.size() < MaxAddress)
        typed.push_back(key);
}

void BTConnectorMenu::SearchAgain() {
    // An address join repeats the same address. With no handler or a hosting one, Join makes a
    // fresh client; otherwise the existing client searches again.
    if (!joinedAddress.empty()) {
        JoinAddress(joinedAddress);
        return;
    }
    if (services.netHandler == nullptr || services.netHandler->IsHost()) {
        Join();
        return;
    }
    messageBlock = -1;
    ShowResult(services.netHandler->Transport().SearchHosts());
    // On failure the Search button stays and Rebuild shows the message; on success the view
    // follows the transport's states through OnEvent.
    if (messageBlock != -1) {
        offerSearch = true;
        Rebuild();
    }
}

void BTConnectorMenu::Connect() {
    BluetoothNetSystem* transport = LinkTransport(services);
    if (transport == nullptr)
        return;
    const std::vector<std::unique_ptr<NetHost>>& hosts = transport->GetHosts();
    const MenuElement* row = hostRows.Child(hostRows.SelectedChild());
    // The More row's id -1 and any index past the current host list are ignored, so a list that
    // shrank since the rows were built is never indexed past its end.
    if (row == nullptr || row->id < 0 || static_cast<size_t>(row->id) >= hosts.size())
        return;
    messageBlock = -1;
    // The look-up and the connect run on the link's threads; the view follows the state.
    StartConnect(*transport, *hosts[static_cast<size_t>(row->id)]);
}

void BTConnectorMenu::Back() {
    if (view == View::Address && services.netHandler == nullptr) {
        services.screens.SwitchTo(services.mainMenu.get());
        return;
    }
    // The handler stays in services; only its transport is disconnected, after the screen has
    // switched away.
    services.screens.SwitchTo(services.mainMenu.get());
    connectWhenFound = false;
    if (services.netHandler != nullptr)
        (void)services.netHandler->Transport().Disconnect();
}

void BTConnectorMenu::FollowTransport() {
    BluetoothNetSystem* transport = LinkTransport(services);
    if (transport == nullptr)
        return;
    // Clearing offerSearch before Rebuild makes the list offer Connect again, unless it is empty.
    if (const int32_t failure = transport->TakeFailure(); failure != NET_OK) {
        ShowResult(failure);
        offerSearch = false;
        Rebuild();
    }
    // A search by address connects to the computer that answered.
    if (connectWhenFound && view == View::SearchDone && transport->IsSearchComplete()) {
        connectWhenFound = false;
        // Only the first host that answered is used; an empty result leaves the player at the
        // empty list.
        if (!transport->GetHosts().empty())
            StartConnect(*transport, *transport->GetHosts().front());
    }
    // The link closed before its game opened: the host was busy (it takes one game at a time)
    // or went away. The joiner is back at the list; a host goes back to its choice.
    if ((view == View::Connecting || view == View::Connected) &&
        transport->GetState() == NET_IDLE) {
        // For the joiner, the view is set directly rather than through ShowView, so firstHost and
        // the BusyOrLeft text survive instead of paging restarting or ConnectDropped replacing the
        // message.
        if (services.netHandler->IsHost()) {
            (void)transport->Disconnect();
            ShowPeerLeft();
        } else {
            offerSearch = false;
            view = View::SearchDone;
            messageBlock = Blocks::BusyOrLeft;
            Rebuild();
        }
    }
}

void BTConnectorMenu::DrawBlock(Graphics::Surface16& surface, int32_t block) {
    const TextBlock& b = services.texts->Block(block);
    // The text is drawn at the block's a,b point in the normal font.
    services.DrawString(surface, &services.font, b.a, b.b, Text(*services.texts, block));
}

void BTConnectorMenu::RenderFrame(Graphics::Surface16& surface) {
    // The transport's news (state changes reach OnEvent) arrives here while the screen shows.
    if (services.netHandler != nullptr) {
        services.netHandler->Transport().Poll();
        FollowTransport();
    }
    // frames drives the progress dots' animation.
    ++frames;

    const ImageTable& images = *services.images;
    images.DrawImage(surface, ImageTable::MenuScreen, 0, 0, nullptr);
    images.DrawImage(surface, ImageTable::MenuPanel, 8, 73, nullptr);
    buttons.DrawTitle(Painter(surface, services));
    buttons.DrawChildren(Painter(surface, services));
    switch (view) {
    case View::Choice:
        break;
    case View::Hosting:
        DrawProgress(surface, Blocks::Hosting);
        break;
    case View::Connecting:
        DrawProgress(surface, Blocks::Connecting);
        break;
    case View::Connected:
        DrawBlock(surface, Blocks::Connected);
        break;
    case View::Searching:
        DrawProgress(surface, Blocks::Searching);
        break;
    case View::SearchDone:
        hostRows.DrawChildren(Painter(surface, services));
        if (hostRows.ChildCount() == 0)
            DrawBlock(surface, Blocks::NoHosts);
        break;
    case View::Address: {
        const TextBlock& b = services.texts->Block(Blocks::AddressPrompt);
        services.DrawString(surface, &services.smallFont, b.a, b.b,
                            Text(*services.texts, Blocks::AddressPrompt));
        // The typed address with a cursor after it.
        services.DrawString(surface, &services.font, b.c, b.d, typed + u"_");
        break;
    }
    }
    // Drawn after the view's own content, so the message sits on top of it.
    if (messageBlock != -1)
        DrawBlock(surface, messageBlock);

    // The connected view stays a moment, then the game opens with the link's handler; the
    // joiner's only once the host has spoken (its set-up), so that a host that took the
    // connection only to close it (busy with another game) leaves the joiner at the list.
    const BluetoothNetSystem* transport = LinkTransport(services);
    const bool hostSpoke =
        services.netHandler != nullptr &&
        (services.netHandler->IsHost() || (transport != nullptr && transport->HasPacket()));
    // The && stops before the increment in other views, so connectedFrames counts only Connected
    // frames; ShowView resets it on every view change.
    if (view == View::Connected && ++connectedFrames >= ConnectedFrames && hostSpoke &&
        services.multiPlayer != nullptr && services.screens.Current() == this) {
        services.currentGame = services.multiPlayer.get();
        services.multiPlayer->Enter();
    }
}

void BTConnectorMenu::DrawProgress(Graphics::Surface16& surface, int32_t block) {
    DrawBlock(surface, block);
    const TextBlock& b = services.texts->Block(block);
    // The dots go one line below the text. A two-line text at b = 100 with a line height of 12
    // puts them at 100 + 24 + 6 = 130.
    const int32_t lines =
        static_cast<int32_t>(std::count(Text(*services.texts, block).begin(),
                                        Text(*services.texts, block).end(), u'\n')) +
        1;
    const int32_t y = b.b + lines * std::max(services.font.LineHeight(), 1) + 6;
    // Example: frame 13 gives 13 / 4 = 3, so the fourth dot is lit.
    const int32_t lit = static_cast<int32_t>(frames / ProgressFramesPerDot) % ProgressDots;
    for (int32_t i = 0; i < ProgressDots; ++i)
        (void)surface.FillRect(b.a + 4 + 12 * i, y, 6, 6, i == lit ? 0xFFF0C040 : 0xFF606060);
}

void BTConnectorMenu::StylusDown(int32_t px, int32_t py) {
    buttons.TouchDown(px, py);
    // Host rows take touches only in the list view, which matches what Controls reports.
    if (view == View::SearchDone)
        hostRows.TouchDown(px, py);
}

void BTConnectorMenu::StylusUp(int32_t px, int32_t py) {
    // A touch on the More row moves one page on and returns before buttons see it. The step is
    // shown minus 1, the same per-page count BuildHostRows uses when the list is paged.
    if (view == View::SearchDone && hostRows.TouchUp(px, py)) {
        const MenuElement* row = hostRows.SelectedItem();
        if (row != nullptr && row->id == MoreRowId) {
            // The next page of games (after the last, the first again).
            const TextBlock& rows = services.texts->Block(Blocks::HostList);
            firstHost += static_cast<size_t>(std::max(rows.b, 2) - 1);
            Rebuild();
            return;
        }
    }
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
    case AddressId:
        OpenAddress();
        break;
    case JoinAddressId:
        // The address button ignores an empty address, just as Enter does in TypeKey.
        if (!typed.empty())
            JoinAddress(String(typed.c_str()).ToUtf8());
        break;
    case BackId:
        Back();
        break;
    default:
        break;
    }
}

void BTConnectorMenu::Controls(std::vector<ControlView>& out) const {
    // Reports the same elements that receive touches: the buttons always, and the host rows only
    // in the list view.
    buttons.ChildViews(out);
    if (view == View::SearchDone)
        hostRows.ChildViews(out);
}
