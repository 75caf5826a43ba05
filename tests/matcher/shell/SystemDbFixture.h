/*
 * Builds the databases from nothing, so a test can choose object counts, identity and icons.
 * makeSystemDbFixture is the entry: it makes the folders, removes old files, then passes the same
 * options to each step. The two knowledge bases go through KnowledgeBaseBuilder, while the
 * working, ontology and compact files are written by direct SQL. setIdentityValue is for
 * afterwards, to alter the identity of a file that already has its details table.
 */
#pragma once
// A small install folder with the five shipped databases, made by the tests themselves:
// DB/TQ_sys_models.zyn, DB/TQ_sys_instances.zyn, DB/TQ_sys.zyn, DB/TQ_ont.zyn, DB/TQ_compact.zyn,
// the folders DB/BU, Icons and External.
#include <QDir>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "KnowledgeBaseBuilder.h"
#include "kb/KnowledgeBase.h"
#include "platform/db/Database.h"

namespace tq::test {

struct SystemDbFixtureOptions {
  // Titles count from 1, so the defaults give "System Model 1" to "System Model 3" and "System
  // Instance 1" and "System Instance 2"; a count of 0 adds no object.
  int modelCount = 3;
  int instanceCount = 2;
  // Identity written into each file (DataDomain, VersionID); DBType comes per file.
  QString dataDomain = QStringLiteral("TQ");
  int versionID = 4;
  // Attribute icons of tbl_AttList: attribute name -> picture bytes.
  QList<QPair<QString, QByteArray>> icons;
};

// Opens no transaction of its own, so the rows belong to whichever one the caller holds. The
// details table has to exist before the rows go in.
inline void writeIdentity(tq::db::Connection& c, const QString& domain, int version, const QString& indexTable,
                          int dbType) {
  using namespace tq::kb;
  c.execute(GetVersionDetailsTableDDL());
  c.execute(GetVersionTextRowSQL("DataDomain", domain, ""));
  c.execute(GetVersionNumberRowSQL("VersionID", version, ""));
  c.execute(GetVersionTextRowSQL("IndexTableName", indexTable, ""));
  c.execute(GetVersionNumberRowSQL("DBType", dbType, ""));
}

// An empty index table of the kind (2 models, 3 instances columns) named table, with its root row.
inline void writeIndexTable(tq::db::Connection& c, const QString& table, int kind, const QString& rootTitle) {
  // The DDL is generated for a table called X and the name is then swapped in the text. The
  // pattern includes "CREATE TABLE " and the blank after X, so an X inside a column name is left
  // alone.
  QString ddl = tq::kb::GetIndexTableDDL("X", kind);
  ddl.replace(QStringLiteral("CREATE TABLE X "), "CREATE TABLE " + table + " ");
  c.execute(ddl);
  c.execute(tq::kb::GetRootRowSQL(table, rootTitle));
}

// A shipped knowledge base of the kind at path: count objects, each with a node table holding
// its trunk and one attribute row.
inline void writeSystemKnowledgeBase(const QString& path, tq::kb::ObjectKind kind, const QString& indexTable,
                                     int dbType, const QString& titlePrefix, int count,
                                     const SystemDbFixtureOptions& o) {
  KnowledgeBaseBuilder b(path, kind, indexTable);
  b.setDetail("DataDomain", o.dataDomain).setDetail("VersionID", o.versionID).setDetail("DBType", dbType);
  for (int i = 1; i <= count; ++i) {
    const QString title = QString("%1 %2").arg(titlePrefix).arg(i);
    const qint64 id = b.addObject(
        title, {{"Attribute", kind == tq::kb::ObjectKind::Model ? "Model" : "Instance"}, {"Commodities", "Cu"}});
    // Row 2 names row 1 as its parent, which hangs the commodity under the trunk. The attributes
    // used here, Deposit and Commodity, are the ones the ontology file lists by default.
    b.addRows(id, {{1, 0, "trunk", "Deposit", title, "", "Deposit"},
                   {2, 1, "single", "Commodity", "copper", "present", "Commodity - copper"}});
  }
  b.write();
}

// Adds a RefSummary column to the ordinary node table by cutting the last character of its DDL and
// closing the list again. This relies on the DDL ending in its closing parenthesis: with a
// semicolon or blank after it, the cut would take that instead and leave broken SQL.
inline QString makeFocusTableDDL(const QString& name) {
  QString ddl = tq::kb::GetNodeTableDDL(name);
  ddl.chop(1);
  return ddl + ", RefSummary VARCHAR(255))";
}

// Writes the install folder into dir and returns it (with a trailing "/").
inline QString makeSystemDbFixture(const QString& dir, const SystemDbFixtureOptions& o = {}) {
  using namespace tq::kb;
  // mkpath also creates missing parents, so this makes DB itself, which must be there before a
  // database file is written into it.
  QDir().mkpath(dir + "/DB/BU");
  QDir().mkpath(dir + "/Icons");
  QDir().mkpath(dir + "/External");
  const QString db = dir + "/DB/";
  // Clears what an earlier call left in the same folder, so the tables are created in new files;
  // removing a file that does not exist merely returns false.
  for (const char* f : {"TQ_sys_models.zyn", "TQ_sys_instances.zyn", "TQ_sys.zyn", "TQ_ont.zyn", "TQ_compact.zyn"})
    QFile::remove(db + f);
  writeSystemKnowledgeBase(db + "TQ_sys_models.zyn", ObjectKind::Model, "tbl_Models", kSystemModels, "System Model",
                           o.modelCount, o);
  writeSystemKnowledgeBase(db + "TQ_sys_instances.zyn", ObjectKind::Instance, "tbl_Instances", kSystemInstances,
                           "System Instance", o.instanceCount, o);
  {
    tq::db::createDatabaseFile(db + "TQ_sys.zyn");
    tq::db::Connection c(db + "TQ_sys.zyn");
    // Declared after the connection, so it is destroyed before it when the block ends. The block
    // also closes this file before the next one is made.
    tq::db::Transaction tx(c);
    writeIdentity(c, o.dataDomain, o.versionID, "tbl_none", kWorkingDB);
    // Only these four tables get the extra RefSummary column; the queried and matched object
    // tables below keep the plain node layout.
    for (const char* t : {"tbl_Left_SingleModel", "tbl_Left_SingleInstance", "tbl_Right_SingleModel",
                          "tbl_Right_SingleInstance"})
      c.execute(makeFocusTableDDL(t));
    c.execute(GetNodeTableDDL("tbl_QueriedObj"));
    c.execute(GetNodeTableDDL("tbl_MatchedObj"));
    c.execute(
        "CREATE TABLE tbl_Results (NodeID INTEGER, ParentNodeID INTEGER, Attribute VARCHAR(50), NodeType VARCHAR(15), "
        "MatchType VARCHAR(50), QNID INTEGER, MNID INTEGER, QAtt VARCHAR(50), QValue VARCHAR(255), "
        "MAtt VARCHAR(50), MValue VARCHAR(255))");
    c.execute("CREATE TABLE tbl_AdditionalResults (MObjNodeID INTEGER, QObjNodeID INTEGER, MatchType VARCHAR(50))");
    c.execute(
        "CREATE TABLE tbl_Scores (MatchObject VARCHAR(255), OverallScore DOUBLE, Rank INTEGER, Penalties DOUBLE, "
        "Rewards DOUBLE)");
    writeIndexTable(c, "tbl_UserInstances", kUserInstances, "Instances:");
    writeIndexTable(c, "tbl_UserModels", kUserModels, "Models:");
    tx.commit();
  }
  {
    tq::db::createDatabaseFile(db + "TQ_ont.zyn");
    tq::db::Connection c(db + "TQ_ont.zyn");
    tq::db::Transaction tx(c);
    writeIdentity(c, o.dataDomain, o.versionID, "tbl_none", kOntologyDB);
    c.executeNative(
        "CREATE TABLE tbl_AttList (Attribute VARCHAR(50) COLLATE NOCASE, ValueDomain VARCHAR(50), "
        "InverseAttribute VARCHAR(50), AttType VARCHAR(20), Icon BLOB)");
    c.executeNative("INSERT INTO tbl_AttList (Attribute, ValueDomain) VALUES ('Deposit', 'Deposit')");
    c.executeNative("INSERT INTO tbl_AttList (Attribute, ValueDomain) VALUES ('Commodity', 'Commodity')");
    for (const auto& icon : o.icons) {
      // Attribute compares without regard to ASCII case, so an icon given for "deposit" removes
      // the default "Deposit" row and takes its place. If the list names an attribute twice, the
      // last picture stays. The new row uses the attribute's own name as its value domain.
      c.executeNative("DELETE FROM tbl_AttList WHERE Attribute = ?", {icon.first});
      c.executeNative("INSERT INTO tbl_AttList (Attribute, ValueDomain, Icon) VALUES (?, ?, ?)",
                      {icon.first, icon.first, icon.second});
    }
    tx.commit();
  }
  {
    tq::db::createDatabaseFile(db + "TQ_compact.zyn");
    tq::db::Connection c(db + "TQ_compact.zyn");
    // This file gets no identity rows, only an empty table, so setIdentityValue has no details
    // table to update here.
    c.execute("CREATE TABLE tbl_Dummy (NodeID COUNTER, ParentNodeID INTEGER)");
  }
  // The result ends in one added slash at most: "/tmp/a" becomes "/tmp/a/", and "/tmp/a/" is
  // returned as it is.
  return dir.endsWith('/') ? dir : dir + "/";
}

// Rewrites one identity value of a file's tbl_VersionDetails.
inline void setIdentityValue(const QString& file, const QString& key, const QVariant& value) {
  tq::db::Connection c(file);
  // The value's type picks the column: a QString goes to DetailValueString, anything else to
  // DetailValueLong. For VersionID pass the number 5, as the string "5" would leave the stored
  // number unchanged. A key without a row changes nothing, because this updates and does not
  // insert.
  if (value.typeId() == QMetaType::QString)
    c.execute("UPDATE tbl_VersionDetails SET DetailValueString = ? WHERE DetailKey = ?", {value, key});
  else
    c.execute("UPDATE tbl_VersionDetails SET DetailValueLong = ? WHERE DetailKey = ?", {value, key});
}

}  // namespace tq::test
