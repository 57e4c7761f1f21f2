#pragma once

#include "TDaten.h"

#include <QByteArray>
#include <QString>

#include <memory>

class QMimeData;

// One article on the clipboard: the private format (the record stream in
// its clipboard form, then the note) beside a plain-text form for other
// programs. The block's texts are never scrambled, so an article moves
// between collections with different passwords. Clipboard data comes from
// anywhere, so decoding checks it.
namespace ClipboardRecord {

// The private format's MIME type.
extern const QString MimeType;
// Larger blocks are not read: no article comes near this.
constexpr qsizetype MaxBlockSize = 16 * 1024 * 1024;
// Shown when the private block cannot be read as an article.
extern const QString DamagedMessage;

// The private block; empty when the record could not be written.
QByteArray Encode(const TDaten &record);

struct Decoded
{
    std::unique_ptr<TDaten> record;  // with its note; nullptr on error
    QString error;                   // German message when record is nullptr
};
// Reads a block as Encode writes it. Every byte must belong to the article.
Decoded Decode(const QByteArray &block);

// The export lines joined with CR LF; empty when the record's category is
// unknown.
QString PlainText(const TDaten &record);

// Both forms in one clipboard object; nullptr when the record could not be
// written.
std::unique_ptr<QMimeData> MakeMimeData(const TDaten &record);

} // namespace ClipboardRecord
