#include "matcher/weblists/WebListText.h"

#include <QFile>

#include "common/reports/Windows1252.h"
#include "matcher/interchange/RowsetSchema.h"
#include "platform/db/Database.h"

namespace tq::weblists {

QByteArray ListTextFromBytes(const QByteArray& bytes) {
  const QString text = reports::fromWindows1252(bytes);
  QByteArray out;
  out.reserve(text.size());
  for (const QChar c : text) {
    if (c.unicode() <= 0xFF) out.append(char(c.unicode()));
    else out.append("&#" + QByteArray::number(c.unicode()) + ';');
  }
  return out;
}

ListTextFault CheckListText(const QByteArray& text, bool isInstances) {
  if (text.isEmpty()) return ListTextFault::Empty;
  if (!text.startsWith("<?xml")) return ListTextFault::NotXml;
  const QByteArray marker = isInstances ? QByteArrayLiteral("<!-- Type='Ins' -->") : QByteArrayLiteral("<!-- Type='Mdl' -->");
  if (!text.contains(marker)) return ListTextFault::WrongKind;
  return ListTextFault::None;
}

interchange::Rowset ReadListSection(const QByteArray& text, ListSection section, bool isInstances, qint32 nodeID,
                                    const QString& tableName, const QString& rowsetPath) {
  int kind = interchange::kRowsetNavigation;
  QString tag, row, extra, baseTable;
  switch (section) {
    case ListSection::Navigation:
      tag = QStringLiteral("navTable");
      row = QStringLiteral("navRow");
      extra = QStringLiteral("ParentNodeID='%1' Downloaded='False' HasChild='True'").arg(nodeID);
      baseTable = QStringLiteral("tbl_Navigation");
      break;
    case ListSection::Entries:
      kind = isInstances ? interchange::kRowsetInstanceWebList : interchange::kRowsetModelWebList;
      tag = QStringLiteral("indexTable");
      row = QStringLiteral("indexRow");
      extra = isInstances
                  ? QStringLiteral("ParentNodeID='1' Downloaded='False' NodeType='trunk' Attribute='Instance' LocalDBName=''")
                  : QStringLiteral("ParentNodeID='1' Downloaded='False' NodeType='trunk' Attribute='DepositClass' LocalDBName=''");
      baseTable = tableName;
      break;
    case ListSection::Filters:
      kind = interchange::kRowsetWebListFilter;
      tag = QStringLiteral("filterTable");
      row = QStringLiteral("filterRow");
      baseTable = tableName + QLatin1Char('F');
      break;
  }
  {
    QFile f(rowsetPath);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw db::DbError("The rowset file could not be written.");
    interchange::ConvertSectionToRowset(f, text, kind, tag, QString(), row, extra, true, baseTable);
  }
  interchange::Rowset rows = interchange::OpenRowsetFile(rowsetPath);
  if (rows.fieldIndex(QStringLiteral("NodeID")) >= 0)
    for (int r = 0; r < rows.rowCount(); ++r)
      if (!rows.value(r, QStringLiteral("NodeID")).isNull()) throw db::DbError("A row carries its own number.");
  return rows;
}

}  // namespace tq::weblists
