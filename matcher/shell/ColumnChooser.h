#pragma once
// Dialog_AddColumn: the descriptive columns of a pane or results tree by caption, ticked when
// shown; Apply and OK show the ticked ones and hide the others. Key, parent and system fields
// are not offered.
#include <QDialog>
#include <QPointer>
#include <QStringList>

class QListWidget;
class QPushButton;

namespace tq::treegrid {
class TreeGrid;
}

namespace tq::matcher {

// Whether a field is offered by the chooser (false for the key and parent fields of the tree
// and the fixed system fields; results trees also leave out the four record-keeping fields).
bool IsChoosableColumn(const tq::treegrid::TreeGrid* tree, const QString& field, bool resultsTree);

class DialogAddColumn final : public QDialog {
  Q_OBJECT

 public:
  explicit DialogAddColumn(QWidget* parent = nullptr);
  ~DialogAddColumn() override;
  void SetDxTree(tq::treegrid::TreeGrid* tree, bool resultsTree);

  void cmdApply_Click();
  void btnAddColumn_Click();  // OK
  void btnCancel_Click();

  // The field of each item of lstAdd, in the same order.
  const QStringList& fieldNames() const { return fields_; }

  QListWidget* lstAdd = nullptr;
  QPushButton* btnAddColumn = nullptr;
  QPushButton* cmdApply = nullptr;
  QPushButton* btnCancel = nullptr;

 protected:
  void done(int result) override;

 private:
  QPointer<tq::treegrid::TreeGrid> tree_;
  bool results_ = false;
  QStringList fields_;
};

void ShowColumnChooser(tq::treegrid::TreeGrid* tree, bool resultsTree);

}  // namespace tq::matcher
