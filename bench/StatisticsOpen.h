#pragma once

namespace galop::bench {

// Milliseconds from asking for the statistics window to its first paint,
// with a generated history of `races` races; the median of `runs` openings.
// Needs a QApplication.
double MeasureStatisticsOpenMs(int races, int runs);

}  // namespace galop::bench
