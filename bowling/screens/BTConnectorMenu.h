#pragma once

// BTConnectorMenu is the connection screen: host or join a two-device game over Bluetooth or the
// LAN.

#include "bowling/net/LinkChoice.h"
#include "bowling/net/NetSystem.h"
#include "bowling/widgets/MenuElement.h"
#include "bowling/widgets/Screen.h"

#include <memory>
#include <string_view>

class ScreenServices;
class NetGameHandler;
class BluetoothNetSystem;
class NetHost;
class TextTable;

// The screen on which the player hosts a two-device game or joins one: it creates the protocol
// handler for the chosen role, follows its transport's state (hosting, searching, the list of
// games found, connecting, connected) and enters the two-device game once the link is up.
class BTConnectorMenu : public State, public CEventHandler {
public:
    explicit BTConnectorMenu(ScreenServices& services) : services(services) {}

    // What the screen shows. The first is the choice between hosting and joining; the next five
    // follow the transport's states; the last asks for a computer's name or address.
    enum class View {
        Choice,
        Hosting,
        Connecting,
        Connected,
        Searching,
        SearchDone,
        Address,
    };
    // The frames the connected view stays before the game opens, so the player sees it.
    static constexpr int32_t ConnectedFrames = 20;
    // Shown for a text the text table lacks.
    static constexpr std::u16string_view Undefined = u"Undefined";

    // Builds the screen from the text table (once, after it is loaded).
    void Build();
    // Called before the screen is made current: the choice view, no message.
    void Prepare();
    // The choice view with the message that the other player left the game.
    void ShowPeerLeft();
    // Joins the game on a computer given by name or address, with an optional ":port" (the port
    // it answers searches on): searches that computer alone and connects to what answers.
    void JoinAddress(const std::string& address);
    // A key typed on the desktop (the handheld's key code): the address view takes letters,
    // digits, '.', '-', Space for ':', Backspace and Enter.
    void TypeKey(int32_t keyCode);

    void RenderFrame(Graphics::Surface16& surface) override;
    void StylusDown(int32_t px, int32_t py) override;
    void StylusUp(int32_t px, int32_t py) override;
    [[nodiscard]] const char* ScreenName() const override { return "BTConnectorMenu"; }
    void Controls(std::vector<ControlView>& out) const override;
    // Escape: as Back.
    bool BackOut() override {
        Back();
        return true;
    }

    // A state change of the transport: states 1-5 switch to their view.
    int32_t OnEvent(int32_t message, int32_t parameter, int32_t a, int32_t b) override;

    [[nodiscard]] View CurrentView() const { return view; }
    [[nodiscard]] const std::u16string& TypedAddress() const { return typed; }
    // The text of a block, or "Undefined" when the table has no such block.
    [[nodiscard]] static std::u16string_view Text(const TextTable& texts, int32_t block);
    // Every block the screen shows, for the check that the shipped texts have them all.
    [[nodiscard]] static std::vector<int32_t> TextBlocks();

private:
    ScreenServices& services;
    // Makes a new handler for the role the one in use, listened to by this screen.
    NetSystem& Begin(std::unique_ptr<NetGameHandler> handler);
    void Host();
    void Join();
    void Connect();
    // Looks the host up and connects; the screen shows it connecting at once.
    void StartConnect(BluetoothNetSystem& transport, NetHost& host);
    void Back();
    void SearchAgain();
    void OpenAddress();
    // The transport's own news after its Poll: a failed look-up or connect, a connection that
    // closed before its game opened, the one host of a search by address.
    void FollowTransport();
    // The host rows of the list's current page, and the row that turns the page.
    void BuildHostRows();
    void ShowView(View next);
    // The buttons (and on the search-done view the host rows) of the current view.
    void Rebuild();
    // The text shown for a failed operation of the transport (0: none).
    void ShowResult(int32_t result);
    void DrawBlock(Graphics::Surface16& surface, int32_t block);
    // A row of dots, one lit and moving, so that a wait is seen to be working.
    void DrawProgress(Graphics::Surface16& surface, int32_t block);

    MenuElement buttons;
    MenuElement hostRows;
    View view = View::Choice;
    // A text block shown below the view (a failure), or -1.
    int32_t messageBlock = -1;
    int32_t connectedFrames = 0;
    // The search-done view offers Search instead of Connect (no game found, or the host
    // dropped the connection while it was being opened).
    bool offerSearch = false;
    // The first host row shown (the list's page).
    size_t firstHost = 0;
    // Frames drawn, for the progress dots.
    uint32_t frames = 0;
    // The address typed in the address view, and the one a search by address asked for.
    std::u16string typed;
    std::string joinedAddress;
    // A search by address connects to what answers as soon as it ends.
    bool connectWhenFound = false;
};
