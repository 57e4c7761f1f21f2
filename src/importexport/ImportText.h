#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

// Limits for reading a text file, which is outside input.
namespace TextImportLimits {
constexpr qint64 MaxLineLength = 1 << 20;
constexpr qint64 MaxLines = 1000000;
constexpr qint64 MaxFileSize = qint64(256) << 20;
} // namespace TextImportLimits

// The text of an import file, read whole, as Windows-1252 lines without
// their line ends (LF or CR LF). What the import cannot read is found
// before anything is imported and named in a German message.
class ImportText
{
public:
    enum class Problem {
        None,
        CannotOpen,
        ReadFailed,
        TooLarge,
        TooManyLines,
        LineTooLong,
        Utf16,
        CrOnlyLineEnds,
        Empty,  // no line holds more than blanks and control characters
    };

    static ImportText read(const QString &path);
    // The bytes of a whole file.
    static ImportText fromBytes(QByteArray bytes);

    Problem problem() const { return m_problem; }
    // The German message for problem(); empty without a problem.
    QString problemMessage() const;
    // The file was UTF-8 and has been turned into Windows-1252.
    bool wasUtf8() const { return m_wasUtf8; }

    qsizetype lineCount() const { return qsizetype(m_lines.size()); }
    // Valid as long as this object.
    QByteArrayView line(qsizetype index) const
    {
        const Span &s = m_lines[size_t(index)];
        return QByteArrayView(m_bytes.constData() + s.start, s.length);
    }

private:
    struct Span
    {
        qsizetype start;
        qsizetype length;
    };

    void decode();
    void split();
    // More than blanks and control characters.
    bool hasContent(const Span &span) const;

    QByteArray m_bytes;
    std::vector<Span> m_lines;
    Problem m_problem = Problem::None;
    qsizetype m_problemLine = 0;  // 1-based, for LineTooLong
    bool m_wasUtf8 = false;
    QString m_cannotOpen;  // the message naming the file and the reason
};
