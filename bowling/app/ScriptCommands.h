#pragma once

class CBowling;
class ScriptChecks;

// What scripted runs of the bowling program may say beyond the built-in input lines:
//   expect screen NAME   the current screen's class ("Menu", "HelpViewer", ...)
//   expect text TEXT     a caption or text the current screen draws (a whole text or one line)
//   expect sound on|off  the sound switch
//   expect volume N      the volume (0-255)
//   expect link STATE    the link's state: NET_IDLE, NET_HOSTING, NET_CONNECTING,
//                        NET_CONNECTED, NET_SEARCHING or NET_SEARCH_DONE
//   await KIND ARGS...   runs frames until `expect KIND ARGS...` holds, failing after 20 s of
//                        real time (for what the other side of a link does)
//   expect turn-or-over  this device may throw now, or its game is over
//   expect peer-caught-up
//                        the linked peer has played back this device's last throw
//   throw-unless-over X0 VX0 VY AX
//                        `throw`, unless the game is over (then nothing)
//   click TEXT           taps the first visible control whose caption, as drawn, is TEXT
//   dump                 prints the current screen and its controls to standard output
//   bowl PINS...         plays throws of the one-device game (pins down after each ball, as the
//                        score sheet counts them) and, once its game is over, ends it as the
//                        last touch would: name entry when the score makes the table; after
//                        a finished game the throws start a new one
void RegisterBowlingScriptCommands(CBowling& app, ScriptChecks& checks);
