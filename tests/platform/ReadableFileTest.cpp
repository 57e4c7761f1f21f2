/*
 * Tests ReadableFile, which checks a name before opening it for reading. Regular files and links
 * to them open with the reason untouched. Pipes, folders, devices, missing or dangling names,
 * paths through a file, the empty name and unreadable files are refused with the same German
 * reason from open() and problem(). The fixture writes its files into a temporary folder, and a
 * TestPipe guard shows whether opening ever waited on the pipe. CannotOpenFileMessage turns a name
 * and reason into the text shown to the user.
 */
#include "ReadableFile.h"

#include "SystemErrorText.h"
#include "TestPipe.h"
#include "WithoutRootRights.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ReadableFileTest : public ::testing::Test
{
protected:
    // The QFile closes when it goes out of scope, so the bytes are on disk before the returned
    // path is used.
    QString put(const QString &name, const QByteArray &bytes)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(ReadableFileTest, ARegularFileOrALinkToOneOpens)
{
    const QString path = put(QStringLiteral("sammlung.kvd"), "Inhalt");
    const QString link = dir.filePath(QStringLiteral("verweis.kvd"));
    ASSERT_TRUE(QFile::link(path, link));
    for (const QString &name : {path, link}) {
        EXPECT_EQ(ReadableFile::problem(name), QString());
        QFile file;
        // The reason is preset so the test can see that a successful open() leaves it alone.
        QString reason = QStringLiteral("unberührt");
        ASSERT_TRUE(ReadableFile::open(file, name, &reason)) << qPrintable(reason);
        EXPECT_EQ(reason, QStringLiteral("unberührt"));
        // A non-sequential file with size 6, the length of "Inhalt", shows it was opened as an
        // ordinary file.
        EXPECT_FALSE(file.isSequential());
        EXPECT_EQ(file.size(), 6);
        EXPECT_EQ(file.readAll(), QByteArray("Inhalt"));
    }
}

TEST_F(ReadableFileTest, WhatIsNoRegularFileIsRefusedWithItsReason)
{
    TestPipe pipe(dir.filePath(QStringLiteral("rohr.kvd")));
    ASSERT_TRUE(pipe.made());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("ordner.kvd")));
    // A link whose target does not exist must be reported as missing, like a name that is simply
    // absent.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("nirgends")), dir.filePath(QStringLiteral("lose.kvd"))));
    struct Case { QString path; QString reason; } cases[] = {
        {pipe.path(), QStringLiteral("Der Name bezeichnet eine Pipe, keine Datei")},
        {dir.filePath(QStringLiteral("ordner.kvd")), QStringLiteral("Der Name bezeichnet einen Ordner")},
        {QStringLiteral("/dev/zero"), QStringLiteral("Der Name bezeichnet ein Gerät, keine Datei")},
        {dir.filePath(QStringLiteral("fehlt.kvd")), QStringLiteral("Die Datei oder der Ordner existiert nicht")},
        {dir.filePath(QStringLiteral("lose.kvd")), QStringLiteral("Die Datei oder der Ordner existiert nicht")},
        {put(QStringLiteral("datei"), "x") + QStringLiteral("/innen.kvd"),
         QStringLiteral("Ein Teil des Pfades ist kein Ordner")},
        {QString(), QStringLiteral("Die Datei oder der Ordner existiert nicht")},
    };
    // The path through the regular file "datei" is refused because part of it is not a folder, and
    // the empty name counts as missing.
    for (const Case &c : cases) {
        EXPECT_EQ(ReadableFile::problem(c.path), c.reason) << qPrintable(c.path);
        // A fresh guard is used for each case; released() would report that open() waited for a
        // writer on the pipe, which must not happen for any case.
        const TestPipe::Guard guard(pipe);
        QFile file;
        QString reason;
        EXPECT_FALSE(ReadableFile::open(file, c.path, &reason)) << qPrintable(c.path);
        EXPECT_EQ(reason, c.reason) << qPrintable(c.path);
        EXPECT_FALSE(file.isOpen());
        EXPECT_FALSE(guard.released()) << "waited for a writer: " << qPrintable(c.path);
    }
}

TEST_F(ReadableFileTest, AFileWithoutReadPermissionNamesIt)
{
    // The system's error text is German, so the permission refusal below can be compared against
    // it.
    EXPECT_EQ(SystemErrorText(EACCES), QStringLiteral("Keine Berechtigung"));
    const QString path = put(QStringLiteral("gesperrt.kvd"), "x");
    // The file is write-only for its owner while the folder stays searchable, so only the missing
    // read permission stands in the way.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                      | QFileDevice::ExeOther));
    // 1: refused with the reason; 2: opened after all; 3: another reason.
    const int outcome = runWithoutRootRights([&path] {
        QFile file;
        QString reason;
        if (ReadableFile::open(file, path, &reason))
            return 2;
        return reason == QStringLiteral("Keine Berechtigung") && ReadableFile::problem(path) == reason ? 1 : 3;
    });
    EXPECT_EQ(outcome, 1);
}

TEST_F(ReadableFileTest, TheMessageNamesFileAndReason)
{
    EXPECT_EQ(CannotOpenFileMessage(QStringLiteral("/daten/rohr.kvd"), QStringLiteral("Der Name bezeichnet einen Ordner")),
              QStringLiteral("Die Datei /daten/rohr.kvd kann nicht geöffnet werden.\n\nGrund: Der Name bezeichnet einen "
                             "Ordner."));
    // With an empty reason, the "Grund" paragraph is left out.
    EXPECT_EQ(CannotOpenFileMessage(QStringLiteral("/daten/x.kvd"), QString()),
              QStringLiteral("Die Datei /daten/x.kvd kann nicht geöffnet werden."));
}
