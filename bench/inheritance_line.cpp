// The inheritance engine on one model object of about 10,000 own rows: compound parts whose
// rock types rise to the top node and cross referring links to ore bodies. Times the full
// rebuild, then the engine's calls for the editors' edits: a fact, a compound and a referring
// pair added, then deleted. Prints one line per measurement; not a test.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "kb/Inheritance.h"
#include "kb/KnowledgeBase.h"
#include "platform/db/Database.h"

namespace {

// Fills one node table with a synthetic model, then times the inheritance engine on it. The full
// rebuild comes first, since the later calls adjust the inherited rows it leaves in the same
// table. For each edit the own rows are changed by plain SQL, the clock is restarted, and the
// engine is given ids from that edit. The order matters: the compound and the links added midway
// are deleted again at the end.
constexpr int kUnits = 1000;  // each: a unit, four rock types, an ore body, two links, a mineral

// The rules chain: the second puts a unit's RockType on an ore body as HostRock, and the third
// carries that on to the deposit, so a rock can reach the top straight from its unit or by way of
// an ore body. The inverse is set both ways because a link is stored as a row at each end.
tq::kb::InheritanceRules rules() {
  tq::kb::InheritanceRules r;
  r.AddRule("DepositClass", "HostRockUnit", "HostRockUnit", "RockType", "HostRock");
  r.AddRule("OreBody", "HostedBy", "HostRockUnit", "RockType", "HostRock");
  r.AddRule("DepositClass", "OreBody", "OreBody", "HostRock", "HostRock");
  r.AddRule("DepositClass", "OreBody", "OreBody", "Mineral", "Mineral");
  r.SetInverse("HostedBy", "Hosts");
  r.SetInverse("Hosts", "HostedBy");
  return r;
}

qint64 top(tq::db::Connection& c, const QString& t) {
  return c.scalar("SELECT NodeID FROM [" + t + "] WHERE NodeType = 'trunk'").toLongLong();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const QString path = dir.filePath("bench.zyn");
  tq::kb::CreateKnowledgeBase(path, "tbl_UserModels", tq::kb::kUserModels);
  tq::db::Connection c(path);
  const QString t = "tbl_0000000002";
  const char* words[] = {"always", "usually", "sometimes", "rarely"};
  int rows = 0;
  {
    // One transaction spans the tables and all their rows, and it is committed before the clock
    // starts, so the filling is not timed.
    tq::db::Transaction tr(c);
    c.execute("INSERT INTO tbl_UserModels (ParentNodeID, NodeType, Attribute, Title) VALUES (1, 'trunk', 'DepositClass', 'Big')");
    tq::kb::CreateNodeTable(c, t);
    tq::kb::CreateInheritedCountTable(c, t + "_In", tq::kb::ObjectKind::Model);
    // Returns the new NodeID so that children and links can name it, and counts the row for the
    // report: 1 + 1000 * 9 = 9001.
    auto add = [&](qint64 parent, const QString& type, const QString& attribute, const QString& value, const QString& f) {
      c.execute("INSERT INTO [" + t + "] (ParentNodeID, NodeType, Attribute, NodeValue, Frequency, KBElement) VALUES (?, ?, ?, ?, ?, ?)",
                {parent, type, attribute, value, f, attribute + " - " + value});
      ++rows;
      return c.lastInsertId();
    };
    const qint64 top = add(0, "trunk", "DepositClass", "Big", "model");
    for (int u = 0; u < kUnits; ++u) {
      const qint64 unit = add(top, "multiple", "HostRockUnit", QString("unit %1").arg(u), "always");
      // Rock names repeat every 75 units (75 * 4 = 300) with a shifted frequency: rock 0 is
      // "always" in unit 0 but "rarely" in unit 75, as (75 + 0) % 4 is 3.
      for (int k = 0; k < 4; ++k) add(unit, "member", "RockType", QString("rock %1").arg((u * 4 + k) % 300), words[(u + k) % 4]);
      const qint64 ore = add(top, "multiple", "OreBody", QString("ore %1").arg(u), "usually");
      add(ore, "member", "Mineral", QString("mineral %1").arg(u % 50), words[u % 4]);
      // A link holds the NodeID of its other end as text in NodeValue, so both compounds must
      // exist before the pair is written.
      add(ore, "referring", "HostedBy", QString::number(unit), "always");
      add(unit, "referring", "Hosts", QString::number(ore), "always");
    }
    tr.commit();
  }
  const tq::kb::InheritanceRules r = rules();
  QElapsedTimer clock;
  clock.start();
  tq::kb::BuildInheritance(c, t, tq::kb::ObjectKind::Model, r);
  const qint64 inherited = c.scalar("SELECT COUNT(*) FROM [" + t + "] WHERE NodeType = 'inherited'").toLongLong();
  std::printf("rebuild of %d own rows: %lld ms, %lld inherited rows\n", rows, static_cast<long long>(clock.elapsed()),
              static_cast<long long>(inherited));

  // The engine's calls for the editors' edits, each after its own rows were written.
  const QString now = "2026-01-01 00:00:00";
  // The engine call is passed as an argument, so it has returned before the body reads the clock.
  auto report = [&](const char* what, const tq::kb::InheritanceDifference& d) {
    std::printf("%s: %lld ms (%d inserted, %d updated, %d deleted)\n", what, static_cast<long long>(clock.elapsed()),
                d.Inserted, d.Updated, d.Deleted);
  };
  auto own = [&](const QString& where) { return c.scalar("SELECT NodeID FROM [" + t + "] WHERE " + where).toLongLong(); };
  auto insert = [&](qint64 parent, const QString& type, const QString& attribute, const QString& value, const QString& f) {
    c.execute("INSERT INTO [" + t + "] (ParentNodeID, NodeType, Attribute, NodeValue, Frequency, KBElement) VALUES (?, ?, ?, ?, ?, ?)",
              {parent, type, attribute, value, f, attribute + " - " + value});
    return c.lastInsertId();
  };
  const qint64 unit = own("NodeValue = 'unit 500'");
  const qint64 fact = insert(unit, "member", "RockType", "new rock", "usually");
  clock.restart();
  report("one fact added (InheritNewFact)", tq::kb::InheritNewFact(c, t, tq::kb::ObjectKind::Model, r, fact, now));

  const qint64 compound = insert(top(c, t), "multiple", "HostRockUnit", "new unit", "always");
  // The members go in before the engine runs, because the call names only the compound.
  for (int k = 0; k < 4; ++k) insert(compound, "member", "RockType", QString("new rock %1").arg(k), words[k]);
  clock.restart();
  report("one compound of four members added (InheritNewFact)",
         tq::kb::InheritNewFact(c, t, tq::kb::ObjectKind::Model, r, compound, now));

  const qint64 ore = own("NodeValue = 'ore 10'");
  const qint64 link = insert(ore, "referring", "HostedBy", QString::number(compound), "always");
  const qint64 back = insert(compound, "referring", "Hosts", QString::number(ore), "always");
  clock.restart();
  report("one referring pair added (InheritNewReferringPair)",
         tq::kb::InheritNewReferringPair(c, t, tq::kb::ObjectKind::Model, r, link, back, now));

  // Rock 7 stands under units 1, 76, 151 and so on, 14 in all, so 13 own rows still carry the
  // value after this delete. The type filter passes over inherited rows.
  const qint64 gone = own("NodeValue = 'rock 7' AND NodeType = 'member' ORDER BY NodeID LIMIT 1");
  c.execute("DELETE FROM [" + t + "] WHERE NodeID = ?", {gone});
  clock.restart();
  report("one fact deleted (WithdrawDeletedRows)", tq::kb::WithdrawDeletedRows(c, t, tq::kb::ObjectKind::Model, r, {gone}, now));

  c.execute("DELETE FROM [" + t + "] WHERE NodeID IN (?, ?)", {link, back});
  clock.restart();
  report("one referring pair deleted (WithdrawDeletedRows)",
         tq::kb::WithdrawDeletedRows(c, t, tq::kb::ObjectKind::Model, r, {link, back}, now));

  // The ids are collected before the DELETE, while the rows can still be looked up. The compound's
  // Hosts row went in the step before; otherwise the ParentNodeID condition would remove it
  // without its id being in this list.
  const QVector<qint64> branch{compound, own("NodeValue = 'new rock 0'"), own("NodeValue = 'new rock 1'"),
                               own("NodeValue = 'new rock 2'"), own("NodeValue = 'new rock 3'")};
  c.execute("DELETE FROM [" + t + "] WHERE NodeID = ? OR ParentNodeID = ?", {compound, compound});
  clock.restart();
  report("one compound with its members deleted (WithdrawDeletedRows)",
         tq::kb::WithdrawDeletedRows(c, t, tq::kb::ObjectKind::Model, r, branch, now));
  return 0;
}
