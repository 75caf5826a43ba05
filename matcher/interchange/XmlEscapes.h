#pragma once
// Characters of a text that XML 1.0 cannot hold, not even as a character reference (the C0
// controls but TAB, LF and CR, such as a form feed or a bell; U+FFFE, U+FFFF and a lone
// surrogate), travel in the export file as an escape the importer reverses: the private-use
// character U+E000 followed by the character's code in four upper-case hex digits, so a form
// feed is written "&#57344;000C". U+E000 itself is escaped the same way ("&#57344;E000"), so
// every text comes back as it was; a U+E000 not followed by four hex digits stays as it stands.
//
// Files written before the escape existed carry such characters as character references
// ("&#12;"), which XML readers refuse; the readers turn those into the escape before parsing.
#include <QByteArray>
#include <QString>

namespace tq::interchange {

// The code is one XML 1.0 cannot hold.
bool IsXmlIllegalCharacter(uint code);

// The text with every character XML cannot hold (and U+E000) escaped as above.
QString EscapeXmlIllegalCharacters(const QString& text);

// The escapes undone.
QString UnescapeXmlIllegalCharacters(const QString& text);

// A document (ASCII-compatible encoding) with every character reference to a character XML
// cannot hold turned into the escape; a reference beyond Unicode becomes U+FFFD's. Nothing else
// changes.
QByteArray RepairCharacterReferences(const QByteArray& document);

}  // namespace tq::interchange
