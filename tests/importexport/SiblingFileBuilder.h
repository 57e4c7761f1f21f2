/*
 * Builds sibling railway data files in memory with ByteBuilder for the import tests. siblingFile
 * writes the header, then each category block followed by a next or end marker, then a fixed
 * block, then each record preceded by MarkerNext and closed by MarkerEnd, and last all notes in
 * record order. The magic selects the layout: Format300 adds an integer to the header and extra
 * fields to every category and record.
 */
#pragma once

#include "ByteBuilder.h"
#include "CollectionState.h"
#include "SiblingImport.h"

#include <QList>

#include <utility>

// Sibling railway data files built byte by byte, as the format tables read.

struct SiblingRecord
{
    qint32 category;
    QByteArray firma;
    QByteArray note;
};

// A record in the sibling layout: the fields the reader keeps carry
// values, the rest is filler.
inline void writeRecord(ByteBuilder &b, const SiblingRecord &r, bool newer)
{
    b.i32(r.category).str(r.firma).strs(4, "x");
    b.i32(2).str("Haendler").strs(3).str("Beschreibung").str("Art").strs(2).str("Karosserie");
    b.f64(12.5).f64(10).f64(40000).f64(0);
    b.str("seit").str("bis").strs(1);
    b.f64(77).f64(0).strs(2).str("Ort").strs(3).str("bild1.jpg").str("");
    b.u16(0x0001);
    b.strs(1).i32(3).f64(9.25).strs(2).str("Serie").strs(25);
    // Format300 records carry this extra block; writing it for the older magic would shift every
    // later field the reader expects.
    if (newer)
        b.strs(1).i32(0).f64(0).f64(0).f64(41000.5).f64(41001.5).strs(7).i32(0).strs(3);
    b.strs(11, "zusatz");
}

inline void writeCategory(ByteBuilder &b, qint32 number, const QByteArray &name, bool newer)
{
    b.i32(-1);  // no columns
    b.i32(number).str(name).str("kurz").str("symbol").u8(1).u8(1).i32(0);
    // Six u16 words for the older layout, seven for Format300.
    for (int i = 0; i < (newer ? 7 : 6); ++i)
        b.u16(0);
    b.strs(11);
}

inline QByteArray siblingFile(const char *magic, const QList<std::pair<qint32, QByteArray>> &categories,
                       const QList<SiblingRecord> &records, const QByteArray &currency = "DM")
{
    const bool format300 = QByteArray(magic) == SiblingFileMagic::Format300;
    ByteBuilder b;
    b.ascii(magic).u16(0);
    b.str(currency).str("1:87").i32(0).i32(qint32(records.size()));
    // The integer only Format300 carries; the import test expects it to become the host's highest
    // inventory number.
    if (format300)
        b.i32(4711);
    b.i32(0).cell(1, 100, 0);
    for (qsizetype i = 0; i < categories.size(); ++i) {
        writeCategory(b, categories[i].first, categories[i].second, format300);
        b.u16(i + 1 < categories.size() ? MarkerNext : MarkerEnd);
    }
    b.i32(1).u8(0).i32(0).i32(0).i32(0);
    for (const SiblingRecord &r : records) {
        b.u16(MarkerNext);
        writeRecord(b, r, format300);
    }
    b.u16(MarkerEnd);
    // Notes come after all records, so a file cut near its end loses notes before it loses any
    // record.
    for (const SiblingRecord &r : records)
        b.str(r.note);
    return b.bytes();
}
