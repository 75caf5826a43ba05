/*
 * Hands both forms of the rebuild to the library's BuildInheritance, inside whatever transaction
 * the caller has open.
 */
#include "matcher/store/InheritanceRebuild.h"

#include "kb/KnowledgeBase.h"
#include "kb/NodeTree.h"
#include "kb/SqlText.h"

namespace tq::store {

void RebuildInheritedNodes(db::Connection& c, const QString& table, kb::ObjectKind kind,
                           const kb::InheritanceRules& rules) {
  kb::BuildInheritance(c, table, kind, rules);
}

void RebuildInheritedNodes(db::Connection& c, const QString& table, kb::ObjectKind kind, db::Connection& ontology) {
  // Loads the rules on each call; for many objects, load them once and use the other form.
  RebuildInheritedNodes(c, table, kind, kb::InheritanceRules::Load(ontology));
}

}  // namespace tq::store
