/*
 * Builds a 2500-article collection and draws 200 random queries from the articles' own texts,
 * prices, dates, conditions and flags. For every article, it checks that CompiledQuery::Evaluate
 * gives the same verdict as the reference MatchesQuery. The reference's expression error maps to
 * NoAnswer, so malformed expressions are compared too. Counts of each verdict show that the
 * queries both hit and missed, and met expressions without an answer.
 */
#include "CompiledQuery.h"
#include "ReferenceQuery.h"

#include "CollectionState.h"
#include "DayNumbers.h"
#include "RealisticArticles.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

namespace {

using Verdict = CompiledQuery::Verdict;

// Turns the reference's thrown EQueryExpressionError into the third verdict, so both sides speak
// in Passes, Fails or NoAnswer.
Verdict referenceVerdict(const TDaten &record, const TDatenFelder &queryTemplate, const TQuery &query)
{
    try {
        return MatchesQuery(record, queryTemplate, query) ? Verdict::Passes : Verdict::Fails;
    } catch (const EQueryExpressionError &) {
        return Verdict::NoAnswer;
    }
}

// These are the text fields the random queries search; the last one is the field four places after
// ZZusatz1.
const std::array<TextField, 14> kSearchedFields{
    TextField::Firma,      TextField::FirmaLang,        TextField::Nummer,   TextField::Hersteller,
    TextField::Modell,     TextField::Beschreibung,     TextField::Massstab, TextField::Haendler,
    TextField::ZKarosserie, TextField::ZDach,           TextField::Bild1,    TextField::Stichwoerter,
    TextField::Inventarnr, TextField(int(TextField::ZZusatz1) + 4)};

// Expressions as collectors type them, with a few that no engine accepts.
const std::array<const char *, 18> kExpressions{
    "#(^Opel)",       "#(blitz$)",          "#(m.bel)",        "#(Anh.nger)",        "#(k[u\xFC]hl)",
    "#(\\d{4})",      "#(digt\\..*Onkel)",  "#(Karl\\.$)",      "#(rot|blau)",        "#(^$)",
    "#()",            "#(",                 "#([)",            "#(a{2,1})",          "#(\\bLKW\\b)",
    "#(\xF6)",        "#(st\xFC" "ck\\s)",  "#(^\\d+$)"};

// Expressions that reach across the lines of a note.
const std::array<const char *, 3> kNoteExpressions{"#(digt\\..*Onkel)", "#(Zeile 1..Zeile 2)", "#(\\.$)"};

// Windows-1252 upper or lower case, umlauts included (which the program's
// plain comparison does not fold).
QByteArray changeCase(QByteArray text, bool upper)
{
    for (char &c : text) {
        const auto u = uchar(c);
        // In Windows-1252, letters from 0xC0 up sit 32 below their lower-case partners. 0xD7 and
        // 0xF7 are the multiplication and division signs, and 0xFF's upper case lies elsewhere, so
        // all three are excluded.
        const bool lowerLetter = (u >= 'a' && u <= 'z') || (u >= 0xE0 && u != 0xF7 && u != 0xFF);
        const bool upperLetter = (u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7);
        if (upper && lowerLetter)
            c = char(u - 32);
        else if (!upper && upperLetter)
            c = char(u + 32);
    }
    return text;
}

// A piece of some article's text, its case changed now and then.
QByteArray piece(std::mt19937 &rng, QByteArrayView text)
{
    // An empty text gives a fixed "x", so the modulo below never divides by zero.
    if (text.isEmpty())
        return "x";
    const qsizetype from = qsizetype(rng() % quint32(text.size()));
    // The length runs from 1 to the rest of the text; for example, size 10 with from = 7 gives 1
    // to 3.
    const qsizetype length = 1 + qsizetype(rng() % quint32(text.size() - from));
    // Three times in four the random length is used; otherwise the piece runs to the end of the
    // text.
    QByteArray p = text.sliced(from, rng() % 4 ? length : text.size() - from).toByteArray();
    // Half the pieces change case, which tests the case options against umlauts as well as plain
    // letters.
    switch (rng() % 4) {
    case 0: return changeCase(p, true);
    case 1: return changeCase(p, false);
    default: return p;
    }
}

// A query of one to four criteria drawn from the articles themselves.
void randomQuery(std::mt19937 &rng, const std::vector<PDaten> &records, TDatenFelder &t, TQuery &q)
{
    // The options are drawn independently: match-all half the time, and case sensitivity and
    // whole-field matching a third of the time each.
    q.Options.MatchAll = quint8(rng() % 2);
    q.Options.CaseSensitive = quint8(rng() % 3 == 0);
    q.Options.WholeField = quint8(rng() % 3 == 0);
    // A later criterion can overwrite an earlier one in the same field, so fewer criteria may end
    // up in effect.
    const int criteria = 1 + int(rng() % 4);
    for (int i = 0; i < criteria; ++i) {
        const TDaten &sample = *records[rng() % records.size()];
        const TextField field = kSearchedFields[rng() % kSearchedFields.size()];
        // Of nine kinds, three take a piece of an article's text, one an expression and one a note
        // pattern. The other four copy a price, purchase date, condition or flag from the sample
        // and switch that criterion on.
        switch (rng() % 9) {
        case 0:
        case 1:
        case 2: t.setTextField(field, piece(rng, sample.textField(field))); break;
        case 3: t.setTextField(field, kExpressions[rng() % kExpressions.size()]); break;
        case 4:
            if (rng() % 2)
                q.NotePattern = piece(rng, sample.Text()->Text);
            else if (rng() % 2)
                q.NotePattern = kNoteExpressions[rng() % kNoteExpressions.size()];
            else
                q.NotePattern = kExpressions[rng() % kExpressions.size()];
            break;
        case 5:
            t.Preis = sample.Preis;
            q.Active.Set(Criterion::Preis, true);
            break;
        case 6:
            // Two times in three this is the sample's date; otherwise it is the no-date sentinel,
            // to cover that value as well.
            t.Kaufdatum = rng() % 3 ? sample.Kaufdatum : DayNumbers::NoDateSentinel;
            q.Active.Set(Criterion::Kaufdatum, true);
            break;
        case 7:
            t.Zustand = sample.Zustand;
            q.Active.Set(Criterion::Zustand, true);
            break;
        default:
            t.OVP = quint8(rng() % 2);
            q.Active.Set(Criterion::OVP, true);
            break;
        }
    }
}

} // namespace

// The compiled query gives exactly the reference's answers: random queries
// over a generated collection, every option, plain texts and expressions,
// numbers, dates and flags.
TEST(CompiledQueryTest, AgreesWithTheReferenceOnARandomCollection)
{
    CollectionState collection;
    // The fixed count and seed, with rng seed 5 below, make both the collection and the queries
    // repeatable.
    RealisticArticles::Fill(collection, 2500, 11);
    std::vector<PDaten> records;
    for (PDaten p = collection.RecordListHead; p; p = p->GetNext())
        records.push_back(p);
    std::mt19937 rng(5);
    std::array<int, 3> seen{};
    for (int n = 0; n < 200; ++n) {
        TDatenFelder queryTemplate;
        TQuery query;
        randomQuery(rng, records, queryTemplate, query);
        const CompiledQuery compiled(queryTemplate, query);
        for (PDaten record : records) {
            const Verdict verdict = compiled.Evaluate(*record);
            const Verdict expected = referenceVerdict(*record, queryTemplate, query);
            // The test stops at the first disagreement, so the report names one query and article
            // instead of thousands.
            if (verdict != expected) {
                ADD_FAILURE() << "query " << n << ", article " << record->Inventarnr().toByteArray().toStdString()
                              << ": compiled " << int(verdict) << ", reference " << int(expected);
                return;
            }
            // Each verdict's numeric value indexes seen, which has room for three.
            ++seen[size_t(verdict)];
        }
    }
    // The queries hit, missed and met expressions without an answer.
    EXPECT_GT(seen[size_t(Verdict::Passes)], 10000);
    // The thresholds are counted out of 500,000 evaluations, that is, 200 queries times 2500
    // articles.
    EXPECT_GT(seen[size_t(Verdict::Fails)], 10000);
    EXPECT_GT(seen[size_t(Verdict::NoAnswer)], 1000);
}
