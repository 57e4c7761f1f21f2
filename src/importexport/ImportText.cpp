#include "ImportText.h"

#include "AmountReader.h"
#include "Cp1252Codec.h"
#include "ImportRecordGrammar.h"
#include "ReadableFile.h"
#include "SystemMemory.h"
#include "TextColumns.h"

#include <QFile>
#include <QLocale>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace {

const QString NothingImported = QStringLiteral(" Es wurden keine Artikel eingefügt.");

QString megabytes(qint64 bytes)
{
    return QLocale(QLocale::German, QLocale::Germany).toString((bytes + (1 << 20) - 1) >> 20);
}

bool startsWith(QByteArrayView bytes, const char *prefix, qsizetype n)
{
    return bytes.size() >= n && std::memcmp(bytes.constData(), prefix, size_t(n)) == 0;
}

// A byte-order mark, or (within the first kilobytes) every second byte 0:
// what a spreadsheet's "Unicode text" looks like.
bool looksLikeUtf16(QByteArrayView bytes)
{
    if (startsWith(bytes, "\xFF\xFE", 2) || startsWith(bytes, "\xFE\xFF", 2))
        return true;
    const qsizetype n = std::min<qsizetype>(bytes.size() & ~qsizetype(1), 4096);
    if (n < 2)
        return false;
    bool evenZero = true;
    bool oddZero = true;
    for (qsizetype i = 0; i < n && (evenZero || oddZero); i += 2) {
        evenZero = evenZero && bytes.at(i) == 0;
        oddZero = oddZero && bytes.at(i + 1) == 0;
    }
    return evenZero || oddZero;
}

// Well-formed UTF-8 (no overlong forms, no surrogates) holding at least one
// byte above 0x7F. A Windows-1252 text with umlauts fails at its first one.
bool isUtf8WithNonAscii(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = p + bytes.size();
    bool nonAscii = false;
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        nonAscii = true;
        int more = 0;
        unsigned min = 0;
        unsigned code = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1, min = 0x80, code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2, min = 0x800, code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3, min = 0x10000, code = c & 0x07;
        } else {
            return false;
        }
        if (end - p <= more)
            return false;
        for (int k = 1; k <= more; ++k) {
            if ((p[k] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (p[k] & 0x3F);
        }
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        p += more + 1;
    }
    return nonAscii;
}

// Control characters other than those text files hold: TAB, the line
// ends, form feed and the end mark 0x1A of old DOS files.
bool isControl(unsigned char c)
{
    return (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != 0x1A) || c == 0x7F;
}

// Where a piece of UTF-8 text that starts at from may end so that decoding
// it alone gives what decoding the whole text gives: after its last ASCII
// byte, which ends whatever came before it; in a stretch without one,
// before a byte that starts a character.
qsizetype decodingPieceEnd(QByteArrayView bytes, qsizetype from)
{
    const qsizetype end = std::min(bytes.size(), from + TextImportLimits::DecodingPiece);
    if (end == bytes.size())
        return end;
    for (qsizetype i = end; i > from; --i) {
        if (static_cast<unsigned char>(bytes[i - 1]) < 0x80)
            return i;
    }
    for (qsizetype i = end; i > from && i > end - 4; --i) {
        if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80)
            return i;
    }
    return end;
}

// The characters a piece of TextImportLimits::DecodingPiece bytes can
// decode to at most.
qsizetype decodingBufferLength()
{
    return QStringDecoder(QStringDecoder::Utf8).requiredSpace(TextImportLimits::DecodingPiece);
}

// More than blanks and control characters.
bool hasContent(const char *p, qsizetype length)
{
    return std::any_of(p, p + length, [](char c) { return static_cast<unsigned char>(c) > ' '; });
}

// The CRs in text that no LF follows.
qsizetype loneCrs(QByteArrayView text)
{
    qsizetype lone = 0;
    for (qsizetype at = text.indexOf('\r'); at >= 0; at = text.indexOf('\r', at + 1)) {
        if (at + 1 == text.size() || text[at + 1] != '\n')
            ++lone;
    }
    return lone;
}

} // namespace

ImportText ImportText::read(const QString &path)
{
    return read(path, AvailableMemoryBytes());
}

ImportText ImportText::read(const QString &path, std::optional<qint64> availableMemory)
{
    ImportText text;
    QFile file;
    QString reason;
    if (!ReadableFile::open(file, path, &reason)) {
        text.m_problem = Problem::CannotOpen;
        text.m_cannotOpen = CannotOpenFileMessage(path, reason);
        return text;
    }
    const qint64 size = file.size();
    try {
        if (availableMemory && size > *availableMemory)
            throw std::bad_alloc();
        text.m_bytes = PageBuffer(size);
    } catch (const std::bad_alloc &) {
        text.m_problem = Problem::TooLarge;
        text.m_neededMemory = size;
        text.m_availableMemory = availableMemory.value_or(0);
        return text;
    }
    qint64 done = 0;
    for (qint64 n = 0; done < size && (n = file.read(text.m_bytes.data() + done, size - done)) > 0;)
        done += n;
    // A file that changed while it was read, or a device without a size.
    char more = 0;
    if (done != size || file.error() != QFileDevice::NoError || file.read(&more, 1) != 0) {
        text.m_problem = Problem::ReadFailed;
        text.m_bytes = PageBuffer();
        return text;
    }
    text.analyse(availableMemory);
    return text;
}

ImportText ImportText::fromBytes(QByteArrayView bytes)
{
    ImportText text;
    text.m_bytes = PageBuffer(bytes.size());
    if (!bytes.isEmpty())
        std::memcpy(text.m_bytes.data(), bytes.data(), size_t(bytes.size()));
    text.analyse(std::nullopt);
    return text;
}

void ImportText::analyse(std::optional<qint64> availableMemory)
{
    const QByteArrayView bytes(m_bytes.data(), m_bytes.size());
    if (bytes.isEmpty())
        m_problem = Problem::Empty;
    else if (looksLikeUtf16(bytes))
        m_problem = Problem::Utf16;
    else
        checkIsText();
    // Decoding changes no byte below 0x80, and those are all that part
    // records: the records found in the bytes as read are those of the
    // decoded text, so the file is weighed before the decoding needs memory.
    const bool decoding = m_problem == Problem::None && needsDecoding();
    if (m_problem == Problem::None)
        findRecords();
    if (m_problem == Problem::None)
        checkMemory(availableMemory, decoding);
    if (m_problem == Problem::None && decoding) {
        decode();
        // A byte-order mark alone decodes to nothing: as empty as no bytes.
        if (m_bytes.size() == 0) {
            m_problem = Problem::Empty;
        } else {
            m_records.clear();
            findRecords();
        }
    }
    if (m_problem != Problem::None)
        drop();
}

void ImportText::drop()
{
    m_records.clear();
    m_records.shrink_to_fit();
    m_bytes = PageBuffer();
}

void ImportText::checkIsText()
{
    const char *data = m_bytes.data();
    const qsizetype size = m_bytes.size();
    const qsizetype sample = std::min(size, TextImportLimits::SampleLength);
    const auto *p = reinterpret_cast<const unsigned char *>(data);
    const qsizetype controls = std::count_if(p, p + sample, isControl);
    // A text holds no NUL at all, and control characters only now and then.
    if (std::memchr(data, 0, size_t(sample)) || controls * 20 > sample) {
        m_problem = Problem::NotText;
        return;
    }
    if (const char *nul = static_cast<const char *>(std::memchr(data + sample, 0, size_t(size - sample)))) {
        m_problem = Problem::NulByte;
        m_problemLine = std::count(data, nul, '\n') + 1;
    }
}

bool ImportText::needsDecoding() const
{
    const QByteArrayView bytes(m_bytes.data(), m_bytes.size());
    return startsWith(bytes, "\xEF\xBB\xBF", 3) || isUtf8WithNonAscii(bytes);
}

void ImportText::decode()
{
    // The collection holds Windows-1252; characters it lacks become "?",
    // except those that write numbers: the narrow and thin blanks that group
    // thousands (French ones, for instance) become its no-break blank, the
    // minus sign and the figure dash a hyphen; and U+FEFF, invisible, is
    // left out wherever it stands, so the amounts and names around it read
    // as typed. No character takes more bytes in Windows-1252 than in
    // UTF-8, so the decoded text is written over the bytes already read,
    // and the file is never held twice.
    char *data = m_bytes.data();
    const QByteArrayView bytes(data, m_bytes.size());
    qsizetype in = startsWith(bytes, "\xEF\xBB\xBF", 3) ? 3 : 0;
    qsizetype out = 0;
    // Each piece on its own, a U+FEFF at its start kept for the loop below
    // to leave out like any other.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    std::vector<QChar> piece(static_cast<size_t>(decodingBufferLength()));
    while (in < bytes.size()) {
        const qsizetype end = decodingPieceEnd(bytes, in);
        const QChar *pieceEnd = decoder.appendToBuffer(piece.data(), bytes.sliced(in, end - in));
        for (const QChar *c = piece.data(); c < pieceEnd; ++c) {
            if (!AmountReader::isLeftOut(*c))
                data[out++] = Cp1252Codec::fromUnicode(AmountReader::codePageStandIn(*c));
        }
        in = end;
    }
    m_bytes.shrinkTo(out);
    m_wasUtf8 = true;
}

void ImportText::findRecords()
{
    const QByteArrayView text(m_bytes.data(), m_bytes.size());
    const qsizetype size = text.size();
    const auto lineEndFrom = [&text, size](qsizetype at) {
        const qsizetype feed = text.indexOf('\n', at);
        return feed < 0 ? size : feed;
    };
    qsizetype start = 0;
    qsizetype line = 1;  // of the file, 1-based, for messages
    qsizetype lineEnd = lineEndFrom(0);
    for (; start < size && !hasContent(text.data() + start, lineEnd - start); ++line) {
        start = lineEnd + 1;
        lineEnd = start < size ? lineEndFrom(start) : size;
    }
    if (start >= size) {
        m_problem = Problem::Empty;
        return;
    }
    m_separator = DetectSeparator(text.sliced(start, lineEnd - start));
    ImportRecordGrammar grammar(text, m_separator);
    qsizetype crsAlone = 0;
    // About 256 bytes a line; the list grows when there are more.
    m_records.reserve(size_t(size / 256 + 16));
    while (start < size) {
        // A header is joined from several lines only into as many fields as
        // the import reads.
        const ImportRecordGrammar::Extent e =
            m_records.empty() ? grammar.header(start, TextColumns::Count) : grammar.record(start);
        if (e.end - start > TextImportLimits::MaxRecordLength) {
            m_problem = Problem::RecordTooLong;
            m_problemLine = line;
            return;
        }
        const QByteArrayView recordText = text.sliced(start, e.end - start);
        const qsizetype cr = recordText.indexOf('\r');
        if (cr >= 0)
            crsAlone += loneCrs(recordText.sliced(cr));
        m_records.push_back({start, quint32(e.end - start), e.lines > 1 || cr >= 0, e.quoted});
        line += e.lines;
        start = e.lineEnd + 1;
    }
    // Old Macintosh files end their lines with a CR alone and may hold an LF
    // in a quoted cell; other files hold a CR alone in a cell now and then.
    // A file with more lone CRs than LFs ends its lines with them. (A CR at
    // the file's end or before an LF is in no record's text.)
    if (crsAlone > 0 && crsAlone > text.count('\n'))
        m_problem = Problem::CrOnlyLineEnds;
}

void ImportText::checkMemory(std::optional<qint64> availableMemory, bool decoding)
{
    // The file's bytes are held already; as the import passes them they
    // make room for the articles' texts, which take about as much.
    qint64 needed = m_bytes.size() + qint64(m_records.size()) * TextImportLimits::ArticleMemory;
    if (decoding)
        needed += qint64(decodingBufferLength()) * qint64(sizeof(QChar));
    if (availableMemory && needed > *availableMemory) {
        m_problem = Problem::TooLarge;
        m_neededMemory = needed;
        m_availableMemory = *availableMemory;
        drop();
    }
}

void ImportText::cut(qsizetype index, qsizetype count, std::vector<QByteArrayView> &fields,
                     std::string &scratch) const
{
    ImportRecordGrammar::cut(record(index), m_separator, m_records[size_t(index)].quoted, count, fields, scratch);
}

void ImportText::releaseFrom(qsizetype index)
{
    if (index >= 0 && index < recordCount())
        m_bytes.releaseFrom(m_records[size_t(index)].start);
}

QString ImportText::problemMessage() const
{
    const QLocale german(QLocale::German, QLocale::Germany);
    switch (m_problem) {
    case Problem::None:
        return {};
    case Problem::CannotOpen:
        return m_cannotOpen;
    case Problem::ReadFailed:
        return QStringLiteral("Beim Einlesen der Quelldatei ist ein Fehler aufgetreten! (Err 1)");
    case Problem::TooLarge:
        return QStringLiteral("Die Datei ist zu groß für den Import: Der freie Arbeitsspeicher reicht nicht aus "
                              "(gebraucht werden etwa %1 MB, frei sind %2 MB).")
                   .arg(megabytes(m_neededMemory), megabytes(m_availableMemory))
            + NothingImported;
    case Problem::RecordTooLong:
        return QStringLiteral("Zeile %1 der Datei ist zu lang: Ein Artikel darf in der Datei höchstens %2 MB "
                              "lang sein.")
                   .arg(german.toString(qint64(m_problemLine)), megabytes(TextImportLimits::MaxRecordLength))
            + NothingImported;
    case Problem::Utf16:
        return QStringLiteral("Die Datei ist im Unicode-Format UTF-16 gespeichert, das der Import nicht lesen kann. "
                              "Bitte speichern Sie sie als Textdatei im Format ANSI oder UTF-8.")
            + NothingImported;
    case Problem::NotText:
        return QStringLiteral("Die Datei ist keine Textdatei, sondern wohl ein Bild, ein Archiv oder eine Tabelle "
                              "im eigenen Format eines Tabellenprogramms. Bitte speichern Sie die Daten als "
                              "Textdatei (CSV oder TXT) mit einer Zeile je Artikel.")
            + NothingImported;
    case Problem::NulByte:
        return QStringLiteral("Zeile %1 der Datei enthält ein Nullzeichen, das in keinem Text vorkommt. "
                              "Die Datei ist beschädigt oder keine Textdatei.")
                   .arg(german.toString(qint64(m_problemLine)))
            + NothingImported;
    case Problem::CrOnlyLineEnds:
        return QStringLiteral("Die Zeilen der Datei enden nur mit einem Wagenrücklauf (CR, wie in alten "
                              "Macintosh-Dateien). Bitte speichern Sie die Datei mit Windows-Zeilenenden (CR LF).")
            + NothingImported;
    case Problem::Empty:
        return QStringLiteral("Die Quelldatei ist leer. Es wurden keine Artikel eingefügt.");
    }
    return {};
}
