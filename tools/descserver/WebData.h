#pragma once
// The description server's data made from the shipped databases: per kind a list (.zmx) with
// sub-lists, its entries and filter values, and each shipped object as a compressed user
// knowledge base, all addressed under a base address (scheme and host[:port]).
//
//   <out>/tqref/instances/instances_Ins.zmx, <out>/tqref/instances/<n>_Ins.zmx,
//   <out>/tqref/instances/desc/<NodeID>.zkb, and the same under tqref/models with _Mdl.
#include <QByteArray>
#include <QString>

namespace tq::webdata {

struct WebDataCounts {
  int lists = 0;
  int descriptions = 0;
};

// Throws db::DbError or std::runtime_error on failure. Descriptions found in cacheFolder (an
// earlier output) are copied from there rather than made again; only the lists name the base.
WebDataCounts WriteWebData(const QString& dbFolder, const QString& outFolder, const QString& baseUrl,
                           const QString& cacheFolder = {});

// A list text: the XML declaration, the kind marker ("Ins" or "Mdl"), then the three sections.
QByteArray ListText(const QString& kindWord, const QByteArray& navTable, const QByteArray& indexTable,
                    const QByteArray& filterTable);

}  // namespace tq::webdata
