/*
 * Turns the node rows of a description into seven-argument facts for the rule program: minesnip
 * for the instance role, snippet for the model role. One loop, forEachNodeFact, walks the ordered
 * rows, skips repeats, normalises the texts and lets BuildNodeFact choose type, value and
 * modifier. The results are either asserted at once through AssertRowFacts or packed as arguments
 * by PrepareRowFacts. What the ontology says of an attribute is cached in the shared matching
 * state; CaptureFactSettings copies it out beforehand, so that packing with given settings needs
 * no ontology access.
 */
#include "matcher/matching/DescriptionFacts.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <cmath>

#include "kb/Frequency.h"
#include "common/TextHelpers.h"
#include "kb/ConnectionString.h"
#include "kb/KnowledgeBase.h"
#include "kb/Ontology.h"
#include "kb/SqlText.h"
#include "kb/WorkingDatabase.h"
#include "matcher/matching/LogicServerBinding.h"
#include "matcher/matching/MatchObjectList.h"
#include "matcher/matching/MatchingState.h"
#include "matcher/store/Connections.h"
#include "platform/db/Database.h"
#include "platform/logic/LogicServer.h"
#include "platform/ui/Dialogs.h"

namespace tq::matching {

using logic::LogicServer;

namespace {

// A bare word of the rule program's syntax; anything else is written quoted.
QString word(const QString& text) {
  // In Prolog syntax an unquoted word with a capital first letter is a variable, so "never" stays
  // bare while "Never" or "two words" is quoted. \z, unlike $, does not let a final line break
  // slip through.
  static const QRegularExpression plain(R"(\A[a-z][A-Za-z0-9_]*\z)");
  return plain.match(text).hasMatch() ? text : logic::quoteAtom(text);
}

// Writes *number only on success. "5.", ".5" and " 1e3 " are read; "inf" and "0x10" fail the
// pattern, and "1e999" passes it but is refused for want of a finite value.
bool readsAsNumber(const QString& text, double* number) {
  // Facts are also made on the match pool's threads: each has its own.
  thread_local const QRegularExpression plain(R"(\A\s*[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?\s*\z)");
  if (!plain.match(text).hasMatch()) return false;
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(v)) return false;
  *number = v;
  return true;
}

// TrimLower, with plain ASCII words trimmed of nothing lower-cased directly (and not copied when
// they are lower case already).
QString trimLower(const QString& text) {
  const qsizetype n = text.size();
  if (n == 0 || text.front() == ' ' || text.back() == ' ') return TrimLower(text);
  bool upper = false;
  for (QChar c : text) {
    if (c.unicode() >= 0x80) return TrimLower(text);
    upper = upper || (c.unicode() >= 'A' && c.unicode() <= 'Z');
  }
  if (!upper) return text;
  QString lower(n, Qt::Uninitialized);
  QChar* out = lower.data();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t u = text[i].unicode();
    out[i] = QChar(u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u);
  }
  return lower;
}

logic::FactArg numberArg(double v) {
  // 3.0 goes out as the integer 3, 2.5 as a float. The bound lies just under 2^53, up to which a
  // double holds each whole number exactly, and it keeps the cast within qint64.
  if (std::floor(v) == v && std::fabs(v) < 9.0e15) return logic::FactArg::fromInt(static_cast<qint64>(v));
  return logic::FactArg::fromFloat(v);
}

// The seven arguments of a fact, as asserted and as a match job carries them.
void appendFactArgs(const DescriptionFact& f, logic::FactArg* args) {
  // The order must stay that of DescriptionFact::text, and the count that of sendFact,
  // PrepareRowFacts and the abolish calls below.
  args[0] = logic::FactArg::fromInt(f.NodeID);
  args[1] = logic::FactArg::fromInt(f.ParentNodeID);
  args[2] = logic::FactArg::fromAtom(f.Type);
  args[3] = logic::FactArg::fromAtom(f.Attribute);
  args[4] = f.isBareNumber() ? numberArg(f.Number) : logic::FactArg::fromAtom(f.Value);
  args[5] = logic::FactArg::fromAtom(f.Frequency);
  args[6] = logic::FactArg::fromAtom(f.Modifier);
}

// Asserts one fact; a fact the engine refuses gets its box.
bool sendFact(const DescriptionFact& f) {
  LogicServer& ls = LogicServer::instance();
  // An engine closed by an earlier error has been reported already.
  if (!ls.isRunning()) return false;
  static const QString minesnip = QStringLiteral("minesnip"), snippet = QStringLiteral("snippet");
  logic::FactArg args[7];
  appendFactArgs(f, args);
  const int rc = ls.assertFact(f.InstanceRole ? minesnip : snippet, args, 7);
  // A result of 0 is a plain refusal and gets the box below. Any other goes to ExecLogicTermFailed
  // first, and no box follows here if the engine is then closed.
  if (rc == 1) return true;
  // The fact's text is only needed for a box.
  const QString text = f.text();
  if (rc != 0) {
    ExecLogicTermFailed(rc, "assert(" + text + ").");
    if (!ls.isRunning()) return false;
  }
  ui::MsgBox("Fail to assert <" + text + "> !", ui::Buttons::OK, ui::Icon::Exclamation);
  return false;
}

}  // namespace

QString EscapeQuotedAtomText(const QString& text) {
  const QString q = logic::quoteAtom(text);
  return q.mid(1, q.size() - 2);
}

QString DescriptionFact::text() const {
  const QString value = isBareNumber() ? logic::plainNumber(Number) : logic::quoteAtom(Value);
  return predicate() + "(" + QString::number(NodeID) + "," + QString::number(ParentNodeID) + "," + word(Type) + "," +
         logic::quoteAtom(Attribute) + "," + value + "," + word(Frequency) + "," + logic::quoteAtom(Modifier) + ")";
}

NumericReading ReadNumericValue(const QString& value) {
  NumericReading r{"number", "equal", value, 0};
  const QString first2 = value.left(2);
  // A sign word takes three characters with its blank, a sign character two: "lt 5" gives "less"
  // and 5, and so does "< 5". The words are compared in lower case, which forEachNodeFact has seen
  // to.
  int drop = 0;
  if (first2 == "lt") r.Modifier = "less", drop = 3;
  else if (first2 == "gt") r.Modifier = "greater", drop = 3;
  else if (first2 == "eq") r.Modifier = "equal", drop = 3;
  else if (first2 == "< ") r.Modifier = "less", drop = 2;
  else if (first2 == "> ") r.Modifier = "greater", drop = 2;
  else if (first2 == "= ") r.Modifier = "equal", drop = 2;
  if (drop > 0) {
    if (value.size() < drop) return {"string", "na", value, 0};
    r.Text = value.mid(drop);
  } else {
    r.Text = TrimNonNumeric(value);
  }
  // What does not read as a number becomes a string and loses its comparison: "gt abc" ends with
  // the modifier "na".
  if (!readsAsNumber(r.Text, &r.Number)) {
    r.Type = "string";
    r.Modifier = "na";
    r.Number = 0;
  }
  return r;
}

// The attribute comes in twice: as stored, for the ontology lookup and the progress line, and
// normalised, for the fact. The node type must already be in lower case and passed through
// ReadNodeType, as it is compared literally. The outcome may hold a progress line without a fact.
NodeFactOutcome BuildNodeFact(bool instanceRole, qint64 parentNodeId, qint64 nodeId, const QString& attributeAsStored,
                              const QString& attribute, const QString& value, const QString& frequency,
                              const QString& nodeType, bool silenceImpliesAbsence, const ValueDomainLookup& domainOf,
                              bool withProgressLine, const QString& referredValue) {
  DescriptionFact f;
  f.InstanceRole = instanceRole;
  f.NodeID = nodeId;
  f.ParentNodeID = parentNodeId;
  f.Type = nodeType;
  f.Attribute = attribute;
  f.Value = value;
  f.Frequency = kb::InstanceToModelFrequency(frequency);
  f.Modifier = QStringLiteral("na");
  QString shownValue;  // the value as the progress line shows it
  bool sendable = true;

  if (nodeType == QLatin1String("multiple")) {
    f.Value = QStringLiteral("composite");
  } else if (nodeType == QLatin1String("trunk")) {
    // The root of a description: its parent is set to 0 whatever the row says, and its modifier
    // carries the silence setting, "never" when silence implies absence and "possible" otherwise.
    f.Type = instanceRole ? QStringLiteral("mine") : QStringLiteral("model");
    f.Modifier = silenceImpliesAbsence ? QStringLiteral("never") : QStringLiteral("possible");
    f.ParentNodeID = 0;
  } else if (nodeType == QLatin1String("referring")) {
    // A referring row carries the NodeID of its target; without one it has no fact.
    sendable = readsAsNumber(f.Value, &f.Number);
  } else {
    if (f.Value == QLatin1String("!any value") || f.Value == QLatin1String("<any value>"))
      f.Value = QStringLiteral("!anyvalue");
    else if (f.Value == QLatin1String("!others") || f.Value == QLatin1String("<other values>"))
      f.Value = QStringLiteral("!others");
    f.Type = QStringLiteral("string");
    if (domainOf) {
      if (const auto domain = domainOf(attributeAsStored)) f.Type = TrimLower(*domain);
    }
    // Only the freenumeric domain is read as a number. There "lt 5" leaves with type "number",
    // modifier "less" and value "5"; in another domain, or none, the same text stays a string.
    if (f.Type == QLatin1String("freenumeric")) {
      const NumericReading r = ReadNumericValue(f.Value);
      f.Type = r.Type;
      f.Modifier = r.Modifier;
      f.Value = r.Text;
      f.Number = r.Number;
    } else {
      f.Type = QStringLiteral("string");
    }
  }
  // Printed terms are later split at commas, so "size,shape" goes out as "size;;;shape";
  // parseCompModel in CommentParser.cpp turns it back.
  if (f.Type != QLatin1String("number") && f.Attribute.contains(',')) f.Attribute.replace(",", ";;;");

  NodeFactOutcome out;
  // A value wholly in parentheses is shown in the progress line but makes no fact.
  const bool inParentheses = f.Value.startsWith('(') && f.Value.endsWith(')');
  if (withProgressLine) {
    // A referring row's value is a node number; the user knows the node by its words.
    const bool named = nodeType == QLatin1String("referring") && !referredValue.isEmpty();
    shownValue = EscapePrologQuotes(named ? referredValue : f.Value);
    out.ProgressLine = "Reading information on " + attributeAsStored + " " + shownValue + ".";
  }
  if (!inParentheses && sendable) out.Fact = std::move(f);
  return out;
}

QVector<kb::NodeRow> FirstRowsOfGroups(const QVector<kb::NodeRow>& rows) {
  QVector<kb::NodeRow> out;
  out.reserve(rows.size());
  for (int i = 0; i < rows.size(); ++i) {
    // Each row is compared with the one just before it, kept or not, so equal rows must stand
    // together: values red, red, blue, red under one parent and attribute give red, blue, red.
    // forEachNodeFact makes the same test, so a change belongs in both.
    if (i > 0) {
      const kb::NodeRow& p = rows[i - 1];
      const kb::NodeRow& r = rows[i];
      if (r.NodeValue == p.NodeValue && r.Attribute == p.Attribute && r.ParentNodeID == p.ParentNodeID) continue;
    }
    out.append(rows[i]);
  }
  return out;
}

// Expects the type trimmed and in lower case. A plain node counts as composite when its attribute
// is a part attribute or when member rows hang below it; other types pass unchanged.
QString ReadNodeType(const QString& nodeType, bool partAttribute, bool hasMemberRows) {
  if ((nodeType == QLatin1String("single") || nodeType == QLatin1String("member")) && (partAttribute || hasMemberRows))
    return QStringLiteral("multiple");
  return nodeType;
}

// Collected over all rows before any fact is made, so the answer for a node does not depend on
// where its members stand.
QSet<qint64> ParentsOfMemberRows(const QVector<kb::NodeRow>& rows) {
  QSet<qint64> out;
  for (const kb::NodeRow& r : rows)
    if (QStringView(r.NodeType).trimmed().compare(u"member", Qt::CaseInsensitive) == 0) out.insert(r.ParentNodeID);
  return out;
}

bool IsNodeTableName(const QString& table) {
  return kb::IsObjectNodeTableName(table) || kb::FocusTableNames().contains(table);
}

// Needed when the ontology has changed: readings, also those of unknown attributes, are cached and
// not asked for again.
void ClearValueDomainCache() { State().attributeReadings.clear(); }

namespace {

// The reference points into the cache and ends when the cache is cleared, so the callers copy the
// field they need at once.
const MatchingState::AttributeReading& attributeReading(const QString& attributeAsStored) {
  static const MatchingState::AttributeReading none;
  auto& cache = State().attributeReadings;
  const auto it = cache.constFind(attributeAsStored);
  if (it != cache.constEnd()) return *it;
  db::Connection& c = store::OntologyDBConnection();
  // A closed connection is not remembered, so the next call tries again. An attribute the ontology
  // does not have is cached as an empty reading.
  if (!c.isOpen()) return none;
  MatchingState::AttributeReading reading;
  if (const auto a = kb::Ontology(c).attribute(attributeAsStored)) {
    reading.ValueDomain = a->ValueDomain;
    reading.Part = a->Type.trimmed().compare(QLatin1String("R"), Qt::CaseInsensitive) == 0;
  }
  return *cache.insert(attributeAsStored, reading);
}

}  // namespace

std::optional<QString> OntologyValueDomain(const QString& attributeAsStored) {
  return attributeReading(attributeAsStored).ValueDomain;
}

bool OntologyPartAttribute(const QString& attributeAsStored) { return attributeReading(attributeAsStored).Part; }

namespace {

// The connection to a file: the run's own while a run keeps them, else a new one.
void assertRoleFacts(const QString& table, const QString& databasePath, bool instanceRole) {
  if (CurrentRun().MatchStopRequested) return;
  if (!IsNodeTableName(table)) return;
  AssertRowFacts(ReadRoleRows(table, databasePath), instanceRole);
}

}  // namespace

QVector<kb::NodeRow> ReadRoleRows(const QString& table, const QString& databasePath) {
  if (CurrentRun().MatchStopRequested) return {};
  if (!IsNodeTableName(table)) return {};
  const std::shared_ptr<db::Connection> connection = store::SourceConnection(databasePath);
  db::Connection& c = *connection;
  return kb::IsObjectNodeTableName(table) ? kb::ReadObjectMatchRows(c, table) : kb::ReadMatchRows(c, table);
}

namespace {

// The value of the node each referring row refers to, trimmed and lower-cased, where the rows
// hold that node.
QHash<qint64, QString> referredValues(const QVector<kb::NodeRow>& rows) {
  QHash<qint64, QString> out;
  QHash<qint64, qsizetype> at;
  for (qsizetype i = 0; i < rows.size(); ++i) {
    if (trimLower(rows[i].NodeType) != QLatin1String("referring")) continue;
    // The index of rows by NodeID is built at the first referring row, so a description without
    // any pays nothing for it.
    if (at.isEmpty()) {
      at.reserve(rows.size());
      for (qsizetype j = 0; j < rows.size(); ++j) at.insert(rows[j].NodeID, j);
    }
    bool ok = false;
    const qint64 target = rows[i].NodeValue.trimmed().toLongLong(&ok);
    const auto t = ok ? at.constFind(target) : at.constEnd();
    if (t != at.constEnd()) out.insert(rows[i].NodeID, trimLower(rows[*t].NodeValue));
  }
  return out;
}

// Every fact of a description's rows, in order: only the first row of a group of rows with equal
// NodeValue, Attribute and ParentNodeID makes one.
template <typename Each>
void forEachNodeFact(const QVector<kb::NodeRow>& orderedRows, bool instanceRole, bool withLines, bool silence,
                     const ValueDomainLookup& lookup, const PartAttributeLookup& isPart, Each each) {
  const QSet<qint64> withMembers = ParentsOfMemberRows(orderedRows);
  const QHash<qint64, QString> referred = withLines ? referredValues(orderedRows) : QHash<qint64, QString>();
  for (qsizetype i = 0; i < orderedRows.size(); ++i) {
    const kb::NodeRow& r = orderedRows[i];
    if (i > 0) {
      const kb::NodeRow& p = orderedRows[i - 1];
      if (r.NodeValue == p.NodeValue && r.Attribute == p.Attribute && r.ParentNodeID == p.ParentNodeID) continue;
    }
    QString type = trimLower(r.NodeType);
    // Only plain rows ask isPart, which may cost an ontology query; ReadNodeType would leave the
    // other types as they are.
    if (type == QLatin1String("single") || type == QLatin1String("member"))
      type = ReadNodeType(type, isPart && isPart(r.Attribute), withMembers.contains(r.NodeID));
    each(BuildNodeFact(instanceRole, r.ParentNodeID, r.NodeID, r.Attribute, trimLower(r.Attribute),
                       trimLower(r.NodeValue), trimLower(r.Frequency), type, silence, lookup, withLines,
                       referred.value(r.NodeID)));
  }
}

template <typename Each>
void forEachNodeFact(const QVector<kb::NodeRow>& orderedRows, bool instanceRole, bool withLines, Each each) {
  const ValueDomainLookup lookup = [](const QString& a) { return OntologyValueDomain(a); };
  const PartAttributeLookup isPart = [](const QString& a) { return OntologyPartAttribute(a); };
  forEachNodeFact(orderedRows, instanceRole, withLines, CurrentRun().SilenceImpliesAbsence, lookup, isPart, each);
}

}  // namespace

QVector<NodeFactOutcome> BuildDescriptionFacts(const QVector<kb::NodeRow>& orderedRows, bool instanceRole,
                                               bool silenceImpliesAbsence, const ValueDomainLookup& domainOf,
                                               const PartAttributeLookup& isPartAttribute) {
  QVector<NodeFactOutcome> out;
  forEachNodeFact(orderedRows, instanceRole, true, silenceImpliesAbsence, domainOf, isPartAttribute,
                  [&out](const NodeFactOutcome& o) { out.append(o); });
  return out;
}

FactSettings CaptureFactSettings(const QVector<kb::NodeRow>& orderedRows) {
  FactSettings s;
  s.WithLines = ProgressTargets().ConsultInfo != nullptr;
  s.SilenceImpliesAbsence = CurrentRun().SilenceImpliesAbsence;
  // Only a plain value row asks for its attribute's domain.
  for (const kb::NodeRow& r : orderedRows) {
    // An attribute is marked only by a row that asked for it, so a composite row before a plain
    // one of the same attribute does not hide the question. An attribute without a domain is
    // stored too, and so asked only once.
    if (s.Domains.contains(r.Attribute)) continue;
    const QString type = trimLower(r.NodeType);
    if (type == QLatin1String("multiple") || type == QLatin1String("trunk") || type == QLatin1String("referring"))
      continue;
    s.Domains.insert(r.Attribute, OntologyValueDomain(r.Attribute));
    if (OntologyPartAttribute(r.Attribute)) s.PartAttributes.insert(r.Attribute);
  }
  return s;
}

PreparedFacts PrepareRowFacts(const QVector<kb::NodeRow>& orderedRows, bool instanceRole, const FactSettings& settings) {
  PreparedFacts out;
  const bool withLines = settings.WithLines;
  // The settings must be captured from these same rows: an attribute they do not hold looks like
  // one without a domain, and its value becomes a string.
  const ValueDomainLookup lookup = [&settings](const QString& a) { return settings.Domains.value(a); };
  const PartAttributeLookup isPart = [&settings](const QString& a) { return settings.PartAttributes.contains(a); };
  out.Args.reserve(orderedRows.size() * 7);
  forEachNodeFact(orderedRows, instanceRole, withLines, settings.SilenceImpliesAbsence, lookup, isPart,
                  [&](const NodeFactOutcome& o) {
                    if (o.Fact) {
                      // Facts lie one after another, seven arguments each, so fact k, counted from
                      // 0, starts at 7 * k. A row without a fact takes no place here but can still
                      // add a progress line, so the two lists need not run in step.
                      const qsizetype at = out.Args.size();
                      out.Args.resize(at + 7);
                      appendFactArgs(*o.Fact, out.Args.data() + at);
                    }
                    if (withLines) out.ProgressLines.append(o.ProgressLine);
                  });
  return out;
}

PreparedFacts PrepareRowFacts(const QVector<kb::NodeRow>& orderedRows, bool instanceRole) {
  return PrepareRowFacts(orderedRows, instanceRole, CaptureFactSettings(orderedRows));
}

void AssertInstanceRoleFacts(const QString& table, const QString& databasePath) {
  assertRoleFacts(table, databasePath, true);
}

void AssertModelRoleFacts(const QString& table, const QString& databasePath) {
  assertRoleFacts(table, databasePath, false);
}

void AssertRowFacts(const QVector<kb::NodeRow>& orderedRows, bool instanceRole) {
  forEachNodeFact(orderedRows, instanceRole, ProgressTargets().ConsultInfo != nullptr, [](const NodeFactOutcome& o) {
    if (o.Fact) AssertPrologFact(*o.Fact);
    AddProgressLine(ProgressTargets().ConsultInfo, o.ProgressLine, 250);
  });
}

bool AssertPrologFact(const DescriptionFact& f) {
  // The progress window repaints and its Stop button can be pressed between facts.
  YieldToMessageLoop();
  // sendFact tests the engine only after the message loop has run, so an engine closed meanwhile
  // is noticed.
  return sendFact(f);
}

void AbolishPredicate(const QString& name, int arity) {
  LogicServer& ls = LogicServer::instance();
  if (!ls.isRunning()) return;
  TermRef t = 0;
  // The name goes into the goal unquoted, so it must be a bare word: minesnip and 7 give
  // abolish(minesnip/7). When the engine is closed after the failure, no box is shown here.
  if (!ExecLogicGoal(t, "abolish(" + name + "/" + QString::number(arity) + ")") && ls.isRunning())
    ui::MsgBox("Fail to abolish <" + name + "> .", ui::Buttons::OK, ui::Icon::None);
}

// The arity is the seven arguments of appendFactArgs; with another number the goal would name a
// different predicate and the facts would stay.
void AbolishMinesnipFacts() { AbolishPredicate("minesnip", 7); }
void AbolishSnippetFacts() { AbolishPredicate("snippet", 7); }

}  // namespace tq::matching
