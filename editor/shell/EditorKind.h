#pragma once
// What sets the instance editor apart from the model editor. Each program's main picks one;
// everything else is shared, so one test program can drive both kinds.
#include <QString>
#include <QStringList>
#include <QVector>

#include "kb/Frequency.h"

namespace tq::editor {

// The main window's column flags, in the order of its public interface.
enum class ColumnFlag {
  Commodities,
  Comment1,
  SourceNum,
  DiscussionBoard,
  Source,
  Country,
  ZIRI1,
  ZIRI2,
  ZIRI3,
  Frequency,
  EnteredBy,
  Reference,
  Comment2,
  ResponsibleAuthority,
};
inline constexpr int kColumnFlagCount = 14;

// An optional column of one of the two trees: its field, caption, the flag that shows it, the
// entry of the column chooser and, for the index list, the edit box's limit.
struct OptionalColumn {
  QString field;
  QString caption;
  ColumnFlag flag;
  QString chooserEntry;
  int maxLength = 0;  // 0: not edited in the edit box
};

// A key of the [Settings] section and the flag it stores (ShowInherited stores no column flag).
struct SettingsKey {
  QString key;
  ColumnFlag flag;
  bool showInherited = false;
};

struct EditorKind {
  kb::ObjectKind Kind;
  QString KindWord;          // "Instance" or "Model", as texts show it
  QString EditorTitle;       // the program's title; the settings file is named after it
  QString ProgramName;       // the executable in External/
  QString DefaultKBFile;     // the knowledge base opened without a command-line path
  QString DefaultIndexTable;
  int UserDBType;            // the DBType of the knowledge bases it edits
  QString TrunkAttribute;    // Attribute of an object's top node
  QString TrunkFrequency;    // Frequency of an object's top node
  QVector<OptionalColumn> IndexColumns;    // in the column chooser's order
  QVector<OptionalColumn> DetailsColumns;  // in the column chooser's order
  QVector<SettingsKey> SettingsKeys;       // [Settings] in the order the unload writes them
  int WindowIcon;                          // 1 instance, 2 model

  bool isInstance() const { return Kind == kb::ObjectKind::Instance; }
  // "Tarnwell " + title: the caption by which a running copy is found.
  QString mainCaption() const;
  QString settingsFileName() const;  // title + ".ini"
  // "Exiting::" + the kind word: what the closing editor tells the matcher.
  QString exitNotice() const { return QStringLiteral("Exiting::") + KindWord; }
  // Caption of the index list's Title column.
  QString indexTitleCaption() const { return QStringLiteral("   ") + KindWord + QStringLiteral("s"); }
  QStringList frequencyWords() const { return kb::FrequencyWords(Kind); }
  QStringList inheritedCountColumns() const { return kb::InheritedCountColumns(Kind); }
  // The index-list column of a field, or nullptr.
  const OptionalColumn* indexColumn(const QString& field) const;
  const OptionalColumn* detailsColumn(const QString& field) const;
};

const EditorKind& InstanceEditor();
const EditorKind& ModelEditor();

}  // namespace tq::editor
