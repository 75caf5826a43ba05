#include "editor/shell/EditorKind.h"

#include "kb/KnowledgeBase.h"

namespace tq::editor {

QString EditorKind::mainCaption() const { return QStringLiteral("Tarnwell ") + EditorTitle; }

QString EditorKind::settingsFileName() const { return EditorTitle + QStringLiteral(".ini"); }

const EditorKind& InstanceEditor() {
  static const EditorKind kind{kb::ObjectKind::Instance,
                               QStringLiteral("Instance"),
                               QStringLiteral("Tessor Instance Module"),
                               QStringLiteral("TQ_InstanceModule"),
                               QStringLiteral("My_Instances.zyn"),
                               QStringLiteral("tbl_UserInstances"),
                               kb::kUserInstances,
                               QStringLiteral("Instance"),
                               QStringLiteral("instance")};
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
                               QStringLiteral("model")};
  return kind;
}

}  // namespace tq::editor
