#pragma once
// A tree grid's visible columns and expanded rows in a new .xlsx workbook, opened with the
// desktop's spreadsheet program: one narrow indent column per level, the tree texts merged to
// the end of the tree area, borders around each row's texts, the title in the page header.
#include <QDateTime>
#include <QString>

namespace tq::treegrid {
class TreeGrid;
}

namespace tq::reports {

struct ExcelExportOptions {
  enum class Kind {
    Matcher,  // every root, indent width 3, the title in the page header, status texts
    Editor    // the first root only, indent width 1, no header, no status texts
  };
  Kind kind = Kind::Matcher;
  QString title;
  QDateTime now;  // names the file; invalid: the current time
};

// "A" for 1 up to "XFD" for 16384; "Out Of Range" outside.
QString ColumnName(qint32 column);
QString ColumnLetter(int k);  // 64 + k as a letter for 1 to 26; empty for 0
// Advances the counter (0 to 9, cycling) and gives counter + 1 ">" and a blank.
QString NextProgressArrows(int& counter);
// The workbook's file name: the title made safe for a file name, then the time.
QString ExcelFileName(const QString& title, const QDateTime& when);

// Writes the workbook into `folder` (never over an earlier one) and opens it. Status texts go to
// the status bar, their arrows cycling with progressCounter. Returns the path, or empty after a
// failure (which the user is not told of).
QString PrintTreeViaExcel(treegrid::TreeGrid* tree, const ExcelExportOptions& options, const QString& folder,
                          int& progressCounter);

}  // namespace tq::reports
