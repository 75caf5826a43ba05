#pragma once
// Putting an object of a list pane in focus: its node rows go into the In Focus table of its side
// and kind, its title and comment are shown above the In Focus tree, and the side switches to
// its In Focus tab.
#include <QString>

namespace tq::matcher {

// The focused object row of a list pane (double-click, Enter). Nothing happens without an open
// knowledge base, without a left press on a row's text before, or on a row that is no object.
void PutInFocus(int tabKey);

// The RefGUID of the reference of the object in focus of an In Focus pane (empty when none).
QString FocusReferenceGUID(int focusTabKey);

// A web description's local copy: true with its database and node table; the failure box tells
// the user when it cannot be had.
bool DownloadWebDescription(int tabKey, qint64 nodeId, QString& dbPath, QString& table);
void ShowWebDownloadError();

// The text of the box of a put-in-focus whose rows cannot be read: what failed, in the user's
// words, then the database's own text.
QString PutInFocusErrorText(const QString& title, const QString& databaseText);

}  // namespace tq::matcher
