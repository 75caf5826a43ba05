#pragma once
// Form_EditBox: the one-line editor that opens over a cell of either tree at the last mouse
// press and hands the trimmed text back to the main window; Form_Columns: "Select Columns".
#include "editor/shell/EditorWindow.h"
#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>

#include "editor/shell/EditorSettings.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace tq::treegrid {
class TreeGrid;
}

namespace tq::editor {

// Twips: the text box's width for the column's limit, and the window's place and size at a
// mouse press (kept on the screen).
int EditBoxTextWidth(int maxLength);
QRect EditBoxGeometry(int maxLength, const QPoint& mouseTwips, const QSize& screenTwips);


class FormEditBox final : public QDialog {
  Q_OBJECT

 public:
  FormEditBox(EditorWindow& main, int dxTreeID, int maxLength, const QString& text, const QPoint& mouseScreenPx);
  QLineEdit* TextInput() const { return input_; }
  int dxTreeID() const { return treeId_; }

 private:
  void cmdEnter_Click();
  EditorWindow& main_;
  int treeId_;
  QLineEdit* input_;
};

class FormColumns final : public QDialog {
  Q_OBJECT

 public:
  FormColumns(EditorWindow& main);
  QListWidget* ListIndexColumns() const { return index_; }
  QListWidget* ListDetailsColumns() const { return details_; }
  QPushButton* ButtonOK() const { return ok_; }
  QPushButton* ButtonApply() const { return apply_; }
  QPushButton* ButtonCancel() const { return cancel_; }
  void ButtonApply_Click();

 private:
  EditorWindow& main_;
  QListWidget* index_;
  QListWidget* details_;
  QPushButton* ok_;
  QPushButton* apply_;
  QPushButton* cancel_;
};

}  // namespace tq::editor
