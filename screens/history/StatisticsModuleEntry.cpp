#include "HistoryStore.h"
#include "StatisticsWindow.h"

// The statistics module's one entry point, looked up by name when the
// program loads it (see StatisticsModule.h). A plain C name, so the lookup
// does not depend on how the compiler names C++ functions.
extern "C" Q_DECL_EXPORT QWidget* galop_new_statistics_window(galop::HistoryStore* store) {
  return new galop::StatisticsWindow(*store);
}
