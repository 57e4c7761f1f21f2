/*
 * Builds the expected bytes of a list file by hand: little-endian 32-bit integers, strings
 * prefixed with their length, the HDB header with its version and list count, and the whole
 * default file. written() runs an object's SaveToStream into memory for comparison.
 */
#pragma once

#include "StreamWriter.h"

#include <QBuffer>
#include <QByteArray>
#include <QtEndian>

// Builds expected list-file bytes by hand, independent of the writers.
namespace ListBytes {

inline QByteArray i32(qint32 v)
{
    char b[4];
    // qToLittleEndian fixes the byte order whatever the host's, so 1 becomes 01 00 00 00.
    qToLittleEndian(v, b);
    return QByteArray(b, 4);
}

inline QByteArray str(const QByteArray &s) { return i32(static_cast<qint32>(s.size())) + s; }

inline QByteArray header(qint32 version, qint32 count) { return QByteArray("HDB") + i32(version) + i32(count); }

// The Windows-1252 default names of the 25 value lists.
inline QList<QByteArray> defaultValueListNames()
{
    return {"Ma\xDF" "st\xE4" "be", "Marken", "Modelle", "Ausf\xFC" "hrungen", "Aufbewahrungsorte",
            "Verpackungen", "Achsarten", "Bemalungen", "Farben", "Einrichtungen", "Lenkrad-Arten",
            "Spiegel-Arten", "Sattelpfannen-Arten", "K\xF6" "nigsbolzen-Arten", "Zughaken-Arten",
            "Pr\xE4" "gungsarten", "Arten PKW", "Arten Gespanne", "Arten LKW", "Arten Busse",
            "Arten Einsatzfahrzeuge", "Arten Sonderfahrzeuge", "Arten Milit\xE4" "r", "Arten Anh\xE4" "nger",
            "Arten Auflieger"};
}

inline QByteArray defaultFile()
{
    // Address lists are a name and an entry count; value lists carry one extra zero byte between
    // name and count. Both halves use version 220.
    QByteArray b = header(220, 2) + str("Hersteller") + i32(0) + str("H\xE4" "ndler") + i32(0);
    b += header(220, 25);
    for (const QByteArray &name : defaultValueListNames())
        b += str(name) + QByteArray(1, '\0') + i32(0);
    return b;
}

template <class Writable>
QByteArray written(const Writable &w)
{
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    StreamWriter writer(buf);
    w.SaveToStream(writer);
    // A failed write yields a marker text instead of partial bytes, so comparisons fail visibly.
    return writer.ok() ? buf.data() : QByteArray("write failed");
}

} // namespace ListBytes
