#pragma once
// The ontology file read as the editors, the matcher and the data generator need it: which
// attributes exist and what values they take, which attributes an entity class may carry, the
// inheritance rules, and the value tables. The reader only reads; it never repairs the file.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVector>

#include <optional>

#include "kb/SqlText.h"
#include "platform/db/Database.h"

namespace tq::kb {

// The value-domain words; compared case-sensitively, so "freetext" names a value table.
inline const QString kFreeText = QStringLiteral("FreeText");
inline const QString kFreeNumeric = QStringLiteral("FreeNumeric");
inline const QString kExistingEntities = QStringLiteral("ExistingEntities");
bool IsValueDomainWord(const QString& name);


// A Null column, or one the table lacks, reads as a null QString (isNull()); an empty one as an
// empty, non-null one.
struct OntologyAttribute {  // tbl_AttList
  QString Attribute;
  QString ValueDomain;
  QString InverseAttribute;
  QString Type;
  QString Comment;
};

struct AttributeIcon {  // tbl_AttList, rows whose Icon holds bytes
  QString Attribute;
  QByteArray Icon;
};

struct EntityAttribute {  // tbl_EntAttList
  QString Entity;
  QString Attribute;
  QString Comment;
  QString EntAttLink;
  QString TargetEntity;
};

struct OntologyEntity {  // tbl_EntList
  QString Entity;
  QString Comment;
};

struct InheritanceRule {  // tbl_HeteroInheritance
  QString Inheritor;
  QString SourceType;
  QString Source;
  QString InheritableAttribute;
  QString InheritedAttribute;
};

// One row of a value table tbl<domain>: the value, and its comment and choice flag for one
// attribute (empty and false when no attribute was named).
struct DomainValue {
  qint64 NodeID = 0;
  qint64 ParentNodeID = 0;
  QString Value;
  QString Comment;
  bool Included = false;
};

class Ontology {
 public:
  // The connection stays the caller's and must outlive the reader.
  explicit Ontology(db::Connection& connection) : c_(connection) {}

  // The row of an attribute, found as the database compares text (without regard to case).
  std::optional<OntologyAttribute> attribute(const QString& name) const;
  // Every row, in table order.
  QVector<OntologyAttribute> attributes() const;
  // Attributes with an icon, in table order; none when the table has no Icon column.
  QVector<AttributeIcon> attributeIcons() const;
  QVector<EntityAttribute> entityAttributes() const;
  QVector<OntologyEntity> entities() const;
  QVector<InheritanceRule> inheritanceRules() const;

  // The domain an attribute takes its values from: its own ValueDomain, followed through the
  // attributes it names until a name that is no attribute or an attribute that names itself.
  // The result is a value-domain word or the domain of the value table tbl<domain>. None, with
  // the reason in *error, when the attribute is missing, a ValueDomain on the way is Null, or the
  // chain comes back to a name it passed.
  std::optional<QString> ResolveValueDomain(const QString& attribute, QString* error = nullptr) const;

  // Whether tbl<domain> exists (false for a domain that is no plain identifier).
  bool hasValueTable(const QString& domain) const;
  // The rows of tbl<domain> in table order, with the Com and Inc columns of attribute when it is
  // not empty. Throws db::DbError for a name that is no plain identifier or a missing table.
  QVector<DomainValue> values(const QString& domain, const QString& attribute = {}) const;

 private:
  QString attributeColumns() const;

  db::Connection& c_;
  mutable QString attributeColumns_;
  mutable bool hasIcon_ = false;
  mutable QHash<QString, std::optional<OntologyAttribute>> attributeCache_;
};

}  // namespace tq::kb
