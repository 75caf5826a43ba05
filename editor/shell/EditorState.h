#pragma once
// The editor program's state: the globals its start-up sets from the command line, the
// identity, the open object's flags and the places of the dialogs that remember them. One
// object, reset between two runs in one test process.
#include <QPoint>
#include <QSet>
#include <QString>
#include <optional>

#include "editor/shell/EditorKind.h"

namespace tq::editor {

// Where a dialog that remembers its place opens: centred on the main window the first time in a
// run, then where it was last closed (twips; 32-bit, so a very large desktop keeps its places).
struct DialogPlace {
  bool FirstShow = true;
  qint32 Top = 0;
  qint32 Left = 0;
};

inline const QString kDefaultContactInfo = QStringLiteral("<enter your contact info>");

struct EditorState {
  const EditorKind* kind = &InstanceEditor();

  // From the command line.
  QString EditorFolder;  // the program's folder, ending in "/"
  bool ShowSplash = true;
  QString OntologyDBPath;
  QString KBDatabasePath;
  QString KBIndexTable;
  QString CurrentNodeTable;
  int EditorCommand = 0;
  qint64 CallerWindow = 0;
  // The index-table token names a plain table name (checked against the file at load).
  bool IndexTableTokenPlain = true;
  // Why the knowledge base could not be changed when it was opened; empty when it could. While
  // set, the knowledge base is only looked at: its writing commands stay disabled.
  QString KBReadOnlyReason;

  // Identity and view.
  QString UserInitials;
  QString ContactInfo = kDefaultContactInfo;
  bool ShowInherited = false;

  // The open object.
  bool CommitNeeded = false;
  bool CreatingTrunk = false;
  qint64 ClipboardNodeID = -1;
  QString LastReferenceGUID;
  // The checkpoint of the open object was taken (or committed) whole; RollBack needs it.
  bool CheckPointTaken = false;
  // NodeIDs (decimal text) of the details nodes expanded when the last refresh began; none until
  // the first refresh of the open object.
  std::optional<QSet<QString>> ExpandedNodeIDs;

  bool FirstActivation = true;
  DialogPlace SessionDialog;
  DialogPlace NewTrunkDialog;
  DialogPlace FindDialog;
  DialogPlace AttributeDialog;

  // How long the exit notice waits for the matcher.
  int ExitNoticeTimeoutMs = 5000;
  // The exit timer ends the program's event loop (tests keep theirs).
  bool QuitOnExit = true;

  const EditorKind& Kind() const { return *kind; }
  bool KBReadOnly() const { return !KBReadOnlyReason.isEmpty(); }
  void reset();
};

EditorState& Program();

}  // namespace tq::editor
