/*
 * Builds the two constant descriptions, instance and model, from which the shared editor code
 * takes its titles, tables, columns and settings keys. Helpers supply the details columns and
 * settings keys both kinds have in common, and each factory adds its own. ReadSettings and
 * WriteSettingsSection walk SettingsKeys to load and store the column flags; FormMain's column
 * setup then looks a field up here and shows it by its flag. Lookups return pointers into these
 * lists, which stay valid because the descriptions are static and const.
 */
#include "editor/shell/EditorKind.h"

#include "kb/KnowledgeBase.h"

namespace tq::editor {

namespace {

// Case is ignored and the first match wins. The index and details lists must be searched apart:
// "Comment" yields Comment1 in the first and Comment2 in the second.
const OptionalColumn* byField(const QVector<OptionalColumn>& columns, const QString& field) {
  for (const OptionalColumn& c : columns)
    if (c.field.compare(field, Qt::CaseInsensitive) == 0) return &c;
  return nullptr;
}

// With an empty caption the chooser entry falls back to "Frequency", while the caption stays empty
// and SetupDetailsColumns leaves the column's own. With "Presence", both read "Presence".
QVector<OptionalColumn> detailsColumns(const QString& frequencyCaption) {
  return {
      {"Frequency", frequencyCaption, ColumnFlag::Frequency, frequencyCaption.isEmpty() ? "Frequency" : frequencyCaption},
      {"EntBy", "User Initials", ColumnFlag::EnteredBy, "User Initials"},
      {"ResponsibleAuthority", "Contact Info", ColumnFlag::ResponsibleAuthority, "Contact Info"},
      {"RefSummary", "Reference", ColumnFlag::Reference, "Reference"},
      {"Comment", "Comment", ColumnFlag::Comment2, "Comment", 255},
  };
}

// The ShowInherited entry's Frequency flag is a filler: readers test showInherited first.
// ReadSettings clears the flags before reading, so an optional column whose flag has no key here
// starts hidden in each run.
QVector<SettingsKey> settingsKeys(const QVector<SettingsKey>& ownKeys) {
  QVector<SettingsKey> keys{
      {"Frequency", ColumnFlag::Frequency},
      {"Comment2", ColumnFlag::Comment2},
      {"ShowInherited", ColumnFlag::Frequency, true},
      {"Reference", ColumnFlag::Reference},
      {"EntBy", ColumnFlag::EnteredBy},
      {"ResponsibleAuthority", ColumnFlag::ResponsibleAuthority},
      {"Commodities", ColumnFlag::Commodities},
      {"Comment1", ColumnFlag::Comment1},
  };
  // Own keys follow the eight shared ones, the order WriteSettingsSection writes: 13 keys for the
  // instance editor, 10 for the model editor.
  keys += ownKeys;
  return keys;
}

}  // namespace

QString EditorKind::mainCaption() const { return QStringLiteral("Tarnwell ") + EditorTitle; }

// A new EditorTitle changes this name as well as the caption, so flags and identity stored under
// the old title would no longer be read.
QString EditorKind::settingsFileName() const { return EditorTitle + QStringLiteral(".ini"); }

const OptionalColumn* EditorKind::indexColumn(const QString& field) const { return byField(IndexColumns, field); }

const OptionalColumn* EditorKind::detailsColumn(const QString& field) const { return byField(DetailsColumns, field); }

const EditorKind& InstanceEditor() {
  // Values fill EditorKind by position, so two neighbouring strings swapped by mistake would still
  // compile.
  static const EditorKind kind{kb::ObjectKind::Instance,
                               QStringLiteral("Instance"),
                               QStringLiteral("Tessor Instance Module"),
                               QStringLiteral("TQ_InstanceModule"),
                               QStringLiteral("My_Instances.zyn"),
                               QStringLiteral("tbl_UserInstances"),
                               kb::kUserInstances,
                               QStringLiteral("Instance"),
                               QStringLiteral("instance"),
                               {
                                   {"Source", "Source", ColumnFlag::Source, "Source", 20},
                                   {"Commodities", "Commodities", ColumnFlag::Commodities, "Commodities", 30},
                                   {"Country_Region", "Country (Region)", ColumnFlag::Country, "Country (Region)", 50},
                                   {"Comment", "Comment", ColumnFlag::Comment1, "Comment", 255},
                                   {"ZIRI1", "ZIRI 1", ColumnFlag::ZIRI1, "ZIRI 1", 20},
                                   {"ZIRI2", "ZIRI 2", ColumnFlag::ZIRI2, "ZIRI 2", 20},
                                   {"ZIRI3", "ZIRI 3", ColumnFlag::ZIRI3, "ZIRI 3", 20},
                               },
                               detailsColumns(QStringLiteral("Presence")),
                               settingsKeys({{"Source", ColumnFlag::Source},
                                             {"Country", ColumnFlag::Country},
                                             {"ZIRI1", ColumnFlag::ZIRI1},
                                             {"ZIRI2", ColumnFlag::ZIRI2},
                                             {"ZIRI3", ColumnFlag::ZIRI3}}),
                               1};
  return kind;
}

const EditorKind& ModelEditor() {
  static const EditorKind kind{kb::ObjectKind::Model,
                               QStringLiteral("Model"),
                               QStringLiteral("Tessor Model Module"),
                               QStringLiteral("TQ_ModelModule"),
                               QStringLiteral("My_Models.zyn"),
                               QStringLiteral("tbl_UserModels"),
                               kb::kUserModels,
                               QStringLiteral("DepositClass"),
                               QStringLiteral("model"),
                               {
                                   {"SourceNum", "Source (No.)", ColumnFlag::SourceNum, "Source (No.)", 20},
                                   {"Commodities", "Commodities", ColumnFlag::Commodities, "Commodities", 30},
                                   {"DiscussionBoard", "Discussion Board", ColumnFlag::DiscussionBoard, "Discussion Board", 30},
                                   {"Comment", "Comment", ColumnFlag::Comment1, "Comment", 255},
                               },
                               // The model build sets no caption: the column shows its field name.
                               detailsColumns(QString()),
                               settingsKeys({{"SourceNum", ColumnFlag::SourceNum}, {"DiscussionBoard", ColumnFlag::DiscussionBoard}}),
                               2};
  return kind;
}

}  // namespace tq::editor
