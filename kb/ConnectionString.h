#pragma once
// The one connection text every database file is opened or created through.
#include <QString>

namespace tq::kb {

// "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=<path>;Jet OLEDB:Database Password=" with the
// path unchanged; the database layer reads the path back out of it.
QString GetConnectionString(const QString& path);

}  // namespace tq::kb
