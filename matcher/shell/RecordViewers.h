#pragma once
// The two read-only viewers: frmDetails (the fields of one node row of an object in focus) and
// frmReferences (the references of a knowledge-base or results file, positioned on one).
#include <QDialog>
#include <QMap>
#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace tq::db {
class Connection;
}
namespace tq::treegrid {
class DataControl;
class TreeGrid;
}

namespace tq::matcher {

// Refills tbl_SingleRecord of the working database with the labelled fields of one row of an
// In Focus table, emptying it first, in one transaction. A NodeID without a row leaves it empty.
// A table that is not one of the four In Focus tables throws db::DbError.
void FillSingleRecordTable(db::Connection& c, qint64 nodeId, const QString& table);

class FrmDetails final : public QDialog {
  Q_OBJECT

 public:
  explicit FrmDetails(QWidget* parent = nullptr);
  ~FrmDetails() override;
  void RecordDetails_Init(qint64 nodeId, const QString& singleDescriptionTable);
  tq::treegrid::TreeGrid* tree() const { return dxTreeSingleRecord; }

 private:
  tq::treegrid::DataControl* adodcRecordDetails = nullptr;
  tq::treegrid::TreeGrid* dxTreeSingleRecord = nullptr;
};

class FrmReferences final : public QDialog {
  Q_OBJECT

 public:
  explicit FrmReferences(QWidget* parent = nullptr);
  ~FrmReferences() override;
  // Opens the file's tbl_References and makes current the reference whose RefGUID is exactly
  // the given one (the first when it is empty or not found). Throws db::DbError.
  void SetupReferences(const QString& referencePath, const QString& referenceGuid);
  tq::treegrid::TreeGrid* tree() const { return dxTree_References; }
  // The text box of a column ("Authors", "Title", ..., "ISBN/ISSN").
  QWidget* textBox(const QString& field) const { return boxes_.value(field); }
  QString boxText(const QString& field) const;
  // The URL box's click: opens an http, https or "www." address in the browser.
  void Text_URL_Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showFocusedReference();
  tq::treegrid::DataControl* adodc_References = nullptr;
  tq::treegrid::TreeGrid* dxTree_References = nullptr;
  QMap<QString, QWidget*> boxes_;
};

// Opens the reference viewer modally; a failure to set it up closes it without a message.
void ShowReferences(const QString& referencePath, const QString& referenceGuid);
// The same, but a failure to set it up passes to the caller (db::DbError), who tells the user.
void OpenReferences(const QString& referencePath, const QString& referenceGuid);
void ShowRecordDetails(qint64 nodeId, const QString& singleDescriptionTable);

}  // namespace tq::matcher
