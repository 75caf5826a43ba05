#pragma once
// Form_References: the references of the open knowledge base. View/edit mode adds, changes and
// deletes them (written at once, outside the checkpoint); select mode picks the reference of
// the focused node of the details tree.
#include "editor/shell/EditorWindow.h"
#include <QDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QTreeWidget>

#include "editor/shell/ReferenceFields.h"

namespace tq::editor {


class FormReferences final : public QDialog {
  Q_OBJECT

 public:
  explicit FormReferences(EditorWindow& main);
  ~FormReferences() override;

  void SetupReferences(const QString& strReferencePath, const QString& strReferenceGUID, bool bEditingReferences);

  void ButtonAdd_Click();
  void ButtonUpdate_Click();
  void ButtonApply_Click();
  void ButtonCancel_Click();
  void ButtonDelete_Click();
  void ButtonOK_Click();
  void Text_URL_Click();

  bool pending() const { return pending_; }
  // The RefGUID of the row in view, empty when none.
  QString rowInView() const;

  QTreeWidget* dxTree_References() const { return list_; }
  ReferenceFieldsFrame* Frame_RefDetails() const { return fields_; }
  QPushButton* ButtonAdd() const { return add_; }
  QPushButton* ButtonDelete() const { return delete_; }
  QPushButton* ButtonUpdate() const { return update_; }
  QPushButton* ButtonApply() const { return apply_; }
  QPushButton* ButtonCancel() const { return cancel_; }
  QPushButton* ButtonOK() const { return ok_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  // Asks about a pending edit; false when the user keeps editing (Cancel, or Apply refused).
  bool SettlePendingChanges();
  void requery(const QString& focusGuid);
  void rowChanged();
  void setViewState();
  void setEditState();

  EditorWindow& main_;
  QWidget* listFrame_;
  QTreeWidget* list_;
  QScrollArea* fieldsScroll_;
  ReferenceFieldsFrame* fields_;
  QPushButton *add_, *delete_, *update_, *apply_, *cancel_, *ok_;
  bool editing_ = true;
  bool writable_ = true;
  bool pending_ = false;
  bool adding_ = false;  // the pending row is a new one, not yet stored
  QString newGuid_;
  QString startGuid_;
};

}  // namespace tq::editor
