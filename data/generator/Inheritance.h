#pragma once
// Derivation of an object's inherited rows from its own rows and the ontology's rules, as the
// editors' rebuild writes them: facts rise from a compound part to its parent and cross referring
// links wherever a tbl_HeteroInheritance row allows, one inherited row per receiving node,
// attribute and value, with the strongest frequency that reached it and a count per frequency.
#include <QHash>
#include <QMap>
#include <QString>
#include <QVector>

#include "platform/db/Database.h"

namespace tq::data {

struct NodeRow {
  qint64 NodeID = 0;
  qint64 ParentNodeID = 0;
  QString NodeType;
  QString Attribute;
  QString NodeValue;
  QString Frequency;
};

struct InheritedRow {
  qint64 ParentNodeID = 0;
  QString Attribute;
  QString NodeValue;
  QString Frequency;             // the strongest frequency that arrived
  QMap<QString, int> Counts;     // arrivals per frequency word
};

class InheritanceRules {
 public:
  // tbl_HeteroInheritance and the inverse attributes of tbl_AttList of an ontology file.
  static InheritanceRules Load(db::Connection& ontology);
  void AddRule(const QString& inheritor, const QString& sourceType, const QString& source,
               const QString& inheritable, const QString& inherited);
  void SetInverse(const QString& attribute, const QString& inverse);
  // Empty when no rule lets the fact pass.
  QString InheritedAttribute(const QString& inheritor, const QString& sourceType, const QString& source,
                             const QString& inheritable) const;
  QString InverseAttribute(const QString& attribute) const;

 private:
  QHash<QString, QString> rules_;
  QHash<QString, QString> inverse_;
};

// always 5, usually 4, sometimes 3, rarely 2, present 2, absent 1, never 1, anything else 0.
int FrequencyRank(const QString& frequency);

// The inherited rows of an object, in the order in which the rebuild first writes them (so their
// NodeIDs follow that order). rows are the object's own rows (no inherited ones); the first row
// with ParentNodeID 0 is the object's top node. Throws db::DbError when a route does not end.
QVector<InheritedRow> DeriveInheritedRows(const QVector<NodeRow>& rows, const InheritanceRules& rules);

}  // namespace tq::data
