#pragma once
// The unpacked text of a description list as the downloads and loads read it: decoded from
// windows-1252, checked for the XML declaration and the kind marker, and its three sections cut
// out by text search into rowsets. No database and no window: the fuzz target drives it alone.
#include <QByteArray>
#include <QString>
#include <functional>

#include "matcher/interchange/RowsetFile.h"
#include "platform/db/Database.h"

namespace tq::weblists {

// The file's bytes as windows-1252, handed on one character a byte; a character beyond
// ISO-8859-1 (the rowset files' code page) becomes a character reference.
QByteArray ListTextFromBytes(const QByteArray& bytes);

// What is wrong with a list's text, in the order the download checks it.
enum class ListTextFault { None, Empty, NotXml, WrongKind };
ListTextFault CheckListText(const QByteArray& text, bool isInstances);
// Why a list's text is refused, in the user's words (empty when it is not).
QString ListTextFaultReason(const QByteArray& text, bool isInstances);

enum class ListSection { Navigation, Entries, Filters };

// A section that is missing or no rowset of its kind, or rows that do not fit their tables:
// message() says why in the user's words, to follow "The selected description list is invalid.".
class InvalidListError : public db::DbError {
 public:
  using db::DbError::DbError;
};

// The rowset file of a section could not be written: message() names the file and says why, to
// follow "The selected description list could not be downloaded." (the list is not at fault).
class ListScratchError : public db::DbError {
 public:
  using db::DbError::DbError;
};

// Why a scratch file of a download could not be written, naming it: "The scratch file ... could
// not be written: the disk that holds it is full.".
QString ScratchFileNotWrittenText(const QString& path);

// One section as a rowset, written to rowsetPath and read back, with the attributes the program
// adds to each row (the navigation rows hang below nodeID; entries and filters go to tableName
// and tableName + "F"). A file that cannot be written throws ListScratchError; a missing section,
// text that is no XML (naming the row and the list's line where the reading stopped), a row that
// brings its own counter value (the database numbers the rows), an entry without a Title or a
// value longer than its column holds throws InvalidListError naming it. cancelled, when given, is
// asked before the section is cut, before it is read and between its rows: once it says yes the
// reading stops with interchange::RowsetReadCancelled.
interchange::Rowset ReadListSection(const QByteArray& text, ListSection section, bool isInstances, qint32 nodeID,
                                    const QString& tableName, const QString& rowsetPath,
                                    const std::function<bool()>& cancelled = {});

}  // namespace tq::weblists
