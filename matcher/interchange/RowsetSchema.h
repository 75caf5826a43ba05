#pragma once
// The schema element of a rowset file for one rowset kind: the column list, in the XML-Data
// Reduced dialect of the persisted-rowset format, of the rows that the file carries.
#include <QString>

namespace tq::interchange {

// Kinds: 1 references (read only), 2 instance index rows, 3 model index rows, 4 and 5 node rows,
// 8 navigation rows, 9 instance web-list rows, 10 model web-list rows, 11 web-list filter rows.
enum RowsetKind : int {
  kRowsetReferences = 1,
  kRowsetInstanceIndex = 2,
  kRowsetModelIndex = 3,
  kRowsetInstanceNodes = 4,
  kRowsetModelNodes = 5,
  kRowsetNavigation = 8,
  kRowsetInstanceWebList = 9,
  kRowsetModelWebList = 10,
  kRowsetWebListFilter = 11,
};

// "<s:Schema id='RowsetSchema'>" .. "</s:Schema>", lines joined by CR LF with none after the
// last; an empty text for any other kind. baseTable is written unchanged into every
// rs:basetable (kinds 1 and 8 ignore it); the caller checks it before it reaches a table.
QString GetRowsetSchema(int kind, const QString& baseTable);

}  // namespace tq::interchange
