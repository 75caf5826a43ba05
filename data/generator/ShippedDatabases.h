#pragma once
// Builds the five shipped databases of the install folder from the SQL sources of data/.
#include <QString>
#include <QStringList>

namespace tq::data {

// File names of the shipped databases, in the order they are built.
inline const QString kOntologyFile = QStringLiteral("TQ_ont.zyn");
inline const QString kSystemModelsFile = QStringLiteral("TQ_sys_models.zyn");
inline const QString kSystemInstancesFile = QStringLiteral("TQ_sys_instances.zyn");
inline const QString kWorkingFile = QStringLiteral("TQ_sys.zyn");
inline const QString kParkingFile = QStringLiteral("TQ_compact.zyn");

// The fixed values of the columns a row of a shipped object does not state in its source.
inline const QString kShippedDate = QStringLiteral("2026-12-01 00:00:00");
inline const QString kShippedEntBy = QStringLiteral("TQ");
inline const QString kShippedAuthority = QStringLiteral("Tessor system knowledge base");

// The staging table that the node rows of an object file are written into.
inline const QString kStagingTable = QStringLiteral("tbl_Node");

struct GeneratorPaths {
  QString dataDir;    // data/ of the source tree
  QString scoresCsv;  // the rule program's default score rows
  QString outDir;     // the DB folder of the install folder
};

// Builds the five files; each is written aside and moved into place when complete, so a failed
// build leaves the previous file. Throws db::DbError with the reason.
void GenerateShippedDatabases(const GeneratorPaths& paths);

// The parts, for the tests.
void BuildOntology(const QString& dataDir, const QString& path);
void BuildKnowledgeBase(const QString& dataDir, bool models, const QString& ontologyPath, const QString& path);
void BuildWorkingDatabase(const QString& dataDir, const QString& scoresCsv, const QString& path);
void BuildParkingDatabase(const QString& dataDir, const QString& path);

// Rows of a CSV file with a header line; fields may be quoted with double quotes.
QList<QStringList> ReadCsv(const QString& path);

}  // namespace tq::data
