// A deposit described in the instance editor matches as the same deposit shipped. The editors
// write a compound part (host-rock unit, intrusion, ore body, alteration or supergene zone) as a
// "single" node with "single" rows below it; the shipped data as "multiple" with "member" rows.
// Each shipped deposit is written again into a user knowledge base through the editor's own
// routines (CreateTrunk, AddAttributeValues), so the rows are those a user makes, and both forms
// are matched against the shipped models.
#include <QRegularExpression>

#include "RunHarness.h"
#include "editor/attributes/AttributeEntry.h"
#include "editor/store/CreateTrunk.h"
#include "kb/Inheritance.h"
#include "kb/KnowledgeBase.h"
#include "kb/NodeTree.h"
#include "kb/Ontology.h"
#include "matcher/matching/MatchExplanations.h"
#include "matcher/matching/MatchingRun.h"
#include "matcher/shell/UserDatabases.h"

using namespace tq;
using namespace tq::test;
using matching::GetMatchObjectCount;
using matching::MatchObjectAt;

namespace {

struct Rewritten {
  qint64 indexId = -1;
  QString title;
  QHash<qint64, qint64> shippedOf;  // a node of the user's copy -> the shipped node it stands for
};

// What a run leaves: the ranking with every score, the comment files with the deposit's node ids
// put back to the shipped ones (lines sorted, as the matcher reads them), the query's perfect and
// worst scores, and the rows of the best model's results with their explanations.
struct Outcome {
  QStringList ranking;
  QMap<QString, QStringList> comments;
  QString bounds;
  QStringList results;
};

// The first place where two lists differ, for a short failure message.
std::string firstDifference(const QStringList& a, const QStringList& b) {
  for (int i = 0; i < std::max(a.size(), b.size()); ++i)
    if (a.value(i) != b.value(i))
      return QString("at %1: '%2' against '%3'").arg(i).arg(a.value(i), b.value(i)).toStdString();
  return {};
}

class EditorFormParts : public RunHarness {
 protected:
  // Writes a shipped deposit into the user file as the instance editor would: the new object,
  // then each run of values of one attribute under one node as one add, in the shipped order,
  // then each referring pair once (the add writes the inverse row itself).
  Rewritten rewrite(db::Connection& sys, db::Connection& user, const kb::InheritanceRules& rules,
                    const kb::Ontology& ontology, qint64 shippedId) {
    Rewritten out;
    const QString shippedTable = kb::NodeTableName(shippedId);
    QVector<kb::NodeRow> rows = kb::ReadNodeRows(sys.query("SELECT * FROM [" + shippedTable + "] ORDER BY NodeID"));
    const db::Recordset index = sys.query(
        "SELECT Title, Source, Commodities, Country_Region, ZIRI1 FROM tbl_Instances WHERE NodeID = ?", {shippedId});
    out.title = index.text(0, "Title");
    editor::NewObjectFields fields;
    fields.Title = out.title;
    fields.Source = index.text(0, "Source");
    fields.Commodities = index.text(0, "Commodities");
    fields.CountryOrBoard = index.text(0, "Country_Region");
    fields.ZIRI1 = index.text(0, "ZIRI1");
    const editor::CreatedObject created = editor::CreateTrunk(user, kb::ObjectKind::Instance, "tbl_UserInstances", fields,
                                                              std::nullopt, kb::kVoidReferenceGUID, {"tq", "Survey"});
    out.indexId = created.NodeID;
    const QString table = kb::NodeTableName(created.NodeID);
    QHash<qint64, qint64> userOf;
    for (const kb::NodeRow& r : rows)
      if (r.NodeType == "trunk")
        userOf.insert(r.NodeID, user.scalar("SELECT NodeID FROM [" + table + "] WHERE ParentNodeID = 0").toLongLong());

    editor::AddRequest base;
    base.EntBy = "tq";
    base.Ref = kb::kVoidReferenceGUID;
    base.ResponsibleAuthority = "Survey";
    const auto code = [](const QString& word) { return word == "absent" ? QString("Ab") : QString("Pr"); };
    QVector<kb::NodeRow> values, referring;
    for (const kb::NodeRow& r : rows) {
      if (r.NodeType == "referring") referring.append(r);
      else if (r.NodeType != "trunk" && r.NodeType != "inherited") values.append(r);
    }
    for (int i = 0; i < values.size();) {
      editor::AddRequest q = base;
      q.FocusedNodeID = userOf.value(values[i].ParentNodeID, -1);
      q.Attribute = values[i].Attribute;
      int j = i;
      for (; j < values.size() && values[j].ParentNodeID == values[i].ParentNodeID &&
             values[j].Attribute == values[i].Attribute;
           ++j)
        q.Rows.append({values[j].NodeValue, -1, code(values[j].Frequency)});
      EXPECT_GE(q.FocusedNodeID, 0) << out.title.toStdString();
      const QVector<qint64> written = editor::AddAttributeValues(user, table, kb::ObjectKind::Instance, rules, q);
      EXPECT_EQ(written.size(), j - i);
      for (int k = i; k < j && k - i < written.size(); ++k) userOf.insert(values[k].NodeID, written[k - i]);
      i = j;
    }
    QSet<QPair<qint64, qint64>> pairsDone;
    for (const kb::NodeRow& r : referring) {
      const qint64 target = r.NodeValue.toLongLong();
      if (pairsDone.contains({target, r.ParentNodeID})) continue;
      editor::AddRequest q = base;
      q.FocusedNodeID = userOf.value(r.ParentNodeID, -1);
      q.Attribute = r.Attribute;
      q.Referring = true;
      q.InverseAttribute = ontology.attribute(r.Attribute)->InverseAttribute;
      q.Rows = {{QString(), userOf.value(target, -1), code(r.Frequency)}};
      const QVector<qint64> written = editor::AddAttributeValues(user, table, kb::ObjectKind::Instance, rules, q);
      EXPECT_EQ(written.size(), 1);
      if (!written.isEmpty()) userOf.insert(r.NodeID, written.first());
      pairsDone.insert({r.ParentNodeID, target});
      // The inverse row the add wrote stands for the shipped inverse row.
      for (const kb::NodeRow& inv : referring)
        if (inv.ParentNodeID == target && inv.NodeValue.toLongLong() == r.ParentNodeID)
          userOf.insert(inv.NodeID, user.scalar("SELECT NodeID FROM [" + table +
                                                    "] WHERE ParentNodeID = ? AND NodeType = 'referring' AND NodeValue = ?",
                                                {q.Rows[0].TargetNodeID, QString::number(q.FocusedNodeID)})
                                        .toLongLong());
    }
    for (auto it = userOf.constBegin(); it != userOf.constEnd(); ++it) out.shippedOf.insert(it.value(), it.key());

    // Inherited rows are the engine's: the same rows stand under the same nodes in both forms.
    const auto inheritedKeys = [](const QVector<kb::NodeRow>& rs, const std::function<qint64(qint64)>& parent) {
      QMultiMap<QString, qint64> keys;
      for (const kb::NodeRow& r : rs)
        if (r.NodeType == "inherited")
          keys.insert(QString("%1|%2|%3|%4").arg(parent(r.ParentNodeID)).arg(r.Attribute, r.NodeValue, r.Frequency),
                      r.NodeID);
      return keys;
    };
    const QVector<kb::NodeRow> userRows =
        kb::ReadNodeRows(user.query("SELECT * FROM [" + table + "] ORDER BY NodeID"));
    const QMultiMap<QString, qint64> shippedInherited = inheritedKeys(rows, [](qint64 p) { return p; });
    const QMultiMap<QString, qint64> userInherited =
        inheritedKeys(userRows, [&](qint64 p) { return out.shippedOf.value(p, -p); });
    EXPECT_EQ(userInherited.keys(), shippedInherited.keys()) << out.title.toStdString();
    for (const QString& k : userInherited.uniqueKeys()) {
      const QList<qint64> u = userInherited.values(k), s = shippedInherited.values(k);
      for (int n = 0; n < u.size() && n < s.size(); ++n) out.shippedOf.insert(u[n], s[n]);
    }
    for (const kb::NodeRow& r : userRows) {
      if (r.NodeType != "trunk" && r.NodeType != "inherited" && r.NodeType != "referring") {
        EXPECT_EQ(r.NodeType, "single") << out.title.toStdString();
      }
    }
    return out;
  }

  Outcome run(int focusPane, qint64 id, const QHash<qint64, qint64>& shippedOf) {
    putInFocus(focusPane, id);
    dialogs.clear();
    clickMatch(true);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messageTexts().join(" | ").toStdString();
    Outcome o;
    for (int i = 0; i < GetMatchObjectCount(); ++i) {
      const matching::MatchObjectEntry& e = MatchObjectAt(i);
      o.ranking << QString("%1 raw %2 penalties %3 rewards %4 overall %5")
                       .arg(e.Title)
                       .arg(e.RawScore, 0, 'g', 17)
                       .arg(e.Penalties, 0, 'g', 17)
                       .arg(e.Rewards, 0, 'g', 17)
                       .arg(e.OverallScore, 0, 'g', 17);
    }
    o.bounds = QString("perfect %1 worst %2").arg(matching::CurrentRun().PerfectScore).arg(matching::CurrentRun().WorstScore);
    // The deposit plays the instance role: the first node id of these terms is its own.
    static const QRegularExpression instanceFirst(
        R"(^(matched_pair|mismatched_pair|mismatch_extra_ins|extraIns_matched_pair|extraMdl_matched_pair)\((\d+)(.*)$)");
    QDir temp(app + "PrologFiles/Temp");
    for (const QString& name : temp.entryList(QDir::Files)) {
      QFile f(temp.filePath(name));
      if (!f.open(QIODevice::ReadOnly)) continue;
      QStringList lines;
      for (const QString& line : QString::fromLatin1(f.readAll()).split("\r\n", Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = instanceFirst.match(line);
        lines << (m.hasMatch() ? m.captured(1) + "(" + QString::number(shippedOf.value(m.captured(2).toLongLong(),
                                                                                       m.captured(2).toLongLong())) +
                                     m.captured(3)
                               : line);
      }
      lines.sort(Qt::CaseInsensitive);
      o.comments.insert(name, lines);
    }
    results::FrmResults* w = resultsWindow();
    EXPECT_TRUE(w);
    if (w) {
      const db::Recordset rs = store::SystemDBConnection().query(
          "SELECT MatchType, Attribute, MValue, MFreq, MNID, QValue, QFreq, QNID FROM tbl_Results "
          "WHERE MatchType IS NOT NULL ORDER BY Attribute, QValue, MValue, MatchType");
      for (int r = 0; r < rs.rowCount(); ++r) {
        const QString text = matching::ExplainMatchItem(
            rs.text(r, "MatchType"), w->txtMObj->text(), w->txtQObj->text(), rs.text(r, "Attribute"),
            rs.text(r, "MValue"), rs.text(r, "MFreq"), std::abs(rs.value(r, "MNID").toLongLong()), rs.text(r, "QValue"),
            rs.text(r, "QFreq"), std::abs(rs.value(r, "QNID").toLongLong()), "tbl_MatchedObj", "tbl_QueriedObj",
            w->adodcQObj->connection());
        // A referring row shows its target's NodeID where no value stands for it.
        bool number = false;
        const qint64 target = rs.text(r, "QValue").toLongLong(&number);
        const QString qValue = number ? QString::number(shippedOf.value(target, target)) : rs.text(r, "QValue");
        o.results << rs.text(r, "MatchType") + " | " + rs.text(r, "Attribute") + " | " + qValue + " | " +
                         rs.text(r, "MValue") + " | " + text;
      }
    }
    return o;
  }
};

TEST_F(EditorFormParts, DepositsWrittenByTheEditorMatchAsTheShippedOnes) {
  // The first shipped deposit of each deposit model, and every third one besides: each has
  // compound parts.
  db::Connection sys(db("TQ_sys_instances.zyn"), db::Connection::Mode::ReadOnly);
  db::Connection onto(db("TQ_ont.zyn"), db::Connection::Mode::ReadOnly);
  const kb::Ontology ontology(onto);
  const kb::InheritanceRules rules = kb::InheritanceRules::Load(ontology);
  QVector<qint64> shipped;
  QSet<QString> families;
  const db::Recordset index =
      sys.query("SELECT NodeID, ZIRI1 FROM tbl_Instances WHERE ParentNodeID <> 0 ORDER BY NodeID");
  for (int r = 0; r < index.rowCount(); ++r) {
    const QString family = index.text(r, "ZIRI1");
    if (!families.contains(family) || r % 3 == 0) shipped << index.value(r, 0).toLongLong();
    families.insert(family);
  }
  ASSERT_GE(shipped.size(), 14);

  const QString path = app + "DB/Described deposits.zyn";
  kb::CreateKnowledgeBase(path, "tbl_UserInstances", kb::kUserInstances);
  QVector<Rewritten> copies;
  {
    db::Connection user(path);
    for (qint64 id : shipped) {
      ASSERT_GT(sys.scalar("SELECT COUNT(*) FROM [" + kb::NodeTableName(id) + "] WHERE NodeType = 'multiple'").toInt(), 0);
      copies << rewrite(sys, user, rules, ontology, id);
      ASSERT_FALSE(HasFailure()) << copies.last().title.toStdString();
    }
  }
  QLineEdit pathBox;
  dialogs.queueFile(path);
  matcher::OpenUserDatabase(store::LeftInsUser, &pathBox);
  ASSERT_TRUE(store::PaneSlots(store::LeftInsUser).DBOpen);

  selectTopTab(true, "leftins");
  selectTopTab(false, "rightmdl");
  QList<qint64> models;
  {
    db::Connection m(db("TQ_sys_models.zyn"), db::Connection::Mode::ReadOnly);
    const db::Recordset rs = m.query("SELECT NodeID FROM tbl_Models WHERE ParentNodeID <> 0 ORDER BY NodeID");
    for (int r = 0; r < rs.rowCount(); ++r) models << rs.value(r, 0).toLongLong();
  }
  tick(store::RightMdlSys, models);

  int partsPaired = 0;
  for (int k = 0; k < shipped.size(); ++k) {
    const Outcome asShipped = run(store::LeftInsSys, shipped[k], {});
    const Outcome asWritten = run(store::LeftInsUser, copies[k].indexId, copies[k].shippedOf);
    const std::string title = copies[k].title.toStdString();
    ASSERT_EQ(asShipped.ranking.size(), models.size()) << title;
    EXPECT_TRUE(asWritten.ranking == asShipped.ranking) << title << " " << firstDifference(asWritten.ranking, asShipped.ranking);
    EXPECT_EQ(asWritten.bounds, asShipped.bounds) << title;
    EXPECT_EQ(asWritten.comments.keys(), asShipped.comments.keys()) << title;
    for (const QString& file : asShipped.comments.keys())
      EXPECT_TRUE(asWritten.comments.value(file) == asShipped.comments.value(file))
          << title << " " << file.toStdString() << " "
          << firstDifference(asWritten.comments.value(file), asShipped.comments.value(file));
    EXPECT_TRUE(asWritten.results == asShipped.results) << title << " " << firstDifference(asWritten.results, asShipped.results);
    for (const QStringList& lines : asShipped.comments)
      for (const QString& line : lines)
        if (line.startsWith("matched_pair(") && line.endsWith(", partial)")) ++partsPaired;
  }
  // The parts do pair in both forms.
  EXPECT_GT(partsPaired, shipped.size());
}

}  // namespace
