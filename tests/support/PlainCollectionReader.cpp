/*
 * Reads a collection file's articles field by field through StreamReader over a QBuffer, skipping
 * the header, query data and categories and keeping only records and their texts. Any read error,
 * a final marker other than MarkerEnd, or leftover bytes empties the result.
 */
#include "PlainCollectionReader.h"

#include "CollectionState.h"
#include "Scrambling.h"
#include "StreamReader.h"
#include "TKategorie.h"

#include <QBuffer>

std::vector<std::unique_ptr<TDaten>> ReadArticlesPlainly(const QByteArray &file, const QByteArray &password)
{
    ScrambleKeyGuard keyGuard;
    QBuffer in;
    in.setData(file);
    in.open(QIODevice::ReadOnly);
    StreamReader r(in);
    std::vector<std::unique_ptr<TDaten>> records;
    QByteArray skipped;
    quint16 kind = 0;
    r.readRaw(12, skipped);
    r.readUInt16(kind);
    SetKey(0);
    // A nonzero kind means the header holds password bytes. They are skipped after the key is set
    // from the given password.
    if (kind != 0) {
        SetPassword(password);
        r.readRaw(password.size(), skipped);
    }
    qint32 value = 0;
    r.readString(skipped);
    for (int i = 0; i < 4; ++i)  // query mode, count, highest number, highest cell
        r.readInt32(value);
    // The fourth value read above sizes a block of value+1 entries of 12 bytes each, widened to 64
    // bits before multiplying.
    r.readRaw(qint64(value + 1) * 12, skipped);
    for (quint16 marker = MarkerNext; marker == MarkerNext && r.ok();) {
        TKategorie category;
        category.LoadFromStream(r);
        r.readUInt16(marker);
    }
    quint8 flag = 0;
    r.readInt32(value);
    r.readByte(flag);
    for (int i = 0; i < 3; ++i)
        r.readInt32(value);
    quint16 marker = 0;
    // Each MarkerNext announces one record. The record texts follow after all records, in the same
    // order.
    for (r.readUInt16(marker); marker == MarkerNext && r.ok(); r.readUInt16(marker)) {
        records.push_back(std::make_unique<TDaten>(TDaten::Unstamped{}));
        records.back()->LoadFromStream(in, FileFormat::Current);
    }
    for (auto &record : records)
        record->EnsureText().LoadFromStream(in);
    // Any error, a wrong end marker or trailing bytes throws away all records read so far.
    if (!r.ok() || marker != MarkerEnd || !in.atEnd())
        records.clear();
    return records;
}
