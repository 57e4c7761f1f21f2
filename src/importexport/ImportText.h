#pragma once

#include "PageBuffer.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace TextImportLimits {
// One article's texts stay below 2 GiB (the data file's limit); a record
// can never give them more than its own length.
constexpr qint64 MaxRecordLength = qint64(1) << 30;
// The first lines, where a file that is not text shows itself.
constexpr qsizetype SampleLength = 64 * 1024;
// What one article takes at the import's peak beside the file's bytes
// (which the articles' texts take over as the import passes them): the
// article, its note, the block of its texts, its place in the index and
// in the lists of taking back and sorting. Very short lines are the worst
// case; karvelo_large_import_bench measures about 630 bytes for them.
constexpr qint64 ArticleMemory = 720;
// A UTF-8 file becomes Windows-1252 in the place of its own bytes, one
// piece of at most this many bytes at a time.
constexpr qsizetype DecodingPiece = 64 * 1024;
} // namespace TextImportLimits

// The text of an import file, read whole, as Windows-1252 records: the
// header (the first line that is not blank) and the data records after it.
// A record is one line without its line end (LF or CR LF), or several where
// a quoted field runs across line ends, as ImportRecordGrammar finds them.
// The import consumes the text: it hands the memory of the records it has
// passed back as it goes (releaseFrom). What the import cannot read is
// found before anything is imported and named in a German message. There is
// no fixed limit on size or lines: a file is refused only when the memory
// its articles would take is not there.
class ImportText
{
public:
    enum class Problem {
        None,
        CannotOpen,
        ReadFailed,
        TooLarge,       // not enough memory for the articles
        RecordTooLong,
        Utf16,
        NotText,        // NUL bytes or many control bytes in the first lines
        NulByte,        // a NUL byte further on
        CrOnlyLineEnds,
        Empty,          // no line holds more than blanks and control characters
    };

    // availableMemory: what the system can still give; empty when unknown.
    // The file is weighed against it before it is decoded: its bytes, what
    // its articles take beside them and what the decoding holds at once.
    static ImportText read(const QString &path, std::optional<qint64> availableMemory);
    static ImportText read(const QString &path);
    // The bytes of a whole file.
    static ImportText fromBytes(QByteArrayView bytes);

    Problem problem() const { return m_problem; }
    // The German message for problem(); empty without a problem.
    QString problemMessage() const;
    // The file was UTF-8 and has been turned into Windows-1252.
    bool wasUtf8() const { return m_wasUtf8; }

    // Found from the header.
    char separator() const { return m_separator; }
    // The header is record 0. Without a problem there is one at least.
    qsizetype recordCount() const { return qsizetype(m_records.size()); }
    // Valid as long as this object, up to releaseFrom().
    QByteArrayView record(qsizetype index) const
    {
        const Record &r = m_records[size_t(index)];
        return QByteArrayView(m_bytes.data() + r.start, qsizetype(r.length));
    }
    // Cuts a record into at most `count` fields (see ImportRecordGrammar);
    // the views stay valid until scratch is used again or releaseFrom().
    void cut(qsizetype index, qsizetype count, std::vector<QByteArrayView> &fields, std::string &scratch) const;
    // The record holds a line break: an LF inside a quoted field, or a CR
    // anywhere but before its line's LF.
    bool holdsLineBreaks(qsizetype index) const { return m_records[size_t(index)].holdsLineBreaks; }
    // The records from index on are not read again: the memory they take
    // goes back to the system, and their views are no longer valid. The
    // import reads its records from the last and calls this as it goes, so
    // that the new articles take the file's place.
    void releaseFrom(qsizetype index);

private:
    struct Record
    {
        qsizetype start;
        quint32 length;
        bool holdsLineBreaks;
        bool quoted;  // its quotes enclose fields
    };

    void analyse(std::optional<qint64> availableMemory);
    void checkIsText();
    bool needsDecoding() const;
    void decode();
    void findRecords();
    void checkMemory(std::optional<qint64> availableMemory, bool decoding);
    void drop();

    PageBuffer m_bytes;
    std::vector<Record> m_records;
    char m_separator = ',';
    Problem m_problem = Problem::None;
    qsizetype m_problemLine = 0;  // 1-based, for RecordTooLong and NulByte
    qint64 m_neededMemory = 0;     // for TooLarge
    qint64 m_availableMemory = 0;
    bool m_wasUtf8 = false;
    QString m_cannotOpen;  // the message naming the file and the reason
};
