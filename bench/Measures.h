#pragma once
// What the benchmarks print beside their figures: the processor time the program has used and
// the machine's load.
#include <QFile>
#include <QList>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>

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

// Milliseconds per object, by what was measured and then by the number of objects.
using PerObject = std::map<QString, std::map<int, double>>;

// For the time and the processor time: the cost per object at each larger size against that at
// the smallest, of each thing measured at both.
inline void PrintRatios(const PerObject& time, const PerObject& processor, const QList<int>& sizes) {
  if (sizes.size() < 2) return;
  const int small = *std::min_element(sizes.begin(), sizes.end());
  for (const PerObject* figures : {&time, &processor})
    for (const int large : sizes) {
      if (large == small) continue;
      std::printf("%s per object at N = %d against N = %d:", figures == &time ? "time" : "processor time", large,
                  small);
      for (const auto& [what, bySize] : *figures)
        if (bySize.count(small) && bySize.count(large))
          std::printf("  %s %.2fx", qPrintable(what), bySize.at(large) / bySize.at(small));
      std::printf("  (load average %s)\n", qPrintable(loadAverage()));
    }
}

}  // namespace tq::bench
