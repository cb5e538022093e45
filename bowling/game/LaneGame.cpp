/*
 * Runs the shared game loop: a stroke on the input sub-screen becomes a throw handed to the
 * playback, and the playback calls FinishThrow. FinishThrow scores the knocked-down count, picks
 * the lamp message, starts the pin setter, passes the turn and makes the score screen the
 * sub-screen. Stylus input goes first to an open leave question, then to the current sub-screen.
 * SetUpLane prepares the lane, lamp and pin setter at a game's start.
 */
#include "bowling/game/LaneGame.h"

#include "bowling/game/BowlingAnimation.h"
#include "bowling/game/InitParamChoice.h"
#include "bowling/game/ScoreMenu.h"
#include "bowling/resources/ImageTable.h"
#include "bowling/resources/TextTable.h"
#include "bowling/sim/CalculateSystemStatus.h"
#include "bowling/sim/Player.h"
#include "bowling/sim/Settings.h"
#include "bowling/view/PackLayout.h"
#include "bowling/widgets/BowlingServices.h"
#include "bowling/widgets/Painter.h"

namespace {

// The question's texts, with the words to use when the text table is older than them.
constexpr int32_t LeaveQuestionBlock = 67;
constexpr int32_t LeaveAnswerBlock = 68;
constexpr int32_t StayAnswerBlock = 69;

// The fallback is used when the block index lies past the table's end, e.g. block 68 in a table of
// 60 texts.
std::u16string TextOr(const TextTable& texts, int32_t block, std::u16string_view fallback) {
    return std::u16string(block < texts.Count() ? texts.Text(block) : fallback);
}

} // namespace

LaneGame::LaneGame(BowlingServices& services)
    : services(services), lamp(*this), pinSetter(*this), options(*this, services) {}

LaneGame::~LaneGame() = default;

void LaneGame::PrepareInput() {
    input->PrepareInput();
}

void LaneGame::Throw(const ThrowParams& params) {
    animation->StartThrow(params);
}

// Only a second ball of an unfinished game reads the simulation's standing pins; a first ball, a
// finished game, no player or no simulation all give a full rack.
void LaneGame::NextPins(bool standing[10]) {
    const CPlayer* player = CurrentPlayer();
    if (player != nullptr && player->Score().IsSecondBall() && !player->Score().IsGameOver() &&
        services.simulation) {
        services.simulation->StandingPins(standing);
        return;
    }
    for (int32_t i = 0; i < 10; ++i)
        standing[i] = true;
}

bool LaneGame::ReadyForThrow() const {
    return services.screens.Current() == this && subScreen == input.get() && CanThrow() &&
           !IsGameOver();
}

void LaneGame::FinishThrow() {
    CPlayer* player = CurrentPlayer();
    if (player == nullptr)
        return;
    CGameScore& score = player->Score();
    (void)score.AddThrow(services.simulation->KnockedDownCount());
    scoreMenu->Rebuild();

    // j is the 0-based index of the frame just thrown into and frame its 1-based number; with 3
    // frames started, j = 2 and frame = 3.
    const int32_t j = score.FramesStarted() - 1;
    const int32_t frame = j + 1;
    // The pin setter runs when the first ball of the frame is not 0 or its second is above 0, and
    // never once the game is over.
    const bool nothingDown = score.Ball(frame, 1) == 0 && score.Ball(frame, 2) <= 0;
    if (!nothingDown && !IsGameOver())
        pinSetter.Start();

    int32_t message = 0;
    if (!score.IsGameOver()) {
        switch (score.FrameMark(j)) {
        case CGameScore::MarkStrike:
            // The marks of the two earlier frames decide the streak: strikes in j, j-1 and j-2
            // give a triple, in j and j-1 only a double.
            if (score.FrameMark(j - 1) == CGameScore::MarkStrike)
                message = score.FrameMark(j - 2) == CGameScore::MarkStrike
                              ? LampAnimation::TripleStrike
                              : LampAnimation::DoubleStrike;
            else
                message = LampAnimation::Strike;
            break;
        case CGameScore::MarkSpare:
            message = LampAnimation::Spare;
            break;
        case CGameScore::MarkMiss:
            message = LampAnimation::Miss;
            break;
        default:
            break;
        }
    } else if (FinalScoreMadeTable(score.Total(10))) {
        // Only a finished game can bring the high-score message, and only when the subclass
        // reports that the frame-10 total made the table.
        message = LampAnimation::HighScore;
    }
    // Message 0, for an open frame or a finished game off the table, asks for animation -1.
    lamp.SetMessage(message);
    lamp.PlayOnce(0);

    PassTurn();
    scoreMenu->Rebuild();
    subScreen = scoreMenu.get();
}

void LaneGame::SetUpLane() {
    const Settings& settings = *services.settings;
    if (services.simulation)
        services.simulation->SetPinRadius(settings.pinSize);
    lane = settings.lane;
    (void)services.images->LoadLane(lane);
    lamp.SetMessage(0);
    pinSetter.Reset();
    leaveQuestion.Close();
}

void LaneGame::DrawLane(Graphics::Surface16& surface) const {
    // An out-of-range lane draws no background instead of indexing past PlaygroundTable.
    if (lane >= 0 && lane < static_cast<int32_t>(PlaygroundTable.size()))
        services.images->DrawImage(surface, PlaygroundTable[static_cast<size_t>(lane)].background,
                                   0, 0, nullptr);
}

void LaneGame::DrawLamps(Graphics::Surface16& surface, int32_t image, int32_t firstPoint) const {
    if (lane < 0 || lane >= static_cast<int32_t>(PlaygroundTable.size()))
        return;
    const PlaygroundRow& row = PlaygroundTable[static_cast<size_t>(lane)];
    // Draws at points firstPoint and firstPoint + 1 of the lane's row, so firstPoint 2 uses points
    // 2 and 3.
    for (int32_t p = firstPoint; p < firstPoint + 2; ++p)
        services.images->DrawImage(surface, image, row.points[p][0], row.points[p][1], nullptr);
}

// Returns true in both cases: Escape is taken by the game whether it closes or opens the question.
bool LaneGame::BackOut() {
    if (leaveQuestion.IsOpen()) {
        leaveQuestion.Close();
        return true;
    }
    const TextTable& texts = *services.texts;
    leaveQuestion.Open(TextOr(texts, LeaveQuestionBlock, u"Leave this game?"),
                       TextOr(texts, LeaveAnswerBlock, u"Leave"),
                       TextOr(texts, StayAnswerBlock, u"Stay"));
    return true;
}

void LaneGame::DrawLeaveQuestion(Graphics::Surface16& surface) const {
    leaveQuestion.Draw(Painter(surface, services), services);
}

bool LaneGame::AnswerLeaveQuestion(int32_t x, int32_t y) {
    if (!leaveQuestion.IsOpen())
        return false;
    if (leaveQuestion.TouchUp(*services.texts, x, y) == QuestionBox::Answer::Accept)
        QuitToMenu();
    return true;
}

void LaneGame::StylusMove(int32_t x, int32_t y) {
    if (leaveQuestion.IsOpen())
        return;
    if (subScreen != nullptr)
        subScreen->StylusMove(x, y);
}

void LaneGame::StylusDown(int32_t x, int32_t y) {
    if (leaveQuestion.IsOpen())
        return;
    if (subScreen != nullptr)
        subScreen->StylusDown(x, y);
}

void LaneGame::StylusUp(int32_t x, int32_t y) {
    // The question is checked first, so a release on the close box while it is open answers the
    // question instead of quitting.
    if (AnswerLeaveQuestion(x, y))
        return;
    // The close box ends the game at once, without scoring; only while the lane is shown.
    if (services.screens.Current() == this && PackLayout::CloseBox.Contains(x, y)) {
        QuitToMenu();
        return;
    }
    if (subScreen != nullptr)
        subScreen->StylusUp(x, y);
}

void LaneGame::Controls(std::vector<ControlView>& out) const {
    if (leaveQuestion.IsOpen()) {
        leaveQuestion.Controls(*services.texts, out);
        return;
    }
    if (subScreen != nullptr)
        subScreen->Controls(out);
}
