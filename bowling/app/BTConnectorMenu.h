#pragma once

#include "bowling/app/MenuElement.h"
#include "bowling/app/Screen.h"
#include "bowling/net/LinkChoice.h"
#include "bowling/net/NetSystem.h"

#include <memory>
#include <string_view>

class NetGameHandler;

// The screen on which the player hosts a two-device game or joins one: it creates the protocol
// handler for the chosen role, follows its transport's state (hosting, searching, the list of
// games found, connecting, connected) and enters the two-device game once the link is up.
class BTConnectorMenu : public State, public CEventHandler {
public:
    // What the screen shows. The first is the choice between hosting and joining; the next five
    // follow the transport's states; the last says that an open link was lost.
    enum class View {
        Choice,
        Hosting,
        Connecting,
        Connected,
        Searching,
        SearchDone,
        Lost,
    };
    // The frames the connected view stays before the game opens, so the player sees it.
    static constexpr int32_t ConnectedFrames = 20;
    // Shown for a text the text table lacks.
    static constexpr std::u16string_view Undefined = u"Undefined";

    // The link the program was told to use (`--link`, `--link-port`); set before start-up.
    static void UseLink(const LinkChoice& choice);

    // Builds the screen from the text table (once, after it is loaded).
    void Build();
    // Called before the screen is made current: the choice view, no message.
    void Prepare();

    void RenderFrame(Graphics::Surface16& surface) override;
    void StylusDown(int32_t px, int32_t py) override;
    void StylusUp(int32_t px, int32_t py) override;
    [[nodiscard]] const char* ScreenName() const override { return "BTConnectorMenu"; }
    void Controls(std::vector<ControlView>& out) const override;

    // A state change of the transport: states 1-5 switch to their view.
    int32_t OnEvent(int32_t message, int32_t parameter, int32_t a, int32_t b) override;

    [[nodiscard]] View CurrentView() const { return view; }
    // The text of a block, or "Undefined" when the table has no such block.
    [[nodiscard]] static std::u16string_view Text(int32_t block);
    // Every block the screen shows, for the check that the shipped texts have them all.
    [[nodiscard]] static std::vector<int32_t> TextBlocks();

private:
    // Makes a new handler for the role the one in use, listened to by this screen.
    NetSystem& Begin(std::unique_ptr<NetGameHandler> handler);
    void Host();
    void Join();
    void Connect();
    void Back();
    void SearchAgain();
    void ShowView(View next);
    // The buttons (and on the search-done view the host rows) of the current view.
    void Rebuild();
    // The text shown for a failed operation of the transport (0: none).
    void ShowResult(int32_t result);
    void DrawBlock(Graphics::Surface16& surface, int32_t block);

    MenuElement buttons;
    MenuElement hostRows;
    View view = View::Choice;
    // A text block shown below the view (a failure), or -1.
    int32_t messageBlock = -1;
    int32_t connectedFrames = 0;
    // The search-done view offers Search instead of Connect (no game found, or the host
    // dropped the connection while it was being opened).
    bool offerSearch = false;
};
