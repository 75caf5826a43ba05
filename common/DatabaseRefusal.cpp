#include "common/DatabaseRefusal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <sys/statvfs.h>
#include <system_error>
#include <typeinfo>
#include <unistd.h>
#include <variant>

#include "common/FailureWords.h"

#include "kb/KnowledgeBase.h"

namespace tq {

namespace {

using Cause = db::FailureCause;

// A refused statement in the system's words: a broken rule or a missing table or column in a
// sentence of ours; else the engine's first words, or, where engine words may not be shown
// (withEngineWords false), a sentence of ours alone.
QString statementText(const QString& m, bool withEngineWords = true) {
  auto has = [&m](const char* word) { return m.contains(QLatin1String(word), Qt::CaseInsensitive); };
  if (has("CHECK constraint failed") && has("length(")) return QStringLiteral("The text is longer than the field can hold.");
  if (has("no such table")) return QStringLiteral("A table this needs is missing from the knowledge base.");
  if (has("no such column")) return QStringLiteral("A column this needs is missing from the knowledge base.");
  if (has("UNIQUE constraint failed")) return QStringLiteral("A row with the same key is already in the knowledge base.");
  if (has("NOT NULL constraint failed")) return QStringLiteral("A field that must be filled in is empty.");
  if (!withEngineWords) return QStringLiteral("The knowledge base refused the change.");
  // The statement follows the engine's words in brackets; the driver adds what it could not do.
  QString text = m;
  const int statement = text.indexOf(QLatin1String(" ["));
  if (statement >= 0 && text.trimmed().endsWith(QLatin1Char(']'))) text = text.left(statement);
  for (const char* driver : {" Unable to fetch row", " Unable to execute statement", " Parameter count mismatch"})
    text.remove(QLatin1String(driver), Qt::CaseInsensitive);
  text = text.trimmed();
  if (text.isEmpty()) return QStringLiteral("The knowledge base refused the change.");
  if (!text.endsWith(QLatin1Char('.'))) text += QLatin1Char('.');
  return text;
}

bool deniedToThisUser(const QString& path, int mode) {
  // The effective user's rights, as a write would meet them (not the real user's).
  return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), mode, AT_EACCESS) != 0 &&
         (errno == EACCES || errno == EPERM || errno == EROFS);
}

// The cause of a failure on the file at path; a disk remounted for reading only fails the write
// itself, not the opening of the journal.
Cause fileCause(const db::DbError& error, const QString& path, QString* readOnly) {
  Cause cause = error.cause();
  *readOnly = path.isEmpty() ? QString() : ReadOnlyFileReason(path);
  if (cause == Cause::Unreachable && !readOnly->isEmpty()) cause = Cause::ReadOnly;
  return cause;
}

// What is wrong with the file, to follow its name ("cannot be changed: ...").
QString faultOfFile(Cause cause, const QString& readOnly) {
  switch (cause) {
    case Cause::ReadOnly:
      return QStringLiteral("cannot be changed: ") + (readOnly.isEmpty() ? QStringLiteral("it can only be read") : readOnly) +
             QLatin1Char('.');
    case Cause::InUse: return QStringLiteral("is in use by another program. Try again when it is free.");
    case Cause::DiskFull: return QStringLiteral("is full: the change could not be written.");
    case Cause::Unreachable: return QStringLiteral("could not be read or written.");
    case Cause::Damaged: return QStringLiteral("is damaged.");
    case Cause::Statement: break;
  }
  return {};
}

// The sentence when the file is not known.
QString withoutFile(Cause cause, const QString& engineMessage) {
  switch (cause) {
    case Cause::ReadOnly: return QStringLiteral("The knowledge base is read-only: nothing can be written to it.");
    case Cause::InUse: return QStringLiteral("The knowledge base ") + faultOfFile(cause, {});
    case Cause::DiskFull: return QStringLiteral("The disk is full: the change could not be written.");
    case Cause::Unreachable: return QStringLiteral("The knowledge base file could not be read or written.");
    case Cause::Damaged: return QStringLiteral("The knowledge base file is damaged.");
    case Cause::Statement: break;
  }
  return statementText(engineMessage);
}

// The file's own fault in words, naming it; empty when a statement was refused.
QString fileFault(const db::DbError& error, const QString& filePath) {
  const QString path = filePath.isEmpty() ? error.file() : filePath;
  QString readOnly;
  const Cause cause = fileCause(error, path, &readOnly);
  if (cause == Cause::Statement) return {};
  if (path.isEmpty()) return withoutFile(cause, error.message());
  const QString subject = cause == Cause::DiskFull ? QStringLiteral("The disk that holds the file\r\n") : QStringLiteral("The file\r\n");
  return subject + ShownFilePath(path) + QStringLiteral("\r\n") + faultOfFile(cause, readOnly);
}

// The reason of DatabaseRefusalMessage and FailureWords.
QString refusalText(const db::DbError& error, const QString& path) {
  const QString fault = fileFault(error, path);
  return fault.isEmpty() ? statementText(error.message()) : fault;
}

}  // namespace

QString DatabaseRefusalReason(const db::DbError& error, const QString& path) {
  QString readOnly;
  const Cause cause = fileCause(error, path.isEmpty() ? error.file() : path, &readOnly);
  if (cause == Cause::Statement) return statementText(error.message());
  if (cause == Cause::DiskFull) return QStringLiteral("Its disk ") + faultOfFile(cause, readOnly);
  return QStringLiteral("It ") + faultOfFile(cause, readOnly);
}

QString DatabaseRefusalDetail(const db::DbError& error, const QString& path) {
  const QString fault = fileFault(error, path);
  if (!fault.isEmpty()) return fault;
  if (!error.rule().isEmpty()) return error.rule();
  // A fault found before the engine ran is told in our own words already.
  if (error.code() == 0 && error.statement().isEmpty()) return error.message();
  return statementText(error.message(), false);
}

QString DatabaseRefusalMessage(const QString& what, const db::DbError& error, const QString& path) {
  return what + QStringLiteral("\r\n\r\n") + refusalText(error, path);
}

namespace {

// The runtime's failure in words; empty when the error is not one of the runtime's.
QString runtimeFailure(const std::exception& error, const QString& work) {
  const QString subject = work.isEmpty() ? QStringLiteral("The program") : work;
  // A container asked to grow past what can be held is the same shortage.
  if (dynamic_cast<const std::bad_alloc*>(&error) || dynamic_cast<const std::length_error*>(&error))
    return subject + QStringLiteral(" ran out of memory.");
  if (const auto* refused = dynamic_cast<const std::system_error*>(&error)) {
    QString why = QString::fromStdString(refused->code().message());
    if (!why.endsWith(QLatin1Char('.'))) why += QLatin1Char('.');
    return subject + QStringLiteral(" was refused something it needs from the system: ") + why;
  }
  if (dynamic_cast<const std::bad_cast*>(&error) || dynamic_cast<const std::bad_function_call*>(&error) ||
      dynamic_cast<const std::bad_optional_access*>(&error) || dynamic_cast<const std::bad_variant_access*>(&error) ||
      dynamic_cast<const std::bad_weak_ptr*>(&error))
    return work.isEmpty() ? QStringLiteral("A fault inside the program stopped this work.")
                          : work + QStringLiteral(" was stopped by a fault inside the program.");
  return {};
}

}  // namespace

QString FailureWords(const std::exception& error, const QString& work, const QString& path) {
  const QString runtime = runtimeFailure(error, work);
  if (!runtime.isEmpty()) return runtime;
  if (const auto* refusal = dynamic_cast<const db::DbError*>(&error)) return refusalText(*refusal, path);
  return QString::fromUtf8(error.what());
}

QString ReadOnlyFileReason(const QString& path) {
  const QFileInfo file(path);
  const QString folder = file.absolutePath();
  struct statvfs disk {};
  if (::statvfs(QFile::encodeName(folder).constData(), &disk) == 0 && (disk.f_flag & ST_RDONLY))
    return QStringLiteral("the disk or share that holds it is read-only");
  if (file.exists() && deniedToThisUser(file.absoluteFilePath(), W_OK))
    return QStringLiteral("the file is read-only for this user");
  // Every change first writes a journal file beside the file.
  if (deniedToThisUser(folder, W_OK | X_OK)) return QStringLiteral("the folder that holds it is read-only for this user");
  return {};
}

QString ReadOnlyReason(const db::Connection& connection) {
  const QString reason = ReadOnlyFileReason(connection.path());
  if (reason.isEmpty() && connection.isReadOnly()) return QStringLiteral("it can only be read");
  return reason;
}

namespace {

// What a file of the DBType is, in words ("a user knowledge base of models").
QString dbTypeDescription(int dbType) {
  switch (dbType) {
    case kb::kSystemModels: return QStringLiteral("a system knowledge base of models");
    case kb::kSystemInstances: return QStringLiteral("a system knowledge base of instances");
    case kb::kUserModels: return QStringLiteral("a user knowledge base of models");
    case kb::kUserInstances: return QStringLiteral("a user knowledge base of instances");
    case kb::kWorkingDB: return QStringLiteral("the matcher's working database");
    case kb::kOntologyDB: return QStringLiteral("an ontology");
    case kb::kResultsDB: return QStringLiteral("a file of saved results");
    default: return QStringLiteral("a database of an unknown type");
  }
}

}  // namespace

QString KnowledgeBaseFaultReason(const kb::KnowledgeBaseCheck& check, const QString& expected) {
  using Fault = kb::KnowledgeBaseFault;
  const QString importInstead =
      QStringLiteral(" Create a new user database in the matcher and use its import utility instead.");
  switch (check.fault) {
    case Fault::None: return {};
    case Fault::Missing: return QStringLiteral("there is no such file.");
    case Fault::NotAFile: return QStringLiteral("it is a folder or a device, not a file.");
    case Fault::Empty: return QStringLiteral("the file is empty.");
    case Fault::NotADatabase:
    case Fault::Unidentified: return QStringLiteral("it is not a ZYN Tessor database.");
    case Fault::WriteAheadLog:
      return QStringLiteral("it is kept in write-ahead log (WAL) mode, which ZYN Tessor does not use.");
    case Fault::Truncated: return QStringLiteral("the file is shorter than its own header says: it has been cut off.");
    case Fault::Unreadable: return QStringLiteral("the file is damaged and cannot be read.");
    case Fault::BetaVersion: return QStringLiteral("it was made with a Beta version of ZYN Tessor.") + importInstead;
    case Fault::PreviousVersion:
      return QStringLiteral("it was made with a previous version of ZYN Tessor.") + importInstead;
    case Fault::NewerVersion: return QStringLiteral("it was made with a newer version of ZYN Tessor.");
    case Fault::OtherKind: return "it is " + dbTypeDescription(check.identity.DBType) + ", not " + expected + ".";
    case Fault::OtherIndexTable:
      return "it lists its objects in " + check.identity.IndexTableName + ", not in the table asked for.";
    case Fault::UnreadableIndex: return QStringLiteral("its list of objects cannot be read: the file is damaged.");
    case Fault::InUse: return QStringLiteral("it ") + faultOfFile(Cause::InUse, {});
    case Fault::InAnotherEditor: return QStringLiteral("it is open in another editor.");
    case Fault::MissingTable: return "its table " + check.missingTable + " is missing.";
  }
  return {};
}

void ShowKnowledgeBaseRefusal(const QString& what, const QString& path, const kb::KnowledgeBaseCheck& check,
                              const QString& expected, ui::Icon invalidIcon) {
  // Not "invalid" when another program holds it: the file is whole.
  const bool inUse = check.fault == kb::KnowledgeBaseFault::InUse || check.fault == kb::KnowledgeBaseFault::InAnotherEditor;
  ui::MsgBox(what + "\r\n" + ShownFilePath(path) + "\r\ncannot be opened: " + KnowledgeBaseFaultReason(check, expected),
             ui::Buttons::OK, inUse ? ui::Icon::Exclamation : invalidIcon, inUse ? "File In Use" : "Invalid Database");
}

QString ShownFilePath(const QString& path) { return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()); }

}  // namespace tq
