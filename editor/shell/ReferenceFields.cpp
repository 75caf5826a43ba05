/*
 * Builds the group box of reference fields and moves a ReferenceFields record in and out of its
 * widgets. show() fills the widgets and fields() reads them back, so text on screen is the only
 * copy of the data. Key presses in the fields pass through eventFilter(), which turns each into a
 * character code and swallows those the two filter functions map to 0. setViewLook() switches
 * between locked and open fields, and its flag also decides whether a click on the URL field is
 * reported as urlClicked(). ScrollingReferenceFields() wraps the box in a scroll area.
 */
#include "editor/shell/ReferenceFields.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

#include "platform/ui/Units.h"

namespace tq::editor {

int FilterNumericKey(int k) {
  // Codes 35, 36, 45 and 46 are the characters "#", "$", "-" and "." here, since keyAscii()
  // supplies character codes and not key positions.
  if ((k >= 48 && k <= 57) || k == 8 || k == 12 || k == 27 || k == 35 || k == 36 || k == 45 || k == 46 || k == 144)
    return k;
  return 0;
}

int FilterEnterKey(int k) { return k == 13 ? 0 : k; }

const QStringList& PublicationTypes() {
  static const QStringList types{" ",
                                 "Audiovisual Material",
                                 "Book",
                                 "Book Edited",
                                 "Book Section",
                                 "Computer Program",
                                 "Conference Proceedings",
                                 "Document",
                                 "Electronic Source",
                                 "Generic",
                                 "Journal Article",
                                 "Magazine Article",
                                 "Map",
                                 "Newspaper Article",
                                 "Note",
                                 "Personal Communication",
                                 "Report",
                                 "Thesis"};
  return types;
}

namespace {

// Enter, Backspace and Escape are answered by key, so their codes do not depend on the text the
// event carries; both Enter keys give 13. Other keys give the code of their single character, for
// example "7" gives 55.
int keyAscii(const QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return 13;
  if (e->key() == Qt::Key_Backspace) return 8;
  if (e->key() == Qt::Key_Escape) return 27;
  const QString t = e->text();
  return t.size() == 1 ? t.at(0).unicode() : -1;  // -1: no character (arrows, Delete, ...)
}

}  // namespace

// Makes a line edit owned by the frame and watched by eventFilter(). The limit holds for setText()
// as well as for typing, so show() cuts a longer stored value to maxLength.
QLineEdit* ReferenceFieldsFrame::line(const QString& name, int maxLength) {
  auto* e = new QLineEdit(this);
  e->setObjectName(name);
  e->setMaxLength(maxLength);
  e->installEventFilter(this);
  return e;
}

ReferenceFieldsFrame::ReferenceFieldsFrame(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {
  setObjectName("Frame_RefDetails");
  authors_ = line("Text_Authors", 255);
  // textChanged also fires when code sets the text, so show() and clear() emit authorsChanged()
  // too whenever they alter the authors.
  connect(authors_, &QLineEdit::textChanged, this, &ReferenceFieldsFrame::authorsChanged);
  title_ = new QPlainTextEdit(this);
  title_->setObjectName("Text_Title");
  title_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  title_->installEventFilter(this);
  year_ = line("Text_Year", 4);
  type_ = new QComboBox(this);
  type_->setObjectName("Combo_Type");
  type_->addItems(PublicationTypes());
  // Adding items to an empty combo box selects the first one. Index -1 undoes that, and fields()
  // returns a null Type until show() or the user picks an entry.
  type_->setCurrentIndex(-1);
  publication_ = line("Text_Publication", 255);
  volume_ = line("Text_Volume", 5);
  startPage_ = line("Text_StartPage", 5);
  endPage_ = line("Text_EndPage", 5);
  editor_ = line("Text_Editor", 255);
  url_ = line("Text_URL", 255);
  publisher_ = line("Text_Publisher", 255);
  isbn_ = line("Text_ISBN", 15);
  notes_ = new QPlainTextEdit(this);
  notes_->setObjectName("Text_Notes");
  notes_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  notes_->installEventFilter(this);
  // The multi-line boxes get fixed heights from the font: with a font 16 pixels high a line counts
  // 24, so the title is 48 and the notes 72 pixels high.
  const int lineH = QFontMetrics(font()).height() + 8;
  title_->setFixedHeight(lineH * 2);
  notes_->setFixedHeight(lineH * 3);

  // The grid has six columns: labels start in column 0, and a full-width field spans columns 1 to
  // 5. Rows with several fields share those columns, as the publisher (1 to 3) does with the ISBN
  // label (4) and field (5).
  auto* g = new QGridLayout(this);
  auto label = [&](const QString& name, const QString& text) {
    auto* l = new QLabel(text, this);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
  };
  g->addWidget(label("Label_Authors", "Authors:"), 0, 0);
  g->addWidget(authors_, 0, 1, 1, 5);
  g->addWidget(label("Label_Title", "Title:"), 1, 0);
  g->addWidget(title_, 1, 1, 1, 5);
  g->addWidget(label("Label_Year", "Year:"), 2, 0);
  g->addWidget(year_, 2, 1);
  g->addWidget(label("Label_Type", "Publication Type:"), 2, 2, 1, 2);
  g->addWidget(type_, 2, 4, 1, 2);
  g->addWidget(label("Label_Publication", "Publication:"), 3, 0);
  g->addWidget(publication_, 3, 1, 1, 5);
  g->addWidget(label("Label_Volume", "Volume:"), 4, 0);
  g->addWidget(volume_, 4, 1);
  g->addWidget(label("Label_StartPage", "Start Page:"), 4, 2);
  g->addWidget(startPage_, 4, 3);
  g->addWidget(label("Label_EndPage", "End Page:"), 4, 4);
  g->addWidget(endPage_, 4, 5);
  g->addWidget(label("Label_Editor", "Editor:"), 5, 0);
  g->addWidget(editor_, 5, 1, 1, 5);
  g->addWidget(label("Label_URL", "URL:"), 6, 0);
  g->addWidget(url_, 6, 1, 1, 5);
  g->addWidget(label("Label_Publisher", "Publisher:"), 7, 0);
  g->addWidget(publisher_, 7, 1, 1, 3);
  g->addWidget(label("Label_ISBN", "ISBN / ISSN:"), 7, 4);
  g->addWidget(isbn_, 7, 5);
  g->addWidget(label("Label_Notes", "Notes:"), 8, 0);
  g->addWidget(notes_, 8, 1, 1, 5);
}

bool ReferenceFieldsFrame::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int k = keyAscii(static_cast<QKeyEvent*>(event));
    // Keys without a single character, such as the arrows and Delete, must pass on here, or the
    // fields could not be edited with them.
    if (k < 0) return false;
    if (watched == year_ || watched == volume_ || watched == startPage_ || watched == endPage_)
      return FilterNumericKey(k) == 0;
    // Returning true swallows the key. Enter is stopped here so that it neither breaks the line in
    // the title and notes nor reaches the dialog from these fields.
    if (watched == authors_ || watched == title_ || watched == publication_ || watched == notes_)
      return FilterEnterKey(k) == 0;
  }
  // The URL field acts as a link only in view look; in edit look a click just places the cursor.
  // The event still goes on to the field, because false is returned below.
  if (watched == url_ && event->type() == QEvent::MouseButtonRelease && viewLook_) emit urlClicked();
  return false;
}

ReferenceFields ReferenceFieldsFrame::fields() const {
  ReferenceFields f;
  f.Authors = authors_->text();
  f.Title = title_->toPlainText();
  f.Year = year_->text();
  // No selection gives a null string, while the blank entry gives its own text, a single space.
  // show() trims before testing, so both come back as the blank entry.
  f.Type = type_->currentIndex() < 0 ? QString() : type_->currentText();
  f.Publication = publication_->text();
  f.Volume = volume_->text();
  f.StartPage = startPage_->text();
  f.EndPage = endPage_->text();
  f.Editor = editor_->text();
  f.URL = url_->text();
  f.Publisher = publisher_->text();
  f.ISBN = isbn_->text();
  f.Notes = notes_->toPlainText();
  return f;
}

// This overload hides QWidget::show() for calls made on a ReferenceFieldsFrame, so making the
// frame visible takes setVisible() or a base class pointer.
void ReferenceFieldsFrame::show(const ReferenceFields& f) {
  authors_->setText(f.Authors);
  title_->setPlainText(f.Title);
  year_->setText(f.Year);
  const QString t = f.Type.trimmed();
  // findText() matches the whole text and its case: "Map" gives index 12, but "map" or a type not
  // in the list gives -1 and falls back to the blank entry. fields() then returns a space instead
  // of the stored type.
  const int i = (t.isEmpty() || t == "System") ? 0 : type_->findText(f.Type);
  type_->setCurrentIndex(i < 0 ? 0 : i);
  publication_->setText(f.Publication);
  volume_->setText(f.Volume);
  startPage_->setText(f.StartPage);
  endPage_->setText(f.EndPage);
  editor_->setText(f.Editor);
  url_->setText(f.URL);
  publisher_->setText(f.Publisher);
  isbn_->setText(f.ISBN);
  notes_->setPlainText(f.Notes);
  // setText() leaves the cursor at the end, which would scroll a long text to its tail; position 0
  // shows its beginning.
  for (QLineEdit* e : {authors_, publication_, editor_, url_, publisher_}) e->setCursorPosition(0);
}

// Leaves the type on the blank entry, index 0, and not on -1 as after construction.
void ReferenceFieldsFrame::clear() { show({}); }

void ReferenceFieldsFrame::setViewLook(bool view) {
  viewLook_ = view;
  const QColor grey = ui::colorFromBgr(0x00E0E0E0);
  for (QLineEdit* e : {authors_, year_, publication_, volume_, startPage_, endPage_, editor_, url_, publisher_, isbn_}) {
    e->setReadOnly(view);
    QPalette p = e->palette();
    // The open colour is taken from the frame's palette and not from the field's, which may still
    // hold the grey of the view look.
    p.setColor(QPalette::Base, view ? grey : palette().color(QPalette::Base));
    e->setPalette(p);
  }
  for (QPlainTextEdit* e : {title_, notes_}) {
    e->setReadOnly(view);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, view ? grey : palette().color(QPalette::Base));
    e->setPalette(p);
  }
  // A combo box has no read-only state, so it is disabled instead.
  type_->setEnabled(!view);
  QFont f = url_->font();
  f.setUnderline(view);
  url_->setFont(f);
  QPalette p = url_->palette();
  p.setColor(QPalette::Text, view ? ui::colorFromBgr(0x00FF0000) : palette().color(QPalette::Text));
  url_->setPalette(p);
  url_->setCursor(view ? Qt::PointingHandCursor : Qt::IBeamCursor);
}

QScrollArea* ScrollingReferenceFields(const QString& caption, QWidget* parent) {
  auto* area = new QScrollArea(parent);
  area->setObjectName("RefDetailsScroll");
  area->setFrameShape(QFrame::NoFrame);
  // The frame follows the width of the area, so only the vertical direction ever needs a scroll
  // bar.
  area->setWidgetResizable(true);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The area takes ownership of the frame; callers reach it through widget().
  area->setWidget(new ReferenceFieldsFrame(caption, area));
  return area;
}

}  // namespace tq::editor
