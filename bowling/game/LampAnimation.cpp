/*
 * Picks and plays the lamp's message animation, falling back to the score sheet. SetMessage
 * releases the old picture, picks a variant index and fetches its animation from the services.
 * PlayOnce starts it, and RenderFrame loads it on first draw and draws it until Draw reports its
 * end, after which the sheet is drawn.
 */
#include "bowling/game/LampAnimation.h"

#include "bowling/game/LaneGame.h"
#include "bowling/game/ScoreMenu.h"
#include "bowling/resources/GenericAnimMng.h"
#include "bowling/widgets/BowlingServices.h"

// The variant ranges for r in [0, 1) are Miss 0-3, Spare 4-7, Strike 8-10 and DoubleStrike 11-12;
// a strike with r = 0.5, for example, gives int(1.5 + 8) = 9.
int32_t LampAnimation::AnimationFor(int32_t id, double r) {
    switch (id) {
    case Miss:
        return static_cast<int32_t>(4.0 * r);
    case Spare:
        return static_cast<int32_t>(4.0 * (r + 1.0));
    case Strike:
        return static_cast<int32_t>(3.0 * r + 8.0);
    case DoubleStrike:
        return static_cast<int32_t>(2.0 * r + 11.0);
    case TripleStrike:
        return 13;
    case HighScore:
        return 14;
    default:
        return -1;
    }
}

void LampAnimation::SetMessage(int32_t id) {
    BowlingServices& services = game.Services();
    if (animationIndex >= 0 && services.animations)
        services.animations->Unload(animationIndex);
    messageId = id;
    highScore = id == HighScore;
    // Only the messages with variants draw a random number, so that two linked devices that
    // show the same messages stay in step.
    const bool random = id == Miss || id == Spare || id == Strike || id == DoubleStrike;
    animationIndex = AnimationFor(id, random ? services.RandomUnit() : 0.0);
    animation = services.animations ? services.animations->Get(animationIndex) : nullptr;
    // An index whose animation the services do not return is stored as -1, so the next SetMessage
    // skips the unload.
    if (animation == nullptr)
        animationIndex = -1;
}

void LampAnimation::PlayOnce(int32_t mode) {
    if (animation == nullptr)
        return;
    animation->Setup(animation->GetDuration(), mode, 0);
    animation->Start();
}

void LampAnimation::RenderFrame(Graphics::Surface16& surface) {
    if (animation != nullptr) {
        if (!animation->IsLoaded()) {
            (void)game.Services().animations->Load(animationIndex);
            animation->Start();
        }
        if (animation->Draw(surface))
            return;
        animation = nullptr; // the message has ended: the sheet is back
    }
    game.Scores().DrawSheet(surface);
}
