#pragma once
// The dot text of one object of a knowledge base, as a tree grid shows it: attribute nodes with
// their value (and frequency), the parent links as edges, referring attributes as dotted edges to
// the node they name. Written to drctdgr.txt in the private scratch folder.
#include <QString>

namespace tq::treegrid {
class TreeNode;
}

namespace tq::reports {

class Cls_Dot {
 public:
  // tempFolder: where drctdgr.txt goes; empty for the process's private folder.
  explicit Cls_Dot(QString tempFolder = {});

  // The text of the branch under dxBranch (columns NodeID, NodeType, Attribute, NodeValue and
  // Frequency of its grid), written in UTF-8; returns the file's path. The title is not drawn.
  // Throws std::runtime_error for a missing column or a file that cannot be written.
  QString ConstructBranch(treegrid::TreeNode* dxBranch, const QString& GraphTitle, bool ShowFrequency);
  // The text without writing it, for the same arguments.
  QString text(treegrid::TreeNode* dxBranch, bool ShowFrequency);

  QString GraphDotFile() const;

  static bool IsValueOnlyAttribute(const QString& attribute);
  static bool IsSkippedGraphAttribute(const QString& attribute);
  static int GetGraphFontSize(const QString& attribute);
  static QString EscapeGraphText(const QString& text);

 private:
  void ReadGraphColumns(treegrid::TreeNode* node);
  void WriteGraphHeader();
  void WriteRootBranch(treegrid::TreeNode* root);
  void WriteChildBranches(treegrid::TreeNode* node);
  void WriteGraphFooter();
  QString MakeGraphNodeLabel(treegrid::TreeNode* node) const;
  QString cell(treegrid::TreeNode* node, int column) const;
  QString id(treegrid::TreeNode* node) const;
  void line(const QString& text);

  QString tempFolder_;
  QString text_;
  bool showFrequency_ = false;
  int colNodeId_ = -1, colNodeType_ = -1, colAttribute_ = -1, colNodeValue_ = -1, colFrequency_ = -1;
};

}  // namespace tq::reports
