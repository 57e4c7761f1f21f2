/*
 * Tests loading pictures by name from a temporary picture folder that SetUp fills with BMP, JPEG,
 * PNG, ICO, WMF and PCX files, some of them with extensions that do not match their content. A spy
 * library records each path it is asked to load, so the tests can tell which files reach the
 * library and which stay with the program's own readers. Failures are caught as EPictureError and
 * compared by their German message text. A last test drives the real library through install, load
 * and free on its own.
 */
#include "EPictureError.h"
#include "JpegDecoder.h"
#include "LoadPicture.h"
#include "NViewLib.h"
#include "PcxBuilder.h"
#include "TestPipe.h"

#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Records every path handed to the library and then passes it on to the real loader; asked is
// mutable because loading is a const call.
class SpyLibrary : public NViewLib
{
public:
    QImage NViewLibLoad(const QString &fileName) const override
    {
        asked.append(fileName);
        return NViewLib::NViewLibLoad(fileName);
    }
    mutable QStringList asked;
};

class LoadPictureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Real case kept: the folder has capitals.
        folder = m_dir.path() + QStringLiteral("/Sammlung Eins/Bilder/");
        // mkpath also creates the picture folder itself, since Unter lies inside it.
        ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("Unter")));
        save(QStringLiteral("rot.bmp"), Qt::red, "bmp", QSize(7, 5));
        save(QStringLiteral("Unter/blau.bmp"), Qt::blue, "bmp", QSize(3, 2));
        // Two JPEGs of different sizes, 33x17 and 12x9, so a test can tell from the size which of
        // the two files was read.
        save(QStringLiteral("foto.JPEG"), QColor(40, 160, 90), "jpg", QSize(33, 17));
        save(QStringLiteral("foto.jpg"), QColor(40, 160, 90), "jpg", QSize(12, 9));
        save(QStringLiteral("gruen.png"), Qt::green, "png", QSize(6, 4));
        save(QStringLiteral("symbol.ico"), Qt::yellow, "ico", QSize(16, 16));
        // PNG content behind .bmp and .pcx names hands the readers for those extensions bytes they
        // cannot decode.
        save(QStringLiteral("png-als.bmp"), Qt::green, "png", QSize(6, 4));
        save(QStringLiteral("png-als.pcx"), Qt::green, "png", QSize(6, 4));
        save(QStringLiteral("ab"), Qt::red, "png", QSize(2, 2));
        // A .wmf file that the program must refuse without asking the library.
        write(QStringLiteral("zeichnung.wmf"), QByteArray("\xD7\xCD\xC6\x9A", 4) + QByteArray(200, 'w'));
        // A 2x1 256-colour PCX holding indices 5 and 6 and the builder's colour table, in which
        // entry 5 is (5, 255 - 5, 5 / 2) = (5, 250, 2).
        PcxBuilder pcx;
        pcx.setSize(2, 1);
        pcx.bytesPerLine = 2;
        pcx.literal({5, 6});
        pcx.appendPalette();
        write(QStringLiteral("bild.pcx"), pcx.bytes());
        // The same PCX bytes under a two-character name with no extension.
        write(QStringLiteral("xy"), pcx.bytes());
        // The fixture keeps a raw pointer for inspecting asked, while m_spy owns the library and
        // sources pairs it with the folder.
        spy = new SpyLibrary;
        sources = {folder, spy};
        m_spy.reset(spy);
    }

    void save(const QString &name, const QColor &colour, const char *format, QSize size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        // An ASSERT here returns from this helper only, so SetUp carries on with the next file and
        // the failure is still reported.
        ASSERT_TRUE(image.save(folder + name, format, 95)) << qPrintable(name);
    }
    void write(const QString &name, const QByteArray &bytes)
    {
        QFile file(folder + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Returns the message of a failed load, or "(loaded)" when nothing was thrown, so each outcome
    // can be compared as one string.
    QString failure(const QString &name)
    {
        try {
            LoadPicture(name, sources);
        } catch (const EPictureError &e) {
            return e.message();
        }
        return QStringLiteral("(loaded)");
    }

    QTemporaryDir m_dir;
    QString folder;
    SpyLibrary *spy = nullptr;
    std::unique_ptr<NViewLib> m_spy;
    PictureSources sources;
};

} // namespace

TEST_F(LoadPictureTest, EmptyNameGivesNothing)
{
    // An empty name gives a null image without throwing and without reaching the library.
    EXPECT_TRUE(LoadPicture(QString(), sources).isNull());
    EXPECT_TRUE(spy->asked.isEmpty());
}

TEST_F(LoadPictureTest, ResolvesNames)
{
    struct Case { QString name; QSize size; QRgb colour; };
    const QString absolute = folder + QStringLiteral("Unter/blau.bmp");
    // Relative names resolve against the picture folder, and backslashes count as separators. A
    // leading backslash still means the picture folder, so "\Unter\blau.bmp" opens folder +
    // "Unter/blau.bmp".
    const Case cases[] = {
        {QStringLiteral("rot.bmp"), {7, 5}, qRgb(255, 0, 0)},
        {absolute, {3, 2}, qRgb(0, 0, 255)},
        {QStringLiteral("Unter\\blau.bmp"), {3, 2}, qRgb(0, 0, 255)},
        {QStringLiteral("\\Unter\\blau.bmp"), {3, 2}, qRgb(0, 0, 255)},
        {QStringLiteral("bild.pcx"), {2, 1}, qRgb(5, 250, 2)},
        {QStringLiteral("gruen.png"), {6, 4}, qRgb(0, 255, 0)},
        // Two characters: the PCX reader looks in the picture folder.
        {QStringLiteral("xy"), {2, 1}, qRgb(5, 250, 2)},
    };
    for (const Case &c : cases) {
        const QImage image = LoadPicture(c.name, sources);
        EXPECT_EQ(image.size(), c.size) << qPrintable(c.name);
        if (!image.isNull()) {
            // Only an image that loaded has a pixel to compare; a null image has already failed
            // the size check.
            EXPECT_EQ(image.pixel(0, 0), c.colour) << qPrintable(c.name);
        }
    }
    // Only the PNG reached the library; the BMP and PCX files, the extensionless xy among them,
    // went to the program's own readers.
    EXPECT_EQ(spy->asked, QStringList{folder + QStringLiteral("gruen.png")});
}

TEST_F(LoadPictureTest, NothingIsReadFromTheWorkingFolder)
{
    // Files named q and blau.bmp sit in the working folder, so any load that fell back on the
    // working folder would succeed.
    QTemporaryDir elsewhere;
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(elsewhere.path() + QStringLiteral("/q"), "bmp"));
    ASSERT_TRUE(image.save(elsewhere.path() + QStringLiteral("/blau.bmp"), "bmp"));
    const QString before = QDir::currentPath();
    QDir::setCurrent(elsewhere.path());
    // A short name still resolves to the picture folder, and its message adds the system's reason.
    const QString shortName = failure(QStringLiteral("q"));
    // With no picture folder, the bare name is opened nowhere, and the message has no reason part.
    sources.pictureFolder.clear();
    const QString noFolder = failure(QStringLiteral("blau.bmp"));
    // Restored before any check, because the temporary folder is removed when elsewhere goes out
    // of scope.
    QDir::setCurrent(before);
    EXPECT_EQ(shortName, QStringLiteral("Datei \"%1q\" kann nicht geöffnet werden.").arg(folder) + QStringLiteral("\n\nGrund: Die Datei oder der Ordner existiert nicht."));
    EXPECT_EQ(noFolder, QStringLiteral("Datei \"blau.bmp\" kann nicht geöffnet werden."));
    // Only the resolved short name reached the library; the name tried without a folder reached no
    // reader.
    EXPECT_EQ(spy->asked, QStringList{folder + QStringLiteral("q")});
}

TEST_F(LoadPictureTest, WindowsOnlyAndMissingNamesFailLikeMissingFiles)
{
    // Drive letters and UNC paths have no meaning here and fail in the same form as a missing
    // file.
    for (const QString &name : {QStringLiteral("C:\\Bilder\\rot.bmp"), QStringLiteral("\\\\server\\teil\\rot.bmp"),
                                QStringLiteral("C:"), QStringLiteral("fehlt.bmp")}) {
        EXPECT_TRUE(failure(name).startsWith(QStringLiteral("Datei \""))) << qPrintable(failure(name));
        EXPECT_TRUE(failure(name).contains(QStringLiteral("kann nicht geöffnet werden."))) << qPrintable(name);
    }
    // A missing file inside the picture folder gets the full path and a reason line.
    EXPECT_EQ(failure(QStringLiteral("fehlt.bmp")),
              QStringLiteral("Datei \"%1fehlt.bmp\" kann nicht geöffnet werden.").arg(folder) + QStringLiteral("\n\nGrund: Die Datei oder der Ordner existiert nicht."));
}

TEST_F(LoadPictureTest, OnlyRegularFilesAreOpened)
{
    // Every reader is tried on the pipe: the BMP, JPEG and PCX readers and
    // the picture library.
    for (const QString &name : {QStringLiteral("rohr.png"), QStringLiteral("rohr.bmp"), QStringLiteral("rohr.jpg"),
                                QStringLiteral("rohr.pcx")}) {
        const TestPipe pipe(folder + name);
        ASSERT_TRUE(pipe.made());
        const TestPipe::Guard guard(pipe);
        EXPECT_EQ(failure(name), QStringLiteral("Datei \"%1\" kann nicht geöffnet werden.\n\nGrund: Der Name bezeichnet "
                                                "eine Pipe, keine Datei.").arg(pipe.path()));
        // A released guard would mean that some reader opened the pipe and waited for a writer.
        EXPECT_FALSE(guard.released()) << "waited for a writer: " << qPrintable(name);
    }
    // Devices and folders fail with their own reasons: /dev/zero is used as an absolute path,
    // while Unter resolves to the subfolder.
    EXPECT_EQ(failure(QStringLiteral("/dev/zero")),
              QStringLiteral("Datei \"/dev/zero\" kann nicht geöffnet werden.\n\nGrund: Der Name bezeichnet ein Gerät, "
                             "keine Datei."));
    EXPECT_EQ(failure(QStringLiteral("Unter")),
              QStringLiteral("Datei \"%1Unter\" kann nicht geöffnet werden.\n\nGrund: Der Name bezeichnet einen "
                             "Ordner.").arg(folder));
}

TEST_F(LoadPictureTest, JpegDecodesToTwentyFourBits)
{
    for (const QString &name : {QStringLiteral("foto.JPEG"), QStringLiteral("foto.jpg")}) {
        const QImage image = LoadPicture(name, sources);
        // Both extensions, whatever their case, give 24-bit RGB888 images and not a 32-bit format.
        EXPECT_EQ(image.format(), QImage::Format_RGB888) << qPrintable(name);
        EXPECT_EQ(image.depth(), 24);
        const QColor centre = image.pixelColor(image.width() / 2, image.height() / 2);
        // The tolerance of 4 absorbs JPEG's lossy rounding around 40, 160 and 90.
        EXPECT_NEAR(centre.red(), 40, 4);
        EXPECT_NEAR(centre.green(), 160, 4);
        EXPECT_NEAR(centre.blue(), 90, 4);
    }
    // The .JPEG file is 33x17 and the .jpg file is 12x9, so this size shows that the upper-case
    // name opened its own file.
    EXPECT_EQ(LoadPicture(QStringLiteral("foto.JPEG"), sources).size(), QSize(33, 17));
    EXPECT_TRUE(spy->asked.isEmpty());
}

TEST_F(LoadPictureTest, BrokenJpegFailsCleanly)
{
    QFile good(folder + QStringLiteral("foto.jpg"));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray jpeg = good.readAll();
    // A JPEG start marker followed by text, the first 20 bytes of a real file, and a real start
    // followed by filler: each must decode to a null image.
    const QByteArray broken[] = {
        QByteArray("\xFF\xD8\xFF\xE0 nonsense that is no JPEG at all") + QByteArray(100, 'n'),
        jpeg.left(20),
        jpeg.left(2) + QByteArray(200, '\x7F'),
    };
    for (const QByteArray &bytes : broken)
        EXPECT_TRUE(DecodeJpeg(bytes).isNull());
    // After the JPEG decoder refuses the file, the error reported is the invalid-bitmap one.
    write(QStringLiteral("kaputt.jpg"), broken[0]);
    EXPECT_EQ(failure(QStringLiteral("kaputt.jpg")),
              PictureMessages::forFile(folder + QStringLiteral("kaputt.jpg"), PictureMessages::invalidBitmap()));
    // The library had its try too, as for any other kind it might read.
    EXPECT_EQ(spy->asked, QStringList{folder + QStringLiteral("kaputt.jpg")});
    // Shorter than a PCX header: the reader's exact-length read fails.
    write(QStringLiteral("kurz.jpg"), jpeg.left(20));
    EXPECT_EQ(failure(QStringLiteral("kurz.jpg")),
              PictureMessages::forFile(folder + QStringLiteral("kurz.jpg"), PictureMessages::readError()));
}

TEST_F(LoadPictureTest, SomeKindsNeverReachTheLibrary)
{
    // ICO and WMF files, and PNG content under .bmp or .pcx names, are refused by the reader for
    // their extension and never reach the library.
    for (const QString &name : {QStringLiteral("symbol.ico"), QStringLiteral("zeichnung.wmf"),
                                QStringLiteral("png-als.bmp"), QStringLiteral("png-als.pcx")})
        EXPECT_EQ(failure(name), PictureMessages::forFile(folder + name, PictureMessages::invalidBitmap()))
            << qPrintable(name);
    EXPECT_TRUE(spy->asked.isEmpty());
}

TEST_F(LoadPictureTest, WithoutTheLibraryOtherKindsFailWithThePcxError)
{
    // With no library, only the program's own readers remain: the PNG fails with the PCX reader's
    // error, while the BMP still loads.
    sources.library = nullptr;
    EXPECT_EQ(failure(QStringLiteral("gruen.png")),
              PictureMessages::forFile(folder + QStringLiteral("gruen.png"), PictureMessages::invalidBitmap()));
    EXPECT_TRUE(LoadPicture(QStringLiteral("rot.bmp"), sources).size() == QSize(7, 5));
}

// Every failure names its file, the full path where the program looked.
TEST_F(LoadPictureTest, FailureNamesTheFile)
{
    for (const char *name : {"fehlt.jpg", "kaputt.png", "png-als.bmp", "symbol.ico"}) {
        // kaputt.png gets a PNG signature with garbage behind it just before its turn. The other
        // names either exist already or are meant to be missing.
        if (QLatin1String(name) == QLatin1String("kaputt.png"))
            write(QStringLiteral("kaputt.png"), QByteArray("\x89PNG\r\n\x1a\n kaputt"));
        EXPECT_TRUE(failure(QLatin1String(name)).contains(folder + QLatin1String(name))) << name;
    }
}

// The picture chooser offers exactly what the program shows: each kind it
// offers reads back, and the kinds it never shows are not offered.
TEST_F(LoadPictureTest, ChooserOffersWhatLoadPictureReads)
{
    const QString filter = PictureFileFilter(sources);
    // The first entry before ";;" is the group that lists every supported pattern.
    const QString all = filter.section(QStringLiteral(";;"), 0, 0);
    for (const char *kind : {"*.pcx", "*.bmp", "*.jpg", "*.jpeg", "*.png"})
        EXPECT_TRUE(all.contains(QLatin1String(kind))) << kind;
    // Kinds that are never shown must appear in no entry of the filter, not just in the first one.
    for (const char *kind : {"*.wmf", "*.ico", "*.cur"})
        EXPECT_FALSE(filter.contains(QLatin1String(kind))) << kind;
    for (const QString &name : {QStringLiteral("bild.pcx"), QStringLiteral("rot.bmp"), QStringLiteral("foto.jpg"),
                                QStringLiteral("foto.JPEG"), QStringLiteral("gruen.png")})
        EXPECT_FALSE(LoadPicture(name, sources).isNull()) << qPrintable(name);
    // Every offered kind this system can also write reads back.
    const QString inside = all.section(QLatin1Char('('), 1).chopped(1);
    for (const QString &pattern : inside.split(QLatin1Char(' '))) {
        // mid(2) drops the leading "*." of each pattern.
        const QByteArray kind = pattern.mid(2).toLatin1();
        // Kinds Qt cannot write are skipped, and so is pcx, whose file comes from PcxBuilder.
        if (!QImageWriter::supportedImageFormats().contains(kind) || kind == "pcx")
            continue;
        const QString name = QStringLiteral("probe.") + QString::fromLatin1(kind);
        save(name, Qt::magenta, kind.constData(), QSize(8, 6));
        EXPECT_FALSE(LoadPicture(name, sources).isNull()) << kind.constData();
    }
    // Without the picture library only the program's own readers remain.
    const QString own = PictureFileFilter({folder, nullptr}).section(QStringLiteral(";;"), 0, 0);
    EXPECT_EQ(own, QStringLiteral("Alle unterstützten Bilder (*.pcx *.bmp *.jpg *.jpeg)"));
}

TEST(NViewLib, LoadsByContentAndIsLoadedOnce)
{
    QTemporaryDir dir;
    QImage image(5, 4, QImage::Format_RGB32);
    image.fill(Qt::cyan);
    // The extensions deliberately do not match the content (.dat holds a PNG and .gif holds a
    // TIFF), so loading has to go by content.
    const QString png = dir.path() + QStringLiteral("/bild.dat");
    ASSERT_TRUE(image.save(png, "png"));
    const QString tiff = dir.path() + QStringLiteral("/bild.gif");
    ASSERT_TRUE(image.save(tiff, "tiff"));

    // install(nullptr) clears any earlier library, so that loadLibrary starts from none.
    NViewLib::install(nullptr);
    EXPECT_EQ(NViewLib::loaded(), nullptr);
    NViewLib::loadLibrary();
    ASSERT_NE(NViewLib::loaded(), nullptr);
    EXPECT_EQ(NViewLib::loaded()->NViewLibLoad(png).size(), QSize(5, 4));
    EXPECT_EQ(NViewLib::loaded()->NViewLibLoad(tiff).size(), QSize(5, 4));
    EXPECT_TRUE(NViewLib::loaded()->NViewLibLoad(dir.path() + QStringLiteral("/fehlt.png")).isNull());
    EXPECT_TRUE(NViewLib::loaded()->NViewLibLoad(QStringLiteral("/dev/zero")).isNull());
    // CurrentPictureSources picks up whatever library is currently loaded.
    EXPECT_EQ(CurrentPictureSources().library, NViewLib::loaded());
    NViewLib::freeLibrary();
    EXPECT_EQ(NViewLib::loaded(), nullptr);
}
