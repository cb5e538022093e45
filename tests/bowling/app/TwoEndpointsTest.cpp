#include "bowling/app/GameContext.h"
#include "bowling/game/BwlGame.h"
#include "bowling/resources/ImageTable.h"
#include "bowling/screens/EnterHighScoreForm.h"
#include "bowling/screens/MultiPlayer.h"
#include "bowling/sim/GameScore.h"
#include "bowling/sim/Player.h"
#include "engine/core/Clock.h"
#include "engine/core/String.h"
#include "engine/graphics/Surface16.h"
#include "platform/Sound.h"
#include "tests/common/FreePort.h"
#include "tests/common/RunProgram.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <filesystem>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

// Two copies of the bowling program in one test process, each built by its own composition root
// over its own copy of the data pack, linked by the LAN stack on the loopback address. Nothing
// of the one reaches the other except through the link, which is what lets them share a process.

namespace {

using namespace TestSupport;

// One endpoint: the program's screens and resources over a fresh copy of the pack (no
// settings, so every score but a gutter game makes the table), a clock moved 33 ms a frame and
// a surface the frames are drawn into.
class Endpoint {
public:
    Endpoint(const LinkChoice& link, const std::vector<ThrowParams>& throws) : throws(throws) {
        std::filesystem::copy(TOLVARIN_PACK_DIR, folder.Path(),
                              std::filesystem::copy_options::recursive);
        std::filesystem::remove(folder.Path() / "tolvarin");
        std::filesystem::remove(folder.Path() / "Settings.dat");
        context.link = link;
        std::string failure, note;
        built = context.Initialise(String::FromUtf8(folder.Path().string()), nullptr, sound,
                                   failure, note);
        EXPECT_TRUE(built) << failure;
        if (!built)
            return;
        EXPECT_TRUE(context.images->LoadMenuGroup());
        context.clock = &clock;
        context.SeedRandom(1);
        context.PrepareScreens();
        EXPECT_EQ(surface.Create(240, 320, false), Graphics::SurfaceResult::Ok);
    }
    ~Endpoint() { (void)context.TearDown(false); }
    Endpoint(const Endpoint&) = delete;
    Endpoint& operator=(const Endpoint&) = delete;

    // One frame as the program runs it; on this side's turn the next throw of its list is
    // released, and a name asked for is taken as it stands.
    void Frame() {
        clock.AdvanceMilliseconds(33);
        context.ClearDrawnTexts();
        if (State* screen = context.screens.Current())
            screen->RenderFrame(surface);
        context.PollLinkInBackground();
        MultiPlayer& game = *context.multiPlayer;
        if (context.screens.Current() == context.enterHighScore.get())
            context.enterHighScore->CommitName();
        else if (game.ReadyForThrow() && next < throws.size())
            game.Throw(throws[next++]);
    }
    // Touches the visible control with that caption on a point its own hit test takes.
    bool Click(std::u16string_view caption) {
        State* screen = context.screens.Current();
        if (screen == nullptr)
            return false;
        std::vector<ControlView> controls;
        screen->Controls(controls);
        for (const ControlView& c : controls) {
            if (c.caption != caption)
                continue;
            for (int32_t y = c.y + 1; y < c.y + c.height; ++y)
                for (int32_t x = c.x + 1; x < c.x + c.width; ++x)
                    if (c.element == nullptr || c.element->Contains(x, y)) {
                        screen->StylusDown(x, y);
                        screen->StylusUp(x, y);
                        return true;
                    }
        }
        return false;
    }
    [[nodiscard]] const char* ScreenName() const {
        const State* screen = context.screens.Current();
        return screen != nullptr ? screen->ScreenName() : "none";
    }

    bool built = false;
    GameContext context;

private:
    TempFolder folder;
    Platform::SilentSound sound;
    ManualClock clock;
    Graphics::Surface16 surface;
    std::vector<ThrowParams> throws;
    size_t next = 0;
};

// Frames on both sides, host first, until done holds (at most a minute of real time: the link's
// news arrives on the stack's threads at its own pace).
bool PlayUntil(Endpoint& host, Endpoint& client, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        host.Frame();
        client.Frame();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// Throws whose results on a fresh rack differ: 8 (leaving pins 6 and 10), a spare after it or
// a strike on a fresh rack, a hook into the pocket, and a strike.
constexpr ThrowParams Eight{50, 0, 0, 500, 0};
constexpr ThrowParams Pick{70, 0, -2, 500, 0};
constexpr ThrowParams Centre{52.5f, 0, 0, 500, 0};
constexpr ThrowParams Strike{48, 0, 0, 500, 0};

TEST(TwoEndpoints, AHostAndAJoinerInOneProcessPlayAFullGameToTheSameSheets) {
    LinkChoice link;
    link.kind = LinkChoice::Kind::Lan;
    link.loopbackOnly = true;
    link.lanPort = FreeUdpPort();
    link.lanName = "Lane Seven";
    LinkChoice joining = link;
    joining.joinAddress = "127.0.0.1:" + std::to_string(link.lanPort);

    Endpoint host(link, {Eight,  Pick,   Strike, Centre, Centre, Pick,   Eight,
                         Pick,   Strike, Centre, Centre, Strike, Eight,  Pick,
                         Strike, Pick,   Eight,  Centre, Centre, Centre, Centre});
    ASSERT_TRUE(host.built);
    ASSERT_TRUE(host.Click(u"Multiplayer")) << host.ScreenName();
    ASSERT_TRUE(host.Click(u"Host a game")) << host.ScreenName();
    // The joiner opens its connection screen joining the host's address, as `--link-join`.
    Endpoint client(joining, {Strike, Centre, Centre, Eight,  Pick,   Strike, Centre,
                              Centre, Eight,  Pick,   Strike, Centre, Centre, Eight,
                              Pick,   Eight,  Pick,   Strike, Centre, Centre, Centre});
    ASSERT_TRUE(client.built);

    MultiPlayer& hostGame = *host.context.multiPlayer;
    MultiPlayer& clientGame = *client.context.multiPlayer;
    ASSERT_TRUE(PlayUntil(host, client,
                          [&] {
                              return host.context.screens.Current() == &hostGame &&
                                     hostGame.SubScreen() == &hostGame.Options() &&
                                     client.context.screens.Current() == &clientGame;
                          }))
        << host.ScreenName() << " / " << client.ScreenName();
    ASSERT_TRUE(host.Click(u"Start")) << host.ScreenName();

    ASSERT_TRUE(PlayUntil(host, client,
                          [&] {
                              return hostGame.IsGameOver() && clientGame.IsGameOver() &&
                                     hostGame.ShowsEnd() && clientGame.ShowsEnd();
                          }))
        << host.ScreenName() << " / " << client.ScreenName();

    // Both devices hold both sheets, ball by ball, and agree on every one.
    ASSERT_EQ(hostGame.PlayerCount(), 2);
    ASSERT_EQ(clientGame.PlayerCount(), 2);
    EXPECT_NE(hostGame.LocalIndex(), clientGame.LocalIndex());
    int32_t balls = 0;
    for (int32_t p = 0; p < 2; ++p) {
        const CGameScore& a = hostGame.Player(p)->Score();
        const CGameScore& b = clientGame.Player(p)->Score();
        EXPECT_TRUE(a.IsGameOver()) << p;
        for (int32_t frame = 1; frame <= 11; ++frame)
            for (int32_t ball = 1; ball <= 2; ++ball) {
                EXPECT_EQ(a.Ball(frame, ball), b.Ball(frame, ball))
                    << "player " << p << " frame " << frame << " ball " << ball;
                balls += a.Ball(frame, ball) >= 0 ? 1 : 0;
            }
        EXPECT_EQ(a.Total(10), b.Total(10)) << p;
        EXPECT_GT(a.Total(10), 0) << p;
    }
    // Twenty balls at the least: the game really was played out on both sides.
    EXPECT_GE(balls, 20);
}

} // namespace
