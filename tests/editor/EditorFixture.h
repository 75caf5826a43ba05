#pragma once
// Copies of the shipped knowledge bases for the editor's tests: the system instances or models
// and the ontology in a scratch folder, a private socket folder and configuration folder, and
// the program state reset for the kind.
#include <QFile>
#include <QString>
#include <QStringList>

#include "editor/shell/EditorKind.h"
#include "platform/db/Database.h"
#include "test_support.h"

namespace tq::editor::test {

// How long a test waits for an event (a window shown or gone, a prompt answered) before it gives
// up: only a guard against hanging, since a loaded machine may take long.
inline constexpr int kPatienceMs = 120000;

struct ShippedCopy {
  QString kb;        // the knowledge base
  QString ontology;  // TQ_ont.zyn
  QString indexTable;
};

// Copies the shipped file of the kind (and the ontology) into the folder.
ShippedCopy CopyShipped(const EditorKind& kind, const QString& folder);

// Every table of the file with its rows in key order (and the counters), as text, so two dumps
// compare the file's contents table by table.
QStringList DumpTables(const QString& path);

// Private folders for sockets and settings for the life of the object.
class IsolatedEnvironment {
 public:
  IsolatedEnvironment();
  ~IsolatedEnvironment();
  QString configFolder() const { return dir_.file("config"); }
  QString socketFolder() const { return dir_.file("ipc"); }
  QString settingsFile(const EditorKind& kind) const;

 private:
  tq::test::ScratchDir dir_;
  QByteArray oldConfig_, oldIpc_, oldRegistry_;
};

}  // namespace tq::editor::test
