/*
 * Turns a rowset kind into the text of its schema. columnsOf and the small maker functions
 * describe the columns as data, and GetRowsetSchema walks that list once, writing an
 * s:AttributeType element for each entry with the datatype element inside it. Position in the list
 * becomes rs:number, so moving a column renumbers those it passes. Nothing is kept between calls,
 * and a kind without a list ends as an empty text.
 */
#include "matcher/interchange/RowsetSchema.h"

#include <QStringList>
#include <QVector>

namespace tq::interchange {

namespace {

enum class Type { String, LongText, Short, Int, Boolean, Date };
// Says where the line break falls in a column's start tag: BaseColumn breaks before rs:basecolumn,
// BaseTable before rs:basetable. Both give the same attributes in the same order, so only the
// layout of the text differs.
enum class Split { BaseColumn, BaseTable };

// Filled by position in the brace lists below, so a field inserted or moved here shifts the lists
// that reach past it; a short list such as {"RefYear", Type::Short} takes the defaults for the
// rest.
struct Column {
  const char* name;
  Type type;
  int width = 0;  // strings only
  bool nullable = true;
  bool key = false;
  bool counter = false;
  Split split = Split::BaseTable;
  const char* baseColumn = nullptr;  // the name unless given
  const char* rsName = nullptr;
};

// Only String reads the column's width; the other types write a fixed text whatever width holds,
// which is why their makers pass 0.
QString datatype(const Column& c) {
  switch (c.type) {
    case Type::String:
      return QString("<s:datatype dt:type='string' dt:maxLength='%1'/>").arg(c.width);
    case Type::LongText:
      return "<s:datatype dt:type='string' dt:maxLength='536870910' rs:long='true'/>";
    case Type::Short:
      return "<s:datatype dt:type='i2' dt:maxLength='2' rs:precision='5' rs:fixedlength='true'/>";
    case Type::Int:
      return "<s:datatype dt:type='int' dt:maxLength='4' rs:precision='10' rs:fixedlength='true'/>";
    case Type::Boolean:
      return "<s:datatype dt:type='boolean' dt:maxLength='2' rs:fixedlength='true'/>";
    case Type::Date:
      return "<s:datatype dt:type='dateTime' rs:dbtype='variantdate' dt:maxLength='16' rs:fixedlength='true'/>";
  }
  return {};
}

constexpr Split C = Split::BaseColumn;
constexpr Split T = Split::BaseTable;

Column S(const char* name, int width, Split split) { return {name, Type::String, width, true, false, false, split}; }
Column L(const char* name, Split split) { return {name, Type::LongText, 0, true, false, false, split}; }
Column I(const char* name, Split split) { return {name, Type::Int, 0, true, false, false, split}; }
// The row's attribute and its base column may differ: Counter("TID", "NodeID", true) is carried as
// TID and loaded into NodeID, while a null base keeps the name. It is not nullable, so rs:nullable
// is left out.
Column Counter(const char* name, const char* base, bool key) {
  return {name, Type::Int, 0, false, key, true, C, base};
}
Column B(const char* name, Split split) { return {name, Type::Boolean, 0, false, false, false, split}; }

QVector<Column> referenceColumns() {
  QVector<Column> cols = {S("RefGUID", 38, T), S("Authors", 255, T), {"RefYear", Type::Short}, S("Title", 255, T),
                          S("Publication", 255, T), L("Notes", T), {"Volume", Type::Short}, I("StartPage", T),
                          I("EndPage", T), S("Editor", 255, T), S("URL", 255, T), S("Publisher", 255, T),
                          S("RefType", 22, T), S("c13", 15, T)};
  // A slash cannot stand in an XML attribute name, so the column travels as c13, its position
  // counted from 0, and rs:name carries the real name. It has to stay last in the list, as last()
  // picks the column to rename.
  cols.last().rsName = "ISBN/ISSN";
  return cols;
}

QVector<Column> columnsOf(int kind) {
  switch (kind) {
    case kRowsetReferences:
      return referenceColumns();
    case kRowsetInstanceIndex:
      return {Counter("TID", "NodeID", true), S("Title", 255, C),   S("Source", 20, C),
              S("Commodities", 30, T),        S("Country_Region", 50, T), S("Comment", 255, T),
              S("ZIRI1", 20, C),              S("ZIRI2", 20, C),    S("ZIRI3", 20, C)};
    case kRowsetModelIndex:
      return {Counter("TID", "NodeID", true), S("Title", 255, C),          S("SourceNum", 20, C),
              S("Commodities", 30, T),        S("DiscussionBoard", 30, T), S("Comment", 255, T)};
    case kRowsetInstanceNodes:
    case kRowsetModelNodes:
      return {Counter("NodeID", nullptr, true),
              I("ParentNodeID", T),
              S("NodeType", 15, T),
              S("Attribute", 50, T),
              S("NodeValue", 255, T),
              S("Frequency", 15, T),
              S("KBElement", 255, T),
              {"DateAdded", Type::Date, 0, true, false, false, T},
              {"DateModified", Type::Date, 0, true, false, false, T},
              S("EntBy", 5, C),
              S("Ref", 38, C),
              S("RefNum", 10, T),
              S("Comment", 255, T),
              S("ResponsibleAuthority", 100, T),
              I("OntVerIn", T),
              I("OntVerOut", T)};
    case kRowsetNavigation:
      return {Counter("NodeID", nullptr, false), I("ParentNodeID", T), B("Downloaded", C), S("DisplayName", 255, T),
              S("URL", 255, C), L("Comment", T), B("HasChild", C), S("XMLFile", 255, C)};
    case kRowsetInstanceWebList:
    // The two web lists share their first nine columns and part after Title, giving 16 columns for
    // instances and 13 for models.
    case kRowsetModelWebList: {
      QVector<Column> cols = {Counter("NodeID", nullptr, true), I("ParentNodeID", T), B("Downloaded", C),
                              S("URL", 255, C), S("LocalDBName", 50, T), S("TableName", 15, T),
                              S("NodeType", 15, T), S("Attribute", 50, T), S("Title", 255, C)};
      if (kind == kRowsetInstanceWebList)
        cols += {S("Source", 20, T),   S("Commodities", 30, T), S("Country_Region", 50, T), S("Comment", 255, T),
                 S("ZIRI1", 20, C),    S("ZIRI2", 20, C),       S("ZIRI3", 20, C)};
      else
        cols += {S("SourceNum", 20, T), S("Commodities", 30, T), S("DiscussionBoard", 30, T), S("Comment", 255, T)};
      return cols;
    }
    case kRowsetWebListFilter:
      return {I("FilterType", T), S("FilterValue", 50, T)};
    default:
      return {};
  }
}

}  // namespace

QString GetRowsetSchema(int kind, const QString& baseTable) {
  const QVector<Column> cols = columnsOf(kind);
  if (cols.isEmpty()) return {};
  // References have no base table to write to, so their columns carry no base attributes and the
  // row type is not marked updatable.
  const bool based = kind != kRowsetReferences;
  const QString table = kind == kRowsetNavigation ? QStringLiteral("tbl_navigation") : baseTable;
  QStringList lines;
  lines << "<s:Schema id='RowsetSchema'>";
  lines << (based ? "\t<s:ElementType name='row' content='eltOnly' rs:updatable='true'>"
                  : "\t<s:ElementType name='row' content='eltOnly'>");
  for (int i = 0; i < cols.size(); ++i) {
    const Column& c = cols[i];
    QString head = QString("\t\t<s:AttributeType name='%1'").arg(c.name);
    if (c.rsName) head += QString(" rs:name='%1'").arg(c.rsName);
    head += QString(" rs:number='%1'").arg(i + 1);
    if (c.nullable) head += " rs:nullable='true'";
    head += " rs:maydefer='true' rs:writeunknown='true'";
    if (!based) {
      lines << head + ">";
    } else {
      // For TID of an index kind with table X, the first line ends in rs:number='1'
      // rs:maydefer='true' rs:writeunknown='true' rs:basetable='X', and the second holds
      // rs:basecolumn='NodeID' rs:keycolumn='true' rs:autoincrement='true'.
      const QString tablePart = " rs:basetable='" + table + "'";
      QString tail = QString(" rs:basecolumn='%1'").arg(c.baseColumn ? c.baseColumn : c.name);
      if (c.key) tail += " rs:keycolumn='true'";
      if (c.counter) tail += " rs:autoincrement='true'";
      tail += ">";
      if (c.split == Split::BaseColumn) {
        lines << head + tablePart << "\t\t\t" + tail;
      } else {
        lines << head << "\t\t\t" + tablePart + tail;
      }
    }
    lines << "\t\t\t" + datatype(c);
    lines << "\t\t</s:AttributeType>";
  }
  lines << "\t\t<s:extends type='rs:rowbase'/>";
  lines << "\t</s:ElementType>";
  lines << "</s:Schema>";
  return lines.join("\r\n");
}

}  // namespace tq::interchange
