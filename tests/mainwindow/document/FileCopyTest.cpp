#include "FileCopy.h"
#include "PictureCopy.h"
#include "TempDataFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <deque>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Answers the copy-error box from a script and counts the questions.
struct ScriptedAnswers
{
    explicit ScriptedAnswers(std::deque<CopyErrorAnswer> scripted = {}) : answers(std::move(scripted)) {}

    std::deque<CopyErrorAnswer> answers;
    int asked = 0;
    std::function<void()> beforeAnswer;

    CopyErrorQuestion question()
    {
        return [this](const QString &message) {
            ++asked;
            EXPECT_EQ(message, DiskFullMessage());
            if (beforeAnswer)
                beforeAnswer();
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
    for (int i = 0; i < 5000; ++i)
        bytes.append(char(i * 7));
    writeFile(tmp.filePath("a/bild.jpg"), bytes);
    ScriptedAnswers script;
    EXPECT_TRUE(WriteRetryDiskFull(tmp.filePath("a/bild.jpg"), tmp.filePath("neu/bild.jpg"), script.question()));
    EXPECT_EQ(readFile(tmp.filePath("neu/bild.jpg")), bytes);
    EXPECT_EQ(script.asked, 0);
    EXPECT_TRUE(QDir(tmp.filePath("neu")).entryList(QDir::Files | QDir::Hidden).size() == 1);
}

TEST(WriteRetryDiskFull, AnswersDecideAfterAFailure)
{
    TempDataFolder tmp;
    {
        ScriptedAnswers script({CopyErrorAnswer::Ignore});
        EXPECT_EQ(CopyFileRetrying(tmp.filePath("fehlt.jpg"), tmp.filePath("z/fehlt.jpg"), script.question()),
                  CopyOutcome::Ignored);
        EXPECT_EQ(script.asked, 1);
        EXPECT_FALSE(QFile::exists(tmp.filePath("z/fehlt.jpg")));
    }
    {
        ScriptedAnswers script({CopyErrorAnswer::Abort});
        EXPECT_FALSE(WriteRetryDiskFull(tmp.filePath("fehlt.jpg"), tmp.filePath("z/fehlt.jpg"), script.question()));
    }
    {
        // Retry repeats the whole copy, which now finds its source.
        ScriptedAnswers script({CopyErrorAnswer::Retry});
        script.beforeAnswer = [&tmp] { writeFile(tmp.filePath("spaet.jpg"), "JPEG"); };
        EXPECT_EQ(CopyFileRetrying(tmp.filePath("spaet.jpg"), tmp.filePath("z/spaet.jpg"), script.question()),
                  CopyOutcome::Copied);
        EXPECT_EQ(script.asked, 1);
        EXPECT_EQ(readFile(tmp.filePath("z/spaet.jpg")), QByteArray("JPEG"));
    }
}

TEST(WriteRetryDiskFull, RefusesSourcesThatAreNoRegularFileAndKeepsTheOldDestination)
{
    TempDataFolder tmp;
    QDir().mkpath(tmp.filePath("ordner.jpg"));
    writeFile(tmp.filePath("z/ordner.jpg"), "ALT");
    ScriptedAnswers script({CopyErrorAnswer::Ignore});
    EXPECT_EQ(CopyFileRetrying(tmp.filePath("ordner.jpg"), tmp.filePath("z/ordner.jpg"), script.question()),
              CopyOutcome::Ignored);
    EXPECT_EQ(readFile(tmp.filePath("z/ordner.jpg")), QByteArray("ALT"));
}

TEST(WriteRetryDiskFull, AFileOntoItselfIsDoneAtOnce)
{
    TempDataFolder tmp;
    writeFile(tmp.filePath("a/b.jpg"), "X");
    ScriptedAnswers script;
    EXPECT_TRUE(WriteRetryDiskFull(tmp.filePath("a/b.jpg"), tmp.filePath("a/../a/b.jpg"), script.question()));
    EXPECT_EQ(script.asked, 0);
    EXPECT_EQ(readFile(tmp.filePath("a/b.jpg")), QByteArray("X"));
}

TEST(PictureCopy, FreeNameNeverReplacesADifferentFile)
{
    TempDataFolder tmp;
    const QString folder = tmp.filePath("ziel/");
    writeFile(tmp.filePath("eins/auto.jpg"), "EINS");
    writeFile(tmp.filePath("zwei/auto.jpg"), "ZWEI");
    writeFile(tmp.filePath("drei/auto.jpg"), "DREI");
    writeFile(tmp.filePath("ohne/readme"), "R");
    ScriptedAnswers script;

    EXPECT_EQ(PictureCopy::copyInto(tmp.filePath("eins/auto.jpg"), folder, script.question()).storedName,
              QStringLiteral("auto.jpg"));
    EXPECT_EQ(PictureCopy::copyInto(tmp.filePath("zwei/auto.jpg"), folder, script.question()).storedName,
              QStringLiteral("auto (2).jpg"));
    // The same bytes again reuse their copy instead of piling up numbers.
    EXPECT_EQ(PictureCopy::copyInto(tmp.filePath("zwei/auto.jpg"), folder, script.question()).storedName,
              QStringLiteral("auto (2).jpg"));
    EXPECT_EQ(PictureCopy::copyInto(tmp.filePath("drei/auto.jpg"), folder, script.question()).storedName,
              QStringLiteral("auto (3).jpg"));
    EXPECT_EQ(PictureCopy::freeName(folder, QStringLiteral("readme"), tmp.filePath("x")), QStringLiteral("readme"));
    writeFile(folder + "readme", "S");
    EXPECT_EQ(PictureCopy::freeName(folder, QStringLiteral("readme"), tmp.filePath("ohne/readme")),
              QStringLiteral("readme (2)"));

    EXPECT_EQ(readFile(folder + "auto.jpg"), QByteArray("EINS"));
    EXPECT_EQ(readFile(folder + "auto (2).jpg"), QByteArray("ZWEI"));
    EXPECT_EQ(readFile(folder + "auto (3).jpg"), QByteArray("DREI"));
    EXPECT_EQ(script.asked, 0);
}

TEST(PictureCopy, OnlyPlainFileNamesAreDestinations)
{
    for (const char *bad : {"", ".", "..", "a/b", "a\\b"})
        EXPECT_FALSE(PictureCopy::isPlainFileName(QString::fromLatin1(bad))) << bad;
    EXPECT_TRUE(PictureCopy::isPlainFileName(QStringLiteral("auto (2).jpg")));

    TempDataFolder tmp;
    ScriptedAnswers script({CopyErrorAnswer::Ignore});
    const PictureCopyResult r = PictureCopy::copyInto(tmp.filePath("bilder/.."), tmp.filePath("ziel/"), script.question());
    EXPECT_EQ(r.outcome, CopyOutcome::Ignored);
    EXPECT_EQ(script.asked, 1);
}
