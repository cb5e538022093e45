#pragma once

class CBowling;
class ScriptChecks;

// What scripted runs may say about a game being played (the one-device game or the two-device
// game, whichever is the context's current game). Players and frames count from 1.
//   throw X0 VX0 VY AX          starts the current player's throw with exactly these values
//                               (from y0 = 0), as if a stroke had produced them; fails unless
//                               the game is on screen, its input is up and it is this device's
//                               turn (see `expect turn`), or when VY is not above 0
//   expect turn                 a throw may start now (with `await turn`, waits for this
//                               device's turn in a linked game)
//   expect subscreen NAME       the game's sub-screen: SGInitParamChoice, SGBowlingAnimation,
//                               SGScoreMenu, BackGroundChoice, MPInitParamsChoice, ...
//   expect score PLAYER FRAME SHOWN
//                               the score shown under the frame, "-" while it is open
//   expect total PLAYER T       the last score shown on the player's sheet (0 before any)
//   expect pins MASK            the pins the next throw finds: ten 0/1 characters, pins 1-10
//   expect lamp MESSAGE         the message the lamp shows: miss, spare, strike, double,
//                               triple, highscore, or none while it shows the score sheet
//   expect over yes|no          whether the game is over
void RegisterGameScriptCommands(CBowling& app, ScriptChecks& checks);

// The `dump` lines of the current game: frame, ball, the pins standing, and every player's
// marks and shown scores. Nothing when no game is on screen.
void PrintGameState();
