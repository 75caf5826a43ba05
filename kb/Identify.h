#pragma once
// Identification of database files by their tbl_VersionDetails or, for the oldest layout, by
// their table names.
#include <QString>

#include "platform/db/Database.h"

namespace tq::kb {

struct DatabaseIdentity {
  QString DataDomain;
  int VersionID = 0;
  int DBType = -1;
  QString IndexTableName;
};

// Reads the file's tbl_VersionDetails, or recognises the oldest layout by its table names.
// Never writes to the file. Every error gives false.
bool IdentifyDatabase(const QString& path, DatabaseIdentity& identity);
bool IdentifyDatabase(const QString& path, QString& dataDomain, int& versionID, int& dbType, QString& indexTableName);

// The text (type 0) or number (type 1) value of a tbl_VersionDetails row; false when absent.
bool ReadVersionDetailText(db::Connection& connection, const QString& key, QString& text);
bool ReadVersionDetailNumber(db::Connection& connection, const QString& key, qint64& number);

// Two paths name the same file (symbolic links and ".." resolved; the file need not exist).
bool SameFile(const QString& a, const QString& b);

}  // namespace tq::kb
