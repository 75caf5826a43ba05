#include "common/EditorCommandLine.h"

namespace tq {

QString BuildEditorCommandLine(const QString& ontologyPath, const QString& kbPath, const QString& indexTable,
                               qint64 callerHandle) {
  return "<1> <" + ontologyPath + "> <" + kbPath + "> <" + indexTable + "> <0> <" + QString::number(callerHandle) +
         ">";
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
      tokens.last().append(c);
    }
  }
  if (lastIndex) *lastIndex = static_cast<int>(tokens.size()) - 1;
  return tokens;
}

QString JoinProgramArguments(const QStringList& arguments) { return arguments.join(u' '); }

}  // namespace tq
