/*
 * Checks how QueryFromMask turns a filled record-form mask into a TQuery: true and false options
 * become 1 and 0, the note pattern becomes bytes, and only the filled edits, the decided boxes and
 * a condition that is not ignored mark their criteria as taking part.
 */
#include "RecordFormQuery.h"
#include "RecordFormQueryRunner.h"

#include <gtest/gtest.h>

namespace {

TEST(MaskQueryTest, MaskControlsBecomeTakingPartFlags)
{
    RecordFormQuery mask;
    mask.Options.MatchAll = false;
    mask.Options.CaseSensitive = true;
    mask.Options.AllCategories = false;
    mask.NotePattern = QStringLiteral(" Geschenk für ");
    mask.FilledEdits = {QStringLiteral("EPreis"), QStringLiteral("EALaenge")};
    mask.DecidedBoxes = {QStringLiteral("EOVP"), QStringLiteral("EZUnterfahrseite")};
    mask.ConditionIgnored = false;
    mask.ScopeIgnored = true;

    const TQuery query = RecordFormQueryRunner::QueryFromMask(mask);
    // WholeField is never set on the mask and still has to come out as 0.
    EXPECT_EQ(query.Options.MatchAll, 0);
    EXPECT_EQ(query.Options.CaseSensitive, 1);
    EXPECT_EQ(query.Options.WholeField, 0);
    EXPECT_EQ(query.Options.AllCategories, 0);
    // The surrounding spaces are kept, and the ü ends up as the single byte FC.
    EXPECT_EQ(query.NotePattern, QByteArray(" Geschenk f\xFCr "));
    // Zustand is expected because ConditionIgnored is false; the ignored scope adds no criterion.
    CriterionActive expected;
    for (const Criterion c : {Criterion::Preis, Criterion::ALaenge, Criterion::OVP, Criterion::ZUnterfahrSeite,
                              Criterion::Zustand})
        expected.Set(c, true);
    EXPECT_EQ(query.Active, expected);
}

} // namespace
