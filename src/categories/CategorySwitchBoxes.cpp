/*
 * Builds the category dialog's switch-box table once, from kRows plus 22 generated extra-field
 * rows, and answers questions about boxes by name. All() returns the table in row order, and each
 * box carries the switch index FieldSwitch gives its name. CaptionIndexOf and CaptionEditOf tie
 * the KZZusatz and KAZusatz boxes to their caption edits, whose names add a trailing B. GateAllows
 * and GatedBoxes both read kExtendedBoxes and kFullBoxes, so adding a name to either list changes
 * both the gate and the list of gated boxes.
 */
#include "CategorySwitchBoxes.h"

#include "TKategorie.h"

#include <iterator>

namespace CategorySwitchBoxes {

namespace {

// One static table row; the defaults make a three-field row an enabled box without a parent.
struct Row
{
    const char *name;
    const char *caption;  // UTF-8
    Page page;
    bool alwaysDisabled = false;
    // An empty parent becomes an empty QString, which a Box reads as having no parent.
    const char *parent = "";
};

// Within each page, the rows here give the order All() returns; every parent named in a row
// appears earlier in the table.
const Row kRows[] = {
    {"KFirma", "Firma", General, true},
    {"KNummer", "Nummer", General, true},
    {"KNummerSuffix", "Vor-Nummer", General, false, "KNummer"},
    {"KNummerPraefix1", "Nach-Nummer (1)", General, false, "KNummer"},
    {"KNummerPraefix2", "Nach-Nummer (2)", General, false, "KNummer"},
    {"KSammelnummer", "Sammelnummer", General},
    {"KSammelnummerSuffix", "Sammel-Vor-Nummer", General, false, "KSammelnummer"},
    {"KSammelnummerPraefix1", "Sammel-Nach-Nr. (1)", General, false, "KSammelnummer"},
    {"KSammelnummerPraefix2", "Sammel-Nach-Nr. (2)", General, false, "KSammelnummer"},
    {"KAnzahl", "Anzahl", General},
    {"KMassstab", "Maßstab", General},
    {"KHaendler", "Händler", General},
    {"KKurzbeschreibung", "Kurzbeschreibung", General},
    {"KAutoMarke", "Hersteller", General},
    {"KModell", "Modell", General},
    {"KArt", "Art", General},
    {"KPreis", "Preis", General},
    {"KKaufpreis", "Kaufpreis", General},
    {"KKaufdatum", "Kaufdatum", General},
    {"KLieferbarkeit", "Lieferbarkeit", General},
    {"KLieferbarAb", "Lieferbar seit", General, false, "KLieferbarkeit"},
    {"KLieferbarBis", "Lieferbar bis", General, false, "KLieferbarkeit"},
    {"KAusfuehrung", "Ausführung", General},
    {"KSeriennummer", "Seriennummer", General},
    {"KOVP", "Originalverpackung", General},
    {"KGealtert", "Gealtert", General},
    {"KBausatz", "Modell ist Bausatz", General},
    {"KOrt", "Aufbewahrungsort", General},
    {"KZustand", "Zustand des Modells", General},
    {"KSchaetzwert", "Schätzwert", General},
    {"KVerpackung", "Verpackung", General},
    {"KUmfang", "Umfang", General},
    {"KBild1", "Bild 1", General},
    {"KBild2", "Bild 2", General},

    {"KZAchsart", "Achsart", Vehicle},
    {"KZRaddurchmesser", "Raddurchmesser", Vehicle},
    {"KZBemalung", "Bemalung", Vehicle},
    {"KZChassis", "Farbe Chassis", Vehicle},
    {"KZKarosserie", "Farbe Karosserie", Vehicle},
    {"KZDach", "Farbe Dach", Vehicle},
    {"KZEinrichtung", "Einrichtung", Vehicle},
    {"KZFelgen", "Farbe Felgen", Vehicle},
    {"KZToenungen", "Tönungen vorhanden", Vehicle},
    {"KZFarbumkehrungen", "Farbumkehrungen vorhanden", Vehicle},
    {"KZLaenge", "Länge", Vehicle},
    {"KZLenkrad", "Lenkrad", Vehicle},
    {"KZSpiegel", "Spiegel", Vehicle},
    {"KZSattelpfanne", "Sattelpfanne", Vehicle},
    {"KZZughaken", "Zughaken", Vehicle},
    {"KZPraegeart", "Art der Prägung", Vehicle},
    {"KZPraegung", "(Boden-) Prägung", Vehicle},
    {"KZSchlepploch", "Art des Schlepplochs", Vehicle},
    {"KZUnterfahr", "Unterfahrschutz im Heck", Vehicle},
    {"KZUnterfahrSeit", "Seitlicher Unterfahrschutz", Vehicle},
    {"KZMotorisiert", "Modell ist motorisiert", Vehicle},

    {"KAAchsart", "Achsart", Trailer},
    {"KARaddurchmesser", "Raddurchmesser", Trailer},
    {"KABemalung", "Bemalung", Trailer},
    {"KAChassis", "Farbe Chassis", Trailer},
    {"KAKarosserie", "Farbe Karosserie", Trailer},
    {"KADach", "Farbe Dach", Trailer},
    {"KAEinrichtung", "Einrichtung", Trailer},
    {"KAFelgen", "Farbe Felgen", Trailer},
    {"KAToenungen", "Tönungen vorhanden", Trailer},
    {"KAFarbumkehrung", "Farbumkehrungen vorhanden", Trailer},
    {"KALaenge", "Länge", Trailer},
    {"KAKoenigsbolzen", "Königsbolzen", Trailer},
    {"KAPraegeart", "Art der Prägung", Trailer},
    {"KAPraegung", "(Boden-) Prägung", Trailer},
    {"KAUnterfahr", "Unterfahrschutz im Heck", Trailer},
    {"KAUnterfahrSeit", "Seitlicher Unterfahrschutz", Trailer},
};

// Usable in mode 2; the other gated boxes only in mode 3.
const char *const kExtendedBoxes[] = {
    "KSeriennummer", "KZRaddurchmesser", "KZBemalung", "KZLenkrad", "KZSattelpfanne", "KZPraegeart",
    "KZPraegung", "KARaddurchmesser", "KABemalung", "KAKoenigsbolzen", "KAPraegeart", "KAPraegung",
};
// Usable only when the query mode is neither 1 nor 2.
const char *const kFullBoxes[] = {
    "KSammelnummer", "KSammelnummerSuffix", "KSammelnummerPraefix1", "KSammelnummerPraefix2",
    "KZToenungen", "KZFarbumkehrungen", "KZSpiegel", "KZSchlepploch", "KAToenungen", "KAFarbumkehrung",
};

QList<Box> buildBoxes()
{
    QList<Box> boxes;
    const auto add = [&boxes](const QString &name, const QString &caption, Page page, bool disabled,
                              const QString &parent) {
        // FieldSwitch::IndexOf maps each name to its switch index when the table is built.
        boxes.append(Box{name, caption, page, FieldSwitch::IndexOf(name), disabled, parent});
    };
    for (const Row &row : kRows)
        add(QString::fromLatin1(row.name), QString::fromUtf8(row.caption), row.page, row.alwaysDisabled,
            QString::fromLatin1(row.parent));
    // prefix[1] is 'Z' for "KZZusatz" and 'A' for "KAZusatz", which picks the page.
    for (const char *prefix : {"KZZusatz", "KAZusatz"}) {
        const Page page = prefix[1] == 'Z' ? Vehicle : Trailer;
        // n runs over 1..11, the same range CaptionIndexOf accepts.
        for (int n = 1; n <= 11; ++n)
            add(QString::fromLatin1(prefix) + QString::number(n), QStringLiteral("Zusatzfeld:"), page, false, {});
    }
    return boxes;
}

bool listed(const char *const *begin, const char *const *end, const QString &name)
{
    for (auto it = begin; it != end; ++it) {
        // Exact, case-sensitive comparison against the Latin-1 names.
        if (name == QLatin1String(*it))
            return true;
    }
    return false;
}

} // namespace

const QList<Box> &All()
{
    // Built on the first call and shared afterwards.
    static const QList<Box> boxes = buildBoxes();
    return boxes;
}

QString CaptionEditOf(const QString &boxName)
{
    // Only extra-field boxes have a caption edit, and a name already ending in B is the edit
    // itself. Example: "KAZusatz3" yields "KAZusatz3B", while "KAZusatz3B" yields an empty string.
    return CaptionIndexOf(boxName) >= 0 && !boxName.endsWith(QLatin1Char('B')) ? boxName + QLatin1Char('B')
                                                                                   : QString();
}

int CaptionIndexOf(const QString &name)
{
    const bool trailer = name.startsWith(QLatin1String("KAZusatz"));
    if (!trailer && !name.startsWith(QLatin1String("KZZusatz")))
        return -1;
    // Takes the characters after the eight-letter prefix.
    QString digits = name.mid(8);
    if (digits.endsWith(QLatin1Char('B')))
        digits.chop(1);
    bool ok = false;
    const int n = digits.toInt(&ok);
    // Leading zeros are refused so that "KZZusatz03" does not alias box 3; "12" or any non-digit
    // text also gives -1.
    if (!ok || n < 1 || n > 11 || digits.startsWith(QLatin1Char('0')))
        return -1;
    // Vehicle fields take 0..10 and trailer fields 11..21: "KZZusatz1" gives 0, and "KAZusatz11B"
    // gives 21.
    return (trailer ? 11 : 0) + n - 1;
}

bool GateAllows(int queryMode, const QString &boxName)
{
    const bool extended = listed(std::begin(kExtendedBoxes), std::end(kExtendedBoxes), boxName);
    const bool full = listed(std::begin(kFullBoxes), std::end(kFullBoxes), boxName);
    // Example: mode 1 blocks both KSeriennummer and KSammelnummer, mode 2 allows KSeriennummer
    // only, and mode 3 allows both.
    if (queryMode == 1)
        return !extended && !full;
    if (queryMode == 2)
        return !full;
    return true;
}

const QList<QString> &GatedBoxes()
{
    // Extended names come first, then the full ones; the list is built once.
    static const QList<QString> names = [] {
        QList<QString> all;
        for (const char *name : kExtendedBoxes)
            all.append(QString::fromLatin1(name));
        for (const char *name : kFullBoxes)
            all.append(QString::fromLatin1(name));
        return all;
    }();
    return names;
}

} // namespace CategorySwitchBoxes
