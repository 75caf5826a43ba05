#pragma once
// Small text helpers every builder of SQL or rule-program text uses.
#include <QString>
#include <QVariant>

namespace tq {

// Leading and trailing blanks removed, then lower case.
QString TrimLower(const QString& text);

// Every ' becomes \' so the text can stand inside a quoted atom of the rule program.
QString EscapePrologQuotes(const QString& text);

// Characters are removed from the front while the first is not a digit, then from the end while
// the last is not a digit; a minus sign and a decimal point standing directly before the first
// digit are kept ("-3.5", "-.5"). A text without digits gives the empty text.
QString TrimNonNumeric(const QString& text);

// A title as a list or a box shows it: at most length characters, a longer one cut and "..."
// put after it (a title read from a file may be megabytes long).
QString ShortTitle(const QString& title, int length = 100);

}  // namespace tq
