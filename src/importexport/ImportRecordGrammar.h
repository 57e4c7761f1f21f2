#pragma once

#include <QByteArrayView>
#include <QtGlobal>

#include <optional>
#include <string>
#include <vector>

// TAB when the header holds at least two TABs, else ";" when it holds at
// least two semicolons, else ",".
char DetectSeparator(QByteArrayView headerLine);

// How the text of an import file falls into records and a record into
// fields, in one place.
//
// A record is a line: the bytes up to an LF, a CR before the LF belonging
// to the line end. Its fields are parted by the separator; one separator at
// its very end is dropped. A record fits the header when it has the
// header's number of fields, counting an empty last field (one that leaves
// a separator at the end) or not. Spreadsheets put a cell in double quotes
// when it holds the separator, a quote (written as two) or a line break,
// and such a cell runs across line ends. Many files never quote, the
// program's own export among them, and hold quotes as text: an inch mark
// after a rim size, a title typed with a quote in front. Either kind of
// file can hold the other's quotes, so a quote at the start of a field
// encloses it only where that reading makes the record fit the header:
//
// 1. Its closing quote is the first quote after it that is not one of two,
//    and the separator or the line's end must follow it; otherwise the
//    quote is a character, as is one that never closes.
// 2. A line that alone, cut at every separator, fits the header is an
//    article of its own: a quoted field runs into such a line only when the
//    record's first line does not fit that way and the record so joined
//    does (the rest of a spreadsheet row whose cell began in the first
//    column, say). No quoted field makes a record longer than an article
//    may be.
// 3. A record joined from several lines has at most the header's number of
//    fields; otherwise its quotes are read within its first line only.
// 4. When the first line cut at every separator fits the header and the
//    quoted reading does not, the record is that line cut at every
//    separator, each quote a character.
//
// The header itself is read by rule 1; a quoted field of it runs into no
// line that has as many fields as its own first line, and joins lines only
// into at most maxFields fields. A line without a quote is a record as it
// stands. A quoted field looks ahead as far as its closing quote or, where
// the record's first line fits, the next line that fits; the lines it
// passed hold only quotes written as two, which a later reading closes at
// once, so finding the records stays linear in the size of the file.
class ImportRecordGrammar
{
public:
    // Where a record that begins at the start of a line ends.
    struct Extent
    {
        qsizetype end;      // of its text, without the line end
        qsizetype lineEnd;  // the LF after its last line, or the text's end
        qsizetype lines;
        bool quoted;        // quotes enclose fields: cut() gets this
        qsizetype fields;   // counted for the header and where a record holds a quote, else -1
    };

    // text stays valid while this is used.
    ImportRecordGrammar(QByteArrayView text, char separator);

    // The LF at or after `at`, or the text's end.
    qsizetype lineEndFrom(qsizetype at) const;
    // The header record; before any data record.
    Extent header(qsizetype start, qsizetype maxFields);
    // The header's number of fields.
    qsizetype headerFields() const { return m_headerFields; }
    // The data record that begins at start.
    Extent record(qsizetype start) const;

    // Cuts a record (its text up to Extent::end) into at most `count`
    // fields; fewer when it has fewer. With `quoted`, a field its quotes
    // enclose loses them and keeps one of every two inside; any other field
    // ends at the next separator. The views point into record or into
    // scratch and stay valid until scratch is used again.
    static void cut(QByteArrayView record, char separator, bool quoted, qsizetype count,
                    std::vector<QByteArrayView> &fields, std::string &scratch);

private:
    // How far a quoted field may run: not past its line, into lines that
    // do not fit the header, or also into lines that fit unless the
    // record's first line fits.
    enum class Crossing { None, UnfittingLines, UnlessFirstLineFits };

    // The first line of a record; whether it fits is found when asked.
    struct FirstLine
    {
        qsizetype start;
        qsizetype lineEnd;
        std::optional<bool> fits;
    };

    // The fields of a record, one separator at its end not counted.
    struct Count
    {
        qsizetype fields;
        bool trailing;  // it ended with a separator
    };

    // A reading with quotes.
    struct Reading
    {
        qsizetype end;
        qsizetype lineEnd;
        Count count;
        qsizetype lines;
        bool ranIntoFittingLine;
    };

    qsizetype find(char c, qsizetype from, qsizetype to) const;
    qsizetype textEnd(qsizetype lineStart, qsizetype lineEnd) const;
    bool endsField(qsizetype at) const;
    Count plainFields(qsizetype start, qsizetype lineEnd) const;
    bool fitsHeader(Count count) const;
    bool joinedFits(const Reading &reading) const;
    bool fits(FirstLine &line) const;
    Reading readQuoted(FirstLine &first, Crossing crossing) const;
    qsizetype closingQuote(FirstLine &first, qsizetype open, Reading &reading, Crossing crossing) const;

    QByteArrayView m_text;
    char m_separator;
    qsizetype m_headerFields = 0;
};
