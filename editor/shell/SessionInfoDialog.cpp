/*
 * Shows a small fixed-size dialog that asks for the user's initials and contact information and
 * hands both to WriteUserInfo() on OK. The constructor fills the fields from the program state,
 * and OK stays enabled only while both hold more than spaces. One number, focused_, chooses the
 * control that gets the focus and also the field that blinks. The blinking is driven by a timer
 * and ends when that field receives text or the dialog closes. OK, Cancel and the title bar's
 * close button all leave through done(), which stops the timer and remembers the dialog's place.
 */
#include "editor/shell/SessionInfoDialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "editor/shell/EditorSettings.h"
#include "editor/shell/EditorState.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Units.h"

namespace tq::editor {

namespace {

void place(QWidget* w, double left, double top, double width, double height) { ui::placeTw(w, left, top, width, height); }

// The fractional size needs setPointSizeF(); 9.75 points are 13 pixels at 96 dpi.
QFont dialogFont(QWidget* w) {
  QFont f = w->font();
  f.setPointSizeF(9.75);
  return f;
}

bool hasText(const QLineEdit* e) { return !e->text().trimmed().isEmpty(); }

}  // namespace

QColor SessionInfoDialog::flashColor() { return ui::colorFromBgr(0xF1C4FF); }

SessionInfoDialog::SessionInfoDialog(int defaultFocusedControl, bool flashOn, QWidget* mainWindow)
    : QDialog(mainWindow), focused_(defaultFocusedControl), main_(mainWindow) {
  setObjectName("Dialog_SessionInfo");
  setWindowTitle("Session Info");
  // CustomizeWindowHint turns off the default title bar buttons, so only the title and the close
  // button named here remain.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* idLabel = new QLabel("User Initials:", this);
  idLabel->setObjectName("UserIDLabel");
  auto* orgLabel = new QLabel("Contact Information:", this);
  orgLabel->setObjectName("OrganizationLabel");
  userId_ = new QLineEdit(this);
  userId_->setObjectName("UserIDText");
  userId_->setMaxLength(5);
  organization_ = new QLineEdit(this);
  organization_->setObjectName("OrganizationText");
  organization_->setMaxLength(100);
  ok_ = new QPushButton("OK", this);
  ok_->setObjectName("OKButton");
  ok_->setDefault(true);
  cancel_ = new QPushButton("Cancel", this);
  cancel_->setObjectName("CancelButton");
  // An auto-default button becomes the one Enter presses once it has the focus; switching this off
  // keeps Enter on OK.
  cancel_->setAutoDefault(false);
  // The fonts must be set before the widths are measured below, or the labels would be sized for
  // another font.
  for (QWidget* w : std::initializer_list<QWidget*>{idLabel, orgLabel, userId_, organization_}) w->setFont(dialogFont(w));
  idLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  orgLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The twips are least sizes: the labels and buttons grow to their texts in this font, and the
  // rest moves along.
  const double labelW = std::max(ui::fitWidthTw(idLabel, 1860), ui::fitWidthTw(orgLabel, 1860));
  const double buttonW = std::max(ui::fitWidthTw(ok_, 1215), ui::fitWidthTw(cancel_, 1215));
  // Columns are added up from left to right. With the least widths the fields start at 60 + 1860 +
  // 60 = 1980, the buttons at 1980 + 2655 + 90 = 4725, and the dialog is 4725 + 1215 + 90 = 6030
  // twips wide.
  const double fieldsLeft = 60 + labelW + 60;
  const double buttonsLeft = fieldsLeft + 2655 + 90;
  place(idLabel, 60, 300, labelW, 285);
  place(userId_, fieldsLeft, 240, 1185, 360);
  place(orgLabel, 60, 690, labelW, 285);
  place(organization_, fieldsLeft, 630, 2655, 360);
  place(ok_, buttonsLeft, 210, buttonW, 375);
  place(cancel_, buttonsLeft, 630, buttonW, 375);
  setFixedSize(ui::twipsToPixels(buttonsLeft + buttonW + 90), ui::twipsToPixels(1065));
  flasher_ = new QTimer(this);
  flasher_->setObjectName("TimerFlasher");
  // Each tick changes the colour once, so a full blink takes 1.5 seconds.
  flasher_->setInterval(750);
  connect(flasher_, &QTimer::timeout, this, [this] { flash(); });

  const EditorState& s = Program();
  userId_->setText(s.UserInitials);
  organization_->setText(s.ContactInfo);
  // The change handlers are connected only after the fields are filled, so the first state of OK
  // has to be set here.
  ok_->setEnabled(hasText(userId_) && hasText(organization_));
  connect(userId_, &QLineEdit::textChanged, this, [this] { textChanged(userId_); });
  connect(organization_, &QLineEdit::textChanged, this, [this] { textChanged(organization_); });
  connect(ok_, &QPushButton::clicked, this, [this] { OKButton_Click(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
  PlaceDialog(this, main_, Program().SessionDialog);
  if (flashOn) flasher_->start();
  ui::RegisterForm(this);
}

SessionInfoDialog::~SessionInfoDialog() = default;

void SessionInfoDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  QWidget* target = nullptr;
  switch (focused_) {
    case 0: target = userId_; break;
    case 1: target = organization_; break;
    // A disabled button cannot take the focus, so a disabled OK counts as no target.
    case 2: target = ok_->isEnabled() ? ok_ : nullptr; break;
    case 3: target = cancel_; break;
    default: break;
  }
  if (target) target->setFocus();
  else if (QWidget* f = focusWidget()) f->clearFocus();
}

void SessionInfoDialog::keyPressEvent(QKeyEvent* event) {
  // Cancel is not bound to Escape.
  if (event->key() == Qt::Key_Escape) return;
  // Other keys keep their dialog meaning; Enter, for one, clicks OK if it is enabled.
  QDialog::keyPressEvent(event);
}

// Null when the focus number names a button or nothing; the timer may then still run, but flash()
// does nothing.
QLineEdit* SessionInfoDialog::flashedField() const {
  if (focused_ == 0) return userId_;
  if (focused_ == 1) return organization_;
  return nullptr;
}

void SessionInfoDialog::textChanged(QLineEdit* field) {
  ok_->setEnabled(hasText(userId_) && hasText(organization_));
  // Only text in the blinking field ends the blinking, and emptying the field later does not start
  // it again. The palette is reset because the timer may have stopped in the coloured phase.
  if (hasText(field) && field == flashedField()) {
    flasher_->stop();
    field->setPalette(QPalette());
  }
}

void SessionInfoDialog::flash() {
  QLineEdit* field = flashedField();
  if (!field) return;
  QPalette p = field->palette();
  // The phase is not stored but read from the field's own palette: if the base is the flash
  // colour, this tick restores the normal one, otherwise it sets the flash colour.
  const bool plain = p.color(QPalette::Base) != flashColor();
  p.setColor(QPalette::Base, plain ? flashColor() : QPalette().color(QPalette::Base));
  field->setPalette(p);
}

void SessionInfoDialog::OKButton_Click() {
  // The texts are passed as typed; the trimming in hasText() serves only the test for blanks.
  WriteUserInfo(userId_->text(), organization_->text());
  accept();
}

void SessionInfoDialog::done(int result) {
  flasher_->stop();
  // The place is taken before QDialog::done() hides the window, and for a cancelled dialog as
  // well.
  RememberDialogPlace(this, Program().SessionDialog);
  QDialog::done(result);
}

}  // namespace tq::editor
