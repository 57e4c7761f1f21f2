// Writes small valid collection files as the fuzzer's seed corpus: plain,
// older format, protected, a generated collector's collection (whole, with a
// damaged string, and cut one byte short), without records, without
// categories, and the starter template. Each seed is also cut short and bit-flipped a little,
// so that the regression run goes through the reader's failure paths.

#include "CollectionState.h"
#include "DataFile.h"
#include "FilePassword.h"
#include "NormalTemplate.h"
#include "RealisticArticles.h"
#include "Scrambling.h"
#include "SeedFiles.h"
#include "SilentDataFileHost.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace {

void fillCollection(int records, int categories)
{
    CollectionState &c = collection();
    c.Clear();
    c.Currency = "EUR";
    for (int i = 1; i <= categories; ++i) {
        auto k = std::make_unique<TKategorie>();
        k->KatNummer = i;
        k->Name = "Kategorie " + QByteArray::number(i);
        k->Zusatzname[0] = "Zusatz";
        c.Categories.push_back(std::move(k));
    }
    for (int i = 0; i < records; ++i) {
        auto d = std::make_unique<TDaten>();
        d->Kategorie = categories ? 1 + i % categories : 0;
        d->SetNummer(QByteArray::number(100 + i));
        d->SetBeschreibung("Modell " + QByteArray::number(i));
        d->SetInventarnr(QByteArray::number(i + 1));
        d->Preis = 9.95 * i;
        d->EnsureText().Text = i % 2 ? QByteArray("Notiz") : QByteArray();
        c.AppendRecord(std::move(d));
    }
}

QByteArray image(quint16 version, const QByteArray &password = {})
{
    collection().FileVersion = version;
    SetFilePassword(password);
    SilentDataFileHost host;
    host.state.CurrentCategory = 1;
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    WriteDataFile(out, host);
    SetKey(0);
    return out.data();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: karvelo_fuzz_seeds <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);

    QList<std::pair<QString, QByteArray>> seeds;
    fillCollection(3, 2);
    seeds.append({QStringLiteral("plain120.kvd"), image(FileFormat::Current)});
    seeds.append({QStringLiteral("plain100.kvd"), image(FileFormat::Older)});
    seeds.append({QStringLiteral("protected.kvd"), image(FileFormat::Current, "Modell")});
    // A collector's collection, and the same with one string's count
    // damaged in its middle: the articles before it are still to be had.
    RealisticArticles::Fill(collection(), 30, 3);
    const QByteArray realistic = image(FileFormat::Current, "Modell");
    seeds.append({QStringLiteral("realistic.kvd"), realistic});
    RealisticArticles::Fill(collection(), 30, 3);
    collection().RecordListHead->GetNext()->GetNext()->SetBeschreibung("BESCHAEDIGT");
    QByteArray damagedString = image(FileFormat::Current);
    damagedString.replace(damagedString.indexOf("BESCHAEDIGT") - 4, 4, QByteArray("\xF0\xFF\xFF\x7F", 4));
    seeds.append({QStringLiteral("damaged-string.kvd"), damagedString});
    seeds.append({QStringLiteral("last-note-short.kvd"), realistic.chopped(1)});
    fillCollection(0, 1);
    seeds.append({QStringLiteral("norecords.kvd"), image(FileFormat::Current)});
    fillCollection(2, 0);
    seeds.append({QStringLiteral("nocategories.kvd"), image(FileFormat::Current)});
    seeds.append({QStringLiteral("normal.kvv"), BuildNormalTemplate()});
    collection().Clear();

    bool ok = true;
    for (const auto &[name, bytes] : seeds)
        ok = ok && writeSeedWithVariants(folder, name, bytes);
    if (!ok) {
        std::fprintf(stderr, "karvelo_fuzz_seeds: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
