#pragma once

// The bowling context over the fixture pack with a clock the test moves, for tests that play a
// game in process: frames are rendered into a scratch surface one at a time.

#include "bowling/app/GameContext.h"
#include "bowling/game/LaneGame.h"
#include "bowling/resources/GenericAnimMng.h"
#include "bowling/resources/ImageTable.h"
#include "engine/core/Clock.h"
#include "engine/graphics/Surface16.h"
#include "platform/Sound.h"
#include "tests/bowling/app/BowlingPack.h"
#include "tests/common/RunProgram.h"

#include <gtest/gtest.h>

class GameFixture : public ::testing::Test {
protected:
    // Built here rather than in SetUp so that the derived fixtures can hold references to the
    // context's games.
    GameFixture() {
        BowlingPack::Write(folder.Path());
        // The message animations: two rows a frame.
        for (int32_t i = 0; i < GenericAnimMng::Count; ++i)
            BowlingPack::WriteBytes(
                BowlingPack::TreePath(folder.Path(), GenericAnimMng::FileName(i)),
                BowlingPack::Picture(20, 2 * 60, 0xFFFF));
        std::string failure, note;
        built = context.Initialise(String::FromUtf8(folder.Path().string()), nullptr, sound,
                                   failure, note);
        EXPECT_TRUE(built) << failure;
        if (!built)
            return;
        EXPECT_TRUE(context.images->LoadMenuGroup());
        context.PrepareScreens();
        context.clock = &clock;
    }
    void SetUp() override {
        ASSERT_TRUE(built);
        ASSERT_EQ(surface.Create(240, 320, false), Graphics::SurfaceResult::Ok);
    }
    void TearDown() override { (void)context.TearDown(false); }

    // One frame of the current screen, 33 ms later.
    void Frame() {
        clock.AdvanceMilliseconds(33);
        context.screens.Current()->RenderFrame(surface);
    }
    // Frames until the game is back on its input screen (at most ten seconds of frames).
    void PlayOut(LaneGame& game) {
        for (int32_t i = 0; i < 300; ++i) {
            Frame();
            if (game.SubScreen() == &static_cast<State&>(game.Input()))
                return;
        }
        FAIL() << "the throw did not end";
    }

    bool built = false;
    TestSupport::TempFolder folder;
    Platform::SilentSound sound;
    ManualClock clock;
    Graphics::Surface16 surface;
    GameContext& context = GameContext::Get();
};
