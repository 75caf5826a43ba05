#pragma once
// Frame_RefDetails: the thirteen reference fields that the new-object dialog, the reference list
// editor and the attribute dialog share, with their limits, key filters and the type list.
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>

#include "editor/store/References.h"

namespace tq::editor {

// The key code a numeric field keeps: digits, backspace, 12, Esc, "#", "$", "-", "." and 144;
// 0 drops every other key.
int FilterNumericKey(int keyAscii);
// 0 for Enter, any other code unchanged.
int FilterEnterKey(int keyAscii);

// The entry of a reference list that makes a new reference.
inline const QString kNewReference = QStringLiteral("<New Reference>");

// The entries of the publication-type list, the blank one first.
const QStringList& PublicationTypes();

class ReferenceFieldsFrame final : public QGroupBox {
  Q_OBJECT

 public:
  ReferenceFieldsFrame(const QString& caption, QWidget* parent);

  ReferenceFields fields() const;
  // Shows a stored reference; a type that is Null, blank or "System" shows the blank entry.
  void show(const ReferenceFields& f);
  void clear();
  // Locked fields on light grey with the URL drawn as a link, or open fields.
  void setViewLook(bool view);

  QLineEdit* Text_Authors() const { return authors_; }
  QPlainTextEdit* Text_Title() const { return title_; }
  QLineEdit* Text_Year() const { return year_; }
  QComboBox* Combo_Type() const { return type_; }
  QLineEdit* Text_Publication() const { return publication_; }
  QLineEdit* Text_Volume() const { return volume_; }
  QLineEdit* Text_StartPage() const { return startPage_; }
  QLineEdit* Text_EndPage() const { return endPage_; }
  QLineEdit* Text_Editor() const { return editor_; }
  QLineEdit* Text_URL() const { return url_; }
  QLineEdit* Text_Publisher() const { return publisher_; }
  QLineEdit* Text_ISBN() const { return isbn_; }
  QPlainTextEdit* Text_Notes() const { return notes_; }

 signals:
  void authorsChanged();
  void urlClicked();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* line(const QString& name, int maxLength);
  QPlainTextEdit *title_, *notes_;
  QLineEdit *authors_, *year_, *publication_, *volume_, *startPage_, *endPage_, *editor_, *url_, *publisher_, *isbn_;
  QComboBox* type_;
  bool viewLook_ = false;
};

// The fields on a scroll area of their own (its widget), which scrolls them up and down where the
// window is too low for all of them.
QScrollArea* ScrollingReferenceFields(const QString& caption, QWidget* parent);

}  // namespace tq::editor
