#pragma once

#include "bowling/game/BackGroundChoice.h"
#include "bowling/game/BwlGame.h"
#include "bowling/game/LampAnimation.h"
#include "bowling/game/SkittleMover.h"
#include "bowling/sim/Lane.h"
#include "bowling/widgets/QuestionBox.h"
#include "engine/graphics/Rect.h"

#include <memory>

class BowlingAnimation;
class BowlingServices;
class InitParamChoice;
class ScoreMenu;

// What the one-device and the two-device game share: the screens a throw moves through (input,
// playback, score), the message lamp, the pin setter, the options screen and the lane, and what
// happens after every throw. The game is the current screen while it is played; it draws the
// lane and passes input to its sub-screen, which is one of its screens.
class LaneGame : public BwlGame {
public:
    explicit LaneGame(BowlingServices& services);
    ~LaneGame() override;

    // Builds the options screen from the text table.
    void Build() { options.Build(); }

    // Player index (from 0), or null.
    [[nodiscard]] virtual CPlayer* PlayerAt(int32_t index) = 0;

    // Clears the stroke and makes the input screen the sub-screen.
    void PrepareInput();
    // A throw released by a stroke (or a script): plays it back. The two-device game tells the
    // peer as well.
    virtual void Throw(const ThrowParams& params);
    // Called by the playback once the ball has passed the end of the deck: scores the throw,
    // starts the pin setter, chooses the lamp's message and shows the score screen.
    void FinishThrow();
    // A touch on the input screen after the game is over.
    virtual void TouchAfterGameOver() {}

    // The pins the next throw finds: the standing ones while the current player's frame waits
    // for its second ball, else all ten.
    void NextPins(bool standing[10]);
    // True when a throw may start now: the game on screen, its input screen up, this device's
    // turn and the game not over.
    [[nodiscard]] bool ReadyForThrow() const;

    [[nodiscard]] ScoreMenu& Scores() { return *scoreMenu; }
    [[nodiscard]] InitParamChoice& Input() { return *input; }
    [[nodiscard]] BowlingAnimation& Animation() { return *animation; }
    [[nodiscard]] LampAnimation& Lamp() { return lamp; }
    [[nodiscard]] SkittleMover& PinSetter() { return pinSetter; }
    [[nodiscard]] const SkittleMover& PinSetter() const { return pinSetter; }
    [[nodiscard]] BackGroundChoice& Options() { return options; }
    [[nodiscard]] State* SubScreen() const { return subScreen; }
    void SetSubScreen(State* screen) { subScreen = screen; }
    [[nodiscard]] int32_t Lane() const { return lane; }
    // What the game and its screens draw with, play and read.
    [[nodiscard]] BowlingServices& Services() const { return services; }
    // The lane background of the current lane.
    void DrawLane(Graphics::Surface16& surface) const;
    // A lamp picture at two of the lane's lamp points: 0 for the red pair, 2 for the green one.
    void DrawLamps(Graphics::Surface16& surface, int32_t image, int32_t firstPoint) const;

    void StylusMove(int32_t x, int32_t y) override;
    void StylusDown(int32_t x, int32_t y) override;
    void StylusUp(int32_t x, int32_t y) override;
    void Controls(std::vector<ControlView>& out) const override;
    // Escape asks "Leave this game?" over the lane; Escape again, or Stay, closes the question.
    bool BackOut() override;
    // A game left by any way forgets its question.
    void OnLeave() override { leaveQuestion.Close(); }
    [[nodiscard]] bool AsksToLeave() const { return leaveQuestion.IsOpen(); }

protected:
    // The question drawn over the game's picture, last.
    void DrawLeaveQuestion(Graphics::Surface16& surface) const;
    // A release while the question is open answers it (Leave ends the game as the close box
    // does); true when the question took the touch.
    bool AnswerLeaveQuestion(int32_t x, int32_t y);

    // The start of a game shared by both: pin radius and lane from the settings, the lane's
    // pictures, the lamp cleared and the pin setter idle.
    void SetUpLane();
    // After a throw was scored and its message chosen: the two-device game's turn order.
    virtual void PassTurn() {}
    // The final score of a player whose game has just ended: true when it makes (or, on two
    // devices, has entered) the high-score table, which the lamp then celebrates.
    virtual bool FinalScoreMadeTable(int32_t score) = 0;

    BowlingServices& services;
    std::unique_ptr<ScoreMenu> scoreMenu;
    std::unique_ptr<InitParamChoice> input;
    std::unique_ptr<BowlingAnimation> animation;
    LampAnimation lamp;
    SkittleMover pinSetter;
    BackGroundChoice options;
    State* subScreen = nullptr;
    int32_t lane = 0;
    QuestionBox leaveQuestion;
};
