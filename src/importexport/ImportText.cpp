#include "ImportText.h"

#include "Cp1252Codec.h"
#include "ReadableFile.h"

#include <QFile>
#include <QLocale>

#include <algorithm>
#include <cstring>

namespace {

const QString NothingImported = QStringLiteral(" Es wurden keine Artikel eingefügt.");

bool startsWith(const QByteArray &bytes, const char *prefix, qsizetype n)
{
    return bytes.size() >= n && std::memcmp(bytes.constData(), prefix, size_t(n)) == 0;
}

// A byte-order mark, or (within the first kilobytes) every second byte 0:
// what a spreadsheet's "Unicode text" looks like.
bool looksLikeUtf16(const QByteArray &bytes)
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
bool isUtf8WithNonAscii(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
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

} // namespace

ImportText ImportText::read(const QString &path)
{
    ImportText text;
    QFile file;
    QString reason;
    if (!ReadableFile::open(file, path, &reason)) {
        text.m_problem = Problem::CannotOpen;
        text.m_cannotOpen = CannotOpenFileMessage(path, reason);
        return text;
    }
    if (file.size() > TextImportLimits::MaxFileSize) {
        text.m_problem = Problem::TooLarge;
        return text;
    }
    QByteArray bytes = file.readAll();
    // A file that grew while being read, or a device without a size.
    if (bytes.size() > TextImportLimits::MaxFileSize) {
        text.m_problem = Problem::TooLarge;
        return text;
    }
    if (file.error() != QFileDevice::NoError || bytes.size() != file.size()) {
        text.m_problem = Problem::ReadFailed;
        return text;
    }
    return fromBytes(std::move(bytes));
}

ImportText ImportText::fromBytes(QByteArray bytes)
{
    ImportText text;
    text.m_bytes = std::move(bytes);
    if (text.m_bytes.size() > TextImportLimits::MaxFileSize)
        text.m_problem = Problem::TooLarge;
    else if (looksLikeUtf16(text.m_bytes))
        text.m_problem = Problem::Utf16;
    if (text.m_problem != Problem::None) {
        text.m_bytes.clear();
        return text;
    }
    text.decode();
    text.split();
    if (text.m_problem != Problem::None) {
        text.m_bytes.clear();
        text.m_lines.clear();
    }
    return text;
}

void ImportText::decode()
{
    const bool bom = startsWith(m_bytes, "\xEF\xBB\xBF", 3);
    if (!bom && !isUtf8WithNonAscii(m_bytes))
        return;
    // The collection holds Windows-1252; characters it lacks become "?",
    // except the narrow and thin blanks that group thousands in numbers
    // (French ones, for instance), which become its no-break blank.
    QString unicode = QString::fromUtf8(QByteArrayView(m_bytes).sliced(bom ? 3 : 0));
    for (QChar &c : unicode) {
        if (c.unicode() == 0x202F || c.unicode() == 0x2009 || c.unicode() == 0x2007)
            c = QChar(0x00A0);
    }
    m_bytes = Cp1252Codec::fromUnicode(unicode);
    m_wasUtf8 = true;
}

void ImportText::split()
{
    const char *data = m_bytes.constData();
    const qsizetype size = m_bytes.size();
    const char *firstFeed = static_cast<const char *>(std::memchr(data, '\n', size_t(size)));
    if (!firstFeed) {
        // Without a single LF, a CR before the end separates lines the way
        // only old Macintosh files do.
        const char *cr = static_cast<const char *>(std::memchr(data, '\r', size_t(size)));
        if (cr && cr + 1 < data + size) {
            m_problem = Problem::CrOnlyLineEnds;
            return;
        }
    }
    // About 200 bytes a line; the list grows when there are more.
    m_lines.reserve(size_t(std::min<qsizetype>(size / 200 + 16, TextImportLimits::MaxLines + 1)));
    qsizetype start = 0;
    while (start < size) {
        if (qsizetype(m_lines.size()) > TextImportLimits::MaxLines) {
            m_problem = Problem::TooManyLines;
            return;
        }
        const char *feed = static_cast<const char *>(std::memchr(data + start, '\n', size_t(size - start)));
        const qsizetype end = feed ? feed - data : size;
        qsizetype length = end - start;
        if (length > 0 && data[end - 1] == '\r')
            --length;
        if (length > TextImportLimits::MaxLineLength) {
            m_problem = Problem::LineTooLong;
            m_problemLine = qsizetype(m_lines.size()) + 1;
            return;
        }
        m_lines.push_back({start, length});
        start = end + 1;
    }
    if (qsizetype(m_lines.size()) > TextImportLimits::MaxLines)
        m_problem = Problem::TooManyLines;
    else if (std::none_of(m_lines.begin(), m_lines.end(), [this](const Span &s) { return hasContent(s); }))
        m_problem = Problem::Empty;
}

bool ImportText::hasContent(const Span &span) const
{
    const auto *p = reinterpret_cast<const unsigned char *>(m_bytes.constData()) + span.start;
    return std::any_of(p, p + span.length, [](unsigned char c) { return c > ' '; });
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
        return QStringLiteral("Die Datei ist zu groß für den Import: Sie ist größer als %1 MB.")
                   .arg(TextImportLimits::MaxFileSize >> 20)
            + NothingImported;
    case Problem::TooManyLines:
        return QStringLiteral("Die Datei hat zu viele Zeilen für den Import: Es werden höchstens %1 Zeilen gelesen.")
                   .arg(german.toString(TextImportLimits::MaxLines))
            + NothingImported;
    case Problem::LineTooLong:
        return QStringLiteral("Zeile %1 der Datei ist zu lang: Eine Zeile darf höchstens %2 Zeichen haben. "
                              "Die Datei ist wohl keine Textdatei mit einer Zeile je Artikel.")
                   .arg(german.toString(qint64(m_problemLine)), german.toString(TextImportLimits::MaxLineLength))
            + NothingImported;
    case Problem::Utf16:
        return QStringLiteral("Die Datei ist im Unicode-Format UTF-16 gespeichert, das der Import nicht lesen kann. "
                              "Bitte speichern Sie sie als Textdatei im Format ANSI oder UTF-8.")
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
