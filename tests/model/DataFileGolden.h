#pragma once

#include "ByteBuilder.h"

// Small collection files built field by field from the format tables.
namespace Golden {

struct Record
{
    qint32 kategorie = 1;
    double created = 45000.25;
    QByteArray nummer;
    QByteArray beschreibung;
    QByteArray inventarnr;   // format 120 only
    QByteArray reserve;      // format 100 and up
    double preis = 0;
    quint16 flags = 0x0001;  // Lieferbar
    QByteArray zzusatz1;
};

// The record stream of the given format.
inline void record(ByteBuilder &b, const Record &r, int format)
{
    b.i32(r.kategorie).f64(r.created).f64(r.created + 1);
    b.str("FA").str("Firma A").str("").str(r.nummer).strs(6);
    b.i32(1);
    b.str("1:87").str("").str(r.beschreibung).str("");
    if (format >= 120)
        b.str(r.inventarnr).str("VW").str("").str("");
    b.f64(r.preis).f64(0).f64(45000);
    b.str("").str("");
    if (format >= 100)
        b.str(r.reserve);
    b.strs(3);
    b.i32(5).f64(0).str("").i32(1);
    b.str("bild1.jpg").str("");
    b.strs(8);
    b.f64(12.5);
    b.strs(6).str(r.zzusatz1).strs(10);
    b.u16(r.flags);
    b.strs(8);
    b.f64(0);
    b.strs(3 + 11);
}

// Switch words 1-7 of a fresh category (table defaults).
constexpr quint16 DefaultWords[7] = {0xFFFF, 0xFFFF, 0xFFFF, 0x800F, 0xFFFF, 0xE000, 0x0007};

inline void category(ByteBuilder &b, qint32 number, const QByteArray &name, const QByteArray &shortName,
                     int format, quint16 word1 = DefaultWords[0], quint16 word6 = DefaultWords[5])
{
    b.i32(1).cell(4, 40, 0).cell(3, 80, 1);  // written last to first
    b.i32(number).str(name).str(shortName).str("");
    b.u8(1).u8(1).i32(1).i32(1);
    b.u16(word1);
    for (int w = 1; w < 5; ++w)
        b.u16(DefaultWords[w]);
    b.u16(word6);
    if (format >= 120)
        b.u16(DefaultWords[6]);
    b.str("Zusatz A").strs(21);
}

inline Record first()
{
    Record r;
    r.nummer = "1234";
    r.beschreibung = "K\xE4" "fer Cabrio";
    r.inventarnr = "7";
    r.reserve = "r";
    r.preis = 19.95;
    r.flags = 0x8003;
    r.zzusatz1 = "z1";
    return r;
}

inline Record second()
{
    Record r;
    r.kategorie = 2;
    r.nummer = "88";
    r.beschreibung = "Sattelzug";
    r.inventarnr = "3";
    r.created = 45100.5;
    return r;
}

// Rows 4 to 14 of a file of the given format, strings under the builder's key.
inline void body(ByteBuilder &b, int format, const QByteArray &currency = "EUR", qint32 view = -1)
{
    b.str(currency).i32(2).i32(2);
    if (format >= 120)
        b.i32(7);
    b.i32(1).cell(0, 30, 2).cell(3, 63, 1);
    category(b, 1, "PKW", "P", format, 0xBFFF);  // KPreis off
    b.u16(0x0000);
    category(b, 2, format == 90 ? QByteArray("H\xE4user") : QByteArray("LKW"), "L", format);
    b.u16(0xFFFF);
    b.i32(view).u8(1).i32(4).i32(-2).i32(65535);
    b.u16(0x0000);
    record(b, first(), format);
    b.u16(0x0000);
    record(b, second(), format);
    b.u16(0xFFFF);
    b.str("Notiz eins\r\nZeile zwei").str("");
}

inline QByteArray file(const char *magic, int format)
{
    ByteBuilder b;
    b.ascii(magic).u16(0);
    body(b, format);
    return b.bytes();
}

// Protected by "ab": key 192, check copy "\xA0\x23" ('b' + 192 - 255, 'a' - 192 + 255).
inline QByteArray protectedFile(bool olderKind)
{
    ByteBuilder b;
    b.ascii("VitrasamD120");
    if (olderKind)
        b.u16(255).i32(2).i32(192);
    else
        b.u16(0xFFFF);
    b.raw(QByteArray("\xA0\x23"));
    b.setKey(192);
    body(b, 120);
    return b.bytes();
}

} // namespace Golden
