#pragma once
// The About box (also the start-up splash) and the exit splash of each program of the system.
// What differs between the programs comes from the program's AboutHost.
#include <QDialog>
#include <QPixmap>
#include <QString>

#include "common/ProductInfo.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace tq {

// What the About box and the splashes take from the program that shows them.
class AboutHost {
 public:
  virtual ~AboutHost() = default;
  // The product as the description names it ("Tessor") and its version ("v3.1.3").
  virtual QString productName() const = 0;
  virtual QString productVersion() const = 0;
  // The program's caption, as it follows "About " and "Exiting ".
  virtual QString appCaption() const = 0;
  // The version of the database engine under the program's working database, asked when the
  // modal box opens; empty while that database is not open (no version line is shown then).
  virtual QString dataEngineVersion() const = 0;
  // The modal box was closed with OK: the program takes input again.
  virtual void aboutBoxClosed() = 0;
  // The description lines; empty: AboutDescriptionText of the product.
  virtual QString descriptionText() const { return {}; }
  // A "&System Info..." button under OK, and what it does.
  virtual bool offersSystemInfo() const { return false; }
  virtual void systemInfoClicked() {}
  // The splash hides its buttons (else it shows OK disabled).
  virtual bool splashHidesButtons() const { return false; }
};

// The logo picture both windows show: the system's mark over the product's name.
QPixmap AboutLogo(const QString& productName);

// The description lines both windows show; the notice year is the clock's, at least 2003.
QString AboutDescriptionText(const QString& productName, const QString& productVersion, int year);

class AboutBox final : public QDialog {
  Q_OBJECT

 public:
  // The host outlives the box.
  explicit AboutBox(AboutHost& host, QWidget* parent = nullptr);
  // 1: the start-up splash, shown without blocking with OK disabled; otherwise the modal box.
  void Display(int openStyle);

  QLabel* descriptionLabel() const { return description_; }
  QLabel* mdacLabel() const { return mdac_; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* sysInfoButton() const { return sysInfo_; }

 protected:
  // QDialog
  void reject() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void cmdOK_Click();
  void fitToTexts();
  AboutHost& host_;
  QLabel* description_;
  QLabel* mdac_;
  QPushButton* ok_;
  QPushButton* sysInfo_ = nullptr;
};

class ExitSplash final : public QDialog {
  Q_OBJECT

 public:
  explicit ExitSplash(AboutHost& host, QWidget* parent = nullptr);
  void Display(int openStyle);
  QLabel* descriptionLabel() const { return description_; }
  QLabel* thankYouLabel() const { return thanks_; }
  // A long step of the exit (a file's compaction) under the thanks: its text and how far it is;
  // shown from the first call on, drawn at once.
  void ShowProgress(const QString& text, int done, int total);
  QLabel* progressLabel() const { return progressText_; }
  QProgressBar* progressBar() const { return progressBar_; }

 protected:
  // QDialog
  void reject() override {}
  void closeEvent(QCloseEvent* event) override;

 private:
  void fitToTexts();
  AboutHost& host_;
  QLabel* description_;
  QLabel* thanks_;
  QLabel* progressText_ = nullptr;
  QProgressBar* progressBar_ = nullptr;
};

}  // namespace tq
