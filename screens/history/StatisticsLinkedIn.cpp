#include "StatisticsModule.h"
#include "StatisticsWindow.h"

// Linked into a program together with the window's code, this tells the
// shell to make the window directly instead of loading the module.
namespace {

const bool kLinkedIn = [] {
  galop::UseLinkedStatisticsWindow(
      [](galop::HistoryStore& store) { return new galop::StatisticsWindow(store); });
  return true;
}();

}  // namespace
