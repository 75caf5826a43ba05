/*
 * Copies the visible columns and expanded rows of a tree grid into a new workbook through
 * libxlsxwriter and opens the result. PrintTreeViaExcel first gathers the columns, the flattened
 * rows and the deepest level, because the position of a cell depends on that level. SheetLayout
 * then sets the widths and writes the captions and rows from these numbers. The file is written
 * when the book is closed, so success is known only then, and a failure gives an empty path. The
 * small helpers above it make column names, progress arrows and file names.
 */
#include "common/reports/ExcelExport.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <vector>

#include "common/reports/OpenOutput.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/Status.h"

namespace tq::reports {
namespace {
using treegrid::TreeColumn;
using treegrid::TreeGrid;
using treegrid::TreeNode;

constexpr qint32 kMaxColumns = 16384;
constexpr qint32 kMaxRows = 1048576;
const QString kPopulating = QStringLiteral(" Populating Data... Please Be Patient... ");

// Position 0 marks the tree column, whose texts span the indent area; higher positions are plain
// data columns.
struct Listed {
  TreeColumn* column;
  int position;
};

// A parent comes before its children, which is the order of the sheet's rows. A collapsed node is
// kept, but its subtree is left out.
void collectRows(TreeNode* node, std::vector<TreeNode*>& rows) {
  rows.push_back(node);
  if (node->isExpanded() && node->hasChildren())
    for (TreeNode* child : node->children()) collectRows(child, rows);
}

// Closes the book on an early return. workbook_close also frees it, so code that closes it by hand
// has to set book to null or it would be closed twice.
struct Workbook {
  lxw_workbook* book = nullptr;
  ~Workbook() {
    if (book) workbook_close(book);
  }
};
}  // namespace

QString ColumnLetter(int k) { return k >= 1 && k <= 26 ? QString(QChar(64 + k)) : QString(); }

QString ColumnName(qint32 column) {
  if (column < 1 || column > kMaxColumns) return QStringLiteral("Out Of Range");
  QString name;
  // There is no digit for zero, hence the n - 1 in both places: 28 gives B, then 27 / 26 = 1 gives
  // A, so AB; 52 gives Z and then A, so AZ.
  for (qint32 n = column; n > 0; n = (n - 1) / 26) name.prepend(ColumnLetter((n - 1) % 26 + 1));
  return name;
}

QString NextProgressArrows(int& counter) {
  // Steps before it draws, so a counter of 0 gives two arrows and one of 9 wraps to a single
  // arrow.
  counter = (counter + 1) % 10;
  return QString(counter + 1, QLatin1Char('>')) + QLatin1Char(' ');
}

// A title of .a/b becomes _a_b before the time is added. Control characters are replaced before
// the trim, so a lone tab gives an underscore, while a title of blanks ends up empty and becomes
// Tree.
QString ExcelFileName(const QString& title, const QDateTime& when) {
  QString name;
  for (const QChar c : title.left(100)) {
    static const QString unsafe = QStringLiteral("/\\:*?\"<>|");
    name += (c.unicode() < 0x20 || c.unicode() == 0x7F || unsafe.contains(c)) ? QLatin1Char('_') : c;
  }
  name = name.trimmed();
  if (name.startsWith(QLatin1Char('.'))) name[0] = QLatin1Char('_');
  if (name.isEmpty()) name = QStringLiteral("Tree");
  return name + QLatin1Char(' ') + when.toString(QStringLiteral("yyyy-MM-dd HHmmss")) + QStringLiteral(".xlsx");
}

namespace {

// A new file in the folder, never over an earlier workbook: the user may still have it open.
QString freeWorkbookPath(const QString& folder, const QString& title, const QDateTime& when) {
  QString path = QDir(folder).filePath(ExcelFileName(title, when));
  // chopped(5) takes off ".xlsx", so a second export of the same title within one second ends in "
  // (2).xlsx".
  for (int n = 2; QFile::exists(path); ++n)
    path = QDir(folder).filePath(ExcelFileName(title, when).chopped(5) + QStringLiteral(" (%1).xlsx").arg(n));
  return path;
}

struct Formats {
  lxw_format *top, *topWrap, *caption, *captionWrap, *treeCell, *dataCell;
};

Formats makeFormats(lxw_workbook* book) {
  // The two align calls do not undo each other, as libxlsxwriter keeps vertical and horizontal
  // alignment apart. The formats belong to the book and are gone once it is closed.
  auto format = [&](bool bold, bool centre, bool wrap, bool border) {
    lxw_format* f = workbook_add_format(book);
    format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
    if (bold) format_set_bold(f);
    if (centre) format_set_align(f, LXW_ALIGN_CENTER);
    if (wrap) format_set_text_wrap(f);
    if (border) format_set_border(f, LXW_BORDER_THIN);
    return f;
  };
  Formats f{};
  f.top = format(false, false, false, false);
  f.topWrap = format(false, false, true, false);
  f.caption = format(true, true, false, false);
  f.captionWrap = format(true, true, true, false);
  f.treeCell = format(false, false, false, true);
  f.dataCell = format(false, false, true, true);
  return f;
}

// The sheet's layout, columns 0-based: indents 0..D, the tree area's end D+1, data columns p+D+1.
struct SheetLayout {
  lxw_worksheet* ws;
  const Formats& formats;
  const std::vector<Listed>& listed;
  qint32 V;  // visible columns
  qint32 D;  // deepest level
  int treeColumnIndex;

  // With D = 2 the indents are columns 0 to 2, the tree area ends at column 3 and position 1 lands
  // in column 4. Without rows D is -1, and the tree area shrinks to column 0.
  lxw_col_t treeEnd() const { return static_cast<lxw_col_t>(D + 1); }
  lxw_col_t dataColumn(const Listed& l) const { return static_cast<lxw_col_t>(l.position + D + 1); }

  void setColumnWidths(const std::vector<TreeNode*>& rows, bool matcher) const {
    const double indentWidth = matcher ? 3 : 1;
    if (D >= 0) worksheet_set_column(ws, 0, static_cast<lxw_col_t>(D), indentWidth, formats.top);
    // Fitted to the deepest level's texts, the only tree texts that end in this column unmerged.
    qsizetype longest = 0;
    for (TreeNode* n : rows)
      if (n->level() == D && treeColumnIndex >= 0) longest = std::max(longest, n->text(treeColumnIndex).size());
    // Two characters of air are added, so a longest text of 20 gives a width of 22; 255 is the
    // widest column Excel takes.
    worksheet_set_column(ws, treeEnd(), treeEnd(), std::min<double>(255, static_cast<double>(longest) + 2), formats.top);
    for (const Listed& l : listed)
      if (l.position > 0)
        worksheet_set_column(ws, dataColumn(l), dataColumn(l), l.column->width() / 100.0 * 1.2, formats.topWrap);
  }

  void writeCaptions() const {
    for (const Listed& l : listed) {
      const QByteArray text = l.column->caption().toUtf8();
      if (l.position == 0) {
        if (treeEnd() > 0)
          worksheet_merge_range(ws, 0, 0, 0, treeEnd(), text.constData(), formats.caption);
        else
          worksheet_write_string(ws, 0, 0, text.constData(), formats.caption);
      } else {
        worksheet_write_string(ws, 0, dataColumn(l), text.constData(), formats.captionWrap);
      }
    }
  }

  void writeRow(lxw_row_t r, TreeNode* node) const {
    const qint32 L = node->level();
    const lxw_col_t t = static_cast<lxw_col_t>(L + 1);
    if (L >= 1) worksheet_merge_range(ws, r, 0, r, static_cast<lxw_col_t>(L), "", formats.top);
    const QByteArray text = treeColumnIndex >= 0 ? node->text(treeColumnIndex).toUtf8() : QByteArray();
    // libxlsxwriter refuses to merge a single cell, so a text that starts in the last tree column
    // is written plainly. With D = 2, a node of level 1 has its indent in columns 0 to 1 and its
    // text in 2 to 3, while one of level 2 has its text in column 3 alone.
    if (t < treeEnd())
      worksheet_merge_range(ws, r, t, r, treeEnd(), text.constData(), formats.treeCell);
    else
      worksheet_write_string(ws, r, t, text.constData(), formats.treeCell);
    for (const Listed& l : listed) {
      if (l.position == 0) continue;
      const QByteArray data = node->text(l.column->index()).toUtf8();
      worksheet_write_string(ws, r, dataColumn(l), data.constData(), formats.dataCell);
    }
    // Data columns left empty by a hidden position still carry the row's borders.
    const lxw_col_t lastData = static_cast<lxw_col_t>(std::max<qint32>(V + D, D + 1));
    for (lxw_col_t c = treeEnd() + 1; c <= lastData && V > 1; ++c) {
      bool written = false;
      for (const Listed& l : listed) written = written || (l.position > 0 && l.position + D + 1 == static_cast<qint32>(c));
      if (!written) worksheet_write_blank(ws, r, c, formats.dataCell);
    }
  }
};

}  // namespace

QString PrintTreeViaExcel(TreeGrid* tree, const ExcelExportOptions& options, const QString& folder,
                          int& progressCounter) {
  ui::BusyPointer hourglass;
  const bool matcher = options.kind == ExcelExportOptions::Kind::Matcher;
  auto status = [&](const QString& text) {
    if (matcher) ui::ShowStatus(text);
  };
  auto progress = [&] {
    if (matcher) ui::ShowStatus(kPopulating + NextProgressArrows(progressCounter));
  };
  if (tree == nullptr || folder.isEmpty() || !QDir().mkpath(folder)) return {};
  const QString path =
      freeWorkbookPath(folder, options.title, options.now.isValid() ? options.now : QDateTime::currentDateTime());

  status(kPopulating);
  std::vector<Listed> listed;
  for (TreeColumn* c : tree->columns())
    if (c->isVisible()) listed.push_back({c, c->displayPosition()});
  const qint32 V = static_cast<qint32>(listed.size());

  std::vector<TreeNode*> rows;
  const auto& roots = tree->roots();
  for (size_t i = 0; i < roots.size() && (matcher || i == 0); ++i) collectRows(roots[i], rows);
  qint32 D = -1;
  for (TreeNode* n : rows) D = std::max<qint32>(D, n->level());
  // The sheet uses V + D + 1 columns, so 3 visible columns and a deepest level of 2 take 6. The
  // sum is made in 64 bits so that it cannot overflow before the test.
  if (static_cast<qint64>(V) + D + 1 > kMaxColumns) return {};
  // One row is kept for the captions, so at most 1048575 nodes are written and later ones are
  // dropped.
  if (static_cast<qint64>(rows.size()) + 1 > kMaxRows) rows.resize(kMaxRows - 1);

  Workbook wb;
  const QByteArray file = QFile::encodeName(path);
  wb.book = workbook_new(file.constData());
  if (wb.book == nullptr) return {};
  lxw_worksheet* ws = workbook_add_worksheet(wb.book, "Sheet1");
  if (ws == nullptr) return {};
  const Formats formats = makeFormats(wb.book);

  status(kPopulating + QStringLiteral("> "));
  if (matcher) {
    QString title = options.title;
    // An ampersand starts a code in an Excel page header, as in &C for the centre, so R&D has to
    // go in as R&&D.
    title.replace(QLatin1Char('&'), QStringLiteral("&&"));
    const QByteArray header = (QStringLiteral("&C") + title).toUtf8().left(255);
    worksheet_set_header(ws, header.constData());
  }
  int treeColumnIndex = -1;
  for (const Listed& l : listed)
    if (l.position == 0) treeColumnIndex = l.column->index();
  const SheetLayout sheet{ws, formats, listed, V, D, treeColumnIndex};
  sheet.setColumnWidths(rows, matcher);
  sheet.writeCaptions();

  status(kPopulating + QStringLiteral(">> "));
  lxw_row_t r = 1;
  for (TreeNode* node : rows) {
    if (node->level() == 0) progress();  // once per root, then once per row, as the arrows have always run
    progress();
    sheet.writeRow(r++, node);
  }
  // Only moves the arrows on; the cells got their formats as they were written.
  for (size_t i = 0; i < rows.size(); ++i) progress();  // the formatting pass
  // The book is gone after this call even when it fails, so the pointer is cleared before the
  // result is looked at. A file left by a failed close is removed, and a good one is opened only
  // now that it is complete.
  const lxw_error closed = workbook_close(wb.book);
  wb.book = nullptr;
  if (closed != LXW_NO_ERROR) {
    QFile::remove(path);
    return {};
  }
  status(QStringLiteral(" Ready. "));
  OpenWrittenFile(path, OutputKind::Workbook);
  return path;
}

}  // namespace tq::reports
