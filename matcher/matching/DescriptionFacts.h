#pragma once
// Description facts: every node row of a description becomes one snippet/7 fact (model role)
// or minesnip/7 fact (instance role) in the logic server.
#include <QHash>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

#include "kb/NodeTree.h"
#include "matcher/store/Connections.h"
#include "platform/logic/LogicServer.h"
#include <QSet>
#include <QStringList>

namespace tq::matching {

// One fact, field by field. A number or referring fact carries Number; any other carries Value.
struct DescriptionFact {
  bool InstanceRole = false;  // minesnip/7, else snippet/7
  qint64 NodeID = 0;
  qint64 ParentNodeID = 0;
  QString Type;       // mine, model, multiple, referring, number, string
  QString Attribute;  // lower case, "," written ";;;" except in number facts
  QString Value;      // lower case, not escaped
  double Number = 0;
  QString Frequency;
  QString Modifier;

  bool isBareNumber() const { return Type == QLatin1String("number") || Type == QLatin1String("referring"); }
  QString predicate() const { return InstanceRole ? QStringLiteral("minesnip") : QStringLiteral("snippet"); }
  // The fact's text: snippet(NodeID,ParentNodeID,Type,'Attribute','Value',Frequency,'Modifier'),
  // every quoted field escaped so that it reads back as the same text.
  QString text() const;
};

// What AssertNodeFact makes of one row: the fact (none when the row sends nothing) and the
// progress line shown for it.
struct NodeFactOutcome {
  std::optional<DescriptionFact> Fact;
  QString ProgressLine;
};

// The value domain of an attribute (as stored) in tbl_AttList, if the attribute is listed.
using ValueDomainLookup = std::function<std::optional<QString>(const QString& attributeAsStored)>;

// Normalises one row (texts already trimmed and lower-cased; the value as stored lower-cased,
// not yet escaped). The progress line is left empty when no list is there to show it; a referring
// row's line names the value of the node it refers to (trimmed and lower-cased) when one is given.
NodeFactOutcome BuildNodeFact(bool instanceRole, qint64 parentNodeId, qint64 nodeId, const QString& attributeAsStored,
                              const QString& attribute, const QString& value, const QString& frequency,
                              const QString& nodeType, bool silenceImpliesAbsence, const ValueDomainLookup& domainOf,
                              bool withProgressLine = true, const QString& referredValue = {});

// The rows of a table in the order "ParentNodeID, Attribute, NodeValue, Frequency" reduced to the
// first row of each group of consecutive rows with equal NodeValue, Attribute and ParentNodeID
// (compared exactly as stored).
QVector<kb::NodeRow> FirstRowsOfGroups(const QVector<kb::NodeRow>& orderedRows);

// Whether an attribute (as stored) stands for a compound part: Type "R" in tbl_AttList.
using PartAttributeLookup = std::function<bool(const QString& attributeAsStored)>;

// A node stands for a part whatever its NodeType: a "multiple" row, and a "single" or "member" row
// whose attribute is a compound part or which has member rows below it, are all read as
// "multiple". The editors write a part as "single" with "single" rows below it, the shipped data
// as "multiple" with "member" rows; both forms are read alike. Any other type comes back as given.
// nodeType is trimmed and lower case.
QString ReadNodeType(const QString& nodeType, bool partAttribute, bool hasMemberRows);
// The NodeIDs of the rows that have "member" rows below them.
QSet<qint64> ParentsOfMemberRows(const QVector<kb::NodeRow>& rows);

// All facts of a description, with the progress line of every row, as the run sends them.
QVector<NodeFactOutcome> BuildDescriptionFacts(const QVector<kb::NodeRow>& orderedRows, bool instanceRole,
                                               bool silenceImpliesAbsence, const ValueDomainLookup& domainOf,
                                               const PartAttributeLookup& isPartAttribute = {});

// The numeric reading of a FreeNumeric value: Type "number" with Modifier less/greater/equal and
// the number, or Type "string" with Modifier "na" and the text left.
struct NumericReading {
  QString Type;
  QString Modifier;
  QString Text;  // the value text left after the prefix
  double Number = 0;
};
NumericReading ReadNumericValue(const QString& value);

// Every ' as \' and every \ as \\, so a text can stand inside a quoted atom.
QString EscapeQuotedAtomText(const QString& text);

// ---- sending ----------------------------------------------------------------------------

// Reads the rows of a node table (table names are checked before they enter a statement) and
// sends them; nothing when the run is being stopped.
void AssertInstanceRoleFacts(const QString& table, const QString& databasePath);
void AssertModelRoleFacts(const QString& table, const QString& databasePath);
// While one exists, the readers above keep one connection per file open, so a run that reads
// many descriptions from one knowledge base opens it once; the last scope closes them.
using RunConnectionScope = store::SourceConnectionScope;
// Sends the facts of rows already read (the two operations above end here).
void AssertRowFacts(const QVector<kb::NodeRow>& orderedRows, bool instanceRole);
// The rows the two operations above read (none when the run is being stopped or the table
// name is refused), and the facts and progress lines AssertRowFacts makes of them, not sent:
// the facts as the arguments of a match job (seven per fact) for match_facts/6.
QVector<kb::NodeRow> ReadRoleRows(const QString& table, const QString& databasePath);
struct PreparedFacts {
  QVector<logic::FactArg> Args;
  QStringList ProgressLines;  // empty when no list shows them
};
PreparedFacts PrepareRowFacts(const QVector<kb::NodeRow>& orderedRows, bool instanceRole);
// What making the facts of rows takes from the run and the ontology, read on the run's thread,
// so that the facts themselves can be made on any thread.
struct FactSettings {
  bool WithLines = false;
  bool SilenceImpliesAbsence = false;
  QHash<QString, std::optional<QString>> Domains;  // the value domain of each attribute that asks
  QSet<QString> PartAttributes;                     // those of them that stand for compound parts
};
FactSettings CaptureFactSettings(const QVector<kb::NodeRow>& orderedRows);
PreparedFacts PrepareRowFacts(const QVector<kb::NodeRow>& orderedRows, bool instanceRole, const FactSettings& settings);
// Asserts one fact, built through the engine's interface, after a turn of the message loop
// (YieldToMessageLoop).
bool AssertPrologFact(const DescriptionFact& fact);
void AbolishPredicate(const QString& name, int arity);
void AbolishMinesnipFacts();
void AbolishSnippetFacts();

// The value domains and compound parts read from the ontology, kept until the next run starts.
void ClearValueDomainCache();
std::optional<QString> OntologyValueDomain(const QString& attributeAsStored);
bool OntologyPartAttribute(const QString& attributeAsStored);

// True when a table name may enter a statement: "tbl_" and ten digits, or an In Focus table.
bool IsNodeTableName(const QString& table);

}  // namespace tq::matching
