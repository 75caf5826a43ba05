/*
 * Keeps one unowned pointer to the results host, null until set.
 */
#include "matcher/results/ResultsHost.h"

namespace tq::results {
namespace {
ResultsHost* g_host = nullptr;
}

void SetResultsHost(ResultsHost* host) { g_host = host; }
ResultsHost* CurrentResultsHost() { return g_host; }

}  // namespace tq::results
