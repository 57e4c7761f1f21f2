/*
 * Tests the query matching in two forms that must agree: the plain reference (QueryMatcher,
 * MatchesQuery, RecordPassesFilter) and CompiledQuery. Text cases run through the reference
 * comparer and through a compiled query, once as a model-field pattern and once as the note
 * pattern. QueryEvaluationTest::passes evaluates one article both ways and expects the same
 * verdict, including NoAnswer where the reference throws. Other tests cover the neutral result of
 * inactive criteria, the exact number comparisons, the expression error messages and how a filter
 * narrows the grid.
 */
#include "CompiledQuery.h"
#include "GridFill.h"
#include "QueryPattern.h"
#include "ReferenceQuery.h"

#include "CollectionState.h"
#include "DayNumbers.h"

#include <gtest/gtest.h>

namespace {

// Only these three options are set; all others keep TQueryOptions' defaults.
TQueryOptions options(bool matchAll, bool caseSensitive = false, bool wholeField = false)
{
    TQueryOptions o;
    o.MatchAll = matchAll;
    o.CaseSensitive = caseSensitive;
    o.WholeField = wholeField;
    return o;
}

struct TextCase
{
    // The record's text, stored both as the model and as the note.
    const char *field;
    // The query's text, plain or in "#(...)" form.
    const char *pattern;
    bool caseSensitive;
    bool wholeField;
    bool expected;
};

class MatchTextTest : public ::testing::TestWithParam<TextCase>
{
};

// Both the reference comparer and the compiled query, the pattern once in
// a text field and once as the note pattern.
TEST_P(MatchTextTest, ComparesAsOptionsSay)
{
    const TextCase c = GetParam();
    // MatchAll is on, so in the compiled queries every other, inactive criterion is neutral true
    // and only this pattern can decide.
    const QueryMatcher matcher(options(true, c.caseSensitive, c.wholeField));
    EXPECT_EQ(matcher.MatchText(QByteArray(c.field), QByteArray(c.pattern)), c.expected)
        << c.field << " / " << c.pattern;

    TDaten record;
    record.SetModell(c.field);
    record.EnsureText().Text = c.field;
    const auto expected = c.expected ? CompiledQuery::Verdict::Passes : CompiledQuery::Verdict::Fails;
    TQuery query;
    query.Options = options(true, c.caseSensitive, c.wholeField);
    // This template holds only the model pattern; all other text fields stay empty.
    TDatenFelder inField;
    inField.SetModell(c.pattern);
    EXPECT_EQ(CompiledQuery(inField, query).Evaluate(record), expected) << c.field << " / " << c.pattern;
    query.NotePattern = c.pattern;
    // A fresh blank template leaves the note pattern as the only criterion that takes part.
    EXPECT_EQ(CompiledQuery(TDatenFelder(), query).Evaluate(record), expected) << "note " << c.pattern;
}

// Worked case: "Opel Blitz" against "Opel" with WholeField folds both to upper case, "OPEL BLITZ"
// differs from "OPEL", and whole-field mode then refuses the substring, so the result is false.
// "#(Opelx" keeps "Opel" after dropping its first two and last characters, which is found.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatchTextTest,
    ::testing::Values(
        // Plain texts: substring unless whole field, a-z folding unless case-sensitive.
        TextCase{"Opel Blitz", "Opel", false, false, true}, TextCase{"Opel Blitz", "Opel", false, true, false},
        TextCase{"Opel Blitz", "blitz", false, false, true}, TextCase{"OPEL", "opel", false, true, true},
        TextCase{"OPEL", "opel", true, false, false}, TextCase{"Opel", "Opel", true, true, true},
        TextCase{"", "Opel", false, false, false},
        // Only a to z fold: the umlaut of "möbel" stays lower case (Windows-1252 bytes).
        TextCase{"M\xD6" "BEL", "m\xF6" "bel", false, false, false},
        TextCase{"M\xD6" "BEL", "M\xD6" "bel", false, false, true},
        // Expressions search anywhere; "(?i)" unless case-sensitive; WholeField plays no part.
        TextCase{"opel", "#(^Opel$)", false, true, true}, TextCase{"opel", "#(^Opel$)", true, false, false},
        TextCase{"Opel Blitz", "#(Bl.tz)", false, true, true}, TextCase{"Opel Blitz", "#(Opelx", false, false, true},
        TextCase{"Ford", "#(Opel)", false, false, false},
        // An expression whose pattern is two or three characters long is empty: it matches.
        TextCase{"Ford", "#(", false, false, true}, TextCase{"Ford", "#()", false, true, true},
        // Umlauts fold in an expression, since it runs on the decoded text.
        TextCase{"M\xD6" "BEL", "#(m\xF6" "bel)", false, false, true},
        // "." crosses the line breaks of a note; "^" and "$" keep to its ends.
        TextCase{"Karton eins\r\nZeile zwei", "#(eins.*zwei)", false, false, true},
        TextCase{"Karton eins\r\nZeile zwei", "#(eins..Zeile)", true, false, true},
        TextCase{"Karton eins\r\nZeile zwei", "#(^Zeile)", false, false, false}));

TEST(QueryMatcherTest, ExpressionDropsFirstTwoAndLastCharacter)
{
    EXPECT_EQ(QueryPattern::ExpressionOf("#(Opel.*)"), QByteArray("Opel.*"));
    EXPECT_EQ(QueryPattern::ExpressionOf("#(Opelx"), QByteArray("Opel"));
    // Three characters minus the two leading and one trailing leave nothing.
    EXPECT_EQ(QueryPattern::ExpressionOf("#(x"), QByteArray());
}

TEST(QueryMatcherTest, InvalidExpressionThrowsGermanMessage)
{
    const QueryMatcher matcher(options(true));
    try {
        // The expression "Op(el" has an unclosed group, so it does not compile.
        matcher.MatchText("Opel", "#(Op(el)");
        FAIL() << "no error";
    } catch (const EQueryExpressionError &error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("kein gültiger regulärer Ausdruck")));
    }
}

// A match the engine gives up on (its backtracking limit) is no "no": the
// reference raises, the compiled query has no answer, both with the message.
TEST(QueryMatcherTest, ExpressionTheEngineGivesUpOnHasNoAnswer)
{
    // Twenty-five 'a' and a final '!' make the nested repetition try a great many ways of
    // splitting the run before "$" fails, which exceeds the engine's limit.
    const QByteArray field = QByteArray(25, 'a') + '!';
    const QByteArray pattern = "#((a+)+$)";
    try {
        QueryMatcher(options(true)).MatchText(field, pattern);
        FAIL() << "no error";
    } catch (const EQueryExpressionError &error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("zu aufwendig")));
    }
    TDaten record;
    record.SetModell(field);
    TDatenFelder queryTemplate;
    queryTemplate.SetModell(pattern);
    const CompiledQuery compiled(queryTemplate, TQuery());
    // The expression compiles, so nothing is reported up front; the lack of an answer shows only
    // while an article is evaluated.
    EXPECT_TRUE(compiled.InvalidExpressionText().isEmpty());
    EXPECT_EQ(compiled.Evaluate(record), CompiledQuery::Verdict::NoAnswer);
    EXPECT_TRUE(compiled.NoAnswerText().contains(QStringLiteral("#((a+)+$)")));
    record.SetModell("aaa");
    // On a short field the same compiled query answers again, so NoAnswer belongs to one
    // evaluation and not to the query.
    EXPECT_EQ(compiled.Evaluate(record), CompiledQuery::Verdict::Passes);
}

TEST(QueryMatcherTest, EmptyPatternAndInactiveCriteriaAreNeutral)
{
    // In both modes each non-participating comparison must return exactly MatchAll, the neutral
    // value.
    for (const bool all : {true, false}) {
        const QueryMatcher m(options(all));
        EXPECT_EQ(m.MatchText("Opel", ""), all);
        EXPECT_EQ(m.MatchInt(3, 4, false), all);
        EXPECT_EQ(m.MatchFloat(1.5, 2.5, false), all);
        EXPECT_EQ(m.MatchDate(100.0, 200.0, false), all);
        EXPECT_EQ(m.MatchFlag(0, 1, false), all);
        // The filter mask's empty date box never takes part.
        EXPECT_EQ(m.MatchDate(100.0, DayNumbers::NoDateSentinel, true), all);
        EXPECT_EQ(m.MatchDate(DayNumbers::NoDateSentinel, DayNumbers::NoDateSentinel, true), all);
    }
}

TEST(QueryMatcherTest, NumbersDatesAndFlagsCompareExactly)
{
    // Any-mode makes the neutral result false, so a true here can only come from a real
    // comparison.
    const QueryMatcher m(options(false));
    EXPECT_TRUE(m.MatchInt(4, 4, true));
    EXPECT_FALSE(m.MatchInt(4, 5, true));
    EXPECT_TRUE(m.MatchFloat(12.5, 12.5, true));
    // Doubles compare exactly, and 0.1 + 0.2 is not exactly 0.3 in binary floating point.
    EXPECT_FALSE(m.MatchFloat(0.1 + 0.2, 0.3, true));
    EXPECT_TRUE(m.MatchDate(45000.0, 45000.0, true));
    EXPECT_FALSE(m.MatchDate(45000.0, 45001.0, true));
    // The record's own no-date value is an ordinary wanted value.
    EXPECT_TRUE(m.MatchDate(DayNumbers::NoDate, DayNumbers::NoDate, true));
    EXPECT_TRUE(m.MatchFlag(0, 0, true));
    EXPECT_FALSE(m.MatchFlag(1, 0, true));
}

// An article and a blank query template (every criterion left out).
class QueryEvaluationTest : public ::testing::Test
{
protected:
    QueryEvaluationTest()
    {
        // These are the article values that the criterion cases below match or miss.
        record.SetHersteller("Opel");
        record.SetModell("Blitz");
        record.Preis = 24.95;
        record.Kaufdatum = 45000.0;
        record.Zustand = 5;
        record.Modellumfang = 2;
        record.OVP = 1;
        record.SetZZusatz(10, "Plane grau");
        record.EnsureText().Text = "Geschenk von Onkel Karl";
    }

    // The reference's answer; the compiled query must give the same.
    bool passes(bool all) const
    {
        // A copy, so each call can set the mode without changing the fixture's query.
        TQuery q = query;
        q.Options.MatchAll = all;
        // The compiled verdict is taken first so it exists even when the reference throws.
        const CompiledQuery::Verdict compiled = CompiledQuery(blank, q).Evaluate(record);
        try {
            const bool reference = MatchesQuery(record, blank, q);
            EXPECT_EQ(compiled, reference ? CompiledQuery::Verdict::Passes : CompiledQuery::Verdict::Fails);
            return reference;
        } catch (const EQueryExpressionError &) {
            EXPECT_EQ(compiled, CompiledQuery::Verdict::NoAnswer);
            // Rethrown so that tests can expect the exception from passes.
            throw;
        }
    }

    TDaten record;
    TDatenFelder blank = emptyTemplate();
    TQuery query;

    static TDatenFelder emptyTemplate()
    {
        TDatenFelder t;
        // A template's text fields are empty; what the non-text fields hold
        // does not count while their criteria are off.
        t.Modellumfang = -1;
        t.Zustand = -1;
        return t;
    }
};

TEST_F(QueryEvaluationTest, EmptyMaskPassesAllModeAndNothingInAnyMode)
{
    // With nothing set, every criterion is neutral: true in all-mode passes, false in any-mode
    // finds nothing.
    EXPECT_TRUE(passes(true));
    EXPECT_FALSE(passes(false));
}

TEST_F(QueryEvaluationTest, AnyModeNeedsOneCriterionAllModeEvery)
{
    // Trace: the price matches, and "Kadett" is not found in "Blitz". Any-mode stops at the first
    // true, all-mode at the model's false. "bli" folds to "BLI", which "BLITZ" contains, so
    // all-mode then passes.
    blank.Preis = 24.95;
    query.Active.Set(Criterion::Preis, true);
    blank.SetModell("Kadett");
    EXPECT_TRUE(passes(false));
    EXPECT_FALSE(passes(true));
    blank.SetModell("bli");
    EXPECT_TRUE(passes(true));
}

struct CriterionCase
{
    const char *name;
    // Changes the blank template and query so that exactly one criterion takes part.
    void (*set)(TDatenFelder &tmpl, TQuery &query);
    bool expected;
};

class CriterionTest : public QueryEvaluationTest, public ::testing::WithParamInterface<CriterionCase>
{
};

TEST_P(CriterionTest, DecidesAlone)
{
    GetParam().set(blank, query);
    // The other criteria are neutral true in all-mode and neutral false in any-mode, so in both
    // modes the one set criterion alone gives the outcome.
    EXPECT_EQ(passes(true), GetParam().expected);
    EXPECT_EQ(passes(false), GetParam().expected);
}

// Text criteria need no Active flag: "GRAU" folds and is found in "Plane grau" as soon as the
// pattern is non-empty. The record's inventory number is never set, and the test expects "7" not
// to be found in it. The last lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Criteria, CriterionTest,
    ::testing::Values(
        CriterionCase{"date_equal", [](TDatenFelder &t, TQuery &q) { t.Kaufdatum = 45000.0; q.Active.Set(Criterion::Kaufdatum, true); }, true},
        CriterionCase{"date_other", [](TDatenFelder &t, TQuery &q) { t.Kaufdatum = 45001.0; q.Active.Set(Criterion::Kaufdatum, true); }, false},
        CriterionCase{"condition", [](TDatenFelder &t, TQuery &q) { t.Zustand = 5; q.Active.Set(Criterion::Zustand, true); }, true},
        CriterionCase{"condition_other", [](TDatenFelder &t, TQuery &q) { t.Zustand = 6; q.Active.Set(Criterion::Zustand, true); }, false},
        CriterionCase{"scope", [](TDatenFelder &t, TQuery &q) { t.Modellumfang = 2; q.Active.Set(Criterion::Modellumfang, true); }, true},
        CriterionCase{"scope_other", [](TDatenFelder &t, TQuery &q) { t.Modellumfang = 0; q.Active.Set(Criterion::Modellumfang, true); }, false},
        CriterionCase{"flag", [](TDatenFelder &t, TQuery &q) { t.OVP = 1; q.Active.Set(Criterion::OVP, true); }, true},
        CriterionCase{"flag_other", [](TDatenFelder &t, TQuery &q) { t.OVP = 0; q.Active.Set(Criterion::OVP, true); }, false},
        CriterionCase{"extra_field", [](TDatenFelder &t, TQuery &) { t.SetZZusatz(10, "GRAU"); }, true},
        CriterionCase{"note", [](TDatenFelder &, TQuery &q) { q.NotePattern = "onkel"; }, true},
        CriterionCase{"note_other", [](TDatenFelder &, TQuery &q) { q.NotePattern = "Tante"; }, false},
        CriterionCase{"inventory", [](TDatenFelder &t, TQuery &) { t.SetInventarnr("7"); }, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(QueryEvaluationTest, ScopeIgnoredTakesNoPart)
{
    // "Ignorieren" leaves the flag off, whatever the template holds.
    blank.Modellumfang = 0;
    // The stored 0 differs from the article's 2 but is not compared, because the Modellumfang flag
    // is off.
    EXPECT_TRUE(passes(true));
}

TEST_F(QueryEvaluationTest, InvalidExpressionRaisesOnlyWhenReached)
{
    // "[" alone is no valid expression, so reaching the keyword criterion throws.
    blank.SetStichwoerter("#([)");
    EXPECT_THROW(passes(true), EQueryExpressionError);
    // A criterion earlier in the list already decided.
    blank.SetHersteller("Ford");
    // "Ford" fails against "Opel" first, and all-mode stops there before the keywords are
    // compared.
    EXPECT_FALSE(passes(true));
    // The compiled query names it all the same, once, before any article.
    const CompiledQuery compiled(blank, query);
    // CompiledQuery checks every expression when it is built, whether or not an evaluation would
    // reach it.
    EXPECT_TRUE(compiled.InvalidExpressionText().contains(QStringLiteral("#([)")));
}

TEST_F(QueryEvaluationTest, FilterPassesWithoutTemplateAndTreatsBadExpressionAsNoMatch)
{
    EXPECT_TRUE(RecordPassesFilter(record, nullptr, query));
    TDaten filter;
    filter.SetHersteller("#(Op[)");
    query.Active = {};
    // The reference throws on "Op[", and RecordPassesFilter turns that into no match.
    EXPECT_FALSE(RecordPassesFilter(record, &filter, query));
    filter.SetHersteller("#(^op)");
    // Without case sensitivity the expression ignores case, so "^op" matches at the start of
    // "Opel".
    EXPECT_TRUE(RecordPassesFilter(record, &filter, query));
}

TEST(FilterInGridTest, FilterDecidesWhatTheGridShows)
{
    CollectionState collection;
    for (const char *maker : {"Opel", "Ford", "Opel"}) {
        auto record = std::make_unique<TDaten>();
        record->Kategorie = 1;
        record->SetHersteller(maker);
        collection.AppendRecord(std::move(record));
    }
    TDaten filter;
    filter.SetHersteller("opel");
    TQuery query;
    const TDaten *filterTemplate = nullptr;
    // filterTemplate is captured by reference, so pointing it at the filter afterwards changes
    // what the same predicate lets through.
    const GridFill::FilterFunction predicate = [&](const TDaten &r) {
        return RecordPassesFilter(r, filterTemplate, query);
    };
    EXPECT_EQ(GridFill::CollectShown(collection.FirstRecord, 1, predicate).Rows.size(), 3u);
    filterTemplate = &filter;
    const auto shown = GridFill::CollectShown(collection.FirstRecord, 1, predicate);
    // Of the three articles in category 1, the two named "Opel" pass the folded "opel" pattern;
    // "Ford" is left out.
    ASSERT_EQ(shown.Rows.size(), 2u);
    EXPECT_EQ(shown.Rows[0]->Hersteller(), QByteArray("Opel"));
}

} // namespace
