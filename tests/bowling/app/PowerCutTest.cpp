// The bowling program loses its power (SIGKILL) at many moments of play and of the save at its
// end: every next start must find a whole "Settings.dat", the last one completely written, never
// a damaged or empty one and never a high score fewer than a save before it.
#include "tests/common/PowerCut.h"
#include "bowling/sim/Settings.h"
#include "tests/common/PackRun.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

namespace {

using namespace TestSupport;

// The pins of a game of spares that scores 100 + t (t from 0 to 91): nine frames of a then a
// spare, and a tenth of a, a spare and a bonus ball of b, with 9a + b = t.
std::string GameScoring(int32_t t) {
    const int32_t a = std::min(9, t / 9);
    const int32_t b = t - 9 * a;
    std::string pins;
    for (int32_t frame = 0; frame < 9; ++frame)
        pins += " " + std::to_string(a) + " 10";
    return pins + " " + std::to_string(a) + " 10 " + std::to_string(b);
}

// The scores of the table for the pins the rounds play (8), or nothing for a file that does not
// read as a whole record.
struct Saved {
    bool present = false;
    bool whole = false;
    size_t bytes = 0;
    Settings settings;

    [[nodiscard]] std::array<int32_t, Settings::TableSize> Scores() const {
        std::array<int32_t, Settings::TableSize> scores{};
        for (int32_t i = 0; i < Settings::TableSize; ++i)
            scores[static_cast<size_t>(i)] = settings.Entry(Settings::TableFor(8), i).score;
        return scores;
    }
};

Saved ReadSaved(const std::filesystem::path& file) {
    Saved saved;
    saved.present = std::filesystem::is_regular_file(file);
    if (!saved.present)
        return saved;
    const std::string text = ReadText(file);
    saved.bytes = text.size();
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    saved.whole = saved.settings.FromBytes(bytes);
    return saved;
}

class BowlingPowerCut : public PackRun {
protected:
    BowlingPowerCut() : PackRun(TOLVARIN_PACK_DIR, TOLVARIN_EXE) {}
    void SetUp() override {
        PackRun::SetUp();
        std::filesystem::remove(folder.Path() / "Settings.dat");
    }
};

TEST_F(BowlingPowerCut, EveryStartAfterAPowerCutFindsTheLastWholeSaveWithAllItsHighScores) {
    const std::filesystem::path file = folder.Path() / "Settings.dat";
    const std::vector<std::string> env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    // Round k plays a game of 100 + k % 92 and enters it in the table: a save that completes
    // holds the table with that score, one that does not leaves the table of the save before.
    const auto roundScript = [&](int32_t k) {
        const std::string name = folder / ("round" + std::to_string(k % 2) + ".script");
        WriteFile(name, "click New game\nclick Start\nbowl" + GameScoring(k % 92) +
                            "\nwait 1\nexpect screen EnterHighScoreForm\nkey 82\nkey 13\n"
                            "wait 1\nexpect screen HighScoreViewer\n");
        return std::vector<std::string>{exe, "--headless", "--script", name};
    };
    const auto expected = [](const Saved& before, int32_t k) {
        Settings after = before.settings;
        static_cast<void>(after.InsertHighScore(100 + k % 92, 8, u"r"));
        Saved next = before;
        next.settings = after;
        return next.Scores();
    };

    // A first run to the end: how long a round lasts, and that it saves its game.
    const auto t0 = std::chrono::steady_clock::now();
    PowerCutResult run = RunWithPowerCut(roundScript(0), env, folder, folder.Path().string(),
                                         "Settings.dat.tmp", PowerCut{});
    const auto runTime = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - t0);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Saved before = ReadSaved(file);
    ASSERT_TRUE(before.whole);
    ASSERT_EQ(before.Scores()[0], 100);

    std::mt19937 random(20261214);
    const int32_t rounds = PowerCutRounds(16);
    int32_t cuts = 0, cutsInSave = 0;
    for (int32_t k = 1; k <= rounds; ++k) {
        // The long form comes round to scores a full table no longer takes: the table is
        // cleared first, as a player would, so that every round's game asks for a name.
        if (!before.settings.Qualifies(100 + k % 92, 8)) {
            before.settings.ClearTable(Settings::TableFor(8));
            const std::vector<uint8_t> bytes = before.settings.ToBytes();
            WriteFile(file, std::string(bytes.begin(), bytes.end()));
        }
        const PowerCut plan = PlanPowerCut(random, k, runTime);
        run = RunWithPowerCut(roundScript(k), env, folder, folder.Path().string(),
                              "Settings.dat.tmp", plan);
        const std::string story = DescribePowerCutRound(k, plan, run);
        cuts += run.cut ? 1 : 0;
        cutsInSave += run.cut && run.saving ? 1 : 0;
        const Saved now = ReadSaved(file);
        SCOPED_TRACE(story);
        ASSERT_TRUE(now.present) << "no Settings.dat after the cut";
        ASSERT_TRUE(now.whole) << "Settings.dat of " << now.bytes << " bytes does not read whole";
        const auto next = expected(before, k);
        ASSERT_TRUE(now.Scores() == before.Scores() || now.Scores() == next);
        if (!run.cut) {
            ASSERT_EQ(run.exitCode, 0) << run.output;
            ASSERT_EQ(now.Scores(), next) << run.output;
        }
        ASSERT_EQ(run.output.find("Settings.dat"), std::string::npos) << run.output;
        ASSERT_FALSE(std::filesystem::exists(folder.Path() / "Settings.dat.bad"));
        before = now;
    }
    EXPECT_GT(cuts, 0);
    EXPECT_GT(cutsInSave, 0);
    // The program itself shows the best score the file holds.
    const ProgramResult r =
        RunScript("click High scores\nexpect text " + std::to_string(before.Scores()[0]) + "\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::printf("power cut: %d rounds, %d cut, %d of them after a save began, best score %d\n",
                rounds, cuts, cutsInSave, before.Scores()[0]);
}

} // namespace
