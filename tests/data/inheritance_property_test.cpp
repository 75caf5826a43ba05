// The inheritance engine's calls on copies of the shipped knowledge bases with the shipped
// ontology: random edits end where a fresh rebuild ends, and a rebuild gives back what the data
// generator wrote.
#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QSet>

#include <random>

#include "kb/Frequency.h"
#include "kb/Inheritance.h"
#include "kb/KnowledgeBase.h"
#include "test_support.h"

using namespace tq;

namespace {

// The kind goes with the file: it decides the count columns, the frequency words of the random
// edits and the way the engine is called.
struct ShippedFile {
  const char* file;
  const char* indexTable;
  kb::ObjectKind kind;
};
// The test parameter is an index into this array, so its order has to agree with the suite names
// given at the end of the file.
const ShippedFile kShipped[] = {{"TQ_sys_models.zyn", "tbl_Models", kb::ObjectKind::Model},
                                {"TQ_sys_instances.zyn", "tbl_Instances", kb::ObjectKind::Instance}};

// A copy of one shipped knowledge base and the rules of the shipped ontology.
class ShippedCopy {
 public:
  // The file is copied before it is opened, so no edit reaches the shipped one. The rules are
  // loaded once here; the ontology connection closes when the constructor ends.
  explicit ShippedCopy(const ShippedFile& f) : kind(f.kind) {
    const QString db = test::appDir() + "/DB/";
    EXPECT_TRUE(QFile::copy(db + f.file, dir_.file("kb.zyn")));
    c.open(dir_.file("kb.zyn"));
    db::Connection ontology(db + "TQ_ont.zyn", db::Connection::Mode::ReadOnly);
    rules = kb::InheritanceRules::Load(ontology);
    // Objects are the trunk rows of the index table. The fixed order matters, because the seeded
    // test picks objects by position in this list.
    const db::Recordset rs = c.query(QString("SELECT NodeID FROM [%1] WHERE NodeType = 'trunk' ORDER BY NodeID").arg(f.indexTable));
    for (int r = 0; r < rs.rowCount(); ++r) objects << rs.value(r, 0).toLongLong();
  }

  // The inherited rows of a node table with their counts, "parent Attribute=Value frequency
  // [counts]", sorted.
  QStringList state(const QString& table) {
    // The entries leave out the inherited rows' own NodeIDs, so a table compares equal to its
    // scratch rebuild even when the two number those rows differently. Parent IDs can be compared,
    // since the rebuild keeps the NodeIDs of the own rows.
    QStringList out;
    const QStringList columns = kb::InheritedCountColumns(kind);
    // The left join keeps an inherited row that has no count row; its counts then come out empty
    // and the comparison shows the difference.
    const db::Recordset rs = c.query("SELECT A.ParentNodeID, A.Attribute, A.NodeValue, A.Frequency, B.* FROM [" + table +
                                     "] A LEFT JOIN [" + table + "_In] B ON B.InheritedNodeID = A.NodeID "
                                     "WHERE A.NodeType = 'inherited'");
    for (int r = 0; r < rs.rowCount(); ++r) {
      QStringList counts;
      for (const QString& col : columns) counts << col + "=" + rs.text(r, col);
      out << QString("%1 %2=%3 %4 [%5]")
                 .arg(rs.value(r, 0).toString(), rs.value(r, 1).toString(), rs.value(r, 2).toString(), rs.value(r, 3).toString(), counts.join(","));
    }
    out.sort();
    // Count rows without their inherited row show as an entry of their own.
    const int stray = c.scalar("SELECT COUNT(*) FROM [" + table + "_In] WHERE InheritedNodeID NOT IN (SELECT NodeID FROM [" +
                               table + "] WHERE NodeType = 'inherited')")
                          .toInt();
    if (stray > 0) out << QString("%1 stray count rows").arg(stray);
    return out;
  }

  // Maps parent, attribute and value of an inherited row to its NodeID, with the last two in lower
  // case, as in "19 hostrock=dunite". Comparing two such maps shows whether a row that outlived an
  // edit kept its ID.
  QMap<QString, qint64> ids(const QString& table) {
    QMap<QString, qint64> out;
    const db::Recordset rs = c.query("SELECT NodeID, ParentNodeID, Attribute, NodeValue FROM [" + table +
                                     "] WHERE NodeType = 'inherited'");
    for (int r = 0; r < rs.rowCount(); ++r)
      out.insert(rs.value(r, 1).toString() + " " + rs.value(r, 2).toString().toLower() + "=" + rs.value(r, 3).toString().toLower(), rs.value(r, 0).toLongLong());
    return out;
  }

  // What a fresh rebuild derives from the object's own rows now: a scratch object with the same
  // own rows (and NodeIDs), rebuilt.
  QStringList rebuilt(const QString& table) {
    // The scratch tables are dropped and made anew on each call, so one comparison leaves nothing
    // behind for the next.
    const QString scratch = "tbl_9999999999";
    c.execute("DROP TABLE IF EXISTS [" + scratch + "]");
    c.execute("DROP TABLE IF EXISTS [" + scratch + "_In]");
    kb::CreateNodeTable(c, scratch);
    kb::CreateInheritedCountTable(c, scratch + "_In", kind);
    // SELECT * copies by position, so both tables need the same column order. Keeping the NodeIDs
    // keeps the parent links right, and also the referring rows, whose values are NodeIDs.
    c.execute("INSERT INTO [" + scratch + "] SELECT * FROM [" + table + "] WHERE NodeType <> 'inherited'");
    kb::BuildInheritance(c, scratch, kind, rules);
    return state(scratch);
  }

  kb::ObjectKind kind;
  db::Connection c;
  kb::InheritanceRules rules;
  QVector<qint64> objects;

 private:
  test::ScratchDir dir_;
};

// A row that was entered and not inherited. In a referring row the value is the target's NodeID
// written as text.
struct OwnRow {
  qint64 id;
  qint64 parent;
  QString type, attribute, value, frequency;
};

// The order by NodeID makes the random picks repeatable: the same seed then meets the same rows at
// the same positions.
QVector<OwnRow> ownRows(db::Connection& c, const QString& table) {
  QVector<OwnRow> out;
  const db::Recordset rs = c.query("SELECT NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency FROM [" + table +
                                   "] WHERE NodeType <> 'inherited' ORDER BY NodeID");
  for (int r = 0; r < rs.rowCount(); ++r)
    out.append({rs.value(r, 0).toLongLong(), rs.value(r, 1).toLongLong(), rs.value(r, 2).toString(), rs.value(r, 3).toString(), rs.value(r, 4).toString(),
                rs.value(r, 5).toString()});
  return out;
}

// NodeID is left for the database to assign and is returned, because the engine's calls take the
// IDs of the new rows. The constants for RefNum and the two ontology versions are those of the
// shipped own rows below the top node.
qint64 insertRow(db::Connection& c, const QString& table, qint64 parent, const QString& type, const QString& attribute,
                 const QString& value, const QString& frequency) {
  c.execute("INSERT INTO [" + table +
                "] (ParentNodeID, NodeType, Attribute, NodeValue, Frequency, KBElement, EntBy, Ref, RefNum, OntVerIn, "
                "OntVerOut) VALUES (?, ?, ?, ?, ?, ?, 'tst', ?, '0', 2, -1)",
            {parent, type, attribute, value, frequency, attribute + " - " + value, kb::kVoidReferenceGUID});
  return c.lastInsertId();
}

// Random edits of one object, each followed by the engine's named call.
class Editor {
 public:
  // Keeps references to the copy and the generator, so both must outlive the editor. Sharing one
  // generator makes the edits of all objects a single sequence from one seed.
  Editor(ShippedCopy& s, qint64 object, std::mt19937& rng) : s_(s), t_(kb::NodeTableName(object)), rng_(rng) {}

  // One random edit; false when the object offered nothing for the chosen kind of edit.
  bool step(QString* done) {
    // Read anew for each edit, as the previous one changed the table. The edit methods choose from
    // this snapshot, which does not contain the rows they insert themselves.
    rows_ = ownRows(s_.c, t_);
    // Adding a fact, a compound or a pair gets one chance in five each; 3 and 4 both fall to the
    // default, so a deletion gets two.
    switch (pick(5)) {
      case 0:
        return addFact(done);
      case 1:
        return addCompound(done);
      case 2:
        return addPair(done);
      default:
        return remove(done);
    }
  }
  const QString& table() const { return t_; }

 private:
  // The distribution includes both ends, hence n - 1. n must be at least 1, so callers check for
  // an empty list before they call any().
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  template <typename T>
  const T& any(const QVector<T>& v) { return v[pick(static_cast<int>(v.size()))]; }
  // The pointer leads into rows_ and holds until the next step() reads the rows again.
  const OwnRow* row(qint64 id) const {
    for (const OwnRow& r : rows_)
      if (r.id == id) return &r;
    return nullptr;
  }
  QVector<OwnRow> where(const std::function<bool(const OwnRow&)>& f) const {
    QVector<OwnRow> out;
    for (const OwnRow& r : rows_)
      if (f(r)) out.append(r);
    return out;
  }
  // The repeated word is a weight: an instance fact is present three times out of four.
  QString frequency() {
    const QStringList words = s_.kind == kb::ObjectKind::Instance
                                  ? QStringList{"present", "present", "present", "absent"}
                                  : QStringList{"always", "usually", "sometimes", "rarely", "never"};
    return words[pick(static_cast<int>(words.size()))];
  }
  static bool isCompound(const OwnRow& r) { return r.type == "multiple"; }
  static bool isFact(const OwnRow& r) { return r.type == "single" || r.type == "member" || r.type == "multiple"; }
  // A fixed time for the engine's calls, so that an edit does not depend on the clock.
  const QString now = QStringLiteral("2026-06-01 12:00:00");

  // A value some compound of the object holds, given to another compound of the same attribute.
  bool addFact(QString* done) {
    const QVector<OwnRow> facts = where([&](const OwnRow& r) {
      const OwnRow* p = row(r.parent);
      return (r.type == "member" || r.type == "single") && p && isCompound(*p);
    });
    if (facts.isEmpty()) return false;
    const OwnRow f = any(facts);
    const QString parentAttribute = row(f.parent)->attribute;
    // This list cannot be empty: the picked fact's own parent is a compound of that attribute.
    // That parent may also be the one drawn, and then holds the same value twice.
    const QVector<OwnRow> hosts =
        where([&](const OwnRow& r) { return isCompound(r) && r.attribute == parentAttribute; });
    const OwnRow host = any(hosts);
    const qint64 id = insertRow(s_.c, t_, host.id, "member", f.attribute, f.value, frequency());
    kb::InheritNewFact(s_.c, t_, s_.kind, s_.rules, id, now);
    *done = QString("fact %1 %2=%3 under %4").arg(id).arg(f.attribute, f.value).arg(host.id);
    return true;
  }

  // A copy of a compound with some of its members, beside it.
  bool addCompound(QString* done) {
    const QVector<OwnRow> compounds = where([&](const OwnRow& r) { return isCompound(r) && r.parent != 0; });
    if (compounds.isEmpty()) return false;
    const OwnRow m = any(compounds);
    const qint64 id = insertRow(s_.c, t_, m.parent, "multiple", m.attribute, m.value + " bis", frequency());
    // Each member is copied with a chance of two in three. The engine is called once, after the
    // members are in place and with the compound's ID alone, so it has to take in the whole
    // branch.
    const QVector<OwnRow> members = where([&](const OwnRow& r) { return r.parent == m.id && r.type == "member"; });
    for (const OwnRow& r : members)
      if (pick(3) > 0) insertRow(s_.c, t_, id, "member", r.attribute, r.value, frequency());
    kb::InheritNewFact(s_.c, t_, s_.kind, s_.rules, id, now);
    *done = QString("compound %1 %2 under %3").arg(id).arg(m.attribute).arg(m.parent);
    return true;
  }

  // A link like one the object has, between two other compounds of the same attributes.
  bool addPair(QString* done) {
    const QVector<OwnRow> links = where([&](const OwnRow& r) { return r.type == "referring"; });
    if (links.isEmpty()) return false;
    const OwnRow l = any(links);
    const OwnRow* from = row(l.parent);
    // Null when the value names no own row of this object; the edit is then given up before
    // anything is written.
    const OwnRow* to = row(l.value.toLongLong());
    if (!from || !to) return false;
    const QString inverse = kb::GetInverseAttribute(s_.rules, l.attribute);
    if (inverse.isEmpty()) return false;
    const QVector<OwnRow> froms =
        where([&](const OwnRow& r) { return isCompound(r) && r.attribute == from->attribute; });
    const QVector<OwnRow> tos = where([&](const OwnRow& r) { return isCompound(r) && r.attribute == to->attribute; });
    if (froms.isEmpty() || tos.isEmpty()) return false;
    const OwnRow p = any(froms);
    const OwnRow t = any(tos);
    if (p.id == t.id) return false;
    // One time in four the new link draws its own frequency; otherwise it takes that of the link
    // it imitates. Both rows of the pair get the same one.
    const QString f = pick(4) == 0 ? frequency() : l.frequency;
    const qint64 a = insertRow(s_.c, t_, p.id, "referring", l.attribute, QString::number(t.id), f);
    const qint64 b = insertRow(s_.c, t_, t.id, "referring", inverse, QString::number(p.id), f);
    // Both halves must be stored before this call: a stands under p and names t, b stands under t
    // and names p.
    kb::InheritNewReferringPair(s_.c, t_, s_.kind, s_.rules, a, b, now);
    *done = QString("pair %1 %2 -> %3").arg(a).arg(p.id).arg(t.id);
    return true;
  }

  // A fact, a compound with its branch, or a referring row with its inverse.
  bool remove(QString* done) {
    const QVector<OwnRow> targets =
        where([&](const OwnRow& r) { return r.parent != 0 && (isFact(r) || r.type == "referring"); });
    if (targets.isEmpty()) return false;
    const OwnRow n = any(targets);
    // The list grows while the loop walks it, so children of children are found too. For a
    // compound 5 with members 6 and 7 it ends as 5, 6, 7. An index is used because appending may
    // move the elements.
    QVector<qint64> gone{n.id};
    for (int i = 0; i < gone.size(); ++i)
      for (const OwnRow& r : rows_)
        if (r.parent == gone[i]) gone.append(r.id);
    // A link goes together with its inverse: the referring row that stands under the target and
    // whose value is the parent of the deleted row.
    if (n.type == "referring")
      for (const OwnRow& r : rows_)
        if (r.type == "referring" && r.parent == n.value.toLongLong() && r.value == QString::number(n.parent))
          gone.append(r.id);
    for (qint64 id : gone) s_.c.execute("DELETE FROM [" + t_ + "] WHERE NodeID = ?", {id});
    // Called after the rows have left the table; the engine gets their IDs only.
    kb::WithdrawDeletedRows(s_.c, t_, s_.kind, s_.rules, gone, now);
    *done = QString("delete %1 (%2, %3 rows)").arg(n.id).arg(n.type).arg(gone.size());
    return true;
  }

  ShippedCopy& s_;
  QString t_;
  std::mt19937& rng_;
  QVector<OwnRow> rows_;
};

class ShippedInheritance : public ::testing::TestWithParam<int> {};

TEST_P(ShippedInheritance, RandomEditsEndWhereAFreshRebuildEnds) {
  const ShippedFile& f = kShipped[GetParam()];
  ShippedCopy s(f);
  ASSERT_GE(s.objects.size(), 3);
  // A fixed seed for each kind makes a run repeatable with the same standard library. The trace
  // below prints it with the edits so far.
  const unsigned seed = 20260601u + static_cast<unsigned>(GetParam());
  std::mt19937 rng(seed);
  int edits = 0;
  int changing = 0;  // edits that changed the inherited rows
  for (int o = 0; o < 3; ++o) {
    // The same object can be drawn more than once; its later edits then start from the state the
    // earlier ones left.
    const qint64 object = s.objects[std::uniform_int_distribution<int>(0, static_cast<int>(s.objects.size()) - 1)(rng)];
    Editor e(s, object, rng);
    QStringList history;
    for (int step = 0; step < 10; ++step) {
      const QMap<QString, qint64> before = s.ids(e.table());
      const QStringList was = s.state(e.table());
      QString done;
      // A step that found nothing to edit does not count, so fewer than 30 edits may come of the 3
      // x 10 steps.
      if (!e.step(&done)) continue;
      ++edits;
      history << done;
      SCOPED_TRACE(QString("seed %1, object %2: %3").arg(seed).arg(object).arg(history.join("; ")).toStdString());
      const QStringList is = s.state(e.table());
      // Compared after each single edit, so the first one that departs from the rebuild ends the
      // test and stands last in the history.
      ASSERT_EQ(is, s.rebuilt(e.table()));
      changing += is != was;
      const QMap<QString, qint64> after = s.ids(e.table());
      // Rows may come and go with an edit, but one that is there before and after it must keep its
      // NodeID.
      for (auto [key, id] : after.asKeyValueRange())
        if (before.contains(key)) {
          ASSERT_EQ(id, before.value(key)) << key.toStdString();
        }
    }
  }
  // These floors keep the test from passing on a run that hardly edited anything or whose edits
  // left the inherited rows alone.
  EXPECT_GE(edits, 20);
  EXPECT_GE(changing, 8);
}

TEST_P(ShippedInheritance, DeletingAnObjectsInheritedRowsAndRebuildingGivesThemBack) {
  const ShippedFile& f = kShipped[GetParam()];
  ShippedCopy s(f);
  int inherited = 0;
  for (qint64 object : s.objects) {
    const QString t = kb::NodeTableName(object);
    const QStringList shipped = s.state(t);
    inherited += shipped.size();
    s.c.execute("DELETE FROM [" + t + "] WHERE NodeType = 'inherited'");
    // The count rows have to go as well, or state() would report those without an inherited row as
    // stray.
    s.c.execute("DELETE FROM [" + t + "_In]");
    kb::BuildInheritance(s.c, t, s.kind, s.rules);
    EXPECT_EQ(s.state(t), shipped) << t.toStdString();
  }
  // Without this, a file with no inherited rows at all would pass the comparison of empty lists.
  EXPECT_GT(inherited, 0);
}

INSTANTIATE_TEST_SUITE_P(BothKinds, ShippedInheritance, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "Models" : "Instances"; });

}  // namespace
