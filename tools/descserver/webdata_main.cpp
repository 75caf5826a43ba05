// tq_webdata --db DIR --out DIR [--base URL] [--cache DIR]: writes the description server's lists and
// descriptions made from the shipped databases of DIR (descriptions of an earlier output in the
// cache folder are copied from there).
#include <QCoreApplication>
#include <cstdio>
#include <exception>

#include "tools/descserver/WebData.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QString dbFolder, out, cache, base = QStringLiteral("http://127.0.0.1:8765");
  const QStringList args = app.arguments();
  for (int i = 1; i + 1 < args.size(); ++i) {
    if (args[i] == QLatin1String("--db")) dbFolder = args[++i];
    else if (args[i] == QLatin1String("--out")) out = args[++i];
    else if (args[i] == QLatin1String("--base")) base = args[++i];
    else if (args[i] == QLatin1String("--cache")) cache = args[++i];
  }
  if (dbFolder.isEmpty() || out.isEmpty()) {
    std::fprintf(stderr, "usage: tq_webdata --db DIR --out DIR [--base URL] [--cache DIR]\n");
    return 2;
  }
  try {
    const tq::webdata::WebDataCounts n = tq::webdata::WriteWebData(dbFolder, out, base, cache);
    std::printf("%d lists, %d descriptions\n", n.lists, n.descriptions);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tq_webdata: %s\n", e.what());
    return 1;
  }
  return 0;
}
