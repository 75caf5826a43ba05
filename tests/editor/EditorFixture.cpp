#include "EditorFixture.h"

#include <QDir>

namespace tq::editor::test {

ShippedCopy CopyShipped(const EditorKind& kind, const QString& folder) {
  const QString db = tq::test::appDir() + "/DB/";
  ShippedCopy c;
  c.kb = folder + "/" + (kind.isInstance() ? "Instances.zyn" : "Models.zyn");
  c.ontology = folder + "/TQ_ont.zyn";
  c.indexTable = kind.isInstance() ? "tbl_Instances" : "tbl_Models";
  QFile::remove(c.kb);
  QFile::remove(c.ontology);
  QFile::copy(db + (kind.isInstance() ? "TQ_sys_instances.zyn" : "TQ_sys_models.zyn"), c.kb);
  QFile::copy(db + "TQ_ont.zyn", c.ontology);
  QFile(c.kb).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  QFile(c.ontology).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  return c;
}

QStringList DumpTables(const QString& path) {
  db::Connection c(path, db::Connection::Mode::ReadOnly);
  QStringList out;
  const QStringList tables = c.tables();
  for (const QString& t : tables) {
    out << "== " + t;
    const db::Recordset rs = c.query("SELECT * FROM [" + t + "] ORDER BY 1");
    for (const QVariantList& row : rs.rows()) {
      QStringList cells;
      for (const QVariant& v : row) cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
      out << cells.join('|');
    }
  }
  const db::Recordset seq = c.query("SELECT name, seq FROM sqlite_sequence ORDER BY name");
  for (const QVariantList& row : seq.rows()) out << "seq " + row[0].toString() + "=" + row[1].toString();
  return out;
}

IsolatedEnvironment::IsolatedEnvironment()
    : oldConfig_(qgetenv("XDG_CONFIG_HOME")), oldIpc_(qgetenv("TQ_IPC_DIR")), oldRegistry_(qgetenv("TQ_REGISTRY_FILE")) {
  QDir().mkpath(configFolder());
  QDir().mkpath(socketFolder());
  QFile(socketFolder()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  qputenv("XDG_CONFIG_HOME", configFolder().toUtf8());
  qputenv("TQ_IPC_DIR", socketFolder().toUtf8());
  qputenv("TQ_REGISTRY_FILE", dir_.file("registry.ini").toUtf8());
}

IsolatedEnvironment::~IsolatedEnvironment() {
  auto restore = [](const char* name, const QByteArray& value) {
    if (value.isNull()) qunsetenv(name);
    else qputenv(name, value);
  };
  restore("XDG_CONFIG_HOME", oldConfig_);
  restore("TQ_IPC_DIR", oldIpc_);
  restore("TQ_REGISTRY_FILE", oldRegistry_);
}

QString IsolatedEnvironment::settingsFile(const EditorKind& kind) const {
  return configFolder() + "/Tessor/" + kind.settingsFileName();
}

}  // namespace tq::editor::test
