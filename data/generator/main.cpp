// tq_datagen <data folder> <default scores csv> <output DB folder>
// Builds the five shipped databases of the install folder from the SQL sources.
#include <QCoreApplication>
#include <QTextStream>

#include "data/generator/ShippedDatabases.h"
#include "platform/db/Database.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  QTextStream err(stderr);
  if (args.size() != 4) {
    err << "usage: tq_datagen <data folder> <default scores csv> <output DB folder>\n";
    return 2;
  }
  try {
    tq::data::GenerateShippedDatabases({args[1], args[2], args[3]});
  } catch (const tq::db::DbError& e) {
    err << "tq_datagen: " << e.message() << "\n";
    return 1;
  }
  return 0;
}
