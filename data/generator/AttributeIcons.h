#pragma once
// The attribute icons of the ontology: 16 x 16 pictures drawn as letter grids in
// data/ontology/icons.txt, written as .ico files into tbl_AttList's Icon column.
#include <QByteArray>
#include <QList>
#include <QString>
#include <array>

namespace tq::db {
class Connection;
}

namespace tq::data {

inline constexpr int kIconSize = 16;

struct IconPicture {
  QString attribute;
  std::array<quint32, kIconSize * kIconSize> argb{};  // rows from the top, 0 = transparent
};

// The pictures of an icon source, in its order. Throws db::DbError naming the line of a fault
// (an unknown colour letter, a row that is not 16 wide, a picture without 16 rows, an attribute
// twice).
QList<IconPicture> ReadIconSource(const QString& path);

// One picture as an .ico file: a single 16 x 16 image of 32 bits with its transparency mask.
QByteArray IcoFile(const IconPicture& picture);

// Writes every picture of the source into the Icon column of its attribute's row; an attribute
// without a row is refused. (An ontology source without icons.txt has no icons.)
void WriteAttributeIcons(db::Connection& ontology, const QString& sourcePath);

}  // namespace tq::data
