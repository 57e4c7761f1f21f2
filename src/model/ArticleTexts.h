#pragma once

#include <QByteArray>
#include <QString>

struct TDatenFelder;

// Texts of an article's values that the plain-text form, the record view
// and the grid show alike.
namespace ArticleTexts {

// The catalogue or collector number from its four parts: the prefix and a
// blank when there is one, then the number and both suffixes, each after a
// blank that stays when the suffix is empty.
QByteArray CatalogueNumber(const TDatenFelder &article);
QByteArray CollectorNumber(const TDatenFelder &article);
// A length with two decimals and the unit word.
QString Length(double millimetres);
// The tints and colour inversions a block has, empty for neither.
QString ColourSpecials(bool tints, bool inversions);
// The underrun guards at the rear and side, "Nein" for none.
QString UnderrunGuard(bool rear, bool side);
// The name of a condition grade or a model scope; empty for a number
// outside them, as a damaged file may hold.
QString Condition(qint32 grade);
QString Scope(qint32 scope);

} // namespace ArticleTexts
