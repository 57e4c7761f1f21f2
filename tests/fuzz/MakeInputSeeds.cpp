// Writes the seed corpora of the fuzz targets for outside input, one folder
// per target, from the program's own writers where it has one: list files,
// INI list and tips files, settings files, clipboard blocks, sibling
// railway files, text exports, typed and shown amounts and JPEG pictures,
// each with its damaged variants.

#include "AppPaths.h"
#include "AuxListFile.h"
#include "ClipboardRecord.h"
#include "CollectionState.h"
#include "Cp1252Codec.h"
#include "HilfsDBNames.h"
#include "SecretStore.h"
#include "SeedFiles.h"
#include "SiblingFileBuilder.h"
#include "TAddressLists.h"
#include "THilfsDBLists.h"
#include "TOptionen.h"
#include "TextExport.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace {

using Seeds = QList<std::pair<QString, QByteArray>>;

// Builds a list file with the program's own writer; with filled false it holds only what
// AddMissingDefaults supplies, so the corpus has both a minimal file and one with entries in
// several lists.
QByteArray listFile(bool filled)
{
    TAddressLists addresses;
    THilfsDBLists lists;
    addresses.AddMissingDefaults();
    lists.AddMissingDefaults();
    if (filled) {
        TAddress *maker = addresses.GetList(0)->AddNew();
        maker->Anzeigename = "Wiking";
        maker->Kuerzel = "wik";
        maker->SetEmail("info@wiking.de");
        maker->SetWebseite("www.wiking.de");
        // The name carries a single byte above 127 rather than a UTF-8 sequence, so the reader's
        // handling of 8-bit text is exercised.
        addresses.GetList(1)->AddNew()->Anzeigename = "M\xFCller Modellbau";
        THilfsDB *scale = lists.GetList(hdbMassstaebe)->AddNew();
        scale->Text = "1:87";
        scale->Kuerzel = "H0";
        lists.GetList(hdbFarben)->AddNew()->Text = "Rot";
    }
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    AuxListFile::write(out, addresses, lists);
    return out.data();
}

// Three INI texts: an import file with several sections, a comment line and two colour entries
// differing only in case; a tips file; and a malformed one with a line before any section, empty
// keys and values, an empty section name, an upper-case section name and an unclosed bracket with
// no final newline.
Seeds iniSeeds()
{
    return {
        {QStringLiteral("db.kvb"),
         QByteArray("[Hersteller]\r\nwik=Wiking\r\nher=Herpa\r\n[Haendler]\r\n1=M\xFCller\r\n[Massstaebe]\r\n"
                    "a=1:87\r\nb=1:43\r\n[Farben]\r\na=Rot\r\nb=rot\r\nc=Blau\r\n; Kommentar\r\n[Arten LKW]\r\n"
                    "x=Sattelzug\r\n")},
        {QStringLiteral("tipps.kvb"),
         QByteArray("[Tipps]\r\n0=Mit F2 \xE4ndern Sie den Artikel.\r\n1=Der Filter bleibt bis zum Ende.\r\n")},
        {QStringLiteral("odd.ini"), QByteArray("no section\n=\n[]\n[HERSTELLER]\nA=\n=B\n[Hersteller\nx=y")},
    };
}

// Writes real settings into a temporary folder and reads the file back, so the seed matches the
// writer's current layout; the config folder must point there before SaveSettings, and is reset
// afterwards because QTemporaryDir removes the folder when this function returns.
Seeds settingsSeeds()
{
    QTemporaryDir folder;
    AppPaths::setConfigFolder(folder.path() + QLatin1Char('/'));
    SessionSecretStore secrets;
    TOptionen settings;
    settings.setSecretStore(&secrets);
    settings.AutoSave = true;
    settings.AutoSaveTime = QStringLiteral("15");
    settings.PrinterFontSize = 12;
    settings.OMassstab = QStringLiteral("1:87");
    settings.Dateiname = QStringLiteral("/home/sammler/Sammlung.kvd");
    settings.SaveSettings();
    settings.SaveWindowPositions();
    QFile file(folder.path() + QStringLiteral("/Karvelo.ini"));
    file.open(QIODevice::ReadOnly);
    const QByteArray written = file.readAll();
    AppPaths::setConfigFolder({});
    QByteArray handEdited = written;
    // Pushes two values out of the ranges the options dialog offers; if the writer formats these
    // lines differently, replace finds nothing and edited.ini equals Karvelo.ini.
    handEdited.replace("Printer_Font_Size=12", "Printer_Font_Size=5000");
    handEdited.replace("AutoSaveTime=15", "AutoSaveTime=-3");
    return {{QStringLiteral("Karvelo.ini"), written}, {QStringLiteral("edited.ini"), handEdited}};
}

// One article with text fields, a price, a picture path and a two-line note, and one empty article
// whose note is created by EnsureText but left empty.
Seeds clipboardSeeds()
{
    TDaten record;
    record.Kategorie = 1;
    record.SetFirma("wik");
    record.SetNummer("8371");
    record.SetBeschreibung("Mercedes-Benz O 302 \xFC" "ber Land");
    record.Preis = 1234.5;
    record.SetBild1("C:\\Bilder\\bus.jpg");
    record.EnsureText().Text = "Notiz\r\nzweite Zeile";
    TDaten empty;
    empty.EnsureText();
    return {{QStringLiteral("article.blk"), ClipboardRecord::Encode(record)},
            {QStringLiteral("empty.blk"), ClipboardRecord::Encode(empty)}};
}

// The same two categories and three records in both formats (only Format300 is given a currency),
// plus a file whose single category is not "AUTOS" and which has no records.
Seeds siblingSeeds()
{
    const QList<std::pair<qint32, QByteArray>> categories = {{1, "Wagen"}, {2, "AUTOS"}};
    const QList<SiblingRecord> records = {{2, "wik", "Notiz"}, {1, "fle", ""}, {2, "her", "zwei"}};
    return {{QStringLiteral("format170.tsd"), siblingFile(SiblingFileMagic::Format170, categories, records)},
            {QStringLiteral("format300.tsd"), siblingFile(SiblingFileMagic::Format300, categories, records, "EUR")},
            {QStringLiteral("noauto.tsd"), siblingFile(SiblingFileMagic::Format300, {{1, "Loks"}}, {})}};
}

// Fills the shared collection() for WriteTextExport and clears it before and after, so nothing
// leaks into the other seed groups.
Seeds textImportSeeds()
{
    CollectionState &c = collection();
    c.Clear();
    auto category = std::make_unique<TKategorie>();
    category->KatNummer = 1;
    category->Name = "PKW";
    c.Categories.push_back(std::move(category));
    for (int i = 0; i < 3; ++i) {
        auto record = std::make_unique<TDaten>();
        record->Kategorie = 1;
        record->SetNummer(QByteArray::number(100 + i));
        record->SetBeschreibung("Modell \x80 " + QByteArray::number(i));
        record->Preis = 1000.25 * i;
        record->EnsureText().Text = "Notiz";
        c.AppendRecord(std::move(record));
    }
    Seeds seeds;
    for (const char separator : {'\t', ';', ','}) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        WriteTextExport(out, separator);
        // The file name holds the separator's character code: export9.txt for tab, export59.txt
        // for ';', export44.txt for ','.
        seeds.append({QStringLiteral("export%1.txt").arg(int(separator)), out.data()});
    }
    c.Clear();
    // Hand-written input outside the export's shape: an unknown column, an impossible date, empty
    // cells and a mix of LF and CR LF line ends.
    seeds.append({QStringLiteral("foreign.csv"),
                  QByteArray("Hersteller;Nummer;Unbekannt;Kategorie;Kaufdatum\nWiking;8371;x;LKW;31.02.2024\n"
                             "Herpa;;y;;1.1.1900\r\n")});
    // As spreadsheets save: UTF-8 with its mark, quoted fields, a 12-hour clock.
    seeds.append({QStringLiteral("spreadsheet.csv"),
                  QByteArray("\xEF\xBB\xBFModell;Kategorie;Kurzbeschreibung;Erstellt am\r\n"
                             "K\xC3\xA4" "fer;PKW;\"Bus \"\"Europa\"\"; blau\";1/2/2024 2:07:09 PM\r\n"
                             "\"offen;PKW;x\r\n")});
    // Cells with Alt+Enter line breaks, a quote that closes nothing, a
    // stray one later, and texts that only begin with a quote.
    seeds.append({QStringLiteral("multiline.csv"),
                  QByteArray("Inventarnummer;Kategorie;Kurzbeschreibung;Text\r\n"
                             "1;PKW;\"Bus\nEuropa\";\"Notiz 1\r\nNotiz \"\"2\"\"\r\n\r\nEnde\"\r\n"
                             "2;PKW;\"Blitz\" Lkw;\"offen\r\n3;PKW;x;y\r\n4;\"PKW\nLKW\";Zoll 3\";\"\"\r\n")});
    // Quotes typed into a file that never quotes, beside a first cell of
    // two lines whose rest of the row fits on its own.
    seeds.append({QStringLiteral("typedquotes.csv"),
                  QByteArray("Kurzbeschreibung;Kategorie;Preis;Hersteller\r\n"
                             "\"Blitz Feuerwehr;PKW;1;m1\r\nB2;PKW;2;Felgen 12\"\r\n\"Sonderserie;Felgen 15\";3\r\n"
                             "\"Zeile 1\nZeile 2\";PKW;4;m4\r\n")});
    // A UTF-8 byte-order mark and nothing after it.
    seeds.append({QStringLiteral("bomonly.csv"), QByteArray("\xEF\xBB\xBF")});
    return seeds;
}

// Amounts as people type them and spreadsheets write them, each after the
// byte that picks its region (0 de_DE, 2 de_CH, 3 en_US, 4 sv_SE, 5 fr_FR;
// 6 and up pick another currency of the collection too).
Seeds amountSeeds()
{
    // Each amount is prefixed with its region byte; these are the texts the amount fuzz target
    // reads after that byte.
    const std::pair<char, const char16_t *> amounts[] = {
        {0, u"1.234,50 €"}, {0, u"1,500 €"},   {0, u"1.234,-"},      {0, u"2.499,-- €"}, {0, u"–12,50 €"},
        {0, u"−12,50"},     {0, u"1.234"},     {0, u"1,5e3"},        {0, u"(12,50 €)"},  {6, u"12,50 DM"},
        {3, u"$1.500"},     {3, u"$1,234.--"}, {3, u"-$5.00"},       {2, u"CHF 1'234.--"},
        {2, u"Fr. 1’234.–"}, {4, u"−1 234,50 kr"}, {5, u"1 234,50 €"},
    };
    Seeds seeds;
    int n = 0;
    // Both encodings of one amount share n, so 17 amounts give utf8-1 to utf8-17 and cp1252-1 to
    // cp1252-17.
    for (const auto &[region, text] : amounts) {
        const QString amount = QString::fromUtf16(text);
        // char plus QByteArray yields a QByteArray starting with that byte, so region 0 produces a
        // leading zero byte.
        seeds.append({QStringLiteral("utf8-%1").arg(++n), region + amount.toUtf8()});
        seeds.append({QStringLiteral("cp1252-%1").arg(n), region + Cp1252Codec::fromUnicode(amount)});
    }
    // Eight bytes shown as a double: a large amount and a half cent.
    for (const double value : {1234567.895, -0.005}) {
        // A zero byte, then the double's eight bytes in the host's byte order; n continues, giving
        // double-18 and double-19.
        QByteArray bytes(1, '\0');
        bytes.append(reinterpret_cast<const char *>(&value), sizeof value);
        seeds.append({QStringLiteral("double-%1").arg(++n), bytes});
    }
    return seeds;
}

// Encodes a synthetic gradient with libjpeg into a memory buffer; in_color_space and
// input_components are set before jpeg_set_defaults because that call picks its defaults from the
// input colour space.
QByteArray jpeg(int width, int height, J_COLOR_SPACE space, int components, bool progressive)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = components;
    info.in_color_space = space;
    jpeg_set_defaults(&info);
    // Quality 75, with TRUE limiting the quantization tables to baseline-compatible values.
    jpeg_set_quality(&info, 75, TRUE);
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    // One row holds width times components samples, e.g. 24 × 3 = 72 for rgb.jpg.
    std::vector<JSAMPLE> row(size_t(width * components));
    while (info.next_scanline < info.image_height) {
        for (size_t x = 0; x < row.size(); ++x)
            row[x] = JSAMPLE((x * 7 + info.next_scanline * 13) & 0xFF);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The buffer that jpeg_mem_dest allocated is copied into the QByteArray before it is released
    // with free.
    const QByteArray bytes(reinterpret_cast<const char *>(buffer), qsizetype(size));
    std::free(buffer);
    return bytes;
}

// Small sizes, two of them (17×9, 9×7) not multiples of 8, cover partial blocks at the edges, and
// there is a progressive file plus one-component and four-component colour spaces.
Seeds jpegSeeds()
{
    return {{QStringLiteral("rgb.jpg"), jpeg(24, 16, JCS_RGB, 3, false)},
            {QStringLiteral("progressive.jpg"), jpeg(17, 9, JCS_RGB, 3, true)},
            {QStringLiteral("gray.jpg"), jpeg(8, 8, JCS_GRAYSCALE, 1, false)},
            {QStringLiteral("cmyk.jpg"), jpeg(9, 7, JCS_CMYK, 4, false)}};
}

// An empty seed list counts as failure, and && stops at the first seed that cannot be written; the
// mkpath result is not checked, so a missing folder shows up as a failed write.
bool writeCorpus(const QString &folder, const Seeds &seeds)
{
    QDir().mkpath(folder);
    bool ok = !seeds.isEmpty();
    for (const auto &[name, bytes] : seeds)
        ok = ok && writeSeedWithVariants(folder, name, bytes);
    return ok;
}

} // namespace

// Exit code 2 means a wrong argument count, 1 means a corpus could not be written.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: karvelo_input_fuzz_seeds <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // The corpora are written in this order and the chain stops at the first one that fails,
    // leaving the later folders unwritten.
    const bool ok = writeCorpus(folder + QStringLiteral("/listfile"),
                                {{QStringLiteral("defaults.hdb"), listFile(false)},
                                 {QStringLiteral("filled.hdb"), listFile(true)}})
        && writeCorpus(folder + QStringLiteral("/ini"), iniSeeds())
        && writeCorpus(folder + QStringLiteral("/settings"), settingsSeeds())
        && writeCorpus(folder + QStringLiteral("/clipboard"), clipboardSeeds())
        && writeCorpus(folder + QStringLiteral("/sibling"), siblingSeeds())
        && writeCorpus(folder + QStringLiteral("/textimport"), textImportSeeds())
        && writeCorpus(folder + QStringLiteral("/amounts"), amountSeeds())
        && writeCorpus(folder + QStringLiteral("/jpeg"), jpegSeeds());
    if (!ok) {
        std::fprintf(stderr, "karvelo_input_fuzz_seeds: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
