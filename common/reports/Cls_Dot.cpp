/*
 * Turns a branch of a tree grid into a Graphviz digraph and writes it to one text file. text()
 * clears the buffer, finds the grid's columns, then has the header, the root, the recursive walk
 * over the children and the footer append to text_ in that order. The column indexes and
 * showFrequency_ are members that the label and id helpers read, so ReadGraphColumns has to run
 * before them. ConstructBranch opens the file after the text is complete, so an error while
 * drawing leaves an earlier file as it was.
 */
#include "common/reports/Cls_Dot.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

#include "common/reports/ReportFolders.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"

namespace tq::reports {
namespace {
const QChar dq = QLatin1Char('"');

// Inside a quoted dot string a quote or backslash of a value would end or bend the label.
QString quotedPart(const QString& text) {
  QString out = text;
  // Backslashes go first: a"b has to become a\"b, and in the other order the backslash put before
  // the quote would itself be doubled and the quote would end the string.
  out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  out.replace(dq, QStringLiteral("\\\""));
  return out;
}

// Ignores case by raising the attribute alone, so the entries of a list have to be upper case.
bool inList(const QString& attribute, std::initializer_list<const char*> list) {
  const QString upper = attribute.toUpper();
  for (const char* a : list)
    if (upper == QLatin1String(a)) return true;
  return false;
}
}  // namespace

Cls_Dot::Cls_Dot(QString tempFolder) : tempFolder_(std::move(tempFolder)) {
  if (tempFolder_.isEmpty()) tempFolder_ = privateTempFolder();
}

QString Cls_Dot::GraphDotFile() const { return QDir(tempFolder_).filePath(QStringLiteral("drctdgr.txt")); }

bool Cls_Dot::IsValueOnlyAttribute(const QString& attribute) {
  return inList(attribute, {"INSTANCE", "ZONEOUT", "ZONEIN", "MINERALIZATION", "MINERALISATION", "ALTERATION"});
}

bool Cls_Dot::IsSkippedGraphAttribute(const QString& attribute) {
  return inList(attribute, {"COUNTRY", "LATITUDE", "LONGITUDE"});
}

int Cls_Dot::GetGraphFontSize(const QString& attribute) {
  return inList(attribute,
                {"ALTERATION", "MINERALIZATION", "MINERALISATION", "WEATHERING", "ZONEIN", "ZONEOUT", "ROCKHOST"})
             ? 24
             : 10;
}

QString Cls_Dot::EscapeGraphText(const QString& text) {
  QString out = text;
  out.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
  out.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
  return out;
}

QString Cls_Dot::ConstructBranch(treegrid::TreeNode* dxBranch, const QString& /*GraphTitle*/, bool ShowFrequency) {
  const QString body = text(dxBranch, ShowFrequency);
  if (tempFolder_.isEmpty()) throw std::runtime_error("No folder for the graph file");
  QFile file(GraphDotFile());
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw std::runtime_error(("Cannot write " + file.fileName() + ": " + file.errorString()).toStdString());
  const QByteArray bytes = (body + QStringLiteral("\r\n")).toUtf8();
  // QFile buffers what it is given, so the byte count alone does not show a full disk; the flush
  // brings such a failure to light while it can still be thrown.
  if (file.write(bytes) != bytes.size() || !file.flush())
    throw std::runtime_error(("Cannot write " + file.fileName() + ": " + file.errorString()).toStdString());
  return file.fileName();
}

QString Cls_Dot::text(treegrid::TreeNode* dxBranch, bool ShowFrequency) {
  if (dxBranch == nullptr) throw std::runtime_error("No node to draw");
  showFrequency_ = ShowFrequency;
  text_.clear();
  ReadGraphColumns(dxBranch);
  WriteGraphHeader();
  WriteRootBranch(dxBranch);
  WriteGraphFooter();
  return text_;
}

// Looked up anew for each text, since the next branch may belong to another grid. A node without a
// grid fails with the same error as a missing column.
void Cls_Dot::ReadGraphColumns(treegrid::TreeNode* node) {
  treegrid::TreeGrid* grid = node->grid();
  auto index = [grid](const char* field) {
    treegrid::TreeColumn* c = grid ? grid->columnByFieldName(QLatin1String(field)) : nullptr;
    if (c == nullptr) throw std::runtime_error(std::string("The tree has no column ") + field);
    return c->index();
  };
  colNodeId_ = index("NodeID");
  colNodeType_ = index("NodeType");
  colAttribute_ = index("Attribute");
  colNodeValue_ = index("NodeValue");
  colFrequency_ = index("Frequency");
}

QString Cls_Dot::cell(treegrid::TreeNode* node, int column) const { return node->text(column); }

QString Cls_Dot::id(treegrid::TreeNode* node) const { return dq + quotedPart(cell(node, colNodeId_)) + dq; }

void Cls_Dot::line(const QString& text) { text_ += QStringLiteral("    ") + text + QStringLiteral("\r\n"); }

void Cls_Dot::WriteGraphHeader() {
  text_ += QStringLiteral("digraph myGraph {\r\n");
  line(QStringLiteral("rankdir=TB;"));
  line(QStringLiteral("ranksep=1.25;"));
  line(QStringLiteral("color=white;"));
}

void Cls_Dot::WriteGraphFooter() { text_ += QLatin1Char('}'); }

// COLOR, red and always give "COLOR\nred\nalways" when frequencies are shown, else "COLOR\nred"; a
// frequency of absent is written either way. The \n is dot's own line break and is joined in after
// quotedPart has run, which would double its backslash.
QString Cls_Dot::MakeGraphNodeLabel(treegrid::TreeNode* node) const {
  const QString attribute = cell(node, colAttribute_);
  const QString frequency = cell(node, colFrequency_);
  QStringList parts;
  if (!IsValueOnlyAttribute(attribute)) parts << quotedPart(attribute);
  parts << quotedPart(cell(node, colNodeValue_));
  if (showFrequency_ || frequency.trimmed().toLower() == QLatin1String("absent")) parts << quotedPart(frequency);
  return EscapeGraphText(dq + parts.join(QStringLiteral("\\n")) + dq);
}

void Cls_Dot::WriteRootBranch(treegrid::TreeNode* root) {
  const QString rootId = id(root);
  line(rootId + QStringLiteral(" [label=") + MakeGraphNodeLabel(root) + QStringLiteral(",fontsize=42];"));
  line(QStringLiteral("\"Level-0\" [label=\" \",shape=plaintext,fontcolor=white];"));
  line(QStringLiteral("{ rank = same; \"Level-0\"; ") + rootId + QStringLiteral("; }"));
  // Root children with more than two children of their own are spread over successive rows by a
  // chain of invisible Level nodes. If three children have 3, 1 and 4 children, the first shares a
  // rank with Level-1, the second gets no anchor and the third shares a rank with Level-2, so
  // level moves on only after an anchor was written.
  int level = 1;
  for (treegrid::TreeNode* child : root->children()) {
    if (IsSkippedGraphAttribute(cell(child, colAttribute_))) continue;
    line(rootId + QStringLiteral(" -> ") + id(child) + QStringLiteral(" [style=bold];"));
    if (child->childCount() > 2) {
      const QString anchor = QStringLiteral("\"Level-%1\"").arg(level);
      line(anchor + QStringLiteral(" [label=\" \",shape=plaintext,fontcolor=white];"));
      line(QStringLiteral("\"Level-%1\" -> ").arg(level - 1) + anchor + QStringLiteral(" [color=white];"));
      line(QStringLiteral("{ rank = same; ") + anchor + QStringLiteral("; ") + id(child) + QStringLiteral("; }"));
      ++level;
    }
    WriteChildBranches(child);
  }
}

void Cls_Dot::WriteChildBranches(treegrid::TreeNode* node) {
  // Only a direct child of the root can arrive here as referring, since the loop below deals with
  // deeper ones before it recurses.
  if (cell(node, colNodeType_) == QLatin1String("referring")) return;
  const QString nodeId = id(node);
  line(nodeId + QStringLiteral(" [label=") + MakeGraphNodeLabel(node) + QStringLiteral(",fontsize=") +
       QString::number(GetGraphFontSize(cell(node, colAttribute_))) + QStringLiteral("];"));
  // Gathers the children to be drawn in one row. Referring ones stay out, as they have no node of
  // their own here, just an edge.
  QString rankGroup;
  for (treegrid::TreeNode* child : node->children()) {
    if (IsSkippedGraphAttribute(cell(child, colAttribute_))) continue;
    if (cell(child, colNodeType_) != QLatin1String("referring")) {
      line(nodeId + QStringLiteral(" -> ") + id(child) + QStringLiteral(";"));
      rankGroup += id(child) + QStringLiteral("; ");
      WriteChildBranches(child);
    } else {
      // The value of a referring child serves as the id of the target, so it is quoted the same
      // way as in id(); a different spelling would make dot add a second node.
      line(nodeId + QStringLiteral(" -> ") + dq + quotedPart(cell(child, colNodeValue_)) + dq +
           QStringLiteral(" [style=dotted,label=") + dq + quotedPart(EscapeGraphText(cell(child, colAttribute_))) +
           dq + QStringLiteral("];"));
    }
  }
  if (!rankGroup.isEmpty()) line(QStringLiteral("{ rank = same; ") + rankGroup + QStringLiteral("}"));
}

}  // namespace tq::reports
