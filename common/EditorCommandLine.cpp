/*
 * Builds the launch line for a knowledge-base editor and takes such a line apart again.
 * BuildEditorLaunch tests each path with TokenCarries, falls back to a relative form when the path
 * fails, and passes the results to BuildEditorCommandLine, which itself checks nothing. For
 * reading, JoinProgramArguments makes one text again and SplitCommandLine cuts it into tokens.
 */
#include "common/EditorCommandLine.h"

#include <QDir>
#include <QFileInfo>

namespace tq {

QString BuildEditorCommandLine(const QString& ontologyPath, const QString& kbPath, const QString& indexTable,
                               qint64 callerHandle) {
  return "<1> <" + ontologyPath + "> <" + kbPath + "> <" + indexTable + "> <0> <" + QString::number(callerHandle) +
         ">";
}

bool TokenCarries(const QString& text) {
  return !text.contains(u'<') && !text.contains(u'>') && text.trimmed().size() == text.size();
}

EditorLaunch BuildEditorLaunch(const QString& ontologyPath, const QString& kbPath, const QString& indexTable,
                               qint64 callerHandle, const QString& editorFolder) {
  EditorLaunch launch;
  QString ontology = ontologyPath;
  if (!TokenCarries(ontology)) {
    // The editor reads a path beginning with ".." or without a folder in its own folder.
    const QString relative = QDir(editorFolder).relativeFilePath(ontologyPath);
    // Only these two forms are resolved against the editor's folder; "sub/o.db" would be looked up
    // elsewhere, so it is emptied and refused. With the editor in "/a<b/Editor", the ontology
    // "/a<b/DB/o.db" becomes "../DB/o.db" and loses the bracket.
    ontology = relative.startsWith("..") || !relative.contains(u'/') ? relative : QString();
    if (ontology.isEmpty() || !TokenCarries(ontology)) {
      launch.refusedPath = ontologyPath;
      return launch;
    }
  }
  QString kb = kbPath;
  if (!TokenCarries(kb)) {
    // Any other relative path with a "/" is read in the working folder.
    const QFileInfo file(kbPath);
    // The folder travels as the working folder, outside the tokens, so only the file name still
    // has to pass.
    kb = "./" + file.fileName();
    if (!TokenCarries(kb)) {
      launch.refusedPath = kbPath;
      return launch;
    }
    launch.workingFolder = file.absolutePath();
  }
  launch.commandLine = BuildEditorCommandLine(ontology, kb, indexTable, callerHandle);
  return launch;
}

QStringList SplitCommandLine(const QString& text, int* lastIndex) {
  QStringList tokens;
  bool open = false;
  for (const QChar c : text) {
    if (c == u'<') {
      tokens.append(QString());
      open = true;
    } else if (c == u'>') {
      open = false;
    } else if (open) {
      // open is set only after an append, so last() has a token to extend.
      tokens.last().append(c);
    }
  }
  if (lastIndex) *lastIndex = static_cast<int>(tokens.size()) - 1;
  return tokens;
}

QString JoinProgramArguments(const QStringList& arguments) { return arguments.join(u' '); }

}  // namespace tq
