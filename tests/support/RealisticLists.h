#pragma once

#include <QByteArray>

class TAddressLists;
class THilfsDBLists;

// The value lists and the address book beside a RealisticArticles
// collection: they hold some of its values and makers, and lack others.
namespace RealisticLists {

// Makers and dealers as older files and the old list import leave them,
// in no particular order: abbreviations in upper case, with umlauts and
// longer than three characters; every byte of Windows-1252; empty fields;
// e-mail addresses the check refuses and a web site without "http://". The
// articles also name makers in another case, under another name, and makers
// and dealers the book lacks.
void FillAddressBook(TAddressLists &addresses);
// The default lists with some entries, unsorted, among them an empty one,
// undefined bytes of the code page, and abbreviations where a list asks for
// none and where one asks for them; the articles also hold values the
// lists lack.
void FillValueLists(THilfsDBLists &lists);
// The value lists and the address book as the list file holds them.
QByteArray Bytes(const THilfsDBLists &lists, const TAddressLists &addresses);

} // namespace RealisticLists
