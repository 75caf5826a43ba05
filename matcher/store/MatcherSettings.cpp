/*
 * Locates the matcher's settings file, reads the description server from it, and reads and stores
 * the results folder. Each function opens the file anew through MatcherSettingsFile(), so nothing
 * is cached here. A value that cannot be used is passed over for a fallback and is not corrected
 * in the file.
 */
#include "matcher/store/MatcherSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace tq::store {

namespace {

QString originOf(const QString& text) {
  QString s = text.trimmed();
  if (!s.contains(QLatin1String("://"))) s = QStringLiteral("http://") + s;
  const QUrl u(s, QUrl::StrictMode);
  const QString scheme = u.scheme().toLower();
  if (!u.isValid() || u.host().isEmpty() || !u.userInfo().isEmpty() ||
      (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
    return {};
  QString out = scheme + QStringLiteral("://") + u.host(QUrl::FullyEncoded);
  // port() is -1 when the address names no port, so a default port is not added.
  if (u.port() > 0) out += QLatin1Char(':') + QString::number(u.port());
  return out;
}

}  // namespace

QString MatcherSettingsPath() {
  QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (config.isEmpty()) config = QDir::homePath() + QStringLiteral("/.config");
  return config + QStringLiteral("/Tessor/Tessor.ini");
}

settings::IniFile MatcherSettingsFile() { return settings::IniFile(MatcherSettingsPath()); }

QString DescriptionServer() {
  const QString server = originOf(kDescriptionServerSetting.read(MatcherSettingsFile()));
  // The default does not pass through originOf, so it must already be written without a path or
  // trailing slash.
  return server.isEmpty() ? kDescriptionServerSetting.defaultValue() : server;
}

QString ResultsFolder() {
  const QString remembered = kResultsFolderSetting.read(MatcherSettingsFile());
  if (!remembered.isEmpty() && QFileInfo(remembered).isDir()) return QDir::cleanPath(remembered);
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (data.isEmpty()) return QDir::homePath();
  const QString folder = QDir::cleanPath(data + QStringLiteral("/Tessor/Results"));
  return QDir().mkpath(folder) ? folder : QDir::homePath();
}

void RememberResultsFolder(const QString& resultsFile) {
  if (resultsFile.isEmpty()) return;
  const QString folder = QFileInfo(resultsFile).absolutePath();
  const settings::IniFile file = MatcherSettingsFile();
  // Skips the write when the folder is unchanged.
  if (kResultsFolderSetting.read(file) == folder) return;
  kResultsFolderSetting.write(file, folder);
}

}  // namespace tq::store
