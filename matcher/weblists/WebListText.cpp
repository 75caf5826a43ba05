#include "matcher/weblists/WebListText.h"

#include <QFile>

#include "common/TextHelpers.h"
#include "common/reports/Windows1252.h"
#include "matcher/interchange/RowsetSchema.h"
#include "platform/db/Database.h"

namespace tq::weblists {

namespace {

// Characters as the database counts them against a column's width.
qsizetype characterCount(const QString& text) {
  qsizetype n = 0;
  for (const QChar c : text) n += !c.isLowSurrogate();
  return n;
}

}  // namespace

QByteArray ListTextFromBytes(const QByteArray& bytes) {
  // Only the bytes 0x80 to 0x9F stand for other characters than in ISO-8859-1, and most of them
  // for characters beyond it: a list without them is handed on as it is.
  static const QString high = [] {
    QByteArray b;
    for (int c = 0x80; c < 0xA0; ++c) b.append(char(c));
    return reports::fromWindows1252(b);
  }();
  QByteArray out;
  qsizetype from = 0;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<uchar>(bytes[i]);
    if (b < 0x80 || b >= 0xA0 || high[b - 0x80].unicode() <= 0xFF) continue;
    out.append(bytes.constData() + from, i - from);
    out.append("&#" + QByteArray::number(high[b - 0x80].unicode()) + ';');
    from = i + 1;
  }
  if (from == 0) return bytes;
  out.append(bytes.constData() + from, bytes.size() - from);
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
                                    const QString& tableName, const QString& rowsetPath,
                                    const std::function<bool()>& cancelled) {
  int kind = interchange::kRowsetNavigation;
  QString tag, row, extra, baseTable, noun, caption;  // caption: the field that names a row to the user
  switch (section) {
    case ListSection::Navigation:
      tag = QStringLiteral("navTable");
      row = QStringLiteral("navRow");
      extra = QStringLiteral("ParentNodeID='%1' Downloaded='False' HasChild='True'").arg(nodeID);
      baseTable = QStringLiteral("tbl_Navigation");
      noun = QStringLiteral("Sub-list");
      caption = QStringLiteral("DisplayName");
      break;
    case ListSection::Entries:
      kind = isInstances ? interchange::kRowsetInstanceWebList : interchange::kRowsetModelWebList;
      tag = QStringLiteral("indexTable");
      row = QStringLiteral("indexRow");
      extra = isInstances
                  ? QStringLiteral("ParentNodeID='1' Downloaded='False' NodeType='trunk' Attribute='Instance' LocalDBName=''")
                  : QStringLiteral("ParentNodeID='1' Downloaded='False' NodeType='trunk' Attribute='DepositClass' LocalDBName=''");
      baseTable = tableName;
      noun = QStringLiteral("Entry");
      caption = QStringLiteral("Title");
      break;
    case ListSection::Filters:
      kind = interchange::kRowsetWebListFilter;
      tag = QStringLiteral("filterTable");
      row = QStringLiteral("filterRow");
      baseTable = tableName + QLatin1Char('F');
      noun = QStringLiteral("Filter value");
      caption = QStringLiteral("FilterValue");
      break;
  }
  if (cancelled && cancelled()) throw interchange::RowsetReadCancelled();
  {
    QFile f(rowsetPath);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw db::DbError("The rowset file could not be written.");
    interchange::ConvertSectionToRowset(f, text, kind, tag, QString(), row, extra, true, baseTable);
    if (f.pos() == 0) throw db::DbError(QString("The list holds no %1 section.").arg(tag));
  }
  if (cancelled && cancelled()) throw interchange::RowsetReadCancelled();
  interchange::Rowset rows;
  try {
    rows = interchange::OpenRowsetFile(rowsetPath, cancelled);
  } catch (const interchange::RowsetFileError& e) {
    throw InvalidListError(e.detail());
  }
  const auto rowName = [&](int r) {
    const QString name = rows.value(r, caption).toString();
    return QString("%1 %2").arg(noun).arg(r + 1) + (name.isEmpty() ? QString() : " (\"" + ShortTitle(name, 40) + "\")");
  };
  const int counter = rows.fieldIndex(QStringLiteral("NodeID"));
  for (int r = 0; r < rows.rowCount(); ++r) {
    if (counter >= 0 && !rows.rows[r].value(counter).isNull())
      throw InvalidListError(rowName(r) + " brings a NodeID of its own, but the rows of a list are numbered as they are stored.");
    for (int i = 0; i < rows.fields.size(); ++i) {
      const interchange::RowsetField& field = rows.fields[i];
      if (field.type != QLatin1String("string") || field.maxLength <= 0 || rows.rows[r].value(i).isNull()) continue;
      const QString value = rows.rows[r].value(i).toString();
      if (value.size() <= field.maxLength) continue;
      if (const qsizetype length = characterCount(value); length > field.maxLength)
        throw InvalidListError(QString("%1 has a %2 of %3 characters, more than the %4 its column holds.")
                                   .arg(rowName(r), field.name)
                                   .arg(length)
                                   .arg(field.maxLength));
    }
  }
  return rows;
}

}  // namespace tq::weblists
