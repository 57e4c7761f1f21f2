#include "ClipboardRecord.h"

#include "CollectionState.h"
#include "Cp1252Codec.h"
#include "Scrambling.h"
#include "StreamReader.h"

#include <QBuffer>
#include <QMimeData>

namespace ClipboardRecord {

const QString MimeType = QStringLiteral("application/x-karvelo-artikel");
const QString DamagedMessage =
    QStringLiteral("Der Inhalt der Zwischenablage ist beschädigt oder unvollständig und kann nicht eingefügt werden.");

namespace {
// The record stream's version values for the clipboard form.
constexpr qint32 WriteClipboardForm = -200;
constexpr qint32 ReadClipboardForm = 200;
} // namespace

QByteArray Encode(const TDaten &record)
{
    // The block may be pasted into a collection with another password (or
    // none): it always travels plain, whatever the open collection's key.
    const ScrambleKeyGuard keepKey;
    SetKey(0);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!record.SaveToStream(buffer, WriteClipboardForm))
        return {};
    // The note in the form TText writes it; an article without one gets an
    // empty note so that the block always ends with it.
    const TText noNote;
    if (!(record.Text() ? *record.Text() : noNote).SaveToStream(buffer))
        return {};
    return bytes;
}

Decoded Decode(const QByteArray &block)
{
    Decoded result;
    if (block.isEmpty() || block.size() > MaxBlockSize) {
        result.error = DamagedMessage;
        return result;
    }
    const ScrambleKeyGuard keepKey;
    SetKey(0);
    QByteArray bytes = block;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    auto record = std::make_unique<TDaten>();
    record->LoadFromStream(buffer, ReadClipboardForm);
    // The record reader keeps going silently on short data; a complete
    // article is one whose note follows and ends the block exactly.
    StreamReader reader(buffer);
    QByteArray note;
    if (!reader.readString(note) || !reader.atEnd()) {
        result.error = DamagedMessage;
        return result;
    }
    record->EnsureText().Text = note;
    result.record = std::move(record);
    return result;
}

QString PlainText(const TDaten &record)
{
    const TKategorie *category = collection().Category(record.Kategorie);
    if (!category)
        return {};
    QList<QByteArray> lines;
    record.ExportText(lines, *category);
    return Cp1252Codec::toUnicode(lines.join("\r\n"));
}

std::unique_ptr<QMimeData> MakeMimeData(const TDaten &record)
{
    const QByteArray block = Encode(record);
    if (block.isEmpty())
        return nullptr;
    auto data = std::make_unique<QMimeData>();
    data->setText(PlainText(record));
    data->setData(MimeType, block);
    return data;
}

} // namespace ClipboardRecord
