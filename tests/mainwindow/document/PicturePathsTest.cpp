/*
 * Checks how picture names stored in a chain of records are rewritten when a collection is saved
 * into another folder, and how bare names are made absolute. Each test builds a Chain of records
 * linked in file order and calls CopyPicturesTo with a previous folder, a target folder, a
 * question callback and a progress callback. It then reads the names back and compares the bytes
 * of the copied files. The answering helper plays scripted answers to copy-error questions and
 * counts them.
 */
#include "Cp1252Codec.h"
#include "FileBytes.h"
#include "PicturePaths.h"
#include "TempDataFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

namespace {

// Encodes a test name the way records store it, so non-ASCII names reach the record as codec
// bytes.
QByteArray bytes(const QString &s)
{
    return Cp1252Codec::fromUnicode(s);
}

// A file-order chain of records with the given picture names.
struct Chain
{
    std::vector<std::unique_ptr<TDaten>> records;

    // The second picture defaults to an empty name; each new record is linked after the current
    // last one, so head() walks records in insertion order.
    void add(const QString &bild1, const QString &bild2 = {})
    {
        auto r = std::make_unique<TDaten>();
        r->SetBild1(bytes(bild1));
        r->SetBild2(bytes(bild2));
        if (!records.empty())
            LinkRecordAfter(records.back().get(), r.get());
        records.push_back(std::move(r));
    }
    PDaten head() const { return records.empty() ? nullptr : records.front().get(); }
    int count() const { return static_cast<int>(records.size()); }
    QString bild1(int i) const { return Cp1252Codec::toUnicode(records.at(i)->Bild1()); }
    QString bild2(int i) const { return Cp1252Codec::toUnicode(records.at(i)->Bild2()); }
};

// Builds a question callback that returns the given answers in order, returns Abort once they run
// out, and increments *asked on every call. Example: answering({Ignore}, &n) returns Ignore, then
// Abort, leaving n at 2.
CopyErrorQuestion answering(std::deque<CopyErrorAnswer> answers, int *asked)
{
    // The shared_ptr lets the const call operator pop answers, and it lets copies of the callable
    // consume one common queue.
    auto queue = std::make_shared<std::deque<CopyErrorAnswer>>(std::move(answers));
    return [queue, asked](const QString &) {
        ++*asked;
        const CopyErrorAnswer a = queue->empty() ? CopyErrorAnswer::Abort : queue->front();
        if (!queue->empty())
            queue->pop_front();
        return a;
    };
}

} // namespace

// The records cover a bare name found in the previous folder, a full path whose file name collides
// with one already copied, a bare name with no file, and an empty name. Only the missing file
// raises a question, which is answered with Ignore.
TEST(CopyPicturesTo, SaveAsIntoAnotherFolderCopiesAndStoresBareNames)
{
    TempDataFolder tmp;
    const QString previous = tmp.filePath("Alt/Sammlung/");
    const QString elsewhere = tmp.filePath("Fotos/");
    const QString target = tmp.filePath("Neu/Kopie/");
    putFile(previous + "auto.jpg", "ALT-AUTO");
    putFile(elsewhere + "auto.jpg", "FOTO-AUTO");
    putFile(previous + "bus.pcx", "BUS");
    QDir().mkpath(tmp.filePath("Neu"));

    Chain chain;
    chain.add(QStringLiteral("auto.jpg"), QStringLiteral("bus.pcx"));
    chain.add(elsewhere + "auto.jpg");
    chain.add(QStringLiteral("fehlt.jpg"));
    chain.add(QString());

    int asked = 0;
    QStringList texts;
    EXPECT_TRUE(CopyPicturesTo(chain.head(), chain.count(), previous, target,
                               answering({CopyErrorAnswer::Ignore}, &asked),
                               [&texts](const QString &t) { texts << t; }));

    EXPECT_EQ(chain.bild1(0), QStringLiteral("auto.jpg"));
    EXPECT_EQ(chain.bild2(0), QStringLiteral("bus.pcx"));
    // The second auto.jpg has other bytes than the first, so it is copied under a numbered name,
    // and the record stores that bare name.
    EXPECT_EQ(chain.bild1(1), QStringLiteral("auto (2).jpg"));
    // Skipped: the record keeps a name that still finds the picture.
    EXPECT_EQ(chain.bild1(2), previous + "fehlt.jpg");
    // An empty name stays empty and raises no question, which is why asked ends at 1.
    EXPECT_TRUE(chain.bild1(3).isEmpty());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(fileBytes(target + "auto.jpg"), QByteArray("ALT-AUTO"));
    EXPECT_EQ(fileBytes(target + "auto (2).jpg"), QByteArray("FOTO-AUTO"));
    EXPECT_EQ(fileBytes(target + "bus.pcx"), QByteArray("BUS"));

    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.first(), QStringLiteral("Suche Bilder. Datensatz 1 von 4. Bitte warten"));
    EXPECT_TRUE(texts.last().isEmpty());
}

// Abort on the first missing file makes the call return false. Names already copied stay bare. The
// failing name and every later one get the previous folder prefixed so they still resolve, and
// nothing after the abort is copied.
TEST(CopyPicturesTo, AbortStopsCopyingAndKeepsEveryNameValid)
{
    TempDataFolder tmp;
    const QString previous = tmp.filePath("alt/");
    const QString target = tmp.filePath("neu/daten/");
    putFile(previous + "a.jpg", "A");
    putFile(previous + "c.jpg", "C");
    QDir().mkpath(tmp.filePath("neu"));
    Chain chain;
    chain.add(QStringLiteral("a.jpg"));
    chain.add(QStringLiteral("fehlt.jpg"));
    chain.add(QStringLiteral("c.jpg"));

    int asked = 0;
    EXPECT_FALSE(CopyPicturesTo(chain.head(), chain.count(), previous, target,
                                answering({CopyErrorAnswer::Abort}, &asked), {}));
    EXPECT_EQ(chain.bild1(0), QStringLiteral("a.jpg"));
    EXPECT_EQ(chain.bild1(1), previous + "fehlt.jpg");
    EXPECT_EQ(chain.bild1(2), previous + "c.jpg");
    EXPECT_FALSE(QFile::exists(target + "c.jpg"));
}

// The target lacks the trailing slash, yet it counts as the previous folder, so names stay bare
// and no question is asked.
TEST(CopyPicturesTo, SameFolderCopiesNothing)
{
    TempDataFolder tmp;
    const QString folder = tmp.filePath("daten/");
    putFile(folder + "a.jpg", "A");
    Chain chain;
    chain.add(QStringLiteral("a.jpg"));
    int asked = 0;
    EXPECT_TRUE(CopyPicturesTo(chain.head(), chain.count(), folder, tmp.filePath("daten"),
                               answering({}, &asked), {}));
    EXPECT_EQ(chain.bild1(0), QStringLiteral("a.jpg"));
    EXPECT_EQ(asked, 0);
}

// The backslash folder separator is accepted, so b.jpg is found, copied and stored bare. The drive
// path is not found, raises the one question, and after Ignore the name is kept exactly as stored.
TEST(CopyPicturesTo, ReadsStoredWindowsNames)
{
    TempDataFolder tmp;
    const QString previous = tmp.filePath("alt/");
    putFile(tmp.filePath("unter/b.jpg"), "B");
    Chain chain;
    // A relative Windows folder part, and a drive that cannot exist here.
    chain.add(tmp.filePath("unter\\b.jpg"), QStringLiteral("C:\\Bilder\\c.jpg"));
    int asked = 0;
    EXPECT_TRUE(CopyPicturesTo(chain.head(), chain.count(), previous, tmp.filePath("neu/"),
                               answering({CopyErrorAnswer::Ignore}, &asked), {}));
    EXPECT_EQ(chain.bild1(0), QStringLiteral("b.jpg"));
    EXPECT_EQ(fileBytes(tmp.filePath("neu/b.jpg")), QByteArray("B"));
    EXPECT_EQ(chain.bild2(0), QStringLiteral("C:\\Bilder\\c.jpg"));
    EXPECT_EQ(asked, 1);
}

// Only bare names get the folder prefixed; Unix paths, drive-letter paths and empty names are left
// alone. A second call with another folder changes nothing because the name is no longer bare.
TEST(MakePicturePathsAbsolute, PrefixesOnlyBareNames)
{
    Chain chain;
    chain.add(QStringLiteral("a.jpg"), QStringLiteral("/x/b.jpg"));
    chain.add(QString(), QStringLiteral("D:\\c.jpg"));
    MakePicturePathsAbsolute(chain.head(), QStringLiteral("/home/u/Sammlung/"));
    EXPECT_EQ(chain.bild1(0), QStringLiteral("/home/u/Sammlung/a.jpg"));
    EXPECT_EQ(chain.bild2(0), QStringLiteral("/x/b.jpg"));
    EXPECT_TRUE(chain.bild1(1).isEmpty());
    EXPECT_EQ(chain.bild2(1), QStringLiteral("D:\\c.jpg"));
    MakePicturePathsAbsolute(chain.head(), QStringLiteral("/a"));
    EXPECT_EQ(chain.bild1(0), QStringLiteral("/home/u/Sammlung/a.jpg"));
}

// With an empty previous folder, neither name is resolved against the working folder even though
// auto.jpg lies there. Both raise a question, both are kept after Ignore, and nothing is copied.
TEST(CopyPicturesTo, NamesWithoutAKnownFolderAreNeverLookedUpInTheWorkingFolder)
{
    TempDataFolder tmp;
    putFile(tmp.filePath("auto.jpg"), "CWD");
    const QString oldCwd = QDir::currentPath();
    QDir::setCurrent(tmp.path());
    Chain chain;
    chain.add(QStringLiteral("auto.jpg"), QStringLiteral("bilder\\auto.jpg"));
    int asked = 0;
    EXPECT_TRUE(CopyPicturesTo(chain.head(), chain.count(), QString(), tmp.filePath("neu/"),
                               answering({CopyErrorAnswer::Ignore, CopyErrorAnswer::Ignore}, &asked), {}));
    QDir::setCurrent(oldCwd);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(chain.bild1(0), QStringLiteral("auto.jpg"));
    EXPECT_EQ(chain.bild2(0), QStringLiteral("bilder\\auto.jpg"));
    EXPECT_FALSE(QFile::exists(tmp.filePath("neu/auto.jpg")));
}
