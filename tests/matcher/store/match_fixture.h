#pragma once
// A working database and two small knowledge bases (a porphyry copper model and a deposit
// described against it) for the tests of the working tables, results table and results file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTextStream>

#include "KnowledgeBaseBuilder.h"
#include "kb/ConnectionString.h"
#include "kb/KnowledgeBase.h"
#include "matcher/store/Connections.h"
#include "matcher/store/InstallPaths.h"
#include "matcher/store/MatchItems.h"
#include "matcher/store/PaneSlots.h"
#include "kb/WorkingDatabase.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "test_support.h"

namespace tq::test {

struct NodeRow {
  qint64 id;
  qint64 parent;
  QString type, attribute, value, frequency, kbElement, ref, comment;
};

inline const QString kModelRef = QStringLiteral("{11111111-AAAA-4AAA-8AAA-000000000001}");
inline const QString kInstanceRef = QStringLiteral("{22222222-BBBB-4BBB-8BBB-000000000002}");
inline const QString kSharedRef = QStringLiteral("{33333333-CCCC-4CCC-8CCC-000000000003}");

// A user knowledge base with one object (NodeID 2 in its index table, node table tbl_0000000002)
// and the given references besides the void one: {GUID, Authors, RefYear or Null, Title, URL}.
inline void makeKnowledgeBase(const QString& path, int dbType, const QString& title, const QList<NodeRow>& nodes,
                              const QList<QVariantList>& refs) {
  KnowledgeBaseBuilder builder(path, dbType == kb::kUserModels ? kb::ObjectKind::Model : kb::ObjectKind::Instance);
  const qint64 object = builder.addObject(title);
  for (const NodeRow& n : nodes) {
    kb::NodeRow r;
    r.NodeID = n.id;
    r.ParentNodeID = n.parent;
    r.NodeType = n.type;
    r.Attribute = n.attribute;
    r.NodeValue = n.value;
    r.Frequency = n.frequency;
    r.KBElement = n.kbElement;
    r.DateAdded = "2024-05-01 10:00:00";
    r.EntBy = "ab";
    r.Ref = n.ref;
    if (!n.ref.isEmpty()) r.RefNum = "R" + QString::number(n.id);
    r.Comment = n.comment;
    r.OntVerIn = 1;
    r.OntVerOut = -1;
    builder.addRow(object, r);
  }
  for (const QVariantList& r : refs)
    builder.addReference({{"RefGUID", r[0]}, {"Authors", r[1]}, {"RefYear", r[2]}, {"Title", r[3]}, {"URL", r[4]}});
  builder.write();
}

inline const QString kVoid = kb::kVoidReferenceGUID;

// The model: a trunk, two singles, a composite with a member, a referring node to the
// composite, an inherited row, an unmatched single, a texture single, and two rows whose
// reference is Null or missing (never copied).
inline QList<NodeRow> modelNodes() {
  return {
      {1, 0, "trunk", "DepositClass", "Porphyry Cu", "model", "Porphyry Cu", kVoid, "Model comment"},
      {2, 1, "single", "Commodity", "Copper", "always", "Commodity - Copper", kModelRef, ""},
      {3, 1, "single", "HostRock", "Granodiorite", "usually", "HostRock - Granodiorite", kModelRef, "Typical host"},
      {4, 1, "multiple", "AlterationZone", "Potassic zone", "always", "AlterationZone - Potassic zone", kVoid, ""},
      {5, 4, "member", "Mineral", "Sericite", "usually", "Mineral - Sericite", kModelRef, ""},
      {6, 1, "referring", "AssociatedWith", "4", "sometimes", "AssociatedWith - 4 -->", kSharedRef, ""},
      {7, 1, "inherited", "Mineral", "Sericite", "usually", "Mineral - Sericite", kVoid, ""},
      {8, 1, "single", "Tectonics", "Arc", "always", "Tectonics - Arc", "", ""},
      {9, 1, "single", "RockType", "Andesite", "rarely", "RockType - Andesite", "{NOT-IN-THIS-FILE}", ""},
      {10, 1, "single", "Size", "Large", "usually", "Size - Large", kModelRef, ""},
      {11, 1, "single", "Texture", "Stockwork", "always", "Texture - Stockwork", kModelRef, "It's veined"},
  };
}

// The deposit: the same tree as far as it goes, an extra Country node and a texture that
// conflicts with the model's.
inline QList<NodeRow> instanceNodes() {
  return {
      {1, 0, "trunk", "Instance", "Bingham Canyon", "instance", "Bingham Canyon", kVoid, ""},
      {2, 1, "single", "Commodity", "Copper", "present", "Commodity - Copper", kInstanceRef, ""},
      {3, 1, "single", "HostRockType", "Quartz monzonite", "present", "HostRockType - Quartz monzonite", kInstanceRef, ""},
      {4, 1, "multiple", "AlterationZone", "Potassic zone", "present", "AlterationZone - Potassic zone", kVoid, ""},
      {5, 4, "member", "Mineral", "Sericite", "present", "Mineral - Sericite", kInstanceRef, ""},
      {6, 1, "referring", "AssociatedWith", "4", "present", "AssociatedWith - 4 -->", kSharedRef, ""},
      {7, 1, "single", "Country", "USA", "present", "Country - USA", kInstanceRef, "Utah"},
      {8, 1, "inherited", "Mineral", "Sericite", "present", "Mineral - Sericite", kVoid, ""},
      {9, 1, "single", "StructureTexture", "Veinlets", "absent", "StructureTexture - Veinlets", kInstanceRef, ""},
  };
}

// The comment terms of the deposit against the model (instance-role ids first), in file order.
inline QStringList commentLines() {
  return {
      "unmatched(10)",
      "matched_pair(1, instance, 1, model, exact)",
      "matched_pair(2, always, 2, always, exact)",
      "matched_pair(3, always, 3, usually, AKOAttexact)",
      "matched_comp_model(4, Alteration;;; potassic, always)",
      "matched_pair(5, always, 5, usually, exact)",
      "matched_pair(6, always, 6, sometimes, referringexact)",
      "mismatch_extra_ins(7)",
      "mismatched_pair(9, never, 11, always, partialMOAAKOAttfreq)",
      "extraMdl_matched_pair(8, always, 7, usually, exact)",
      "extraIns_matched_pair(5, always, 7, usually, exactEQ)",
  };
}

// Rows of a table as text, one line per row: "Column=value|..." (Null as "<null>").
inline QStringList dumpTable(db::Connection& c, const QString& table, const QString& orderBy = "rowid") {
  const db::Recordset rs = c.query("SELECT * FROM [" + table + "] ORDER BY " + orderBy);
  QStringList out;
  for (int r = 0; r < rs.rowCount(); ++r) {
    QStringList cells;
    for (int f = 0; f < rs.fieldCount(); ++f) {
      const QVariant v = rs.value(r, f);
      cells << rs.fieldNames()[f] + "=" + (v.isNull() ? QStringLiteral("<null>") : v.toString());
    }
    out << cells.join('|');
  }
  return out;
}

// Compares lines with a golden file of tests/fixtures; TQ_UPDATE_GOLDEN=1 rewrites the file.
inline void expectGolden(const QStringList& lines, const QString& name) {
  const QString path = fixturesDir() + "/results/" + name;
  if (qEnvironmentVariableIsSet("TQ_UPDATE_GOLDEN")) {
    QDir().mkpath(fixturesDir() + "/results");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write((lines.join('\n') + '\n').toUtf8());
    return;
  }
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
  const QStringList expected = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
  EXPECT_EQ(lines, expected) << name.toStdString();
}

// Install folder, working database and the two knowledge bases in a scratch folder.
class MatchFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::setProgramTitle("Tessor");
    QDir().mkpath(dir.file("app/DB"));
    store::SetInstallPaths(dir.file("app"));
    db::createDatabaseFile(store::paths().SysDBPath);
    store::SystemDBConnection().open(kb::GetConnectionString(store::paths().SysDBPath));
    kb::CreateWorkingTables(store::SystemDBConnection());
    modelDB = dir.file("models.zyn");
    instanceDB = dir.file("instances.zyn");
    makeKnowledgeBase(modelDB, kb::kUserModels, "Porphyry Cu", modelNodes(),
                      {{kModelRef, "Sillitoe, R.H.", 2010, "Porphyry copper systems", "https://example.org/porphyry"},
                       {kSharedRef, "Cox, D.P.", QVariant(), "Descriptive model of porphyry Cu", QVariant()}});
    makeKnowledgeBase(instanceDB, kb::kUserInstances, "Bingham Canyon", instanceNodes(),
                      {{kInstanceRef, "Babcock, R.C.", 1995, "Geology of the Bingham Canyon deposit", "https://example.org/bingham"},
                       {kSharedRef, "Cox, D.P.", QVariant(), "Descriptive model of porphyry Cu", QVariant()}});
  }
  void TearDown() override {
    store::SystemDBConnection().rollback();
    store::SystemDBConnection().close();
    for (int k = 0; k < 16; ++k) {
      store::PaneSlots(k).DBPath.clear();
      store::PaneSlots(k).IsWeb = false;
    }
  }
  db::Connection& sys() { return store::SystemDBConnection(); }
  store::ObjectSource model() const { return {modelDB, "tbl_0000000002"}; }
  store::ObjectSource instance() const { return {instanceDB, "tbl_0000000002"}; }

  ScratchDir dir;
  ui::ScriptedDialogs script;
  QString modelDB, instanceDB;
};

}  // namespace tq::test
