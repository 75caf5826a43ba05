// The attribute dialog's work on a synthetic object of 2,000 own rows with the shipped ontology:
// twelve values added at once, one referring pair added, and the largest value hierarchy read
// into the view's tree and searched. Prints one line per measurement; not a test.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "editor/attributes/AttributeEntry.h"
#include "kb/Inheritance.h"
#include "kb/KnowledgeBase.h"
#include "kb/Ontology.h"
#include "platform/db/Database.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"

using namespace tq;

// Builds a throw-away knowledge base in a temporary folder, fills one object's node table, then
// times the dialog's steps on it in the order a user would meet them. One writable connection
// holds the object and one read-only connection the copied ontology; the rules loaded from the
// ontology serve both additions. Each value list is set up before its addition, because the
// request is filled from that list. The last part leaves the object as it is and works on the
// ontology's largest value table, through a data control feeding a tree.
int main(int argc, char** argv) {
  // Has to run before QApplication, which picks its platform plugin on construction; a platform
  // already set in the environment is kept.
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  QTemporaryDir dir;
  const QString ontologyPath = dir.filePath("TQ_ont.zyn");
  QFile::copy(QStringLiteral(TQ_APP_DIR) + "/DB/TQ_ont.zyn", ontologyPath);
  db::Connection onto(ontologyPath, db::Connection::Mode::ReadOnly);
  const QString path = dir.filePath("bench.zyn");
  kb::CreateKnowledgeBase(path, "tbl_UserInstances", kb::kUserInstances);
  db::Connection c(path);
  // The table name is written out by hand: the new object goes in under root node 1 of a fresh
  // knowledge base and is taken to get NodeID 2. Another row inserted before it would break the
  // match.
  const QString t = "tbl_0000000002";
  qint64 top = 0, ore = 0, unit = 0;
  int rows = 0;
  {
    // The whole load is one transaction, and it is committed before the inheritance is built on
    // the same connection.
    db::Transaction tr(c);
    c.execute("INSERT INTO tbl_UserInstances (ParentNodeID, NodeType, Attribute, Title) VALUES (1, 'trunk', 'Instance', 'Big')");
    kb::CreateNodeTable(c, t);
    kb::CreateInheritedCountTable(c, t + "_In", kb::ObjectKind::Instance);
    auto add = [&](qint64 parent, const QString& type, const QString& attribute, const QString& value) {
      c.execute("INSERT INTO [" + t + "] (ParentNodeID, NodeType, Attribute, NodeValue, Frequency, KBElement) VALUES (?, ?, ?, ?, 'present', ?)",
                {parent, type, attribute, value, attribute + " - " + value});
      // Counts the top row too; the loop below ends on this count, not on the number of units.
      ++rows;
      return c.lastInsertId();
    };
    top = add(0, "trunk", "Instance", "Big");
    // An odd u adds 5 rows and an even u 7, so two rounds add 12. From the top row's 1, 166 such
    // pairs reach 1,993 and u = 332 brings the count to exactly 2,000.
    for (int u = 0; rows < 2000; ++u) {
      const qint64 hu = add(top, "multiple", "HostRockUnit", QString("unit %1").arg(u));
      add(hu, "member", "RockType", "sandstone");
      add(hu, "member", "RockType", "shale");
      const qint64 ob = add(top, "multiple", "OreBody", QString("ore %1").arg(u));
      add(ob, "member", "OreMineral", "pyrite");
      if (u % 2 == 0) {
        // The pair is stored from both sides: HostedBy on the ore body holds the unit's NodeID,
        // Hosts on the unit holds the ore body's.
        add(ob, "referring", "HostedBy", QString::number(hu));
        add(hu, "referring", "Hosts", QString::number(ob));
      } else {
        // Keeps the last pair left without referring rows (u = 331), so that the referring pair
        // timed further down is new to the object.
        ore = ob;
        unit = hu;
      }
    }
    tr.commit();
  }
  const kb::InheritanceRules rules = kb::InheritanceRules::Load(kb::Ontology(onto));
  // Done before the clock starts, so building the inheritance for the whole object is in none of
  // the figures.
  kb::BuildInheritance(c, t, kb::ObjectKind::Instance, rules);

  editor::FocusedNodeInfo node{ore, "OreBody", QString()};
  QElapsedTimer clock;
  clock.start();
  const editor::ValueDomainSetup minerals = editor::SetupValueDomain(onto, c, t, node, "OreMineral", {}, false);
  std::printf("value list of OreMineral: %lld ms (%d values)\n", static_cast<long long>(clock.elapsed()),
              static_cast<int>(minerals.Items.size()));
  editor::AddRequest q;
  q.FocusedNodeID = ore;
  q.Attribute = "OreMineral";
  q.EntBy = "ab";
  q.Ref = kb::kVoidReferenceGUID;
  q.ResponsibleAuthority = "bench";
  // Takes at most twelve values in list order. Entries starting with '<' are passed over, and so
  // is pyrite, which the ore body already has as a member.
  for (const editor::ValueItem& v : minerals.Items)
    if (q.Rows.size() < 12 && !v.Shown.startsWith('<') && v.Shown != QLatin1String("pyrite")) q.Rows.append({v.Shown, -1, "Pr"});
  clock.restart();
  editor::AddAttributeValues(c, t, kb::ObjectKind::Instance, rules, q);
  std::printf("twelve values added to an object of %d own rows: %lld ms\n", rows, static_cast<long long>(clock.elapsed()));

  clock.restart();
  const editor::ValueDomainSetup hosted = editor::SetupValueDomain(onto, c, t, node, "HostedBy", {}, false);
  std::printf("referring candidates of HostedBy: %lld ms (%d candidates)\n", static_cast<long long>(clock.elapsed()),
              static_cast<int>(hosted.Items.size()));
  editor::AddRequest p;
  p.FocusedNodeID = ore;
  p.Attribute = "HostedBy";
  p.Referring = true;
  // The inverse attribute comes out of the HostedBy set-up above, so that call must come before
  // this request is filled.
  p.InverseAttribute = hosted.CurrentInverseAttribute;
  p.EntBy = "ab";
  p.Ref = kb::kVoidReferenceGUID;
  p.ResponsibleAuthority = "bench";
  // A referring row carries the target's NodeID and an empty text, the reverse of the plain values
  // above, which carry their text and -1.
  p.Rows = {{QString(), unit, "Pr"}};
  clock.restart();
  editor::AddAttributeValues(c, t, kb::ObjectKind::Instance, rules, p);
  std::printf("one referring pair added: %lld ms\n", static_cast<long long>(clock.elapsed()));

  // The largest value table of the ontology, opened in the view's tree and searched.
  QString largest, attribute;
  // Starts below zero so that even an empty value table is accepted as the first candidate; on a
  // tie the attribute found first stays.
  int most = -1;
  for (const kb::OntologyAttribute& a : kb::Ontology(onto).attributes()) {
    const std::optional<QString> d = kb::Ontology(onto).ResolveValueDomain(a.Attribute);
    // The domain name goes straight into the SQL below, so attributes without a domain, with a
    // domain word or without a value table are left out first.
    if (!d || kb::IsValueDomainWord(*d) || !kb::Ontology(onto).hasValueTable(*d)) continue;
    const int n = onto.scalar("SELECT COUNT(*) FROM [tbl" + *d + "]").toInt();
    if (n > most) {
      most = n;
      largest = *d;
      attribute = a.Attribute;
    }
  }
  const editor::ValueDomainSetup view = editor::SetupValueDomain(onto, c, t, node, attribute, {}, false);
  treegrid::DataControl control;
  control.setConnection(&onto);
  treegrid::TreeGrid tree;
  tree.setKeyField("NodeID");
  tree.setParentField("ParentNodeID");
  tree.resize(600, 800);
  // The time covers reading the records, building the tree and its columns, and opening the root
  // when there is just one.
  clock.restart();
  control.setRecordSource(editor::HierarchyRecordSource(view, t));
  control.refresh();
  tree.setDataControl(&control);
  tree.createColumnsFromFields();
  if (tree.rootCount() == 1) tree.root(0)->setExpanded(true);
  std::printf("hierarchy of %s (%d values) opened: %lld ms\n", qPrintable(largest), most, static_cast<long long>(clock.elapsed()));
  clock.restart();
  const QSet<qint64> found = editor::SearchHierarchy(onto, view, t, "ite");
  int marked = 0;
  // One walk over the nodes with a set lookup for each, instead of a tree search per hit. Marking
  // and revealing the hits are part of the search time.
  for (treegrid::TreeNode* n : tree.allNodes())
    if (found.contains(n->value("NodeID").toLongLong())) {
      n->setSearchMark(true);
      if (n->parent()) n->makeVisible();
      ++marked;
    }
  std::printf("hierarchy searched: %lld ms (%d marked)\n", static_cast<long long>(clock.elapsed()), marked);
  // Undoes the links in the reverse order of their making, while tree, control and connection all
  // still exist.
  tree.setDataControl(nullptr);
  control.setConnection(nullptr);
  return 0;
}
