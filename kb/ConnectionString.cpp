/*
 * Puts the path between two fixed pieces of text, unquoted.
 */
#include "kb/ConnectionString.h"

namespace tq::kb {

QString GetConnectionString(const QString& path) {
  return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path + ";Jet OLEDB:Database Password=";
}

}  // namespace tq::kb
