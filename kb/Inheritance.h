#pragma once
// The one inheritance engine. Facts of an object's tree rise from a compound part to its parent
// and cross referring links wherever a tbl_HeteroInheritance rule allows; each fact that passes
// is written as an "inherited" row under the receiving node (one row per receiver, attribute and
// value, holding the strongest frequency that arrived) and counted per frequency in the
// object's "_In" table. The walk runs over a NodeTree and hands each write to a sink: in memory
// for the data generator, or the object's tables for the editors and the matcher's rebuild.
#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVector>

#include <optional>

#include "kb/Frequency.h"
#include "kb/KnowledgeBase.h"
#include "kb/NodeTree.h"
#include "kb/Ontology.h"
#include "kb/SqlText.h"
#include "platform/db/Database.h"

namespace tq::kb {

// The rules and inverse attributes of an ontology, looked up as Jet compared text: without
// regard to case. The first row of a key decides; a Null answer reads as the empty text.
class InheritanceRules {
 public:
  static InheritanceRules Load(const Ontology& ontology);
  // Straight from an ontology file's connection: tbl_HeteroInheritance and tbl_AttList in table
  // order, so the first row of a key (compared without regard to case) wins, as Jet's look-ups
  // answer with their first row.
  static InheritanceRules Load(db::Connection& ontology);
  void AddRule(const QString& inheritor, const QString& sourceType, const QString& source,
               const QString& inheritable, const QString& inherited);
  void SetInverse(const QString& attribute, const QString& inverse);

 private:
  friend QString GetInheritedAttribute(const InheritanceRules&, const QString&, const QString&, const QString&,
                                       const QString&);
  friend QString GetInverseAttribute(const InheritanceRules&, const QString&);
  QHash<QString, QString> rules_;
  QHash<QString, QString> inverse_;
};

// The attribute under which the fact is written at the receiver; empty when no rule lets it pass.
QString GetInheritedAttribute(const InheritanceRules& rules, const QString& inheritor, const QString& sourceType,
                              const QString& source, const QString& inheritableAttribute);
// The attribute of the node a referring link of this attribute makes under its target; empty
// when the attribute has none.
QString GetInverseAttribute(const InheritanceRules& rules, const QString& attribute);

// Where the walk writes. A fact that arrives again at the same receiver, attribute and value
// strengthens the row when its frequency ranks higher and is counted in its frequency's column.
// A frequency without a count column for the object's kind (a text of rank 0, or a word of the
// other kind) still writes or strengthens the row but is counted nowhere, so no column name is
// ever made from a row's text.
class InheritedNodeSink {
 public:
  virtual ~InheritedNodeSink() = default;
  virtual void WriteInheritedNode(qint64 parentNodeId, const QString& attribute, const QString& nodeValue,
                                  const QString& frequency) = 0;
  // Whether a fact weakened to this frequency is written and passed on at all; a sink that keeps
  // only counted frequencies says no to the others.
  virtual bool CarriesFrequency(const QString& frequency) const {
    Q_UNUSED(frequency);
    return true;
  }
};

struct InheritedRow {
  qint64 ParentNodeID = 0;
  QString Attribute;
  QString NodeValue;
  QString Frequency;          // the strongest frequency that arrived
  QMap<QString, int> Counts;  // count column ("UsuallyCount") -> arrivals; absent columns are 0
};

// The rows in the order in which they were first written, which is the order the rebuild gives
// their NodeIDs.
class InheritedRowsInMemory final : public InheritedNodeSink {
 public:
  explicit InheritedRowsInMemory(ObjectKind kind) : kind_(kind) {}
  void WriteInheritedNode(qint64 parentNodeId, const QString& attribute, const QString& nodeValue,
                          const QString& frequency) override;
  // A frequency without a count column of the kind (empty, unknown, the other kind's word)
  // ends the route: what cannot be counted could never be withdrawn.
  bool CarriesFrequency(const QString& frequency) const override;
  const QVector<InheritedRow>& rows() const { return rows_; }

 private:
  ObjectKind kind_;
  QVector<InheritedRow> rows_;
  QHash<QString, int> byKey_;
};

struct FoundInheritedNode {
  qint64 NodeID = 0;
  QString Frequency;
};

// An object's node table ("tbl_" and ten digits) and its "_In" count table on a knowledge-base
// connection. Each update and insert commits on its own, so an error leaves what was written.
class InheritedRowsInTable final : public InheritedNodeSink {
 public:
  // Throws db::DbError when the table name is no object's node table.
  InheritedRowsInTable(db::Connection& connection, const QString& nodeTable, ObjectKind kind);
  void WriteInheritedNode(qint64 parentNodeId, const QString& attribute, const QString& nodeValue,
                          const QString& frequency) override;
  bool CarriesFrequency(const QString& frequency) const override;
  // The inherited row under a parent with this attribute and value, if there is one.
  std::optional<FoundInheritedNode> FindInheritedNode(qint64 parentNodeId, const QString& attribute,
                                                      const QString& nodeValue) const;

 private:
  db::Connection& c_;
  QString table_;
  ObjectKind kind_;
};


// Carries one fact, standing at the source under its attribute with its frequency, to the
// receiver by the route sourceType (the inverse attribute of the link it crosses, or the source's
// own attribute when it rises). Positions are rows of the tree; -1 is none. A receiver that
// passes the fact on does so before it writes it, so the farthest receiver is written first; the
// trunk receives but passes nothing on. A route never passes the same node twice, so a cycle of
// links whose rules keep matching ends there.
void PropagateInheritance(const NodeTree& tree, int receiver, const QString& sourceType, int source,
                          const QString& inheritableAttribute, const QString& nodeValue, const QString& frequency,
                          const InheritanceRules& rules, InheritedNodeSink& sink);

// Sends the facts of a branch on, children before their parent. Inherited and referring rows
// and their children are skipped; facts directly below the trunk pass nowhere.
void PropagateBranchInheritance(const NodeTree& tree, int node, const InheritanceRules& rules,
                                InheritedNodeSink& sink);

// Every inherited row of an object whose own rows are in the tree (inherited rows in it are
// skipped), from its top node.
QVector<InheritedRow> DeriveInheritedRows(const NodeTree& tree, const InheritanceRules& rules, ObjectKind kind);

// Deletes an object's inherited rows and counts in one transaction and derives them again from
// its own rows.
void BuildInheritance(db::Connection& connection, const QString& nodeTable, ObjectKind kind,
                      const InheritanceRules& rules);
void BuildInheritance(db::Connection& connection, const QString& nodeTable, ObjectKind kind,
                      const Ontology& ontology);

// What bringing an object in line changed.
struct InheritanceDifference {
  int Inserted = 0;
  int Updated = 0;
  int Deleted = 0;
};

// Brings the inherited rows and counts of an object in line with its own rows after any change
// of them (an added or deleted fact or referring pair, a paste, a move): the object's rows are
// read once, the rows a rebuild would give are derived, and only the difference is written, so
// rows that stay keep their NodeIDs and new ones are numbered in the order a rebuild writes
// them. One unit of work (a savepoint inside the caller's transaction). The clock value is the
// caller's, written as DateAdded and DateModified of new rows and DateModified of changed ones.
InheritanceDifference BringInheritanceInLine(db::Connection& connection, const QString& nodeTable, ObjectKind kind,
                                             const InheritanceRules& rules, const QString& now);

// The engine's calls for the editors' edits. Each brings the object's inherited rows and counts
// to what a rebuild from its own rows gives, in one unit of work (a savepoint inside the caller's
// transaction), reading the object's rows once; rows that stay keep their NodeIDs, new rows take
// theirs in the order a rebuild writes them, and every new or changed row carries `now`. The
// named rows are checked against the read: a call that finds them otherwise than it says
// throws db::DbError and changes nothing. What a call writes:
//
// - InheritNewFact, after a fact (single, multiple or member row, with any rows below it) was
//   written: the copies its values give wherever the rules let them pass, counted once per
//   arrival, an existing row raised to the strongest frequency that arrived.
// - InheritNewReferringPair, after both rows of a referring pair were written: what crosses the
//   new link either way, from each end and from everything that reaches either end.
// - WithdrawDeletedRows, after the caller deleted own rows (a fact, a compound, a referring pair,
//   a branch): each inherited row loses one count of the frequency each withdrawn arrival
//   brought; a row keeps the strongest frequency still counted and goes with its count row
//   when no count is left; inherited rows under deleted nodes go with their count rows.
//
// The attribute dialog calls InheritNewFact for a new value and InheritNewReferringPair for a
// new pair; the delete command calls WithdrawDeletedRows; paste and move call
// BringInheritanceInLine. Refreshing the details tree and marking the edit as pending stay with
// the caller.
InheritanceDifference InheritNewFact(db::Connection& connection, const QString& nodeTable, ObjectKind kind,
                                     const InheritanceRules& rules, qint64 factNodeId, const QString& now);
InheritanceDifference InheritNewReferringPair(db::Connection& connection, const QString& nodeTable, ObjectKind kind,
                                              const InheritanceRules& rules, qint64 referringNodeId,
                                              qint64 inverseNodeId, const QString& now);
InheritanceDifference WithdrawDeletedRows(db::Connection& connection, const QString& nodeTable, ObjectKind kind,
                                          const InheritanceRules& rules, const QVector<qint64>& deletedNodeIds,
                                          const QString& now);

}  // namespace tq::kb
