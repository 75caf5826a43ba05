#pragma once
// What the benchmarks print beside their figures: the processor time the program has used and
// the machine's load.
#include <QFile>
#include <QString>
#include <ctime>

namespace tq::bench {

// The processor time of the program's threads, which a loaded machine changes far less than the
// time on the clock.
inline double cpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// The first three fields of /proc/loadavg.
inline QString loadAverage() {
  QFile f("/proc/loadavg");
  if (!f.open(QIODevice::ReadOnly)) return "unknown";
  return QString::fromLatin1(f.readAll()).section(' ', 0, 2);
}

}  // namespace tq::bench
