#pragma once
// What the attribute dialog reads and writes, apart from its window: the attributes an entity
// class may carry, the value domain of a chosen attribute with its value list or its referring
// candidates, the hierarchy view's rows and search, the keystroke rule of numeric values, and
// the add itself, which writes the value rows, the referring pairs and their markers and brings
// the inherited rows in line, as one unit of work.
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>
#include <stdexcept>

#include "kb/Frequency.h"
#include "kb/Inheritance.h"
#include "platform/db/Database.h"

namespace tq::editor {

enum class AttributeFilter { All, PrimaryOnly, InheritedOnly };

struct AttributeChoice {
  QString Attribute;
  QString Comment;  // the link's comment; Null reads as empty
};

// The distinct attribute and comment pairs that the entity class (the node's Attribute) or the
// class named by its NodeValue may carry, under the filter, ordered by attribute.
QVector<AttributeChoice> ListAttributes(db::Connection& ontology, const QString& entity, const QString& nodeValue,
                                        AttributeFilter filter);
// The entity class's comment (Null as empty); none without a row.
std::optional<QString> EntityComment(db::Connection& ontology, const QString& entity);

// The node that receives the values, as the dialog took it from the details tree.
struct FocusedNodeInfo {
  qint64 NodeID = -1;
  QString Attribute;  // its entity class
  QString NodeValue;
};

enum class DomainKind { None, FreeText, FreeNumeric, Referring, ValueTable };

// One row of a value list: the shown text, the bound value (the value itself for a value table,
// the target's NodeID as text for a referring attribute) and the status-bar description.
struct ValueItem {
  QString Shown;
  QString Bound;
  QString Description;
};

// The stage texts of a failed set-up, as the caption shows them.
inline const QString kStageOntology = QStringLiteral("Ontology DB Incorrect!");
inline const QString kStageValueDomain = QStringLiteral("ValueDomain is NULL");
inline const QString kStageFreeText = QStringLiteral("FreeText");
inline const QString kStageFreeNumeric = QStringLiteral("FreeNumeric");
inline const QString kStageExistingEntities = QStringLiteral("ExistingEntities");
inline const QString kStageRegularAttribute = QStringLiteral("RegularAttribute");

inline const QString kReifiedDuplicateMessage =
    QStringLiteral("Reified attributes can not accept two values with the same name.");
inline const QString kReferringDuplicateMessage =
    QStringLiteral("Referring attributes can not refer to the same attribute twice.");

struct ValueDomainSetup {
  bool Ok = false;
  QString Stage;  // the stage reached; on a failure the caption's error text
  QString DatabaseMessage;
  QString Attribute;  // as the ontology spells it
  QString AttributeComment;
  QString LinkComment;
  bool AttributeIsReified = false;
  QString CurrentValueDomain;
  QString CurrentInverseAttribute;
  DomainKind Kind = DomainKind::None;
  QString DuplicateValueMessage;
  QVector<ValueItem> Items;
  // Referring attributes: the object's nodes, the candidate targets, and the focused node's
  // ancestors and descendants.
  QVector<qint64> TrunkNodes, Candidates, Ancestors, Descendants;
};

// Reads the attribute's row, resolves its domain and makes its value list. anyValue adds the
// model editor's "<any value>" to value tables. Failures come back with Ok false and the stage.
ValueDomainSetup SetupValueDomain(db::Connection& ontology, db::Connection& kb, const QString& nodeTable,
                                  const FocusedNodeInfo& node, const QString& attribute, const QString& linkComment,
                                  bool anyValue);

// The node tree walks of the referring set-up, over an object's node table.
struct NodeTableWalk {
  // Every node at or below start, node before its children; descendants of focused (itself
  // left out) and the nodes whose Attribute is one of targets (compared without case).
  QVector<qint64> Trunk, Descendants, Candidates;
};
NodeTableWalk FindTargetCandidates(db::Connection& kb, const QString& nodeTable, qint64 focusedId, qint64 startId,
                                   const QStringList& targets);
// The node and every node above it up to and including the trunk (or root), nearest first.
QVector<qint64> FindParentNodes(db::Connection& kb, const QString& nodeTable, qint64 nodeId);
// The trunk above a node (the node itself for the trunk); -1 when none.
qint64 GetTrunkNodeID(db::Connection& kb, const QString& nodeTable, qint64 nodeId);

// The hierarchy view: a record source with NodeID, ParentNodeID, the value column, Comment and
// IsValid (-1 choosable, 0 shown for orientation), and the NodeIDs a search text finds.
QString HierarchyRecordSource(const ValueDomainSetup& setup, const QString& nodeTable);
QString HierarchyValueField(const ValueDomainSetup& setup);
QSet<qint64> SearchHierarchy(db::Connection& connection, const ValueDomainSetup& setup, const QString& nodeTable,
                             const QString& text);

// The colours of a cell of the hierarchy view (&H00BBGGRR); none where the tree's own stay.
struct CellColours {
  std::optional<quint32> Back, Text;
};
CellColours HierarchyCellColours(bool searchMarked, bool choosable, bool selected);

// Frequency codes.
struct FrequencyCodeInfo {
  QString Code;
  QString Word;
};
const QVector<FrequencyCodeInfo>& FrequencyCodes();
// The codes an editor offers, in list order.
QStringList FrequencyCodesOffered(kb::ObjectKind kind);
// The word of a code; empty for a text that is no code.
QString FrequencyWordOfCode(const QString& code);
// The colour of a code's word (&H00BBGGRR); none for a text that is no code.
std::optional<quint32> FrequencyColourOfCode(const QString& code);
inline constexpr quint32 kEntryRowColour = 0x0043EB69;

// The keystroke rule of a numeric value. Backspace is '\b'. Returns the text and caret after
// the key, or none when the key is dropped.
struct KeyOutcome {
  QString Text;
  int Caret = 0;
};
std::optional<KeyOutcome> FreeNumericKey(const QString& text, int caret, QChar key);
// A whole text of the typed form (a paste or drop is taken only then).
bool IsFreeNumericText(const QString& text);

// One value row of an add.
struct AddValueRow {
  QString Value;             // the value; for a referring attribute unused
  qint64 TargetNodeID = -1;  // referring attributes
  QString FrequencyCode;
};

struct AddRequest {
  qint64 FocusedNodeID = -1;
  QString Attribute;
  bool Referring = false;
  QString InverseAttribute;
  QVector<AddValueRow> Rows;  // filled rows, in order
  QString EntBy, Ref, Comment, ResponsibleAuthority;
};

// The first two rows that name the same value (or target), compared as the add compares them.
bool HasDuplicateValues(const QVector<AddValueRow>& rows, bool referring);

// "<NodeValue> -->" of a node; empty when there is no such node.
QString GetReferringValueText(db::Connection& kb, const QString& nodeTable, qint64 nodeId);

// Writes every row, the referring pairs and markers, and brings the inherited rows and counts
// in line with the object's rows, as one unit of work on the connection. Throws db::DbError;
// nothing of the add stays then. Returns the NodeIDs of the rows written under the focused node.
QVector<qint64> AddAttributeValues(db::Connection& kb, const QString& nodeTable, kb::ObjectKind kind,
                                   const kb::InheritanceRules& rules, const AddRequest& request);

}  // namespace tq::editor
