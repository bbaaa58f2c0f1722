#pragma once

#include <memory>

namespace galop {

class HistoryStore;
class StatisticsWindow;

// Game > Statistics lives in a module of its own, loaded the first time the
// window opens: its charts library costs a game that never opens it nothing,
// neither at startup nor in memory. The module lies beside the program in a
// build, and in the game's library folder once installed (found from the
// program's own folder, whatever the prefix).
//
// A new statistics window on `store`; null, said once, when the module
// cannot be found or loaded.
std::unique_ptr<StatisticsWindow> NewStatisticsWindow(HistoryStore& store);

// Where the window's code is linked into the program itself (the tests, the
// benchmark), it says so here, and no module is looked for.
using StatisticsWindowMaker = StatisticsWindow* (*)(HistoryStore&);
void UseLinkedStatisticsWindow(StatisticsWindowMaker maker);

}  // namespace galop
