/*
 * Checks FieldVisibility, which gives, for a category's field switches and a query mode, whether
 * each form control is visible. The helpers turn the result into a map from control name to
 * visibility and build a category with every switch on, so a test can turn single switches off and
 * read the effect.
 */
#include "FieldVisibility.h"
#include "TKategorie.h"

#include <QHash>

#include <gtest/gtest.h>

namespace {

QHash<QString, bool> visibility(const TKategorie &category, int queryMode)
{
    QHash<QString, bool> out;
    // A control missing from the result reads as hidden, because QHash::value returns false for
    // it.
    for (const ControlVisibility &v : FieldVisibility(category, queryMode))
        out.insert(v.control, v.visible);
    return out;
}

TKategorie allSwitchesOn()
{
    TKategorie c;
    // Switches are indexed from 0 up to FieldSwitch::Count.
    for (int i = 0; i < FieldSwitch::Count; ++i)
        c.SetSwitch(i, true);
    return c;
}

TEST(FieldVisibility, QueryModesLimitTheSwitchedFields)
{
    const TKategorie all = allSwitchesOn();
    const QStringList fromErweitert{"ESeriennummer", "EZRaddurchmesser", "EZBemalung", "EZLenkrad",
                                    "EZSattelpfanne", "EZPraegeart", "EZPraegung", "EARaddurchmesser",
                                    "EABemalung", "EAKoenigsbolzen", "EAPraegeart", "EAPraegung"};
    const QStringList onlyVoll{"ESammlerPrae", "ESammler", "ESammlerSuff1", "ESammlerSuff2", "EZSpiegel",
                               "EZToenungen", "EZFarbumkehrungen", "EZSchlepploch", "EAToenungen",
                               "EAFarbumkehrungen"};
    // Mode 1 hides both lists, mode 2 shows the first list, and mode 3 shows both; the basic
    // fields stay visible in every mode.
    for (int mode = 1; mode <= 3; ++mode) {
        const auto v = visibility(all, mode);
        for (const QString &name : fromErweitert)
            EXPECT_EQ(v.value(name), mode > 1) << name.toStdString() << " mode " << mode;
        for (const QString &name : onlyVoll)
            EXPECT_EQ(v.value(name), mode == 3) << name.toStdString() << " mode " << mode;
        for (const char *name : {"EFirma", "ENummer", "EPreis", "EZAchsart", "EALaenge", "EZ1", "EA11", "EZ_Zusatz"})
            EXPECT_TRUE(v.value(QLatin1String(name))) << name << " mode " << mode;
    }
}

TEST(FieldVisibility, SwitchesDecideTogether)
{
    TKategorie c = allSwitchesOn();
    c.SetSwitch(FieldSwitch::KPreis, false);
    c.SetSwitch(FieldSwitch::KLieferbarkeit, false);
    c.SetSwitch(FieldSwitch::KZDach, false);
    c.SetSwitch(FieldSwitch::KZustand, false);
    // Eleven switches counted up from KAZusatz1 go off, which hides EA_Zusatz but leaves EZ_Zusatz
    // visible.
    for (int i = 0; i < 11; ++i)
        c.SetSwitch(FieldSwitch::KAZusatz1 + i, false);
    const auto v = visibility(c, 3);
    EXPECT_FALSE(v.value(QStringLiteral("EPreis")));
    // The price switch hides EPreis only; EKaufpreis stays.
    EXPECT_TRUE(v.value(QStringLiteral("EKaufpreis")));
    // Since and until need the availability switch as well.
    EXPECT_FALSE(v.value(QStringLiteral("ELieferbar")));
    EXPECT_FALSE(v.value(QStringLiteral("ELieferbarSeit")));
    EXPECT_FALSE(v.value(QStringLiteral("ELieferbarBis")));
    // The roof box needs the body and the roof switch.
    EXPECT_FALSE(v.value(QStringLiteral("EZDachKarosserie")));
    // EADachKarosserie stays because KZDach is the only roof switch turned off.
    EXPECT_TRUE(v.value(QStringLiteral("EADachKarosserie")));
    // The condition group stays for the estimate.
    EXPECT_FALSE(v.value(QStringLiteral("Zust_Gut")));
    EXPECT_TRUE(v.value(QStringLiteral("EingabeZustandbox")));
    EXPECT_FALSE(v.value(QStringLiteral("EA_Zusatz")));
    EXPECT_TRUE(v.value(QStringLiteral("EZ_Zusatz")));

    // With every switch on, the second argument alone decides: true hides the until field.
    EXPECT_TRUE(AvailableUntilVisible(allSwitchesOn(), false));
    EXPECT_FALSE(AvailableUntilVisible(allSwitchesOn(), true));
}

} // namespace
