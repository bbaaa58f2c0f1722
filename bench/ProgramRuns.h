// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace galop::bench {

// Figures of a program run as a process, taken through /proc.
struct ProgramFigures {
  double startupMs = 0;     // median, from the start to its first painted window
  double peakRssKb = 0;     // VmHWM
  double raceCpuShare = 0;  // CPU time over wall time during a real-pace race
  double burstCpuS = 0;     // CPU seconds in the first seconds on the panel
  double idleCpuShare = 0;  // CPU time over wall time on the panel afterwards
};

// Startup of `program` and of its floor (GALOP_AUTOPLAY=0: each shows its
// first window and stays), median of `runs` each. The two take turns, so a
// change in the machine's load falls on both alike.
struct Startups {
  double programMs = 0;
  double floorMs = 0;
};
Startups MeasureStartupMs(const QString& program, const QString& floor, int runs);

// Peak resident memory after `races` fast races (0: once the window shows).
double MeasurePeakRssKb(const QString& program, int races);

// Peak resident memory of a floor program once it has said `line`.
double MeasurePeakRssKbAfter(const QString& program, const QByteArray& line);

// CPU share over one race at the game's own pace.
double MeasureRaceCpuShare(const QString& program);

// CPU seconds of the first `settleS` seconds on the betting panel, then the
// CPU share over the next `idleS` seconds.
void MeasurePanelCpu(const QString& program, int settleS, int idleS, double& burstCpuS,
                     double& idleShare);

// The longest time, over every way the player can end the game, from its
// windows going to the process ending; the way it was.
struct ExitFigure {
  double ms = 0;
  QString way;
};
ExitFigure MeasureSlowestExit(const QString& program);

}  // namespace galop::bench
