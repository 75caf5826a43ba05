#pragma once
// The creation of a new object: its new reference (when one is typed), its index row under the
// root row, its node and count tables, its top node and its first checkpoint, all in one unit of
// work, so a failure anywhere leaves the file as it was.
#include <QString>
#include <optional>
#include <stdexcept>

#include "editor/store/References.h"
#include "kb/Frequency.h"
#include "platform/db/Database.h"

namespace tq::editor {

// The texts of the new object, trimmed by the caller. Source stands in the index column Source
// (instances) or SourceNum (models); CountryOrBoard in Country_Region or DiscussionBoard.
struct NewObjectFields {
  QString Title, Source, Commodities, Comment, CountryOrBoard, ZIRI1, ZIRI2, ZIRI3;
};

struct CreatorIdentity {
  QString UserInitials;
  QString ContactInfo;
};

struct CreatedObject {
  qint64 NodeID = -1;
  QString RefGUID;
};

// The index table has no root row: nothing was written.
class NoRootRowError : public std::runtime_error {
 public:
  NoRootRowError() : std::runtime_error("no root row") {}
};

// "A database inconsistency has been detected. ..." for the kind word.
QString DatabaseInconsistencyText(const QString& kindWord);

// Creates the object. With newReference set, that reference is written first under a new GUID;
// otherwise refGuid is the object's reference. Throws NoRootRowError, ReferenceError or
// db::DbError (kb::ObjectNumbersExhausted when the index table's counter is at its end); nothing
// stays written then.
CreatedObject CreateTrunk(db::Connection& connection, kb::ObjectKind kind, const QString& indexTable,
                          const NewObjectFields& fields, const std::optional<ReferenceFields>& newReference,
                          const QString& refGuid, const CreatorIdentity& identity);

// The object's name in its index row (Title), in a unit of its own. Throws db::DbError; nothing
// is written then.
void WriteObjectTitle(db::Connection& connection, const QString& indexTable, qint64 nodeId, const QString& title);

}  // namespace tq::editor
