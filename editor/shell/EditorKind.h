#pragma once
// What sets the instance editor apart from the model editor. Each program's main picks one;
// everything else is shared, so one test program can drive both kinds.
#include <QString>
#include <QStringList>

#include "kb/Frequency.h"

namespace tq::editor {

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

  bool isInstance() const { return Kind == kb::ObjectKind::Instance; }
  // "Tarnwell " + title: the caption by which a running copy is found.
  QString mainCaption() const;
  QString settingsFileName() const;  // title + ".ini"
  QStringList frequencyWords() const { return kb::FrequencyWords(Kind); }
  QStringList inheritedCountColumns() const { return kb::InheritedCountColumns(Kind); }
};

const EditorKind& InstanceEditor();
const EditorKind& ModelEditor();

}  // namespace tq::editor
