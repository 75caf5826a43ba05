#include "matcher/results/AdviceCommands.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>

#include "matcher/matching/Advice.h"
#include "matcher/results/AdviceWindow.h"
#include "matcher/results/FrameHost.h"
#include "matcher/results/RankingsWindow.h"
#include "matcher/results/ResultsWindow.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/Status.h"
#include "platform/ui/WindowRule.h"

namespace tq::results {

QVector<matching::AdviceRow> AdviceRowsOf(const treegrid::TreeGrid* tree) {
  QVector<matching::AdviceRow> rows;
  if (!tree) return rows;
  db::Connection* c = tree->dataControl() ? tree->dataControl()->connection() : nullptr;
  const QVector<treegrid::TreeNode*> nodes = tree->allNodes();
  rows.reserve(nodes.size());
  for (const treegrid::TreeNode* n : nodes) {
    matching::AdviceRow r{n->text("MatchType"), n->text("Attribute"), n->text("QAtt"), n->text("QValue"), n->text("QFreq"),
                n->text("MAtt"), n->text("MValue"), n->text("MFreq")};
    if (n->text("NodeType") == "referring") {
      const qint64 id = n->text("NodeID").toLongLong();
      if (id > 0) r.QValue = matching::ReferredAdviceTitle(c, tree->tag(), id, r.QValue);
      else if (id < 0) r.MValue = matching::ReferredAdviceTitle(c, tree->tag(), id, r.MValue);
    }
    rows.append(r);
  }
  return rows;
}

bool GenerateAdvice(const treegrid::TreeGrid* tree, const QString& queryName, const QString& matchName) {
  return matching::GenerateAdvice(AdviceRowsOf(tree), queryName, matchName);
}

void ViewAdvice(FrmResults* w) {
  if (!w) return;
  QRadioButton* before = w->optShowAllInheritance;
  for (QRadioButton* o : {w->optShowAllInheritance, w->optShowMatchedInherited, w->optShowInheritedMatchingPrimary,
                          w->optDunShowInherited})
    if (o->isChecked()) before = o;
  // Changes made here re-query the tree as the user's clicks on the controls would.
  auto set = [w](QAbstractButton* b, bool on) {
    if (b->isChecked() == on && !qobject_cast<QRadioButton*>(b)) return;
    b->setChecked(on);
    w->dxtreeQObj_Refresh();
  };
  set(w->optShowAllInheritance, true);
  const bool filterEmpty = w->chkFilterEmpty->isChecked();
  const bool filterUnmatched = w->chkFilterUnmatched->isChecked();
  set(w->chkFilterEmpty, false);
  set(w->chkFilterUnmatched, false);
  bool done = false;
  {
    ui::BusyPointer pointer;
    done = GenerateAdvice(w->dxTreeQObj, w->txtQObj->text(), w->txtMObj->text());
  }
  (done ? w->optDunShowInherited : before)->setChecked(true);
  w->chkFilterEmpty->setChecked(filterEmpty);
  w->chkFilterUnmatched->setChecked(filterUnmatched);
  w->dxtreeQObj_Refresh();
  if (!done) return;
  // The frame restores the window maximised before as the advice comes in maximised: the advice's
  // close gives this window the state it had before.
  ui::beforeOpeningFrom(w);
  FrmAdvice* advice = LoadAdviceWindow(w, true, w->txtMObj->text(), w->txtQObj->text());
  advice->moveIntoFrame();
  ui::showInState(advice->frameWidget(), Qt::WindowMaximized);
  advice->show();
  ui::bringUp(advice, w);
}

void ViewAdviceOfOwnTree(ResultsWindowBase* w, bool fromLiveResults) {
  if (!w) return;
  w->optShowAllInheritance->setChecked(true);
  w->dxtreeQObj_Refresh();
  bool done = false;
  {
    ui::BusyPointer pointer;
    done = GenerateAdvice(w->dxTreeQObj, w->txtQObj->text(), w->txtMObj->text());
  }
  w->optDunShowInherited->setChecked(true);
  w->dxtreeQObj_Refresh();
  if (!done) return;
  if (!fromLiveResults) {
    // A viewer stays in front of the frame: its advice comes in front of it, and the frame's windows
    // stay as they are.
    LoadAdviceWindow(w, false, w->txtMObj->text(), w->txtQObj->text())->showInFrontOf(w);
    return;
  }
  ui::beforeOpeningFrom(w);
  // A single match the user maximised keeps the frame's windows maximised: its advice comes in
  // maximised, as the results window's does. Otherwise loading while arranging keeps the advice
  // window out of the maximised state of its neighbours.
  const bool maximised = w->frameWidget() != w && w->frameWidget()->isMaximized();
  FrameHost* host = maximised ? nullptr : CurrentFrameHost();
  if (host) host->setArranging(true);
  FrmAdvice* advice = LoadAdviceWindow(w, true, w->txtMObj->text(), w->txtQObj->text());
  advice->moveIntoFrame();
  ui::showInState(advice->frameWidget(), maximised ? Qt::WindowMaximized : Qt::WindowNoState);
  advice->show();
  if (host) host->setArranging(false);
  ui::bringUp(advice, w);
}

FrmAdvice* LoadAdviceWindow(ResultsWindowBase* source, bool fromLiveResults, const QString& matchName,
                            const QString& queryName) {
  FrmAdvice* advice = FrmAdvice::load(fromLiveResults);
  advice->setSource(source, fromLiveResults);
  advice->setTreeOutputs(source ? source->treeOutputs() : nullptr);
  advice->txtMobj->setText(matchName);
  advice->txtQobj->setText(queryName);
  advice->setWindowTitle("Advice for " + matchName + " and " + queryName);
  return advice;
}

void ViewRanking(FrmResults* w) {
  if (!w) return;
  ShowRankings(w, w->txtQObj->text(), w->treeOutputs());
}

}  // namespace tq::results
