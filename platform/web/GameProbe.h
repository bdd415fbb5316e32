// Where the game's pieces are on screen, for the browser tests: they touch the page for real
// (through the browser's input), so they need the points the harness `place` command works out
// from the live layout. Answers are one line of JSON in framebuffer pixels.
#pragma once
#include <string>

namespace nf {

// "input": {"input":bool} whether the game's input gate is open (on any screen);
// "ready": {"ready":bool} whether the game takes the next drag; "tray SLOT": {"square":[x,y]} the centre of the first square of the block in that slot;
// "held": the same for the copy the finger holds; "cell ROW COL": {"rect":[x,y,w,h]} of a
// board cell. {"none":true} when there is no such thing (or no game screen).
std::string probeGame(const std::string& what, int a, int b);

}  // namespace nf
