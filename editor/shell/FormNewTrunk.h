#pragma once
// Form_NewTrunk: the dialog that creates a new object in the open knowledge base with an
// existing or a new reference. It collects the texts and hands them to CreateTrunk; the main
// window then opens the new object.
#include "editor/shell/EditorWindow.h"
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

#include "editor/shell/ReferenceFields.h"

namespace tq::editor {


class FormNewTrunk final : public QDialog {
  Q_OBJECT

 public:
  explicit FormNewTrunk(EditorWindow& main);
  ~FormNewTrunk() override;

  bool CanCreate() const;
  // What the user has still to give before Create can make the object; empty when nothing.
  QString MissingForCreate() const;
  void ShowRefDetails(bool show);
  void CreateButton_Click();
  // The NodeID of the object made, -1 when none was.
  qint64 createdNodeID() const { return created_; }

  QGroupBox* Frame_NewInsMdl() const { return frame_; }
  QLabel* NameLabel() const { return nameLabel_; }
  QLineEdit* NameText() const { return name_; }
  QLabel* SourceNumLabel() const { return sourceLabel_; }
  QLineEdit* SourceNumText() const { return source_; }
  QLineEdit* CommoditiesText() const { return commodities_; }
  QLineEdit* CommentText() const { return comment_; }
  QLabel* CountryRegion_DiscussionBoard_Label() const { return countryLabel_; }
  QLineEdit* CountryRegion_DiscussionBoard_Text() const { return country_; }
  QComboBox* Combo_Reference() const { return reference_; }
  QPushButton* CreateButton() const { return create_; }
  QPushButton* CancelButton() const { return cancel_; }
  ReferenceFieldsFrame* Frame_RefDetails() const { return refFrame_; }
  QLabel* HintLabel() const { return hint_; }
  QScrollArea* RefDetailsScroll() const { return refScroll_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void loadReferences();
  void updateCreate();
  void Combo_Reference_Click();

  EditorWindow& main_;
  QGroupBox* frame_;
  QLabel *nameLabel_, *sourceLabel_, *countryLabel_;
  QLineEdit *name_, *source_, *commodities_, *comment_, *country_;
  QComboBox* reference_;
  QPushButton *create_, *cancel_;
  ReferenceFieldsFrame* refFrame_;
  QLabel* hint_;
  QScrollArea* refScroll_;
  QStringList guids_;  // by list position; empty for the first two entries
  qint64 created_ = -1;
  bool placed_ = false;
};

}  // namespace tq::editor
