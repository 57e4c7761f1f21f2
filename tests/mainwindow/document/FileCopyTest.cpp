/*
 * Tests the copy helpers that put a picture file into a destination and create its folder.
 * WriteRetryDiskFull and CopyFileRetrying ask a CopyErrorQuestion callback whenever an attempt
 * fails, and its Abort, Ignore or Retry answer decides the outcome. PictureCopy::copyInto picks a
 * free name in a target folder and reuses an earlier copy that has the same bytes. ScriptedAnswers
 * stands in for the user: each test passes its question() to the code under test, then checks how
 * often it was asked and which messages it received. FileSizeLimit and TestPipe create the
 * failures, a write that stops at a chosen byte and a pipe that must never be waited on.
 */
#include "FileBytes.h"
#include "FileCopy.h"
#include "FileSizeLimit.h"
#include "PictureCopy.h"
#include "TempDataFolder.h"
#include "TestPipe.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace {

// Answers the copy-error box from a script and counts the questions.
struct ScriptedAnswers
{
    // The script is consumed from the front, one answer per question, so the order given is the
    // order of the replies.
    explicit ScriptedAnswers(std::deque<CopyErrorAnswer> scripted = {}) : answers(std::move(scripted)) {}

    std::deque<CopyErrorAnswer> answers;
    // asked counts every call of the returned callback, including calls answered by the Abort
    // fallback.
    int asked = 0;
    QStringList messages;
    // beforeAnswer runs inside the question, before the answer is returned, so a test can change
    // the file system (create the missing source, lift the size limit) exactly between a failed
    // attempt and the Retry.
    std::function<void()> beforeAnswer;

    CopyErrorQuestion question()
    {
        // The lambda captures this, so the ScriptedAnswers must outlive every use of the callback;
        // each test keeps it on the stack for the whole call.
        return [this](const QString &message) {
            ++asked;
            messages << message;
            if (beforeAnswer)
                beforeAnswer();
            // Once the script is used up, every further question gets Abort, which ends a retry
            // loop instead of repeating forever.
            if (answers.empty())
                return CopyErrorAnswer::Abort;
            const CopyErrorAnswer a = answers.front();
            answers.pop_front();
            return a;
        };
    }
};

} // namespace

TEST(WriteRetryDiskFull, CopiesLargerThanOneBlockAndCreatesTheFolder)
{
    TempDataFolder tmp;
    QByteArray bytes;
    // 5000 varied bytes (i * 7 wraps around in char), so a copy done in blocks has to join several
    // of them, and any wrong order or length shows in the byte comparison.
    for (int i = 0; i < 5000; ++i)
        bytes.append(char(i * 7));
    putFile(tmp.filePath("a/bild.jpg"), bytes);
    ScriptedAnswers script;
    EXPECT_TRUE(WriteRetryDiskFull(tmp.filePath("a/bild.jpg"), tmp.filePath("neu/bild.jpg"), script.question()));
    EXPECT_EQ(fileBytes(tmp.filePath("neu/bild.jpg")), bytes);
    EXPECT_EQ(script.asked, 0);
    // Exactly one file, hidden ones counted, shows that no hidden temporary file is left beside
    // the copy.
    EXPECT_TRUE(QDir(tmp.filePath("neu")).entryList(QDir::Files | QDir::Hidden).size() == 1);
}

// The picture folder beside a collection opened as "Desktop/../Archiv/x.kvd"
// with Desktop a linked folder lies where the system finds it.
TEST(WriteRetryDiskFull, CreatesTheFolderWhereTheSystemFindsIt)
{
    TempDataFolder tmp;
    putFile(tmp.filePath("a/bild.jpg"), "BILD");
    ASSERT_TRUE(QDir().mkpath(tmp.filePath("data/desk")));
    ASSERT_TRUE(QDir().mkpath(tmp.filePath("home")));
    // home/Desktop is a symbolic link to data/desk, so the system resolves "home/Desktop/.." to
    // data, not to home.
    ASSERT_TRUE(QFile::link(tmp.filePath("data/desk"), tmp.filePath("home/Desktop")));
    ScriptedAnswers script;
    EXPECT_TRUE(WriteRetryDiskFull(tmp.filePath("a/bild.jpg"), tmp.filePath("home/Desktop/../Bilder/bild.jpg"),
                                   script.question()));
    // The copy must land in data/Bilder; cleaning up the path as text would have created
    // home/Bilder instead.
    EXPECT_EQ(fileBytes(tmp.filePath("data/Bilder/bild.jpg")), "BILD");
    EXPECT_FALSE(QFileInfo::exists(tmp.filePath("home/Bilder")));
    EXPECT_EQ(script.asked, 0);
}

TEST(WriteRetryDiskFull, AnswersDecideAfterAFailure)
{
    TempDataFolder tmp;
    {
        ScriptedAnswers script({CopyErrorAnswer::Ignore});
        // With Ignore, a missing source yields Ignored after exactly one question, whose message
        // names the source and the system's reason.
        EXPECT_EQ(CopyFileRetrying(tmp.filePath("fehlt.jpg"), tmp.filePath("z/fehlt.jpg"), script.question()),
                  CopyOutcome::Ignored);
        EXPECT_EQ(script.messages, QStringList{SourceUnreadableMessage(
                                       tmp.filePath("fehlt.jpg"),
                                       QStringLiteral("Die Datei oder der Ordner existiert nicht"))});
        EXPECT_FALSE(QFile::exists(tmp.filePath("z/fehlt.jpg")));
    }
    {
        ScriptedAnswers script({CopyErrorAnswer::Abort});
        // Abort makes WriteRetryDiskFull report false.
        EXPECT_FALSE(WriteRetryDiskFull(tmp.filePath("fehlt.jpg"), tmp.filePath("z/fehlt.jpg"), script.question()));
    }
    {
        // Retry repeats the whole copy, which now finds its source.
        ScriptedAnswers script({CopyErrorAnswer::Retry});
        // The source appears only while the question is being asked, so the first attempt fails,
        // the Retry succeeds, and asked ends at 1.
        script.beforeAnswer = [&tmp] { putFile(tmp.filePath("spaet.jpg"), "JPEG"); };
        EXPECT_EQ(CopyFileRetrying(tmp.filePath("spaet.jpg"), tmp.filePath("z/spaet.jpg"), script.question()),
                  CopyOutcome::Copied);
        EXPECT_EQ(script.asked, 1);
        EXPECT_EQ(fileBytes(tmp.filePath("z/spaet.jpg")), QByteArray("JPEG"));
    }
}

TEST(WriteRetryDiskFull, ACopyThatRunsOutOfSpaceLeavesNoFileAndTellsTheReason)
{
    TempDataFolder tmp;
    QByteArray bytes(30000, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 13);
    putFile(tmp.filePath("quelle/bild.jpg"), bytes);
    const QString destination = tmp.filePath("ziel/bild.jpg");
    // The limits stop writing at different points of the 30000-byte picture, from before the first
    // byte to one byte short of the end; each case must give one disk-full message and an empty
    // target folder, hidden entries included.
    for (rlim_t limit : {rlim_t(0), rlim_t(1), rlim_t(2048), rlim_t(24576), rlim_t(29999)}) {
        ScriptedAnswers script({CopyErrorAnswer::Ignore});
        {
            // The limit lives only in this block, so the folder is checked without it.
            FileSizeLimit full(limit);
            EXPECT_EQ(CopyFileRetrying(tmp.filePath("quelle/bild.jpg"), destination, script.question()),
                      CopyOutcome::Ignored)
                << limit;
        }
        EXPECT_EQ(script.messages, QStringList{DiskFullMessage(QStringLiteral("Die Datei ist zu groß für den Datenträger"))})
            << limit;
        EXPECT_TRUE(QDir(tmp.filePath("ziel")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) << limit;
    }

    // Retry once there is room again: the whole picture arrives.
    ScriptedAnswers script({CopyErrorAnswer::Retry});
    // The 4096-byte limit makes the first attempt fail partway; beforeAnswer destroys the limit
    // before the Retry, so the second attempt copies all 30000 bytes and only one question is
    // asked.
    auto limit = std::make_unique<FileSizeLimit>(4096);
    script.beforeAnswer = [&limit] { limit.reset(); };
    EXPECT_EQ(CopyFileRetrying(tmp.filePath("quelle/bild.jpg"), destination, script.question()), CopyOutcome::Copied);
    EXPECT_EQ(script.asked, 1);
    EXPECT_EQ(fileBytes(destination), bytes);
}

TEST(WriteRetryDiskFull, UnreadableSourcesAreNotedWithoutAQuestionWhenCollected)
{
    TempDataFolder tmp;
    putFile(tmp.filePath("da.jpg"), "DA");
    UnreadableSources unreadable;
    ScriptedAnswers script;
    // When an UnreadableSources is passed, a missing source gives SourceMissing without a
    // question, and the given display name is recorded rather than the real path.
    EXPECT_EQ(CopyFileRetrying(tmp.filePath("weg.jpg"), tmp.filePath("z/weg.jpg"), script.question(), &unreadable,
                               QStringLiteral("C:\\Bilder\\weg.jpg")),
              CopyOutcome::SourceMissing);
    // An empty source given to copyInto is noted the same way, under its display name.
    EXPECT_EQ(PictureCopy::copyInto(QString(), tmp.filePath("z/"), script.question(), &unreadable,
                                    QStringLiteral("ohne Ordner.jpg")).outcome,
              CopyOutcome::SourceMissing);
    // A source that exists is copied and adds no name.
    EXPECT_EQ(CopyFileRetrying(tmp.filePath("da.jpg"), tmp.filePath("z/da.jpg"), script.question(), &unreadable),
              CopyOutcome::Copied);
    EXPECT_EQ(script.asked, 0);
    EXPECT_EQ(unreadable.names, QStringList({QStringLiteral("C:\\Bilder\\weg.jpg"), QStringLiteral("ohne Ordner.jpg")}));

    // One name gets the singular wording, and each name stands on its own line.
    const QString one = UnreadableSourcesMessage({QStringLiteral("/a/b.jpg")});
    EXPECT_TRUE(one.startsWith(QStringLiteral("Das folgende Bild wurde nicht gefunden"))) << one.toStdString();
    EXPECT_TRUE(one.contains(QStringLiteral("\n/a/b.jpg\n"))) << one.toStdString();
    QStringList many;
    for (int i = 1; i <= 83; ++i)
        many << QStringLiteral("/fotos/%1.jpg").arg(i);
    // With 83 names, only the first 20 are listed and the other 63 are summed up in one line.
    const QString text = UnreadableSourcesMessage(many);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Die folgenden 83 Bilder"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("/fotos/20.jpg\n... und 63 weitere"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("/fotos/21.jpg")));
}

TEST(WriteRetryDiskFull, RefusesSourcesThatAreNoRegularFileAndKeepsTheOldDestination)
{
    TempDataFolder tmp;
    // A folder named like a picture is refused with a reason, and the existing destination of that
    // name keeps its bytes "ALT".
    QDir().mkpath(tmp.filePath("ordner.jpg"));
    putFile(tmp.filePath("z/ordner.jpg"), "ALT");
    ScriptedAnswers script({CopyErrorAnswer::Ignore});
    EXPECT_EQ(CopyFileRetrying(tmp.filePath("ordner.jpg"), tmp.filePath("z/ordner.jpg"), script.question()),
              CopyOutcome::Ignored);
    EXPECT_TRUE(script.messages.value(0).endsWith(QStringLiteral("Grund: Der Name bezeichnet einen Ordner.")));
    EXPECT_EQ(fileBytes(tmp.filePath("z/ordner.jpg")), QByteArray("ALT"));

    // A pipe as picture, beside an empty file of its name in the target
    // folder: neither comparing nor copying waits on it.
    const TestPipe pipe(tmp.filePath("rohr.jpg"));
    ASSERT_TRUE(pipe.made());
    // An empty file of the pipe's name in the target makes copyInto compare the two; neither that
    // comparison nor the copy may open the pipe in a way that blocks until a writer comes.
    putFile(tmp.filePath("z/rohr.jpg"), "");
    ScriptedAnswers again({CopyErrorAnswer::Ignore});
    {
        const TestPipe::Guard guard(pipe);
        EXPECT_EQ(PictureCopy::copyInto(pipe.path(), tmp.filePath("z/"), again.question()).outcome, CopyOutcome::Ignored);
        // A released guard counts as the code having waited for a writer.
        EXPECT_FALSE(guard.released()) << "waited for a writer";
    }
    EXPECT_TRUE(again.messages.value(0).endsWith(QStringLiteral("Grund: Der Name bezeichnet eine Pipe, keine Datei.")));
    // The empty file in the target stays empty.
    EXPECT_EQ(fileBytes(tmp.filePath("z/rohr.jpg")), QByteArray());
}

TEST(WriteRetryDiskFull, AFileOntoItselfIsDoneAtOnce)
{
    TempDataFolder tmp;
    putFile(tmp.filePath("a/b.jpg"), "X");
    ScriptedAnswers script;
    // "a/../a/b.jpg" names the source itself, so the call succeeds without a question and the file
    // keeps its content.
    EXPECT_TRUE(WriteRetryDiskFull(tmp.filePath("a/b.jpg"), tmp.filePath("a/../a/b.jpg"), script.question()));
    EXPECT_EQ(script.asked, 0);
    EXPECT_EQ(fileBytes(tmp.filePath("a/b.jpg")), QByteArray("X"));
}

TEST(PictureCopy, FreeNameNeverReplacesADifferentFile)
{
    TempDataFolder tmp;
    const QString folder = tmp.filePath("ziel/");
    putFile(tmp.filePath("eins/auto.jpg"), "EINS");
    putFile(tmp.filePath("zwei/auto.jpg"), "ZWEI");
    putFile(tmp.filePath("drei/auto.jpg"), "DREI");
    putFile(tmp.filePath("ohne/readme"), "R");
    ScriptedAnswers script;

    EXPECT_EQ(PictureCopy::copyInto(tmp.filePath("eins/auto.jpg"), folder, script.question()).storedName,
              QStringLiteral("auto.jpg"));
    // A different file with a taken name gets " (2)" inserted before the extension.
    EXPECT_EQ(PictureCopy::copyInto(tmp.filePath("zwei/auto.jpg"), folder, script.question()).storedName,
              QStringLiteral("auto (2).jpg"));
    // The same bytes again reuse their copy instead of piling up numbers.
    EXPECT_EQ(PictureCopy::copyInto(tmp.filePath("zwei/auto.jpg"), folder, script.question()).storedName,
              QStringLiteral("auto (2).jpg"));
    // A third different file skips the two taken names and gets " (3)".
    EXPECT_EQ(PictureCopy::copyInto(tmp.filePath("drei/auto.jpg"), folder, script.question()).storedName,
              QStringLiteral("auto (3).jpg"));
    // freeName returns the name unchanged while the folder has no file of that name.
    EXPECT_EQ(PictureCopy::freeName(folder, QStringLiteral("readme"), tmp.filePath("x")), QStringLiteral("readme"));
    putFile(folder + "readme", "S");
    // Once "readme" with other bytes exists, the name without an extension gets " (2)" at its end.
    EXPECT_EQ(PictureCopy::freeName(folder, QStringLiteral("readme"), tmp.filePath("ohne/readme")),
              QStringLiteral("readme (2)"));

    // Later copies never overwrite earlier ones.
    EXPECT_EQ(fileBytes(folder + "auto.jpg"), QByteArray("EINS"));
    EXPECT_EQ(fileBytes(folder + "auto (2).jpg"), QByteArray("ZWEI"));
    EXPECT_EQ(fileBytes(folder + "auto (3).jpg"), QByteArray("DREI"));
    EXPECT_EQ(script.asked, 0);
}

TEST(PictureCopy, OnlyPlainFileNamesAreDestinations)
{
    // An empty name, dot names and names with either kind of slash would name the folder or leave
    // it, so none of them is a destination name.
    for (const char *bad : {"", ".", "..", "a/b", "a\\b"})
        EXPECT_FALSE(PictureCopy::isPlainFileName(QString::fromLatin1(bad))) << bad;
    EXPECT_TRUE(PictureCopy::isPlainFileName(QStringLiteral("auto (2).jpg")));

    TempDataFolder tmp;
    ScriptedAnswers script({CopyErrorAnswer::Ignore});
    // "bilder/.." ends in "..", so the source is reported as unreadable after one question.
    const PictureCopyResult r = PictureCopy::copyInto(tmp.filePath("bilder/.."), tmp.filePath("ziel/"), script.question());
    EXPECT_EQ(r.outcome, CopyOutcome::Ignored);
    EXPECT_EQ(script.asked, 1);
    EXPECT_TRUE(script.messages.value(0).contains(QStringLiteral("konnte nicht gelesen werden")));
}
