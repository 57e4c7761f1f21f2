#pragma once

#include <QByteArrayView>
#include <QtGlobal>

#include <deque>
#include <optional>
#include <string>
#include <vector>

// TAB when the header holds at least two TABs, else ";" when it holds at
// least two semicolons, else ",".
char DetectSeparator(QByteArrayView headerLine);

// How the text of an import file falls into records and a record into
// fields, in one place.
//
// A line is the bytes up to an LF, a CR before the LF belonging to the line
// end. Its fields are parted by the separator; one separator at its very
// end is dropped. A record fits the header when it has the header's number
// of fields, counting an empty last field (one that leaves a separator at
// the end) or not. Spreadsheets put a cell in double quotes when it holds
// the separator, a quote (written as two) or a line break, and such a cell
// runs across line ends. Many files never quote, the program's own export
// among them, and hold quotes as text: an inch mark after a rim size, a
// title typed with a quote in front. So:
//
// - A quote at the start of a field encloses it when its closing quote, the
//   first quote after it that is not one of two, is followed by the
//   separator or a line end; otherwise the quote is a character, as is one
//   that never closes.
// - A quoted field runs across line ends only where the record so joined
//   has the header's number of fields, no line that fits the header on its
//   own, cut at every separator, lies whole inside a quoted field of it
//   (such a line is an article), and its first and its last line do not
//   both fit on their own (each is an article: a quote typed in front of a
//   text opened the field, and an inch mark closed it). So a line after
//   the first that fits on its own belongs to the record only where it
//   holds a closing quote, and ends it only where the first line does not
//   fit: the rest of a spreadsheet's row after a cell of several lines may
//   fit, while the row's first line, which lacks the cells after that
//   cell, mostly does not. Otherwise the record is its first line, and a
//   quote that does not close within it is a character.
// - A record of one line that fits the header cut at every separator but
//   not with its quotes is cut at every separator, each quote a character.
//
// The header itself is read the same way, with the number of fields of its
// first line standing for the header's; its quoted field runs into no line
// of that many fields and joins lines only into at most maxFields fields.
// A line without a quote is a record as it stands.
//
// Finding the records stays linear in the size of the file: a quoted field
// that runs on into the next line reads on from that line's start inside a
// quoted field, whichever record it began in. That reading is done once
// and kept for the records that begin within the lines it passed; of the
// lines where it closed a field it notes only the last ones, from which a
// record could still have no more fields than the header.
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
    // The data record that begins at start; records are asked for in the
    // order of the text.
    Extent record(qsizetype start);

    // Cuts a record (its text up to Extent::end) into at most `count`
    // fields; fewer when it has fewer. With `quoted`, a field its quotes
    // enclose loses them and keeps one of every two inside; any other field
    // ends at the next separator. The views point into record or into
    // scratch and stay valid until scratch is used again.
    static void cut(QByteArrayView record, char separator, bool quoted, qsizetype count,
                    std::vector<QByteArrayView> &fields, std::string &scratch);

private:
    // The fields of a record, one separator at its end not counted.
    struct Count
    {
        qsizetype fields;
        bool trailing;  // it ended with a separator
    };

    // The fields of one line read with quotes from a field's start on.
    struct LineFields
    {
        qsizetype fields;
        bool open;       // the last field's quote does not close within the line
        bool lastEmpty;  // the last field is empty: a separator ends the line
    };

    // Where a quoted field that runs into a line ends its record.
    struct Continuation
    {
        qsizetype fields;  // that begin after the quoted field
        qsizetype lineEnd;
        bool lastEmpty;
        bool tooMany;   // more fields than any record may have
        bool lastFits;  // its last line fits the header on its own
    };

    // A line passed inside a quoted field whose closing quote it holds.
    struct Stop
    {
        qsizetype lineStart;
        qsizetype fieldsBefore;  // begun in the reading before this line
    };

    // The reading inside a quoted field from the start of line `from` on,
    // kept for the records that begin within the lines it passed.
    struct Reading
    {
        qsizetype from = -1;
        qsizetype last = -1;     // the start of the last line it read
        qsizetype endsAt = -1;   // the start of the record's last line; -1: the field never closes
        qsizetype fields = 0;
        qsizetype lineEnd = 0;
        bool lastEmpty = false;
        bool lastFits = false;  // the record's last line fits the header on its own
        std::deque<Stop> stops;  // only the last ones: before them the fields are too many
        qsizetype droppedTo = -1;
    };

    qsizetype find(char c, qsizetype from, qsizetype to) const;
    qsizetype textEnd(qsizetype lineStart, qsizetype lineEnd) const;
    bool endsField(qsizetype at) const;
    qsizetype loneQuote(qsizetype from, qsizetype end) const;
    static Count counted(qsizetype fields, bool lastEmpty);
    Count plainFields(qsizetype start, qsizetype lineEnd) const;
    bool fitsHeader(Count count) const;
    LineFields readLine(qsizetype from, qsizetype end, bool mayRunOn) const;
    void readOn(qsizetype from);
    std::optional<Continuation> continuation(qsizetype lineStart);
    std::optional<Continuation> runOn(qsizetype start, qsizetype lineEnd);
    Extent spanning(qsizetype start, const Continuation &rest, Count count) const;

    QByteArrayView m_text;
    char m_separator;
    qsizetype m_headerFields = 0;
    // The most fields a record joined across line ends may have.
    qsizetype m_mostFields = 0;
    bool m_readingHeader = false;
    Reading m_reading;
};
