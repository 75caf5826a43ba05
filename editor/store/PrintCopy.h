#pragma once
// The rows the editor prints: a copy of the open object's shown rows in tblTempPrint, a table of
// the knowledge base that the print tree reads and the unload drops.
#include <QString>
#include <QStringList>

#include "platform/db/Database.h"

namespace tq::editor {

inline const QString kPrintCopyTable = QStringLiteral("tblTempPrint");

// Where the print copy is kept: in the knowledge base, or, for a knowledge base that can only be
// read, among the connection's own scratch tables (gone when it closes; found first by its name).
enum class PrintCopyPlace { KnowledgeBase, Scratch };

// Table of the print copy: made (again when its columns differ from the node table's) or emptied.
void PrepareTempPrintTable(db::Connection& connection, const QString& nodeTable,
                           PrintCopyPlace place = PrintCopyPlace::KnowledgeBase);
// The rows of those NodeIDs copied from the node table into the prepared print copy.
void CopyRowsForPrint(db::Connection& connection, const QString& nodeTable, const QStringList& nodeIds);
// The print copy dropped when there is one. False when the file refused.
bool DropTempPrintTable(db::Connection& connection);

}  // namespace tq::editor
