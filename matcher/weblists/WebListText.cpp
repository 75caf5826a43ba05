/*
 * Takes a downloaded list from raw bytes to checked rowsets. ListTextFromBytes yields the text,
 * CheckListText and ListTextFaultReason judge it as a whole, and ReadListSection then cuts out one
 * section per call. A section goes through a scratch file: it is converted into rowsetPath, read
 * back from there and checked row by row. Failed writing ends in ListScratchError and a faulty
 * list in InvalidListError, so a caller can tell a full disk from a bad list. No state is kept
 * between calls except a constant character table.
 */
#include "matcher/weblists/WebListText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <sys/statvfs.h>

#include "common/DatabaseRefusal.h"
#include "common/TextHelpers.h"
#include "common/reports/Windows1252.h"
#include "matcher/interchange/RowsetSchema.h"
#include "platform/db/Database.h"

namespace tq::weblists {

namespace {

// Characters as the database counts them against a column's width.
qsizetype characterCount(const QString& text) {
  // A surrogate pair takes two QChars but counts once, because its low half is skipped: a letter
  // followed by one emoji has size 3 and counts as 2.
  qsizetype n = 0;
  for (const QChar c : text) n += !c.isLowSurrogate();
  return n;
}

// Why a scratch file could not be written, as the end of a sentence.
QString scratchFault(const QString& path) {
  // The reason of the file itself comes first, and the general sentence at the end is left for
  // when neither check explains the failure.
  const QString readOnly = ReadOnlyFileReason(path);
  if (!readOnly.isEmpty()) return readOnly;
  struct statvfs disk {};
  // The folder is asked, not the file, which may not exist after a failed open. f_bavail counts
  // the blocks open to ordinary processes, so a disk with only reserved blocks left counts as
  // full.
  if (::statvfs(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &disk) == 0 && disk.f_bavail == 0)
    return QStringLiteral("the disk that holds it is full");
  return QStringLiteral("the system refused the writing");
}

ListScratchError scratchError(const QString& path) { return ListScratchError(ScratchFileNotWrittenText(path)); }

}  // namespace

QString ScratchFileNotWrittenText(const QString& path) {
  return QString("The scratch file %1 could not be written: %2.")
      .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), scratchFault(path));
}

QByteArray ListTextFromBytes(const QByteArray& bytes) {
  // Only the bytes 0x80 to 0x9F stand for other characters than in ISO-8859-1, and most of them
  // for characters beyond it: a list without them is handed on as it is.
  static const QString high = [] {
    // Built once, on the first call. The character of byte b is later read at index b - 0x80,
    // which needs exactly one character for each of the 32 bytes.
    QByteArray b;
    for (int c = 0x80; c < 0xA0; ++c) b.append(char(c));
    return reports::fromWindows1252(b);
  }();
  QByteArray out;
  qsizetype from = 0;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<uchar>(bytes[i]);
    // Bytes that pass unchanged are not copied here; they stay in the pending run that begins at
    // from. The run is copied when a byte must be replaced: 0x80, the euro sign U+20AC, becomes
    // "&#8364;".
    if (b < 0x80 || b >= 0xA0 || high[b - 0x80].unicode() <= 0xFF) continue;
    out.append(bytes.constData() + from, i - from);
    out.append("&#" + QByteArray::number(high[b - 0x80].unicode()) + ';');
    from = i + 1;
  }
  // Each replacement sets from to at least 1, so 0 means that nothing was replaced and the bytes
  // can be returned without a copy.
  if (from == 0) return bytes;
  out.append(bytes.constData() + from, bytes.size() - from);
  return out;
}

// The first fault found is the one reported. The declaration must be the very first bytes, so even
// a leading blank gives NotXml, while the mark may stand anywhere but must match to the letter,
// quotes and blanks included.
ListTextFault CheckListText(const QByteArray& text, bool isInstances) {
  if (text.isEmpty()) return ListTextFault::Empty;
  if (!text.startsWith("<?xml")) return ListTextFault::NotXml;
  const QByteArray marker = isInstances ? QByteArrayLiteral("<!-- Type='Ins' -->") : QByteArrayLiteral("<!-- Type='Mdl' -->");
  if (!text.contains(marker)) return ListTextFault::WrongKind;
  return ListTextFault::None;
}

QString ListTextFaultReason(const QByteArray& text, bool isInstances) {
  switch (CheckListText(text, isInstances)) {
    case ListTextFault::None: return {};
    case ListTextFault::Empty: return QStringLiteral("The list is empty.");
    case ListTextFault::NotXml: return QStringLiteral("The list does not begin with an XML declaration (\"<?xml\").");
    // Only this fault needs another look at the text: a list bearing the other kind's mark was
    // chosen in the wrong place, one with neither mark says nothing about its kind.
    case ListTextFault::WrongKind: break;
  }
  const QByteArray other = isInstances ? QByteArrayLiteral("<!-- Type='Mdl' -->") : QByteArrayLiteral("<!-- Type='Ins' -->");
  if (text.contains(other))
    return isInstances ? QStringLiteral("It is a list of models, and it was chosen among the lists of instances.")
                       : QStringLiteral("It is a list of instances, and it was chosen among the lists of models.");
  return QString("It does not say which descriptions it lists: the mark %1 is missing.")
      .arg(isInstances ? QStringLiteral("<!-- Type='Ins' -->") : QStringLiteral("<!-- Type='Mdl' -->"));
}

// Works in a fixed order: choose the section's names, find its opening tag, write the rowset, read
// it back, then check the rows. Rows are returned only if the section was closed and each row
// passed, so a caller gets no partial result.
interchange::Rowset ReadListSection(const QByteArray& text, ListSection section, bool isInstances, qint32 nodeID,
                                    const QString& tableName, const QString& rowsetPath,
                                    const std::function<bool()>& cancelled) {
  int kind = interchange::kRowsetNavigation;
  // noun and caption (the field that names a row) name a row to the user; holds says what the
  // section holds.
  QString tag, row, extra, baseTable, noun, caption, holds;
  switch (section) {
    case ListSection::Navigation:
      tag = QStringLiteral("navTable");
      row = QStringLiteral("navRow");
      extra = QStringLiteral("ParentNodeID='%1' Downloaded='False' HasChild='True'").arg(nodeID);
      baseTable = QStringLiteral("tbl_Navigation");
      noun = QStringLiteral("Sub-list");
      caption = QStringLiteral("DisplayName");
      holds = QStringLiteral("the lists it names");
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
      holds = QStringLiteral("its entries");
      break;
    // Filter rows get no added attributes, so extra stays empty. For a tableName of "T" their base
    // table is "TF".
    case ListSection::Filters:
      kind = interchange::kRowsetWebListFilter;
      tag = QStringLiteral("filterTable");
      row = QStringLiteral("filterRow");
      baseTable = tableName + QLatin1Char('F');
      noun = QStringLiteral("Filter value");
      caption = QStringLiteral("FilterValue");
      holds = QStringLiteral("the values of its filters");
      break;
  }
  if (cancelled && cancelled()) throw interchange::RowsetReadCancelled();
  const QString missing =
      QString("The list has no %1 section, which holds %2, or that section is not closed.").arg(tag, holds);
  // The bare tag is searched for, so an opening tag with attributes is not found. The position is
  // also needed later to count the lines before the section.
  const qsizetype open = text.indexOf(("<" + tag + ">").toLatin1());
  if (open < 0) throw InvalidListError(missing);
  // A section that is never closed is read to the end of the text: a list cut short inside it is
  // told by the row where its reading stopped.
  bool closed = false;
  {
    // The inner block closes the file before OpenRowsetFile reads the same path.
    QFile f(rowsetPath);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw scratchError(rowsetPath);
    try {
      closed = interchange::ConvertSectionToRowset(f, text, kind, tag, QString(), row, extra, true, baseTable,
                                                   interchange::SectionEnd::TextEnd);
    } catch (const db::DbError&) {
      throw scratchError(rowsetPath);
    }
    // Buffered bytes may reach the disk only now, so a full disk can show here after a conversion
    // without errors.
    if (!f.flush()) throw scratchError(rowsetPath);
  }
  if (cancelled && cancelled()) throw interchange::RowsetReadCancelled();
  interchange::Rowset rows;
  try {
    rows = interchange::OpenRowsetFile(rowsetPath, cancelled);
  } catch (const interchange::RowsetFileError& e) {
    const interchange::RowsetStop& stop = e.stop();
    // Rows read whole up to a closing tag of another name: the section is not closed.
    if (!closed && !stop.inRow && !stop.atEnd) throw InvalidListError(missing);
    // Without a reason or a line number there is no place to name, so the reader's own detail is
    // passed on.
    if (e.reason().isEmpty() || stop.line == 0) throw InvalidListError(e.detail());
    // The rowset keeps the section's lines, from the line of its opening tag on.
    const qsizetype line = text.first(open).count('\n') + stop.line;
    const QString lower = noun.toLower();
    if (stop.inRow)
      throw InvalidListError(
          QString("%1 %2 cannot be read (line %3 of the list): %4.").arg(noun).arg(stop.rowsRead + 1).arg(line).arg(e.reason()));
    if (stop.rowsRead == 0)
      throw InvalidListError(QString("The list cannot be read before its first %1 (line %2): %3.").arg(lower).arg(line).arg(e.reason()));
    throw InvalidListError(
        QString("The list cannot be read after %1 %2 (line %3): %4.").arg(lower).arg(stop.rowsRead).arg(line).arg(e.reason()));
  }
  // The rows could be read to the end, yet the closing tag was not found; the list may have been
  // cut between two rows, so it is refused as well.
  if (!closed) throw InvalidListError(missing);
  const auto rowName = [&](int r) {
    const QString name = rows.value(r, caption).toString();
    return QString("%1 %2").arg(noun).arg(r + 1) + (name.isEmpty() ? QString() : " (\"" + ShortTitle(name, 40) + "\")");
  };
  // A negative index means that the rowset has no NodeID field, and the check is skipped.
  const int counter = rows.fieldIndex(QStringLiteral("NodeID"));
  for (int r = 0; r < rows.rowCount(); ++r) {
    if (counter >= 0 && !rows.rows[r].value(counter).isNull())
      throw InvalidListError(rowName(r) + " brings a NodeID of its own, but the rows of a list are numbered as they are stored.");
    if (section == ListSection::Entries && rows.value(r, caption).isNull())
      throw InvalidListError(rowName(r) + " has no Title, which every entry of a list needs.");
    for (int i = 0; i < rows.fields.size(); ++i) {
      const interchange::RowsetField& field = rows.fields[i];
      if (field.type != QLatin1String("string") || field.maxLength <= 0 || rows.rows[r].value(i).isNull()) continue;
      const QString value = rows.rows[r].value(i).toString();
      // size() is never less than the character count, so a value that fits by size needs no
      // counting. With a width of 50, 30 emoji have size 60 but count as 30 and pass.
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
