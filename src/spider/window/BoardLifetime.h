#pragma once
// Opens and closes the board's views on a window outside the game window's
// own start-up: the tests and the benchmarks build a board per case. Closing
// stops the animations, releases input, gives pooled cards back and forgets
// the layout; a half-closed board leaks flights and bursts into the next one.
// The game itself never closes its board (it lives until exit).
#include <memory>

#include "spider/board/CardArray.h"

namespace gui {
class Component;
}

// Lays the board out on `wnd` (a built "Card01"), binds the column views and
// installs the real card animations.
std::unique_ptr<CardArray> SetUpBoard(gui::Component* wnd);
// The caller still owns the column views and the window, and drops them after.
void TearDownBoard();
