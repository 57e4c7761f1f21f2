/*
 * Steps through the articles of a view and builds display lines from an article's texts, converted
 * from Windows-1252.
 */
#include "PriceStepping.h"

#include "Cp1252Codec.h"
#include "DataFileHost.h"

#include <QStringList>

namespace PriceStepping {

bool BelongsToView(const TDaten &record, qint32 view)
{
    // ViewAllArticles takes every article; any other view takes only articles whose Kategorie
    // equals it.
    return view == ViewAllArticles || record.Kategorie == view;
}

PDaten NextArticle(const TDaten &current, qint32 view)
{
    // The first candidate comes from GetNext, any later one from GetNextInView, until one belongs
    // to the view or a null ends the list.
    PDaten next = current.GetNext();
    while (next && !BelongsToView(*next, view))
        next = next->GetNextInView();
    return next;
}

static QString joined(std::initializer_list<QByteArrayView> parts)
{
    QStringList texts;
    for (QByteArrayView part : parts)
        texts.append(Cp1252Codec::toUnicode(part));
    // Empty parts keep their separator: an empty model gives two spaces between maker and
    // description.
    return texts.join(QLatin1Char(' '));
}

QString ModelLine(const TDaten &record)
{
    return joined({record.Hersteller(), record.Modell(), record.Beschreibung()});
}

QString NumberLine(const TDaten &record)
{
    return joined({record.FirmaLang(), record.NummerPrae(), record.Nummer(), record.NummerSuff1(), record.NummerSuff2()});
}

} // namespace PriceStepping
