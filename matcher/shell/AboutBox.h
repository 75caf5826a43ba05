#pragma once
// The About box (also the start-up splash) and the exit splash.
#include <QDialog>

class QLabel;
class QPushButton;

namespace tq::matcher {

inline const QString kMakerName = QStringLiteral("Tarnwell");

// The description lines both windows show; the notice year is the clock's, at least 2003.
QString AboutDescriptionText(int year);

class AboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit AboutBox(QWidget* parent = nullptr);
  // 1: the start-up splash, shown without blocking with OK disabled; otherwise the modal box.
  void Display(int openStyle);

  QLabel* descriptionLabel() const { return description_; }
  QLabel* mdacLabel() const { return mdac_; }
  QPushButton* okButton() const { return ok_; }

 protected:
  void reject() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void cmdOK_Click();
  QLabel* description_;
  QLabel* mdac_;
  QPushButton* ok_;
};

class ExitSplash : public QDialog {
  Q_OBJECT

 public:
  explicit ExitSplash(QWidget* parent = nullptr);
  void Display(int openStyle);
  QLabel* descriptionLabel() const { return description_; }
  QLabel* thankYouLabel() const { return thanks_; }

 protected:
  void reject() override {}
  void closeEvent(QCloseEvent* event) override;

 private:
  QLabel* description_;
  QLabel* thanks_;
};

}  // namespace tq::matcher
