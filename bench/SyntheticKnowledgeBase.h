#pragma once
// A user instances knowledge base of n synthetic deposit descriptions, made from the shipped
// system instances: each copies the structure of one of them, with values drawn anew from the
// shipped ontology's value hierarchies. The same seed gives the same file.
#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <random>

#include "kb/KnowledgeBase.h"
#include "platform/db/Database.h"

namespace tq::bench {

struct Template {
  QString title;
  db::Recordset rows;
};

// Values of the ontology by attribute (as stored), for attributes whose domain has a value table.
inline QHash<QString, QStringList> ontologyValues(const QString& ontology) {
  db::Connection c(ontology, db::Connection::Mode::ReadOnly);
  QHash<QString, QString> domainOf;
  const db::Recordset atts = c.query("SELECT Attribute, ValueDomain FROM tbl_AttList");
  for (int r = 0; r < atts.rowCount(); ++r) domainOf.insert(atts.text(r, "Attribute"), atts.text(r, "ValueDomain"));
  QHash<QString, QStringList> out;
  for (auto it = domainOf.cbegin(); it != domainOf.cend(); ++it) {
    QString domain = it.value();
    // A domain named after another attribute takes that attribute's values.
    if (!c.tableExists("tbl" + domain) && domainOf.contains(domain)) domain = domainOf.value(domain);
    if (!c.tableExists("tbl" + domain)) continue;
    const db::Recordset v = c.query("SELECT [" + domain + "] FROM [tbl" + domain + "] WHERE ParentNodeID <> 0");
    QStringList values;
    for (int r = 0; r < v.rowCount(); ++r) values << v.value(r, 0).toString();
    if (!values.isEmpty()) out.insert(it.key(), values);
  }
  return out;
}

// The NodeIDs of the instances of a user knowledge base, in their order.
inline QList<qint64> ObjectIds(const QString& path) {
  db::Connection c(path, db::Connection::Mode::ReadOnly);
  const db::Recordset rs = c.query("SELECT NodeID FROM tbl_UserInstances WHERE ParentNodeID <> 0 ORDER BY NodeID");
  QList<qint64> ids;
  for (int r = 0; r < rs.rowCount(); ++r) ids << rs.value(r, 0).toLongLong();
  return ids;
}

// A user instances knowledge base with n descriptions.
inline void MakeSyntheticKnowledgeBase(const QString& path, const QString& systemInstances, const QString& ontology, int n) {
  QFile::remove(path);
  kb::CreateKnowledgeBase(path, "tbl_UserInstances", kb::kUserInstances);
  db::Connection sys(systemInstances, db::Connection::Mode::ReadOnly);
  QVector<Template> templates;
  const db::Recordset index = sys.query("SELECT NodeID, Title FROM tbl_Instances WHERE ParentNodeID <> 0 ORDER BY NodeID");
  for (int r = 0; r < index.rowCount(); ++r)
    templates.append({index.text(r, "Title"), sys.query("SELECT * FROM [" + kb::NodeTableName(index.value(r, 0).toLongLong()) + "]")});
  const db::Recordset refs = sys.query("SELECT * FROM tbl_References");
  const QHash<QString, QStringList> values = ontologyValues(ontology);

  db::Connection kb(path);
  db::Transaction t(kb);
  // The references the rows point at.
  for (int r = 0; r < refs.rowCount(); ++r) {
    if (kb.scalar("SELECT COUNT(*) FROM tbl_References WHERE RefGUID = ?", {refs.value(r, "RefGUID")}).toInt() > 0) continue;
    QStringList cols;
    QVariantList vals;
    for (int f = 0; f < refs.fieldCount(); ++f) {
      if (refs.fieldNames()[f].compare("RefID", Qt::CaseInsensitive) == 0) continue;
      cols << refs.fieldNames()[f];
      vals << refs.value(r, f);
    }
    kb.insert("tbl_References", cols, vals);
  }
  const qint64 root = kb.scalar("SELECT NodeID FROM tbl_UserInstances WHERE ParentNodeID = 0").toLongLong();
  std::mt19937 rng(20261201);
  std::uniform_real_distribution<double> u(0, 1);
  for (int i = 0; i < n; ++i) {
    const Template& tpl = templates[i % templates.size()];
    const QString title = QString("Synthetic %1 (%2)").arg(i + 1, 4, 10, QChar('0')).arg(tpl.title);
    const qint64 id = kb.insert("tbl_UserInstances", {"ParentNodeID", "NodeType", "Attribute", "Title"},
                                {root, "trunk", "Instance", title});
    const QString table = kb::NodeTableName(id);
    kb::CreateNodeTable(kb, table);
    kb::CreateInheritedCountTableForType(kb, kb::InheritedCountTableName(id), kb::kUserInstances);
    const QStringList cols = tpl.rows.fieldNames();
    const int valueCol = tpl.rows.fieldIndex("NodeValue");
    const int attCol = tpl.rows.fieldIndex("Attribute");
    const int typeCol = tpl.rows.fieldIndex("NodeType");
    const int kbCol = tpl.rows.fieldIndex("KBElement");
    QVector<QVariantList> rows;
    rows.reserve(tpl.rows.rowCount());
    for (int r = 0; r < tpl.rows.rowCount(); ++r) {
      QVariantList row = tpl.rows.rows()[r];
      const QString att = row[attCol].toString();
      const QString type = row[typeCol].toString();
      if (type == "trunk") {
        row[valueCol] = title;
      } else if (values.contains(att) && u(rng) < 0.5) {
        const QStringList& pool = values[att];
        const QString v = pool[std::uniform_int_distribution<int>(0, pool.size() - 1)(rng)];
        row[valueCol] = v;
        if (kbCol >= 0) row[kbCol] = att + " - " + v;
      }
      rows.append(std::move(row));
    }
    kb.insertRows(table, cols, rows);
  }
  t.commit();
}

}  // namespace tq::bench
