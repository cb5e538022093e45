/*
 * Exercises CubeModel: ApplyMove's sticker permutations, the move-string parser, the move queue
 * with its history and undo, scrambling, saved-game restore and win payment. Hex codes hold the
 * axis in the low byte, the layer mask in the next byte and the direction above them, so 0x20101
 * is axis 1, mask 1, direction 2. The model keeps a queue of moves still animating apart from the
 * history of moves to undo. Drain calls FinishQueuedMove until the queue is empty, which is how a
 * test lands queued moves on Current. Face f holds positions 9f to 9f+8, with its centre at 9f+4.
 */
#include "puzzles/cube/CubeModel.h"

#include "engine/core/Random.h"
#include "puzzles/cube/CubeFigure.h"
#include "puzzles/cube/CubeSettings.h"
#include "puzzles/points/PointsLedger.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

namespace {

// Every sticker labelled with its own index, so a turn's permutation is visible in full.
CubeStickers Labelled() {
    CubeStickers s{};
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<uint8_t>(i);
    return s;
}

// Fails the running test if the text does not parse; in that case the returned list is empty
// because a failed parse clears it.
std::vector<uint32_t> Parse(std::u16string_view text) {
    Array<uint32_t> codes;
    EXPECT_TRUE(CubeModel::ParseMoves(text, codes)) << "text does not parse";
    return {codes.begin(), codes.end()};
}

void ApplyAll(CubeStickers& s, const std::vector<uint32_t>& codes) {
    for (uint32_t code : codes)
        CubeModel::ApplyMove(s, code);
}

// Lets every queued move finish its animation.
void Drain(CubeModel& model) {
    while (model.Queue().Count() > 0)
        model.FinishQueuedMove();
}

std::vector<uint32_t> QueueOf(const CubeModel& model) {
    return {model.Queue().begin(), model.Queue().end()};
}

std::vector<uint32_t> HistoryOf(const CubeModel& model) {
    return {model.History().begin(), model.History().end()};
}

// The direction 1 code of each of the nine single layers: axes 1 to 3 times masks 1, 2 and 4.
constexpr uint32_t LayerCodes[9] = {0x10101, 0x10201, 0x10401, 0x10102, 0x10202,
                                    0x10402, 0x10103, 0x10203, 0x10403};

TEST(CubeModelTest, EveryLayerTurnIsAPermutationOfOrderFour) {
    for (uint32_t code : LayerCodes) {
        for (uint32_t direction : {1u, 2u}) {
            // Replaces the direction field, bits 16 and up, and keeps the axis and the mask.
            uint32_t move = (code & 0xFFFFu) | (direction << 16);
            SCOPED_TRACE(testing::Message() << std::hex << move);
            CubeStickers s = Labelled();
            CubeModel::ApplyMove(s, move);
            EXPECT_EQ(std::set<uint8_t>(s.begin(), s.end()).size(), 54u);
            EXPECT_NE(s, Labelled());
            int moved = 0;
            for (size_t i = 0; i < s.size(); ++i)
                moved += s[i] != i ? 1 : 0;
            // An outer layer moves its 12 edge-ring stickers and 8 of its own face; the middle 12.
            bool middle = ((move >> 8) & 0xFFu) == 2;
            EXPECT_EQ(moved, middle ? 12 : 20);
            for (int turn = 1; turn < 4; ++turn) {
                CubeModel::ApplyMove(s, move);
                // The identity must first reappear after the fourth turn, not after the second or
                // third.
                if (turn < 3) {
                    EXPECT_NE(s, Labelled()) << "back after " << turn + 1 << " turns";
                }
            }
            EXPECT_EQ(s, Labelled());
        }
    }
}

TEST(CubeModelTest, InverseDirectionUndoesEveryMask) {
    for (uint32_t axis = 1; axis <= 3; ++axis) {
        for (uint32_t mask = 1; mask <= 7; ++mask) {
            CubeStickers s = Labelled();
            // Every mask from 1 to 7, multi-layer ones included, must be undone by the same code
            // with direction 2.
            CubeModel::ApplyMove(s, CubeMove::Make(axis, mask, 1));
            EXPECT_NE(s, Labelled());
            CubeModel::ApplyMove(s, CubeMove::Make(axis, mask, 2));
            EXPECT_EQ(s, Labelled()) << "axis " << axis << " mask " << mask;
        }
    }
}

TEST(CubeModelTest, AMaskTurnsItsLayersTogether) {
    for (uint32_t axis = 1; axis <= 3; ++axis) {
        for (uint32_t direction = 1; direction <= 2; ++direction) {
            for (uint32_t mask = 1; mask <= 7; ++mask) {
                // A mask must act as turning each of its layers alone; for example mask 5 is
                // layers 0 and 2.
                CubeStickers together = Labelled();
                CubeModel::ApplyMove(together, CubeMove::Make(axis, mask, direction));
                CubeStickers separately = Labelled();
                for (uint32_t bit : {1u, 2u, 4u}) {
                    if (mask & bit)
                        CubeModel::ApplyMove(separately, CubeMove::Make(axis, bit, direction));
                }
                EXPECT_EQ(together, separately)
                    << "axis " << axis << " mask " << mask << " direction " << direction;
            }
        }
    }
}

TEST(CubeModelTest, WholeCubeTurnKeepsEveryFaceOneColour) {
    // Each rotation button turns the whole cube, so every face stays one colour but moves
    // somewhere else.
    for (const CubeRotationButton& button : CubeRotationButtons) {
        CubeStickers s = CubeModel::Solved();
        CubeModel::ApplyMove(s, button.code);
        EXPECT_TRUE(CubeModel::AllFacesUniform(s));
        EXPECT_NE(s, CubeModel::Solved());
    }
}

// Known group identities of a real cube: they hold only when the turns of different axes fit
// together geometrically, so they catch a wrong index anywhere in the turn table.
TEST(CubeModelTest, TurnsComposeLikeARealCube) {
    struct Case {
        std::u16string_view moves;
        int order;
    };
    const Case cases[] = {
        {u"RUR'U'", 6}, {u"RU", 105}, {u"FD", 105}, {u"FD'", 63},
        {u"LB", 105},   {u"R2U2", 6}, {u"RL'", 4},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> codes = Parse(c.moves);
        CubeStickers s = Labelled();
        int order = 0;
        // Counts the repetitions that bring back the labelled cube; the 1000 bound stops the loop
        // if an identity fails.
        do {
            ApplyAll(s, codes);
            ++order;
        } while (s != Labelled() && order < 1000);
        EXPECT_EQ(order, c.order) << std::string(c.moves.begin(), c.moves.end());
    }
    // The centre of every face stays put under outer-layer turns.
    CubeStickers s = Labelled();
    ApplyAll(s, Parse(u"RLFBUD'R2"));
    for (size_t face = 0; face < 6; ++face)
        EXPECT_EQ(s[face * 9 + 4], face * 9 + 4);
}

TEST(CubeModelTest, InvalidCodesChangeNothing) {
    // In turn: axis 0, axis 4, direction 3, direction 0 and mask 0. Each must leave the stickers
    // as they were.
    for (uint32_t code : {0x10100u, 0x10104u, 0x30101u, 0x00101u, 0x10001u}) {
        CubeStickers s = Labelled();
        CubeModel::ApplyMove(s, code);
        EXPECT_EQ(s, Labelled()) << std::hex << code;
    }
}

TEST(CubeModelTest, MoveStringsParseAsListed) {
    struct Case {
        std::u16string_view text;
        std::vector<uint32_t> codes;
    };
    // R is direction 2, while a prime or a 3 gives direction 1. Case does not matter and spaces
    // are skipped. R4 gives one R, and x yields no code yet still parses.
    const Case cases[] = {
        {u"R", {0x20101}},
        {u"R2", {0x20101, 0x20101}},
        {u"r'", {0x10101}},
        {u"R3", {0x10101}},
        {u"RU", {0x20101, 0x10103}},
        {u"R4", {0x20101}},
        {u"", {}},
        {u"x", {}},
        {u"R U", {0x20101, 0x10103}},
        {u"RLFBUD", {0x20101, 0x10401, 0x10102, 0x20402, 0x10103, 0x20403}},
        {u"r'l'f'b'u'd'", {0x10101, 0x20401, 0x20102, 0x10402, 0x20103, 0x10403}},
        {u"U3F3L3U3L1U1F1", {0x20103, 0x20102, 0x20401, 0x20103, 0x10401, 0x10103, 0x10102}},
    };
    for (const Case& c : cases) {
        Array<uint32_t> codes;
        ASSERT_TRUE(CubeModel::ParseMoves(c.text, codes));
        EXPECT_EQ(std::vector<uint32_t>(codes.begin(), codes.end()), c.codes);
    }
}

TEST(CubeModelTest, BadMoveStringsFailAndQueueNothing) {
    // R'' has an odd length once normalised; in 1R11 the pair (1, R) has R as its modifier.
    for (std::u16string_view text : {u"R''", u"1R11", u"2", u"R'2"}) {
        // The 7 placed first shows that a failed parse clears the list.
        Array<uint32_t> codes;
        codes.Append(7);
        EXPECT_FALSE(CubeModel::ParseMoves(text, codes));
        EXPECT_EQ(codes.Count(), 0);
        // QueueMoveString must reject the same text without touching the queue or the history.
        CubeModel model;
        EXPECT_FALSE(model.QueueMoveString(text));
        EXPECT_EQ(model.Queue().Count(), 0);
        EXPECT_EQ(model.History().Count(), 0);
    }
}

TEST(CubeModelTest, GroupsAlternateTheirFlagAndTheQueueCarriesNone) {
    CubeModel model;
    ASSERT_TRUE(model.QueueButton(u"rotate1l"));
    ASSERT_TRUE(model.QueueMoveString(u"RU"));
    ASSERT_TRUE(model.QueueButton(u"rotate3r"));
    // The queue holds plain codes, the move string expanded into its two turns.
    EXPECT_EQ(QueueOf(model), (std::vector<uint32_t>{0x10701, 0x20101, 0x10103, 0x20703}));
    const uint32_t g = CubeMove::GROUP_FLAG;
    // History marks the move string's turns with GROUP_FLAG and leaves both buttons unflagged, so
    // neighbouring groups differ in flag and undo can tell where one ends.
    EXPECT_EQ(HistoryOf(model),
              (std::vector<uint32_t>{0x10701, 0x20101 | g, 0x10103 | g, 0x20703}));
    // rotate4l is refused.
    EXPECT_FALSE(model.QueueButton(u"rotate4l"));
    // A flagged code queued directly keeps its flag in history but enters the queue without it.
    model.QueueMove(0x10202 | g);
    EXPECT_EQ(model.History()[4], 0x10202 | g);
    EXPECT_EQ(model.Queue()[4], 0x10202u);
}

TEST(CubeModelTest, UndoOfASequenceQueuesItsInversesInReverseOrder) {
    CubeModel model;
    ASSERT_TRUE(model.QueueButton(u"rotate2r"));
    ASSERT_TRUE(model.QueueButton(u"f1"));
    Drain(model);
    // The cube as it should be once only the rotation is left.
    CubeStickers afterRotation = CubeModel::Solved();
    CubeModel::ApplyMove(afterRotation, 0x20702);

    // Undo removes the last group from history and queues that group's inverse turns.
    model.Undo();
    // f1 is U3 F3 L3 U3 L1 U1 F1; undoing it turns F', U', L', U, L, F, U in that order.
    EXPECT_EQ(QueueOf(model), (std::vector<uint32_t>{0x20102, 0x20103, 0x20401, 0x10103, 0x10401,
                                                     0x10102, 0x10103}));
    EXPECT_EQ(HistoryOf(model), (std::vector<uint32_t>{0x20702}));
    Drain(model);
    EXPECT_EQ(model.Current(), afterRotation);

    model.Undo();
    Drain(model);
    EXPECT_EQ(model.Current(), CubeModel::Solved());
    EXPECT_EQ(model.History().Count(), 0);
    // With nothing left in history, Undo queues nothing.
    model.Undo();
    EXPECT_EQ(model.Queue().Count(), 0);
}

TEST(CubeModelTest, ClassicSolvedTestAcceptsAnyOrientation) {
    CubeModel model;
    // NewClassic scrambles from the seed, so the cube starts unsolved, while the target stays the
    // solved cube.
    model.NewClassic(1234);
    EXPECT_FALSE(model.IsSolved());
    EXPECT_EQ(model.Mode(), CUBE_MODE_CLASSIC);
    EXPECT_TRUE(model.Running());
    EXPECT_EQ(model.Target(), CubeModel::Solved());

    CubeModel rotated;
    ASSERT_TRUE(rotated.QueueButton(u"rotate1l"));
    EXPECT_FALSE(rotated.IsSolved()) << "not solved while a move waits in the queue";
    Drain(rotated);
    // A default model counts a whole-cube rotation of the solved cube as solved, though Current
    // differs from Solved().
    EXPECT_NE(rotated.Current(), CubeModel::Solved());
    EXPECT_TRUE(rotated.IsSolved());
    ASSERT_TRUE(rotated.QueueMoveString(u"R"));
    Drain(rotated);
    EXPECT_FALSE(rotated.IsSolved());
}

TEST(CubeModelTest, PuzzleSolvedTestWantsTheFigureExactly) {
    CubeFigure figure;
    figure.imageId = 3;
    figure.command = u"R2L2U2D2F2B2";
    CubeModel model;
    // NewPuzzle starts from the solved cube and aims at the figure's command applied to it.
    model.NewPuzzle(figure);
    EXPECT_EQ(model.Current(), CubeModel::Solved());
    EXPECT_EQ(model.PuzzleId(), 3);
    EXPECT_EQ(model.Mode(), CUBE_MODE_PUZZLE);
    EXPECT_FALSE(model.IsSolved());
    CubeStickers expected = CubeModel::Solved();
    ApplyAll(expected, Parse(figure.command.View()));
    EXPECT_EQ(model.Target(), expected);

    ASSERT_TRUE(model.QueueMoveString(figure.command.View()));
    Drain(model);
    EXPECT_TRUE(model.IsSolved());
    ASSERT_TRUE(model.QueueButton(u"rotate2l"));
    Drain(model);
    EXPECT_FALSE(model.IsSolved()) << "the pattern turned as a whole is another pattern";
}

TEST(CubeModelTest, FigureWithoutAUsableCommandTargetsTheSolvedCube) {
    // An empty command and a command that fails to parse both leave the target solved, so the new
    // puzzle counts as solved at once.
    for (const char16_t* command : {u"", u"R''"}) {
        CubeFigure figure;
        figure.command = command;
        CubeModel model;
        model.NewPuzzle(figure);
        EXPECT_EQ(model.Target(), CubeModel::Solved());
        EXPECT_TRUE(model.IsSolved());
    }
}

TEST(CubeModelTest, ScrambleDrawsTripletsAndSkipsRepeatedLayers) {
    // An independent replay of the generator: axis, layer and direction per candidate turn.
    const uint32_t seed = 987654;
    // Replays the generator. Each candidate draws three numbers, for axis, layer and direction. A
    // candidate that repeats the previous axis and layer is dropped after its draws are spent.
    uint32_t state = seed;
    auto next = [&state] {
        // A linear congruential step; the output is bits 16 to 30 of the new state, so it lies in
        // 0 to 32767.
        state = state * 1103515245u + 12345u;
        return static_cast<int32_t>((state >> 16) & 0x7FFF);
    };
    CubeStickers expected = CubeModel::Solved();
    std::array<uint32_t, 20> turns{};
    int accepted = 0;
    int rejected = 0;
    uint32_t lastAxis = 0;
    // Layer 9 matches none of layers 0 to 2, so the first candidate is always accepted.
    uint32_t lastLayer = 9;
    while (accepted < 20) {
        // For example, a draw of 7 gives axis 7 % 3 + 1 = 2.
        auto axis = static_cast<uint32_t>(next() % 3 + 1);
        auto layer = static_cast<uint32_t>(next() % 3);
        auto direction = static_cast<uint32_t>((next() & 1) + 1);
        if (axis == lastAxis && layer == lastLayer) {
            ++rejected;
            continue;
        }
        turns[static_cast<size_t>(accepted)] = CubeMove::Make(axis, 1u << layer, direction);
        CubeModel::ApplyMove(expected, turns[static_cast<size_t>(accepted)]);
        lastAxis = axis;
        lastLayer = layer;
        ++accepted;
    }
    EXPECT_GT(rejected, 0) << "pick a seed that exercises the rejection";

    // The turns are those a scripted run inverts to solve a scramble.
    Random::Seed(seed);
    // ScrambleTurns draws from the global Random state, so seeding first must give the same 20
    // turns.
    EXPECT_EQ(CubeModel::ScrambleTurns(), turns);

    CubeModel model;
    model.Scramble(seed);
    EXPECT_EQ(model.Current(), expected);
    EXPECT_EQ(model.Start(), expected);
    EXPECT_EQ(model.History().Count(), 0);
    EXPECT_EQ(model.Queue().Count(), 0);
    // Equal end states show that the model made as many draws as the replay, rejected candidates
    // included.
    EXPECT_EQ(Random::State(), state) << "the scramble used a different number of draws";
}

TEST(CubeModelTest, NewClassicStartsFromTheScrambleWithNothingToUndo) {
    CubeModel model;
    ASSERT_TRUE(model.QueueMoveString(u"RUF"));
    // NewClassic drops the queued RUF along with any history.
    model.NewClassic(42);
    CubeStickers expected = CubeModel::Solved();
    Random::Seed(42);
    // ScrambleStickers with the same seed must give the cube that Current, Saved and Start all
    // hold.
    CubeModel::ScrambleStickers(expected);
    EXPECT_EQ(model.Current(), expected);
    EXPECT_EQ(model.Saved(), expected);
    EXPECT_EQ(model.Start(), expected);
    EXPECT_EQ(model.Queue().Count(), 0);
    EXPECT_EQ(model.History().Count(), 0);
    EXPECT_EQ(std::u16string_view(model.ModeText()), u"classic");
}

TEST(CubeModelTest, ResetQuickSaveAndQuickLoad) {
    CubeModel model;
    model.NewClassic(7);
    const CubeStickers start = model.Start();

    ASSERT_TRUE(model.QueueMoveString(u"RU"));
    Drain(model);
    const CubeStickers afterRU = model.Current();
    // QuickSave stores the current cube and clears history, so undo cannot reach past it.
    model.QuickSave();
    EXPECT_EQ(model.Saved(), afterRU);
    EXPECT_EQ(model.History().Count(), 0);

    ASSERT_TRUE(model.QueueMoveString(u"FD"));
    Drain(model);
    ASSERT_TRUE(model.QueueMoveString(u"B"));
    // QuickLoad goes back to the saved cube and drops the queued B as well as the history.
    model.QuickLoad();
    EXPECT_EQ(model.Current(), afterRU);
    EXPECT_EQ(model.Queue().Count(), 0);
    EXPECT_EQ(model.History().Count(), 0);

    // Reset keeps a move that is still animating; it lands on the reset cube.
    ASSERT_TRUE(model.QueueMoveString(u"L"));
    model.Reset();
    EXPECT_EQ(model.Current(), start);
    EXPECT_EQ(model.Saved(), start);
    EXPECT_EQ(model.History().Count(), 0);
    ASSERT_EQ(model.Queue().Count(), 1);
    Drain(model);
    CubeStickers expected = start;
    ApplyAll(expected, Parse(u"L"));
    EXPECT_EQ(model.Current(), expected);
}

TEST(CubeModelTest, ClassicWinPaysEveryTime) {
    Array<int32_t> solved;
    uint32_t available = 10;
    uint32_t total = 20;
    // The ledger adds each payment into the two counters it refers to.
    PointsLedger ledger{available, total};
    CubeModel model;
    EXPECT_FALSE(model.CheckWin(solved, ledger).won) << "no game running";

    model.NewClassic(5);
    // Reset returns to the scrambled start, which is not solved.
    model.Reset();
    EXPECT_FALSE(model.CheckWin(solved, ledger).won);
    // Hand the model the solved cube through a saved game.
    CubeSettings settings;
    model.Store(settings);
    // Zeroes the whole slot first, then gives colours 0 to 5 by face, nine stickers each, which is
    // the solved pattern.
    settings.current = {};
    for (int i = 0; i < 54; ++i)
        settings.current[static_cast<size_t>(i)] = static_cast<uint8_t>(i / 9);
    ASSERT_TRUE(model.Restore(settings));
    CubeWin win = model.CheckWin(solved, ledger);
    EXPECT_TRUE(win.won);
    // A classic win pays 750 into both counters, 10 to 760 and 20 to 770, then ends the game.
    // Classic wins add nothing to the solved list.
    EXPECT_EQ(win.points, 750u);
    EXPECT_EQ(available, 760u);
    EXPECT_EQ(total, 770u);
    EXPECT_FALSE(model.Running());
    EXPECT_EQ(model.Mode(), CUBE_MODE_NONE);
    EXPECT_EQ(solved.Count(), 0);
    EXPECT_FALSE(model.CheckWin(solved, ledger).won) << "a win is reported once";
}

TEST(CubeModelTest, AFigurePaysOnlyTheFirstTime) {
    CubeFigure figure;
    figure.imageId = 12;
    figure.command = u"F2B2";
    Array<int32_t> solved;
    uint32_t available = 0;
    uint32_t total = 0;
    PointsLedger ledger{available, total};
    uint32_t paid[2] = {};
    // Each round uses a fresh model but shares the solved list and the ledger, so the second win
    // of figure 12 finds it already listed and pays 0.
    for (uint32_t& points : paid) {
        CubeModel model;
        model.NewPuzzle(figure);
        ASSERT_TRUE(model.QueueMoveString(u"F2B2"));
        // Not won while F2B2 is still queued.
        EXPECT_FALSE(model.CheckWin(solved, ledger).won);
        Drain(model);
        CubeWin win = model.CheckWin(solved, ledger);
        ASSERT_TRUE(win.won);
        points = win.points;
    }
    EXPECT_EQ(paid[0], 750u);
    EXPECT_EQ(paid[1], 0u);
    EXPECT_EQ(available, 750u);
    EXPECT_EQ(total, 750u);
    ASSERT_EQ(solved.Count(), 1);
    EXPECT_EQ(solved[0], 12);
}

TEST(CubeModelTest, StoreAndRestoreKeepTheGame) {
    CubeFigure figure;
    figure.imageId = 4;
    figure.command = u"U2";
    CubeModel model;
    model.NewPuzzle(figure);
    ASSERT_TRUE(model.QueueMoveString(u"RU"));
    // Lands R and leaves U in the queue when Store runs.
    model.FinishQueuedMove();
    CubeSettings settings;
    model.Store(settings);
    EXPECT_EQ(settings.mode, CUBE_MODE_PUZZLE);
    EXPECT_EQ(settings.figureId, 4);

    CubeModel restored;
    ASSERT_TRUE(restored.Restore(settings));
    // The move still queued at the time was stored as done, matching the history.
    CubeStickers expected = CubeModel::Solved();
    ApplyAll(expected, Parse(u"RU"));
    EXPECT_EQ(restored.Current(), expected);
    EXPECT_EQ(restored.Target(), model.Target());
    EXPECT_EQ(HistoryOf(restored), HistoryOf(model));
    EXPECT_EQ(restored.Queue().Count(), 0);
    EXPECT_TRUE(restored.Running());
    EXPECT_EQ(restored.PuzzleId(), 4);
    // Undo takes back R and U together as one group, since history came back with its flags.
    restored.Undo();
    Drain(restored);
    EXPECT_EQ(restored.Current(), CubeModel::Solved());
}

TEST(CubeModelTest, RestoreRefusesADamagedGame) {
    CubeModel source;
    source.NewClassic(3);
    ASSERT_TRUE(source.QueueMoveString(u"R"));

    struct Case {
        const char* what;
        void (*damage)(CubeSettings&);
    };
    // Each damage is applied to a fresh copy of the stored game. Flipping target[0] between 0 and
    // 1 leaves two colours without nine stickers each.
    const Case cases[] = {
        {"no game", [](CubeSettings& s) { s.mode = CUBE_MODE_NONE; }},
        {"unknown mode", [](CubeSettings& s) { s.mode = 2; }},
        {"sticker out of range", [](CubeSettings& s) { s.saved[10] = 6; }},
        {"colour count", [](CubeSettings& s) { s.target[0] = s.target[0] == 0 ? 1 : 0; }},
        {"all zero", [](CubeSettings& s) { s.start = {}; }},
        {"bad axis", [](CubeSettings& s) { s.history[0] = 0x10104; }},
        {"bad layer mask", [](CubeSettings& s) { s.history[0] = 0x10001; }},
        {"high bits", [](CubeSettings& s) { s.history[0] |= 0x80000000u; }},
    };
    for (const Case& c : cases) {
        CubeSettings settings;
        source.Store(settings);
        c.damage(settings);
        CubeModel model;
        // The model is put in puzzle mode first, and a refused restore must leave that mode and
        // the solved cube unchanged.
        model.NewPuzzle(CubeFigure{});
        EXPECT_FALSE(model.Restore(settings)) << c.what;
        EXPECT_EQ(model.Mode(), CUBE_MODE_PUZZLE) << c.what;
        EXPECT_EQ(model.Current(), CubeModel::Solved()) << c.what;
    }
}

} // namespace
