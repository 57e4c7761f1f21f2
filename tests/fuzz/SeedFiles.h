#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// A seed and two damaged variants of it, cut short and bit-flipped a
// little, so that the replay goes through the readers' failure paths too.
inline bool writeSeedWithVariants(const QString &folder, const QString &name, const QByteArray &bytes)
{
    const auto save = [](const QString &path, const QByteArray &content) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size();
    };
    const QString path = folder + QLatin1Char('/') + name;
    QByteArray flipped = bytes;
    for (qsizetype at = 14; at < flipped.size(); at += 97)
        flipped[at] = char(flipped[at] ^ 0x5A);
    return !bytes.isEmpty() && save(path, bytes) && save(path + QStringLiteral(".cut"), bytes.left(bytes.size() * 2 / 3))
        && save(path + QStringLiteral(".flip"), flipped);
}
