#pragma once

#include <QByteArray>

class TAddressLists;
class THilfsDBLists;

// The value lists and the address book beside a RealisticArticles
// collection: they hold some of its values and makers, and lack others.
namespace RealisticLists {

// Makers (one with an upper-case abbreviation) and dealers; the articles
// also name makers in another case, under another name, and makers and
// dealers the book lacks.
void FillAddressBook(TAddressLists &addresses);
// The default lists with some entries; the articles also hold values the
// lists lack.
void FillValueLists(THilfsDBLists &lists);
// The value lists and the address book as the list file holds them.
QByteArray Bytes(const THilfsDBLists &lists, const TAddressLists &addresses);

} // namespace RealisticLists
