/*
 * Reads an ontology's tables into plain structs and follows attributes to the value domain they
 * end in. Fixed tables are read by position in the order of their SELECT; tbl_AttList goes through
 * attributeColumns, which adapts to the columns present. That column list and the single
 * attributes looked up are kept between calls, so the const methods share state. Text that is Null
 * in the file stays a null QString, apart from an empty one, and ResolveValueDomain depends on
 * that difference.
 */
#include "kb/Ontology.h"

#include <QStringList>
#include <QSet>

namespace tq::kb {

namespace {

QString textOf(const QVariant& v) {
  // Null becomes a null QString, and any other value becomes a non-null one, if need be an empty
  // text. Callers can therefore test isNull() to tell a missing value from a blank one.
  if (v.isNull()) return QString();
  const QString s = v.toString();
  return s.isNull() ? QStringLiteral("") : s;
}

QString textOf(const db::Recordset& rs, int row, int field) { return textOf(rs.value(row, field)); }

// A column the table lacks reads as Null.
QString textOf(const db::Recordset& rs, int row, const char* field) {
  const int f = rs.fieldIndex(QLatin1String(field));
  return f < 0 ? QString() : textOf(rs, row, f);
}

OntologyAttribute attributeOf(const db::Recordset& rs, int r) {
  // The values fill OntologyAttribute by position, so their order must follow its fields.
  return {textOf(rs, r, "Attribute"), textOf(rs, r, "ValueDomain"), textOf(rs, r, "InverseAttribute"),
          textOf(rs, r, "Type"), textOf(rs, r, "Comment")};
}

void requirePlain(const QString& name, const char* what) {
  // Guards names that become table or column names in a statement, where a bound parameter cannot
  // stand.
  if (!IsPlainIdentifier(name)) throw db::DbError(QString("The %1 '%2' is no plain name.").arg(what, name));
}

}  // namespace

bool IsValueDomainWord(const QString& name) {
  return name == kFreeText || name == kFreeNumeric || name == kExistingEntities;
}

std::optional<OntologyAttribute> Ontology::attribute(const QString& name) const {
  // The key is the name as asked for, so two spellings of one attribute get an entry each. Names
  // that were not found are stored too, as nullopt, and are not queried again.
  const auto it = attributeCache_.constFind(name);
  if (it != attributeCache_.constEnd()) return *it;
  std::optional<OntologyAttribute> found;
  const db::Recordset rs = c_.query("SELECT " + attributeColumns() + " FROM tbl_AttList WHERE Attribute = ?", {name});
  if (!rs.isEmpty()) found = attributeOf(rs, 0);
  attributeCache_.insert(name, found);
  return found;
}

QVector<OntologyAttribute> Ontology::attributes() const {
  // Reads the whole list from the file; the cache is neither used nor filled.
  const db::Recordset rs = c_.query("SELECT " + attributeColumns() + " FROM tbl_AttList");
  QVector<OntologyAttribute> out;
  out.reserve(rs.rowCount());
  for (int r = 0; r < rs.rowCount(); ++r) out.append(attributeOf(rs, r));
  return out;
}

// Older and hand-made ontologies lack some of the columns; those read as Null. The icons stay
// out, as they are only read when asked for.
QString Ontology::attributeColumns() const {
  // An empty text means the columns have not been read yet. If the table is missing, the throw
  // leaves it empty and the next call looks again.
  if (attributeColumns_.isEmpty()) {
    QStringList present;
    for (const db::ColumnInfo& col : c_.columns("tbl_AttList")) present << col.name;
    if (present.isEmpty()) throw db::DbError("The ontology has no table tbl_AttList.");
    QStringList wanted{"Attribute"};
    for (const char* name : {"ValueDomain", "InverseAttribute", "Type", "Comment"})
      if (present.contains(QLatin1String(name), Qt::CaseInsensitive)) wanted << name;
    hasIcon_ = present.contains(QLatin1String("Icon"), Qt::CaseInsensitive);
    attributeColumns_ = wanted.join(", ");
  }
  return attributeColumns_;
}

QVector<AttributeIcon> Ontology::attributeIcons() const {
  // Called for its side effect: it sets hasIcon_, which decides whether the Icon column may be
  // named in the query.
  attributeColumns();
  QVector<AttributeIcon> out;
  if (!hasIcon_) return out;
  const db::Recordset rs = c_.query("SELECT Attribute, Icon FROM tbl_AttList");
  for (int r = 0; r < rs.rowCount(); ++r) {
    const QByteArray bytes = rs.value(r, 1).toByteArray();
    // Attributes without an icon are left out, so the result can be shorter than attributes().
    if (!bytes.isEmpty()) out.append({textOf(rs, r, 0), bytes});
  }
  return out;
}

QVector<EntityAttribute> Ontology::entityAttributes() const {
  // These columns are named outright, unlike those of tbl_AttList, and their order is the field
  // order of EntityAttribute.
  const db::Recordset rs = c_.query("SELECT Entity, Attribute, Comment, EntAttLink, TargetEntity FROM tbl_EntAttList");
  QVector<EntityAttribute> out;
  out.reserve(rs.rowCount());
  for (int r = 0; r < rs.rowCount(); ++r)
    out.append({textOf(rs, r, 0), textOf(rs, r, 1), textOf(rs, r, 2), textOf(rs, r, 3), textOf(rs, r, 4)});
  return out;
}

QVector<OntologyEntity> Ontology::entities() const {
  const db::Recordset rs = c_.query("SELECT Entity, Comment FROM tbl_EntList");
  QVector<OntologyEntity> out;
  out.reserve(rs.rowCount());
  for (int r = 0; r < rs.rowCount(); ++r) out.append({textOf(rs, r, 0), textOf(rs, r, 1)});
  return out;
}

QVector<InheritanceRule> Ontology::inheritanceRules() const {
  const db::Recordset rs = c_.query(
      "SELECT Inheritor, SourceType, Source, InheritableAttribute, InheritedAttribute FROM tbl_HeteroInheritance");
  QVector<InheritanceRule> out;
  out.reserve(rs.rowCount());
  for (int r = 0; r < rs.rowCount(); ++r)
    out.append({textOf(rs, r, 0), textOf(rs, r, 1), textOf(rs, r, 2), textOf(rs, r, 3), textOf(rs, r, 4)});
  return out;
}

std::optional<QString> Ontology::ResolveValueDomain(const QString& name, QString* error) const {
  auto fail = [&](const QString& why) -> std::optional<QString> {
    // The error pointer may be null, and on success its text is left as it was.
    if (error) *error = why;
    return std::nullopt;
  };
  const std::optional<OntologyAttribute> own = attribute(name);
  if (!own) return fail(QString("The attribute '%1' is not in tbl_AttList.").arg(name));
  if (own->ValueDomain.isNull()) return fail(QString("ValueDomain of '%1' is NULL.").arg(name));
  // Names as the database finds them, so a chain that comes back in another case is caught too.
  QSet<QString> passed{own->Attribute.toLower()};
  QString current = own->ValueDomain;
  for (;;) {
    const std::optional<OntologyAttribute> next = attribute(current);
    // The chain ends at a name that is no attribute, or at an attribute that is its own domain. If
    // A has domain B, B has C, and C is not listed, the result is C. This test must precede the
    // one on passed names, or an attribute whose domain is itself would be reported as a loop.
    if (!next || next->ValueDomain == current) return current;
    if (next->ValueDomain.isNull()) return fail(QString("ValueDomain of '%1' is NULL.").arg(next->Attribute));
    // With A to B and B to A, the first round adds B, and the second finds A already passed and
    // fails. Each further round adds a new name, so the loop ends.
    if (passed.contains(next->Attribute.toLower()))
      return fail(QString("The value domain of '%1' comes back to '%2'.").arg(name, next->Attribute));
    passed.insert(next->Attribute.toLower());
    current = next->ValueDomain;
  }
}

bool Ontology::hasValueTable(const QString& domain) const {
  // The plain-name check comes first, so no other text is put into a table name.
  return IsPlainIdentifier(domain) && c_.tableExists("tbl" + domain);
}

QVector<DomainValue> Ontology::values(const QString& domain, const QString& attribute) const {
  requirePlain(domain, "value domain");
  // The value column carries the domain's own name. Domain "Soil" with attribute "Grows" selects
  // [Soil], [GrowsCom] and [GrowsInc] from [tblSoil].
  QString sql = "SELECT NodeID, ParentNodeID, [" + domain + "]";
  if (!attribute.isEmpty()) {
    requirePlain(attribute, "attribute");
    sql += ", [" + attribute + "Com], [" + attribute + "Inc]";
  }
  const db::Recordset rs = c_.query(sql + " FROM [tbl" + domain + "]");
  QVector<DomainValue> out;
  out.reserve(rs.rowCount());
  for (int r = 0; r < rs.rowCount(); ++r) {
    DomainValue v;
    v.NodeID = rs.value(r, 0).toLongLong();
    v.ParentNodeID = rs.value(r, 1).toLongLong();
    v.Value = textOf(rs, r, 2);
    // Fields 3 and 4 are in the SELECT only when an attribute was given; otherwise Comment and
    // Included keep their defaults.
    if (!attribute.isEmpty()) {
      v.Comment = textOf(rs, r, 3);
      // Any number but 0 counts as included, which covers Jet's -1 for true; Null reads as 0.
      v.Included = rs.value(r, 4).toLongLong() != 0;
    }
    out.append(v);
  }
  return out;
}

}  // namespace tq::kb
