/*
 * These tests drive TOptionen through save and load cycles on a real store in a temporary folder.
 * They check round trips, defaults, per-group and per-value fallbacks, the clamping of hand-edited
 * numbers and the beep for an unusable store. The fixture sends every Sound beep into a vector so
 * tests can count them, and freshSettings gives each TOptionen the fixture's SessionSecretStore. A
 * typical test saves through one instance, changes the store directly with removeValue or
 * writeString, and then loads into a fresh instance.
 */
#include "AppPaths.h"
#include "RegistryKey.h"
#include "SecretStore.h"
#include "Sound.h"
#include "TOptionen.h"
#include "TempDataFolder.h"
#include "TestPipe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

#include <gtest/gtest.h>

namespace {

class TOptionenTest : public ::testing::Test
{
protected:
    TOptionenTest()
    {
        // The lambda captures this, so the destructor resets the player to an empty one and no
        // later beep reaches a destroyed fixture.
        Sound::setPlayer([this](BeepKind kind) { beeps.push_back(kind); });
    }
    ~TOptionenTest() override { Sound::setPlayer({}); }

    // Every instance made here shares one secret store, so a password saved by one instance can be
    // loaded by another.
    TOptionen freshSettings()
    {
        TOptionen settings;
        settings.setSecretStore(&secrets);
        return settings;
    }

    static void removeValue(const QString &name)
    {
        // The key is opened with the create flag, so removal works on a store that has just been
        // saved.
        RegistryKey::open(RegistryKey::mainKeyPath(), true)->deleteValue(name);
    }
    static void writeString(const QString &name, const QString &value)
    {
        // Values are planted as text. A text holding a whole number still reads as an integer, as
        // the "-7" and "99999999" cases below show, while other text fails as a wrong type.
        RegistryKey::open(RegistryKey::mainKeyPath(), true)->writeString(name, value);
    }

    // Every value away from its default.
    static void changeAll(TOptionen &s)
    {
        s.OnlineAutoCheckUpdates = false;
        s.OnlineAutoCheckUpdatesBeta = true;
        s.OnlineProxyServer = QStringLiteral("proxy.example");
        s.OnlineProxyPort = QStringLiteral("8080");
        s.OnlineProxyUser = QStringLiteral("anna");
        s.OnlineProxyPasswort = QStringLiteral("geheim");
        s.PrinterFontSize = 12;
        s.WertsteigerungSchaetzwert = true;
        s.KategorienGleich = false;
        s.KategorienGleichFrage = false;
        s.AutoSaveEnd = true;
        s.AutoSaveTime = QStringLiteral("25");
        s.AutoSave = true;
        s.AnfrageProgrammEnde = true;
        s.OMassstab = QStringLiteral("1:87");
        s.DateiAutoLaden = true;
        s.Dateiname = QStringLiteral("/daten/sammlung.kvd");
        s.DatumFormatBox = QStringLiteral("yyyy-mm-dd");
        s.DatumAusSystemsteuerung = false;
        s.VerbergeCopyright = true;
        s.LastTipIndex = 4;
        s.TippdesTages = false;
        s.GraphikAnzAutoGroesse = false;
        s.GraphikFocusInAnzeige = true;
        s.GraphikZeige = TOptionen::PictureShow::WithRecordView;
        s.GraphikPosition = TOptionen::PicturePlace::Below;
        s.GraphikKopieren = TOptionen::PictureCopy::Never;
        int n = 500;
        // The 19 fields get 500 to 518 in this order, so each value is distinct and a field that
        // is swapped in save or load shows up. For example, WdObenOptionen gets 514 and
        // WdLinksOptionen gets 515.
        for (int *p : {&s.Graphik_Oben, &s.Graphik_Links, &s.Graphik_Hoehe, &s.Graphik_Breite, &s.Graphik2_Oben,
                       &s.Graphik2_Links, &s.Graphik2_Hoehe, &s.Graphik2_Breite, &s.WdObenAnzeige,
                       &s.WdLinksAnzeige, &s.WdObenEingabe, &s.WdLinksEingabe, &s.WdObenUeber, &s.WdLinksUeber,
                       &s.WdObenOptionen, &s.WdLinksOptionen, &s.WdGesamtOben, &s.WdGesamtLinks,
                       &s.WdGesamtHoehe})
            *p = n++;
    }

    TempDataFolder folder;
    SessionSecretStore secrets;
    std::vector<BeepKind> beeps;
};

// Only fields with fixed defaults are checked here; window positions are checked by each test that
// needs them.
void expectDefaults(const TOptionen &s)
{
    EXPECT_TRUE(s.OnlineAutoCheckUpdates);
    EXPECT_FALSE(s.OnlineAutoCheckUpdatesBeta);
    EXPECT_TRUE(s.OnlineProxyServer.isEmpty());
    EXPECT_TRUE(s.OnlineProxyPasswort.isEmpty());
    EXPECT_EQ(s.PrinterFontSize, 9);
    EXPECT_EQ(s.WebsiteURL, TOptionen::defaultWebsiteUrl());
    EXPECT_FALSE(s.WertsteigerungSchaetzwert);
    EXPECT_EQ(s.LastTipIndex, 9999);
    EXPECT_TRUE(s.KategorienGleich);
    EXPECT_TRUE(s.KategorienGleichFrage);
    EXPECT_FALSE(s.AutoSaveEnd);
    EXPECT_EQ(s.AutoSaveTime, QStringLiteral("10"));
    EXPECT_FALSE(s.AutoSave);
    EXPECT_FALSE(s.AnfrageProgrammEnde);
    EXPECT_FALSE(s.DateiAutoLaden);
    EXPECT_TRUE(s.DatumAusSystemsteuerung);
    EXPECT_TRUE(s.TippdesTages);
    EXPECT_TRUE(s.GraphikAnzAutoGroesse);
    EXPECT_EQ(s.GraphikZeige, TOptionen::PictureShow::OnRequest);
    EXPECT_EQ(s.GraphikPosition, TOptionen::PicturePlace::TopLeftCorner);
    EXPECT_EQ(s.GraphikKopieren, TOptionen::PictureCopy::Ask);
    EXPECT_TRUE(s.ToolsList.isEmpty());
}

} // namespace

TEST_F(TOptionenTest, EmptyStoreGivesDefaults)
{
    TOptionen settings = freshSettings();
    // LastTipIndex is moved off its default first, to prove that loading an empty store puts 9999
    // back rather than keeping the current value.
    settings.LastTipIndex = 3;
    settings.LoadWindowPositions();
    settings.LoadSettings();
    expectDefaults(settings);
    EXPECT_EQ(settings.Graphik_Oben, 22);
    EXPECT_EQ(settings.Graphik2_Links, 300);
    EXPECT_EQ(settings.Graphik_Hoehe, 0);
    EXPECT_EQ(settings.WdObenUeber, 70);
    EXPECT_EQ(settings.WdLinksUeber, 200);
    EXPECT_EQ(settings.WdGesamtHoehe, 480);
    // An empty store is no error, so nothing beeps.
    EXPECT_TRUE(beeps.empty());
}

TEST_F(TOptionenTest, SaveThenLoadReproducesEveryValue)
{
    TOptionen saved = freshSettings();
    changeAll(saved);
    saved.SaveSettings();
    saved.SaveWindowPositions();

    TOptionen loaded = freshSettings();
    int placedTop = 0, placedLeft = 0;
    // The load reports the options dialog position through this callback, top first, then left.
    loaded.placeOptionsDialog = [&](int top, int left) {
        placedTop = top;
        placedLeft = left;
    };
    // Positions are loaded before settings, the same order the other tests use.
    loaded.LoadWindowPositions();
    loaded.LoadSettings();

    EXPECT_EQ(loaded.OnlineAutoCheckUpdates, saved.OnlineAutoCheckUpdates);
    EXPECT_EQ(loaded.OnlineAutoCheckUpdatesBeta, saved.OnlineAutoCheckUpdatesBeta);
    EXPECT_EQ(loaded.OnlineProxyServer, saved.OnlineProxyServer);
    EXPECT_EQ(loaded.OnlineProxyPort, saved.OnlineProxyPort);
    EXPECT_EQ(loaded.OnlineProxyUser, saved.OnlineProxyUser);
    EXPECT_EQ(loaded.OnlineProxyPasswort, saved.OnlineProxyPasswort);
    EXPECT_EQ(loaded.PrinterFontSize, saved.PrinterFontSize);
    EXPECT_EQ(loaded.WertsteigerungSchaetzwert, saved.WertsteigerungSchaetzwert);
    EXPECT_EQ(loaded.KategorienGleich, saved.KategorienGleich);
    EXPECT_EQ(loaded.KategorienGleichFrage, saved.KategorienGleichFrage);
    EXPECT_EQ(loaded.AutoSaveEnd, saved.AutoSaveEnd);
    EXPECT_EQ(loaded.AutoSaveTime, saved.AutoSaveTime);
    EXPECT_EQ(loaded.AutoSave, saved.AutoSave);
    EXPECT_EQ(loaded.AnfrageProgrammEnde, saved.AnfrageProgrammEnde);
    EXPECT_EQ(loaded.OMassstab, saved.OMassstab);
    EXPECT_EQ(loaded.DateiAutoLaden, saved.DateiAutoLaden);
    EXPECT_EQ(loaded.Dateiname, saved.Dateiname);
    EXPECT_EQ(loaded.DatumFormatBox, saved.DatumFormatBox);
    EXPECT_EQ(loaded.DatumAusSystemsteuerung, saved.DatumAusSystemsteuerung);
    EXPECT_EQ(loaded.VerbergeCopyright, saved.VerbergeCopyright);
    EXPECT_EQ(loaded.LastTipIndex, saved.LastTipIndex);
    EXPECT_EQ(loaded.TippdesTages, saved.TippdesTages);
    EXPECT_EQ(loaded.GraphikAnzAutoGroesse, saved.GraphikAnzAutoGroesse);
    EXPECT_EQ(loaded.GraphikFocusInAnzeige, saved.GraphikFocusInAnzeige);
    EXPECT_EQ(loaded.GraphikZeige, saved.GraphikZeige);
    EXPECT_EQ(loaded.GraphikPosition, saved.GraphikPosition);
    EXPECT_EQ(loaded.GraphikKopieren, saved.GraphikKopieren);
    // This compares, through pointers to members, the same 19 fields that changeAll numbered.
    for (auto member : {&TOptionen::Graphik_Oben, &TOptionen::Graphik_Links, &TOptionen::Graphik_Hoehe,
                        &TOptionen::Graphik_Breite, &TOptionen::Graphik2_Oben, &TOptionen::Graphik2_Links,
                        &TOptionen::Graphik2_Hoehe, &TOptionen::Graphik2_Breite, &TOptionen::WdObenAnzeige,
                        &TOptionen::WdLinksAnzeige, &TOptionen::WdObenEingabe, &TOptionen::WdLinksEingabe,
                        &TOptionen::WdObenUeber, &TOptionen::WdLinksUeber, &TOptionen::WdObenOptionen,
                        &TOptionen::WdLinksOptionen, &TOptionen::WdGesamtOben, &TOptionen::WdGesamtLinks,
                        &TOptionen::WdGesamtHoehe})
        EXPECT_EQ(loaded.*member, saved.*member);
    // With changeAll's numbering, the callback must receive 514 and 515.
    EXPECT_EQ(placedTop, saved.WdObenOptionen);
    EXPECT_EQ(placedLeft, saved.WdLinksOptionen);
    // "URL" is never written; the web base falls back to the built-in one.
    EXPECT_EQ(loaded.WebsiteURL, TOptionen::defaultWebsiteUrl());
}

TEST_F(TOptionenTest, ProxyPasswordStaysOutOfTheSettingsFile)
{
    TOptionen saved = freshSettings();
    saved.OnlineProxyPasswort = QStringLiteral("Streng-Geheim");
    saved.SaveSettings();

    // The raw bytes of the store file are searched after the save.
    QFile file(RegistryKey::storeFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    EXPECT_FALSE(content.contains("Streng-Geheim"));
    // Neither the password nor its value name appears in the file; the pair lives only in the
    // secret store.
    EXPECT_FALSE(content.contains("Online_Proxy_Password"));
    EXPECT_EQ(secrets.read(QStringLiteral("Online_Proxy_Password")), QStringLiteral("Streng-Geheim"));
}

TEST_F(TOptionenTest, MissingKatGlKeepsTheRestOfItsGroupButReadsTheOthers)
{
    TOptionen saved = freshSettings();
    changeAll(saved);
    saved.SaveSettings();
    // Only KatGl is deleted, from an otherwise complete store.
    removeValue(QStringLiteral("KatGl"));

    TOptionen loaded = freshSettings();
    loaded.LoadSettings();
    // online, printer and web values are still read
    EXPECT_FALSE(loaded.OnlineAutoCheckUpdates);
    EXPECT_EQ(loaded.OnlineProxyServer, QStringLiteral("proxy.example"));
    EXPECT_EQ(loaded.PrinterFontSize, 12);
    EXPECT_TRUE(loaded.WertsteigerungSchaetzwert);
    // the general group keeps its current (design) state
    EXPECT_TRUE(loaded.KategorienGleichFrage);
    EXPECT_FALSE(loaded.AutoSaveEnd);
    EXPECT_EQ(loaded.AutoSaveTime, QStringLiteral("10"));
    EXPECT_TRUE(loaded.TippdesTages);
    EXPECT_EQ(loaded.GraphikKopieren, TOptionen::PictureCopy::Ask);
    // LastTipIndex belongs to the same group and also keeps its construction value.
    EXPECT_EQ(loaded.LastTipIndex, 9999);
}

TEST_F(TOptionenTest, FailedOnlineValueLeavesItsGroupAtThePresets)
{
    TOptionen saved = freshSettings();
    changeAll(saved);
    saved.SaveSettings();
    // A text that is no whole number makes the bool read fail, which fails the online group.
    writeString(QStringLiteral("Online_Update_Check"), QStringLiteral("ja"));

    TOptionen loaded = freshSettings();
    // A non-default proxy server is set before the load, to show that the failed group is reset to
    // presets, not left at current values.
    loaded.OnlineProxyServer = QStringLiteral("alt");
    loaded.LoadSettings();
    EXPECT_TRUE(loaded.OnlineAutoCheckUpdates);
    EXPECT_FALSE(loaded.OnlineAutoCheckUpdatesBeta);
    EXPECT_TRUE(loaded.OnlineProxyServer.isEmpty());
    // The printer and general groups are still read from the store.
    EXPECT_EQ(loaded.PrinterFontSize, 12);
    EXPECT_FALSE(loaded.KategorienGleich);
}

TEST_F(TOptionenTest, SingleValueFallbacks)
{
    TOptionen saved = freshSettings();
    changeAll(saved);
    saved.SaveSettings();
    // Each of these damages one value only; the rest of its group must still load.
    writeString(QStringLiteral("Printer_Font_Size"), QStringLiteral("groß"));
    // An empty text for this bool reads as false.
    writeString(QStringLiteral("WertSchaetz"), QString());
    // URL is never saved, but it is used when someone writes it into the store.
    writeString(QStringLiteral("URL"), QStringLiteral("https://spiegel.example"));

    TOptionen loaded = freshSettings();
    loaded.LoadSettings();
    EXPECT_EQ(loaded.PrinterFontSize, 9);
    EXPECT_FALSE(loaded.WertsteigerungSchaetzwert);
    EXPECT_EQ(loaded.WebsiteURL, QStringLiteral("https://spiegel.example"));
    // This value's change from its default shows that the general group was still read.
    EXPECT_FALSE(loaded.KategorienGleich);
}

// Each case saves a full set and then overwrites the two tested values plus five fixed
// out-of-range ones.
TEST_F(TOptionenTest, HandEditedNumbersAreBroughtIntoWhatTheDialogOffers)
{
    struct Case
    {
        const char *fontSize;
        int expectedFont;
        const char *minutes;
        const char *expectedMinutes;
    };
    // The font size is clamped to 3..72: "1" and "-40" give 3, while "500" and INT_MAX give 72.
    // Minute texts are kept as written unless they are too large. 35791 × 60000 = 2147460000 fits
    // below 2147483647, but 35792 minutes would not.
    const Case cases[] = {
        {"12", 12, "25", "25"},
        {"1", 3, "1", "1"},
        {"-40", 3, "0", "0"},        // no timed save, kept as written
        {"3", 3, "-3", "-3"},
        {"500", 72, "100000", "35791"},  // longer than the save timer holds
        {"2147483647", 72, "abc", "abc"},
    };
    for (const Case &c : cases) {
        TOptionen saved = freshSettings();
        changeAll(saved);
        saved.SaveSettings();
        saved.SaveWindowPositions();
        writeString(QStringLiteral("Printer_Font_Size"), QString::fromLatin1(c.fontSize));
        writeString(QStringLiteral("AutoSaveTime"), QString::fromLatin1(c.minutes));
        // A tip index of -7 is raised to -1.
        writeString(QStringLiteral("Tipps_Letzter"), QStringLiteral("-7"));
        // A negative height becomes 0.
        writeString(QStringLiteral("Graphik_Hoehe"), QStringLiteral("-5"));
        // Coordinates beyond WindowCoordinateLimit in either direction are cut to plus or minus
        // that limit, including INT_MAX, which must not overflow.
        writeString(QStringLiteral("WdObenAnzeige"), QStringLiteral("99999999"));
        writeString(QStringLiteral("WdLinksEingabe"), QStringLiteral("-2000000000"));
        writeString(QStringLiteral("WdGesamtHoehe"), QStringLiteral("2147483647"));

        TOptionen loaded = freshSettings();
        loaded.LoadWindowPositions();
        loaded.LoadSettings();
        EXPECT_EQ(loaded.PrinterFontSize, c.expectedFont) << c.fontSize;
        EXPECT_EQ(loaded.AutoSaveTime, QString::fromLatin1(c.expectedMinutes)) << c.minutes;
        EXPECT_EQ(loaded.LastTipIndex, -1);
        EXPECT_EQ(loaded.Graphik_Hoehe, 0);
        EXPECT_EQ(loaded.WdObenAnzeige, TOptionen::WindowCoordinateLimit);
        EXPECT_EQ(loaded.WdLinksEingabe, -TOptionen::WindowCoordinateLimit);
        EXPECT_EQ(loaded.WdGesamtHoehe, TOptionen::WindowCoordinateLimit);
        // The rest of the group is read as ever.
        EXPECT_FALSE(loaded.KategorienGleich);
        // AutoSave and KategorienGleich still carry changeAll's values, so the clamping did not
        // fail the group.
        EXPECT_TRUE(loaded.AutoSave);
    }
}

// The options dialog takes a typed interval below its arrows' range and
// the program saves at it, or not at all for 0; the next start keeps it.
TEST_F(TOptionenTest, TypedAutoSaveIntervalSurvivesARestart)
{
    // The values 0, 1 and 4 lie below the range offered by the dialog's arrows, and 20000 lies
    // well above them; all are expected back unchanged.
    for (const char *typed : {"0", "1", "4", "20000"}) {
        TOptionen saved = freshSettings();
        saved.AutoSave = true;
        saved.AutoSaveTime = QString::fromLatin1(typed);
        saved.SaveSettings();

        TOptionen loaded = freshSettings();
        loaded.LoadSettings();
        EXPECT_EQ(loaded.AutoSaveTime, QString::fromLatin1(typed));
        // autoSaveMinutes turns the same text into its whole number.
        EXPECT_EQ(loaded.autoSaveMinutes(), QString::fromLatin1(typed).toInt());
        EXPECT_TRUE(loaded.AutoSave);
    }
}

TEST_F(TOptionenTest, MissingTextIsNoGroupFailure)
{
    TOptionen saved = freshSettings();
    changeAll(saved);
    saved.SaveSettings();
    // Two text values are removed, to show that a missing text is not a group failure.
    removeValue(QStringLiteral("Massstab"));
    removeValue(QStringLiteral("Graphik_Auto"));

    TOptionen loaded = freshSettings();
    loaded.LoadSettings();
    // The missing scale text reads as empty, and the missing picture choice stays at its default.
    EXPECT_TRUE(loaded.OMassstab.isEmpty());
    EXPECT_EQ(loaded.GraphikZeige, TOptionen::PictureShow::OnRequest);
    // values after the missing texts are still read
    EXPECT_TRUE(loaded.DateiAutoLaden);
    EXPECT_EQ(loaded.LastTipIndex, 4);
    EXPECT_EQ(loaded.GraphikKopieren, TOptionen::PictureCopy::Never);
}

TEST_F(TOptionenTest, UnknownChoiceNumbersChangeNothing)
{
    TOptionen saved = freshSettings();
    changeAll(saved);
    saved.SaveSettings();
    // Choice numbers the enums do not know leave the field as it was: LeftOf was set by hand, and
    // Ask is the construction value.
    writeString(QStringLiteral("Graphik_Pos"), QStringLiteral("3"));
    writeString(QStringLiteral("Graphik_Copy"), QStringLiteral("8"));
    // Leading zeros still give a known choice, so Always is applied.
    writeString(QStringLiteral("Graphik_Auto"), QStringLiteral("007"));

    TOptionen loaded = freshSettings();
    loaded.GraphikPosition = TOptionen::PicturePlace::LeftOf;
    loaded.LoadSettings();
    EXPECT_EQ(loaded.GraphikPosition, TOptionen::PicturePlace::LeftOf);
    EXPECT_EQ(loaded.GraphikKopieren, TOptionen::PictureCopy::Ask);
    EXPECT_EQ(loaded.GraphikZeige, TOptionen::PictureShow::Always);
    // Reading carried on past the unknown choices.
    EXPECT_EQ(loaded.LastTipIndex, 4);
}

TEST_F(TOptionenTest, UnreadableStoreBeepsAndKeepsTheFallbacks)
{
    // A folder below a plain file cannot be made.
    QFile blocker(folder.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A folder cannot be made below a plain file, so the store can neither be opened nor created.
    AppPaths::setConfigFolder(folder.filePath(QStringLiteral("blocker/config")));

    TOptionen settings = freshSettings();
    // Fields moved off their defaults show that a failed load still resets them to the fallbacks.
    settings.PrinterFontSize = 20;
    settings.WebsiteURL.clear();
    settings.LastTipIndex = 2;
    settings.OnlineAutoCheckUpdates = false;
    settings.LoadSettings();
    EXPECT_TRUE(settings.OnlineAutoCheckUpdates);
    EXPECT_EQ(settings.PrinterFontSize, 9);
    EXPECT_EQ(settings.WebsiteURL, TOptionen::defaultWebsiteUrl());
    EXPECT_EQ(settings.LastTipIndex, 9999);
    // A failed load gives exactly one Asterisk beep.
    ASSERT_EQ(beeps.size(), 1u);
    EXPECT_EQ(beeps.front(), BeepKind::Asterisk);

    // Saving to the same unusable store beeps a second time.
    settings.SaveSettings();
    EXPECT_EQ(beeps.size(), 2u);
}

TEST_F(TOptionenTest, MissingPositionResetsPositionsButKeepsSizes)
{
    TOptionen saved = freshSettings();
    changeAll(saved);
    saved.SaveWindowPositions();
    // Removing one position value fails the position read.
    removeValue(QStringLiteral("WdObenOptionen"));

    TOptionen loaded = freshSettings();
    loaded.LoadWindowPositions();
    // The position fields checked here return to their defaults: 22, 1, 300 and 480.
    EXPECT_EQ(loaded.Graphik_Oben, 22);
    EXPECT_EQ(loaded.Graphik_Links, 1);
    EXPECT_EQ(loaded.Graphik2_Links, 300);
    EXPECT_EQ(loaded.WdGesamtHoehe, 480);
    // sizes read before the failure stay
    EXPECT_EQ(loaded.Graphik_Hoehe, saved.Graphik_Hoehe);
    EXPECT_EQ(loaded.Graphik2_Breite, saved.Graphik2_Breite);
}

TEST_F(TOptionenTest, ToolsComeSortedByName)
{
    {
        // The tools subkey is filled directly, with names in mixed case.
        auto tools = RegistryKey::open(RegistryKey::toolsKeyPath(), true);
        tools->writeString(QStringLiteral("Zeichnen"), QStringLiteral("/usr/bin/zeichnen"));
        tools->writeString(QStringLiteral("abgleich"), QStringLiteral("/usr/bin/abgleich --neu"));
        tools->writeString(QStringLiteral("Mitte"), QStringLiteral("mitte"));
    }
    TOptionen settings = freshSettings();
    settings.LoadSettings();
    // The order ignores case: "abgleich" comes before "Mitte" and "Zeichnen", which a
    // case-sensitive order would not give. Each entry is name=value, and a value with spaces stays
    // whole.
    EXPECT_EQ(settings.ToolsList, (QStringList{QStringLiteral("abgleich=/usr/bin/abgleich --neu"),
                                               QStringLiteral("Mitte=mitte"),
                                               QStringLiteral("Zeichnen=/usr/bin/zeichnen")}));
    // Saving never writes the tools.
    settings.ToolsList.clear();
    settings.SaveSettings();
    settings.LoadSettings();
    // After a save with an empty list, all 3 tools are still loaded, so saving left the subkey
    // alone.
    EXPECT_EQ(settings.ToolsList.size(), 3);
}

TEST_F(TOptionenTest, AutoSaveMinutesNeedAWholeNumber)
{
    // No secret store is set, because autoSaveMinutes only parses AutoSaveTime.
    TOptionen settings;
    settings.AutoSaveTime = QStringLiteral("15");
    EXPECT_EQ(settings.autoSaveMinutes(), 15);
    settings.AutoSaveTime = QStringLiteral("abc");
    // Both non-numeric text and empty text give a failed result rather than 0.
    EXPECT_FALSE(settings.autoSaveMinutes());
    settings.AutoSaveTime.clear();
    EXPECT_FALSE(settings.autoSaveMinutes());
}

// A pipe or a folder where the settings file should be is a key that cannot
// be opened: the defaults, an information beep, and no start that waits for
// good. (No device here: a faulty build would save over it.)
TEST_F(TOptionenTest, SettingsFileThatIsNoFileGivesDefaultsWithoutWaiting)
{
    // The loop runs once with a named pipe and once with a folder at the store path.
    for (const bool asPipe : {true, false}) {
        const QString store = RegistryKey::storeFilePath();
        // The parent folder is made first, so that the pipe or the folder can be placed at the
        // exact store path.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(store).absolutePath()));
        std::optional<TestPipe> pipe;
        if (asPipe) {
            pipe.emplace(store);
            ASSERT_TRUE(pipe->made());
        } else {
            ASSERT_TRUE(QDir().mkpath(store));
        }
        beeps.clear();
        {
            // A guard exists only in the pipe case; its released() would turn true if the pipe had
            // been waited on.
            const std::optional<TestPipe::Guard> guard = pipe ? std::make_optional<TestPipe::Guard>(*pipe) : std::nullopt;
            TOptionen settings = freshSettings();
            settings.LoadWindowPositions();
            settings.LoadSettings();
            expectDefaults(settings);
            EXPECT_EQ(settings.WdObenUeber, 70);
            // The save must also leave the pipe or folder in place.
            settings.SaveSettings();
            if (guard) {
                EXPECT_FALSE(guard->released()) << "the settings pipe was waited on";
            }
        }
        // Three calls on an unusable store give three Asterisk beeps.
        EXPECT_EQ(beeps, std::vector<BeepKind>(3, BeepKind::Asterisk)) << asPipe;
        // Nothing was written in its place.
        EXPECT_FALSE(QFileInfo(store).isFile()) << asPipe;
        // The pipe and the folder are removed so the next pass starts with a free path.
        pipe.reset();
        QDir().rmdir(store);
    }
}
