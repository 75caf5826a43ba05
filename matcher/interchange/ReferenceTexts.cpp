/*
 * Turns author texts into RefGUIDs by searching the target's references and adding those it lacks.
 */
#include "matcher/interchange/ReferenceTexts.h"

#include "kb/KnowledgeBase.h"
#include "matcher/interchange/CopyObjects.h"
#include "platform/db/Database.h"

namespace tq::interchange {

QString ReferenceTextMap::guidFor(const QString& text) {
  // The trimmed copy serves only this test; the search and the insert take the text as given.
  const QString t = text.trimmed();
  if (t.isEmpty() || t.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0 ||
      t.compare(QLatin1String("N/A"), Qt::CaseInsensitive) == 0)
    return kb::kVoidReferenceGUID;
  const QVariant found = target_.scalar("SELECT RefGUID FROM tbl_References WHERE Authors = ? COLLATE NOCASE", {text});
  if (found.isValid()) return found.toString();
  ReferenceValues ref;
  // The GUID is made before the insert, so it can be returned without reading the row back.
  ref.RefGUID = kb::NewGUID();
  if (ref.RefGUID.isEmpty()) throw db::DbError("No new reference identifier could be made.");
  ref.Authors = text;
  const BoundStatement insert = BuildReferenceInsert(ref);
  target_.executeNative(insert.sql, insert.values);
  return ref.RefGUID;
}

void MapReferenceTexts(QVector<kb::NodeRow>& rows, ReferenceTextMap& texts) {
  // Overwrites Ref in place, so a second pass would take the GUIDs for author texts.
  for (kb::NodeRow& r : rows) r.Ref = texts.guidFor(r.Ref);
}

}  // namespace tq::interchange
