#include "CollectionState.h"
#include "Cp1252Codec.h"
#include "DayNumbers.h"
#include "FakeClock.h"
#include "FormDriver.h"
#include "Formatting.h"
#include "InputParsing.h"
#include "RealisticArticles.h"
#include "RealisticLists.h"
#include "RecordFormSession.h"
#include "RegionalVariants.h"
#include "TAddressLists.h"
#include "TDaten.h"
#include "THilfsDBLists.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace FormDriver;
namespace RV = RegionalVariants;

struct Setting
{
    QString locale;
    QString dateOption;
};

void PrintTo(const Setting &setting, std::ostream *out)
{
    *out << setting.locale.toStdString() << " " << (setting.dateOption.isEmpty() ? "system" : setting.dateOption.toStdString());
}

std::string settingName(const ::testing::TestParamInfo<Setting> &info)
{
    QString option = info.param.dateOption.isEmpty() ? QStringLiteral("system") : info.param.dateOption;
    option.replace(QLatin1Char('.'), QStringLiteral("Dot")).replace(QLatin1Char('-'), QStringLiteral("Dash"));
    option.replace(QLatin1Char('/'), QStringLiteral("Slash"));
    return (info.param.locale + QLatin1Char('_') + option).toStdString();
}

std::vector<Setting> everySetting()
{
    std::vector<Setting> settings;
    for (const QString &locale : RV::Locales()) {
        for (const QString &option : RV::DateOptions())
            settings.push_back({locale, option});
    }
    return settings;
}

// Names the fields in which two articles differ, for a readable failure.
QString difference(const TDaten &got, const TDaten &wanted)
{
    QStringList out;
    for (int f = 0; f < TextFieldCount; ++f) {
        const auto field = TextField(f);
        if (got.textField(field) != wanted.textField(field))
            out << QStringLiteral("text %1: '%2' instead of '%3'")
                       .arg(f)
                       .arg(Cp1252Codec::toUnicode(got.textField(field)), Cp1252Codec::toUnicode(wanted.textField(field)));
    }
    const auto number = [&out](const char *name, double a, double b) {
        if (QByteArray::fromRawData(reinterpret_cast<const char *>(&a), sizeof a)
            != QByteArray::fromRawData(reinterpret_cast<const char *>(&b), sizeof b))
            out << QStringLiteral("%1: %2 instead of %3").arg(QLatin1String(name)).arg(a, 0, 'g', 17).arg(b, 0, 'g', 17);
    };
    number("Stueck", got.Stueck, wanted.Stueck);
    number("Preis", got.Preis, wanted.Preis);
    number("Kaufpreis", got.Kaufpreis, wanted.Kaufpreis);
    number("Schaetzwert", got.Schaetzwert, wanted.Schaetzwert);
    number("Kaufdatum", got.Kaufdatum, wanted.Kaufdatum);
    number("Geaendert", got.Geaendert, wanted.Geaendert);
    number("Zustand", got.Zustand, wanted.Zustand);
    number("Modellumfang", got.Modellumfang, wanted.Modellumfang);
    number("ZLaenge", got.ZLaenge, wanted.ZLaenge);
    number("ALaenge", got.ALaenge, wanted.ALaenge);
    if (got.Text() && wanted.Text() && got.Text()->Text != wanted.Text()->Text)
        out << QStringLiteral("note");
    return out.isEmpty() ? QStringLiteral("flags") : out.join(QStringLiteral("; "));
}

class RecordFormInvariant : public FormFixture, public ::testing::WithParamInterface<Setting>
{
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        RealisticArticles::InstallCategories(collection());
        RealisticLists::FillValueLists(lists);
        RealisticLists::FillAddressBook(addresses);
        listsBefore = RealisticLists::Bytes(lists, addresses);
    }

    // Every unusual value, and as many usual articles again.
    static std::vector<std::unique_ptr<TDaten>> articles()
    {
        return RealisticArticles::Articles(2 * RealisticArticles::EdgeWalk);
    }

    FakeClock clock{QDateTime(QDate(2026, 5, 1), QTime(10, 0))};
    RV::Scope region{RV::WithDateOption(RV::Of(GetParam().locale), GetParam().dateOption)};
    QByteArray listsBefore;
};

// Opening an article with "&Ändern..." and taking it with OK, by Enter in the
// field that has the focus or by a click on the button, changes nothing but
// the time of the change: not the article, not the lists, not the address
// book, and no box or dialog comes up.
TEST_P(RecordFormInvariant, EditAndOkWithoutTypingKeepsTheArticle)
{
    auto all = articles();
    RecordFormSession session(nullptr, EntryFormMode::Edit, context());
    for (std::size_t i = 0; i < all.size(); ++i) {
        TDaten &article = *all[i];
        TDaten wanted;
        wanted.Assign(article);
        wanted.Geaendert = Clock::now();
        const bool byEnter = i % 2 == 0;
        // Some articles are walked through field by field first: every
        // leaving rule then meets the values as they were shown.
        const bool walk = i % 4 < 2;
        onShow([byEnter, walk](Form &form) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
            for (int k = 0; walk && k < 170; ++k)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (byEnter)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            else
                QTest::mouseClick(child<QPushButton>(form, "EingabeOk"), Qt::LeftButton);
        });
        ASSERT_TRUE(session.Run(article).Accepted) << i;
        EXPECT_EQ(RealisticArticles::Bytes(article), RealisticArticles::Bytes(wanted))
            << "article " << i << (byEnter ? " (Enter): " : " (click): ") << difference(article, wanted).toStdString();
    }
    EXPECT_EQ(answerer.texts, QStringList());
    EXPECT_EQ(prompter.shown, QStringList());
    EXPECT_EQ(RealisticLists::Bytes(lists, addresses), listsBefore);
}

// What a user types as the form shows it is what is stored, in every
// setting: an amount grouped the region's way, a date in full or short
// (single-digit day and month, two-digit year) in the order of the date
// pattern.
TEST_P(RecordFormInvariant, TypedAmountsAndDatesAreStoredAsMeant)
{
    const QDate day(2001, 1, 13);
    QString shortPattern = Formatting::dateFormat().toLower();
    shortPattern.replace(QLatin1String("dd"), QLatin1String("d")).replace(QLatin1String("mm"), QLatin1String("m"));
    shortPattern.replace(QLatin1String("yyyy"), QLatin1String("yy"));
    const QStringList dates{Formatting::dateTime(Formatting::dateFormat(), DayNumbers::fromDate(day)),
                            Formatting::dateTime(shortPattern, DayNumbers::fromDate(day))};
    auto all = articles();
    RecordFormSession session(nullptr, EntryFormMode::Edit, context());
    for (const QString &date : dates) {
        TDaten &article = *all.front();
        onShow([&date](Form &form) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
            typeInto(form, "EPreis", Formatting::number(23456.78, 2));
            typeInto(form, "ESchaetzwert", Formatting::number(-1000.5, 2));
            typeInto(form, "EKaufdatum", date);
            finish(form, Finish::Enter);
        });
        ASSERT_TRUE(session.Run(article).Accepted);
        EXPECT_EQ(article.Preis, 23456.78);
        EXPECT_EQ(article.Schaetzwert, -1000.5);
        EXPECT_EQ(article.Kaufdatum, DayNumbers::fromDate(day)) << date.toStdString();
    }
    EXPECT_EQ(answerer.texts, QStringList());
}

INSTANTIATE_TEST_SUITE_P(EverySetting, RecordFormInvariant, ::testing::ValuesIn(everySetting()), settingName);

} // namespace
