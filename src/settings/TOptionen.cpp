/*
 * Loads and saves the program's settings in the main registry key, keeps the proxy password in a
 * secret store instead, reads the tools subkey and handles the window positions. GroupReader reads
 * a group of values in order and stops taking new values at the first unreadable one, so the
 * values after it keep what they held. LoadSettings resets the online presets, reads the values,
 * then clampToUsableValues brings hand-edited numbers into range. LoadWindowPositions and
 * SaveWindowPositions both walk one table of value names and members, so they read and write the
 * same names in the same order. Every method that cannot open the main key beeps; the save methods
 * then write nothing.
 */
#include "TOptionen.h"

#include "RegistryKey.h"
#include "SecretStore.h"
#include "Sound.h"

#include <QCollator>

#include <algorithm>

namespace {

// One name serves both as the settings-file value (only ever read and then deleted) and as the key
// in the secret store.
const QString proxyPasswordName = QStringLiteral("Online_Proxy_Password");

// Reads Bool and Integer values in order and remembers the first failure;
// every read after it changes nothing: once one value of a group cannot be
// read, the rest of the group keeps the values it had.
class GroupReader
{
public:
    // Only a reference is kept, so the key must outlive the reader; each reader is a local in the
    // method that owns the key.
    explicit GroupReader(const RegistryKey &key) : m_key(key) {}

    bool failed() const { return m_failed; }

    void readBool(const QString &name, bool &target)
    {
        if (m_failed)
            return;
        if (const auto v = m_key.readBool(name))
            target = *v;
        else
            m_failed = true;
    }

    void readInteger(const QString &name, int &target)
    {
        if (m_failed)
            return;
        if (const auto v = m_key.readInteger(name))
            target = *v;
        else
            m_failed = true;
    }

    // A missing text keeps the current state and is no failure.
    std::optional<QString> readString(const QString &name)
    {
        // A missing text is not a failure, but one after an earlier failure is skipped too; a text
        // that exists is read without changing the failure state.
        if (m_failed || !m_key.valueExists(name))
            return std::nullopt;
        return m_key.readString(name);
    }

    void readString(const QString &name, QString &target)
    {
        if (const auto v = readString(name))
            target = *v;
    }

private:
    const RegistryKey &m_key;
    bool m_failed = false;
};

} // namespace

QString TOptionen::defaultWebsiteUrl()
{
    return QStringLiteral("https://www.tarnholm.de/karvelo");
}

// A function-local static: built on the first call, and every later call returns that same object.
TOptionen &Optionen()
{
    static TOptionen instance;
    return instance;
}

void TOptionen::setSecretStore(SecretStore *store)
{
    m_secrets = store;
}

SecretStore *TOptionen::secrets()
{
    // Shared by every call while no store is set, so a password written before setSecretStore can
    // be read back during the same run.
    static SessionSecretStore sessionOnly;
    return m_secrets ? m_secrets : &sessionOnly;
}

std::optional<int> TOptionen::autoSaveMinutes() const
{
    bool ok = false;
    // Blanks around the number are allowed: " 15 " gives 15, while "" or "abc" gives no value.
    const int minutes = AutoSaveTime.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return minutes;
}

void TOptionen::LoadSettings()
{
    const std::unique_ptr<RegistryKey> key = RegistryKey::open(RegistryKey::mainKeyPath(), true);

    // These presets are set on every load, so when the key is missing or the online group fails,
    // the online values fall back to them instead of keeping earlier values.
    OnlineAutoCheckUpdates = true;
    OnlineAutoCheckUpdatesBeta = false;
    OnlineProxyServer.clear();
    OnlineProxyPort.clear();
    OnlineProxyUser.clear();
    OnlineProxyPasswort.clear();

    // Without a key only these four values and the online presets are reset; the general group
    // keeps what it already held.
    if (!key) {
        Sound::beep(BeepKind::Asterisk);
        PrinterFontSize = 9;
        WertsteigerungSchaetzwert = false;
        WebsiteURL = defaultWebsiteUrl();
        LastTipIndex = 9999;
    } else {
        GroupReader online(*key);
        online.readBool(QStringLiteral("Online_Update_Check"), OnlineAutoCheckUpdates);
        online.readBool(QStringLiteral("Online_Update_Check_Beta"), OnlineAutoCheckUpdatesBeta);
        // The proxy values are taken only when both update flags could be read; otherwise they
        // stay cleared.
        if (!online.failed()) {
            OnlineProxyServer = key->readString(QStringLiteral("Online_Proxy"));
            // A port longer than five characters is cut: "123456" becomes "12345".
            OnlineProxyPort = key->readString(QStringLiteral("Online_Proxy_Port")).left(5);
            OnlineProxyUser = key->readString(QStringLiteral("Online_Proxy_Username"));
            // A password left in the file by hand moves into the keyring.
            if (key->valueExists(proxyPasswordName)) {
                // The password is written to the store before it is deleted from the file, so it
                // stays available after the move.
                secrets()->write(proxyPasswordName, key->readString(proxyPasswordName));
                key->deleteValue(proxyPasswordName);
            }
            OnlineProxyPasswort = secrets()->read(proxyPasswordName).value_or(QString());
        }

        // An unreadable font size falls back to 9; clampToUsableValues then brings a read value
        // into 3 to 72.
        PrinterFontSize = key->readInteger(QStringLiteral("Printer_Font_Size")).value_or(9);

        WebsiteURL = key->readString(QStringLiteral("URL"));
        WertsteigerungSchaetzwert = key->readBool(QStringLiteral("WertSchaetz")).value_or(false);
        if (WebsiteURL.isEmpty())
            WebsiteURL = defaultWebsiteUrl();

        // A second reader, so a failure in the online group does not stop this group.
        GroupReader general(*key);
        general.readBool(QStringLiteral("KatGl"), KategorienGleich);
        general.readBool(QStringLiteral("KatGlFrage"), KategorienGleichFrage);
        general.readBool(QStringLiteral("AutoSaveEnd"), AutoSaveEnd);
        general.readString(QStringLiteral("AutoSaveTime"), AutoSaveTime);
        general.readBool(QStringLiteral("AutoSave"), AutoSave);
        general.readBool(QStringLiteral("Anfrage"), AnfrageProgrammEnde);
        general.readString(QStringLiteral("Massstab"), OMassstab);
        general.readBool(QStringLiteral("AutoDatei"), DateiAutoLaden);
        general.readString(QStringLiteral("AutoDatei_Name"), Dateiname);
        general.readString(QStringLiteral("DatumFormat"), DatumFormatBox);
        general.readBool(QStringLiteral("DatumAuto"), DatumAusSystemsteuerung);
        general.readBool(QStringLiteral("Copyrightanzeige"), VerbergeCopyright);
        general.readInteger(QStringLiteral("Tipps_Letzter"), LastTipIndex);
        general.readBool(QStringLiteral("Tipps"), TippdesTages);
        // Only the exact text "000" turns automatic sizing off; any other text turns it on.
        if (const auto autoformat = general.readString(QStringLiteral("Graphik_Autoformat")))
            GraphikAnzAutoGroesse = *autoformat != QLatin1String("000");
        general.readBool(QStringLiteral("Graphik_Focus"), GraphikFocusInAnzeige);
        // "000" and "001" choose the first two modes; any other text chooses Always.
        if (const auto show = general.readString(QStringLiteral("Graphik_Auto"))) {
            if (*show == QLatin1String("000"))
                GraphikZeige = PictureShow::OnRequest;
            else if (*show == QLatin1String("001"))
                GraphikZeige = PictureShow::WithRecordView;
            else
                GraphikZeige = PictureShow::Always;
        }
        // Starts at 0, which is not an accepted place, so the member changes only when a valid
        // number was actually read.
        int place = 0;
        general.readInteger(QStringLiteral("Graphik_Pos"), place);
        if (!general.failed() && (place == 1 || place == 2 || place == 4 || place == 8 || place == 16 || place == 32))
            GraphikPosition = static_cast<PicturePlace>(place);
        int copy = 0;
        general.readInteger(QStringLiteral("Graphik_Copy"), copy);
        if (!general.failed() && (copy == 1 || copy == 2 || copy == 4))
            GraphikKopieren = static_cast<PictureCopy>(copy);
        // Any failure in the general group, even one after Tipps_Letzter was read, resets the tip
        // index.
        if (general.failed())
            LastTipIndex = 9999;
    }
    // Runs on both paths, so values kept from before or read from a hand-edited file are brought
    // into range either way.
    clampToUsableValues();

    ToolsList.clear();
    // The tools list is rebuilt on every load; if the subkey cannot be opened it stays empty.
    if (const std::unique_ptr<RegistryKey> tools = RegistryKey::open(RegistryKey::toolsKeyPath(), false)) {
        for (const QString &name : tools->valueNames())
            ToolsList.append(name + QLatin1Char('=') + tools->readString(name));
        // Entries compare as whole "name=command" texts, ignoring case; the stable sort keeps the
        // registry order of entries that compare equal.
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        std::stable_sort(ToolsList.begin(), ToolsList.end(), [&collator](const QString &a, const QString &b) {
            return collator.compare(a, b) < 0;
        });
    }
}

void TOptionen::clampToUsableValues()
{
    // For example, a size of 2 becomes 3 and a size of 100 becomes 72.
    PrinterFontSize = std::clamp(PrinterFontSize, MinPrinterFontSize, MaxPrinterFontSize);
    // 0 and less stay as written: they mean no timed save, now and after
    // the next start.
    if (const std::optional<int> minutes = autoSaveMinutes(); minutes && *minutes > LongestAutoSaveMinutes)
        AutoSaveTime = QString::number(LongestAutoSaveMinutes);
    // -1 before the first tip; 9999 "start again"; any other index counts on.
    LastTipIndex = std::clamp(LastTipIndex, -1, 9999);
}

void TOptionen::SaveSettings()
{
    // Without a key nothing is written, the password included.
    const std::unique_ptr<RegistryKey> key = RegistryKey::open(RegistryKey::mainKeyPath(), true);
    if (!key) {
        Sound::beep(BeepKind::Asterisk);
        return;
    }
    key->writeBool(QStringLiteral("Online_Update_Check"), OnlineAutoCheckUpdates);
    key->writeBool(QStringLiteral("Online_Update_Check_Beta"), OnlineAutoCheckUpdatesBeta);
    key->writeString(QStringLiteral("Online_Proxy"), OnlineProxyServer);
    key->writeString(QStringLiteral("Online_Proxy_Port"), OnlineProxyPort);
    key->writeString(QStringLiteral("Online_Proxy_Username"), OnlineProxyUser);
    // The password goes only to the store; deleting the file value also removes one left there by
    // hand since the last load.
    secrets()->write(proxyPasswordName, OnlineProxyPasswort);
    key->deleteValue(proxyPasswordName);
    key->writeBool(QStringLiteral("Copyrightanzeige"), VerbergeCopyright);
    key->writeBool(QStringLiteral("AutoSaveEnd"), AutoSaveEnd);
    key->writeBool(QStringLiteral("AutoSave"), AutoSave);
    key->writeString(QStringLiteral("AutoSaveTime"), AutoSaveTime);
    key->writeBool(QStringLiteral("Anfrage"), AnfrageProgrammEnde);
    key->writeBool(QStringLiteral("KatGl"), KategorienGleich);
    key->writeBool(QStringLiteral("KatGlFrage"), KategorienGleichFrage);
    key->writeString(QStringLiteral("Massstab"), OMassstab);
    key->writeBool(QStringLiteral("AutoDatei"), DateiAutoLaden);
    key->writeString(QStringLiteral("AutoDatei_Name"), Dateiname);
    key->writeBool(QStringLiteral("DatumAuto"), DatumAusSystemsteuerung);
    key->writeString(QStringLiteral("DatumFormat"), DatumFormatBox);
    key->writeInteger(QStringLiteral("Printer_Font_Size"), PrinterFontSize);
    key->writeBool(QStringLiteral("Tipps"), TippdesTages);
    key->writeInteger(QStringLiteral("Tipps_Letzter"), LastTipIndex);
    key->writeBool(QStringLiteral("WertSchaetz"), WertsteigerungSchaetzwert);
    key->writeBool(QStringLiteral("Graphik_Focus"), GraphikFocusInAnzeige);
    // Written as "001" or "000"; LoadSettings reads every text except "000" as on.
    key->writeString(QStringLiteral("Graphik_Autoformat"), GraphikAnzAutoGroesse ? QStringLiteral("001") : QStringLiteral("000"));
    switch (GraphikZeige) {
    case PictureShow::OnRequest: key->writeString(QStringLiteral("Graphik_Auto"), QStringLiteral("000")); break;
    case PictureShow::WithRecordView: key->writeString(QStringLiteral("Graphik_Auto"), QStringLiteral("001")); break;
    case PictureShow::Always: key->writeString(QStringLiteral("Graphik_Auto"), QStringLiteral("002")); break;
    }
    // Both enums are stored as their numbers, the same values LoadSettings accepts.
    key->writeInteger(QStringLiteral("Graphik_Pos"), static_cast<int>(GraphikPosition));
    key->writeInteger(QStringLiteral("Graphik_Copy"), static_cast<int>(GraphikKopieren));
}

namespace {

// One window value: its registry name, the member it fills, and the value used when loading fails.
struct PositionValue
{
    const char *name;
    int TOptionen::*member;
    std::optional<int> fallback;  // sizes have none: they keep what was read
};

// Table order is both the read and the write order; a failure while reading stops at the first
// unreadable entry.
const PositionValue positionValues[] = {
    {"Graphik_Links", &TOptionen::Graphik_Links, 1},
    {"Graphik_Oben", &TOptionen::Graphik_Oben, 22},
    {"Graphik_Hoehe", &TOptionen::Graphik_Hoehe, std::nullopt},
    {"Graphik_Breite", &TOptionen::Graphik_Breite, std::nullopt},
    {"Graphik2_Links", &TOptionen::Graphik2_Links, 300},
    {"Graphik2_Oben", &TOptionen::Graphik2_Oben, 22},
    {"Graphik2_Hoehe", &TOptionen::Graphik2_Hoehe, std::nullopt},
    {"Graphik2_Breite", &TOptionen::Graphik2_Breite, std::nullopt},
    {"WdLinksAnzeige", &TOptionen::WdLinksAnzeige, 1},
    {"WdObenAnzeige", &TOptionen::WdObenAnzeige, 22},
    {"WdObenOptionen", &TOptionen::WdObenOptionen, 22},
    {"WdLinksOptionen", &TOptionen::WdLinksOptionen, 1},
    {"WdLinksEingabe", &TOptionen::WdLinksEingabe, 1},
    {"WdObenEingabe", &TOptionen::WdObenEingabe, 22},
    {"WdLinksUeber", &TOptionen::WdLinksUeber, 200},
    {"WdObenUeber", &TOptionen::WdObenUeber, 70},
    {"WdGesamtOben", &TOptionen::WdGesamtOben, 1},
    {"WdGesamtLinks", &TOptionen::WdGesamtLinks, 35},
    {"WdGesamtHoehe", &TOptionen::WdGesamtHoehe, 480},
};

} // namespace

void TOptionen::LoadWindowPositions()
{
    const std::unique_ptr<RegistryKey> key = RegistryKey::open(RegistryKey::mainKeyPath(), true);
    if (!key)
        Sound::beep(BeepKind::Asterisk);
    // A missing key counts as failed, so the loop reads nothing and only the fallbacks below
    // apply.
    bool failed = !key;
    for (const PositionValue &value : positionValues) {
        if (failed)
            break;
        if (const auto number = key->readInteger(QString::fromLatin1(value.name)))
            this->*value.member = *number;
        else
            failed = true;
    }
    // After any failure every entry with a fallback is reset, including those read before the
    // failure; entries without one keep what they held.
    if (failed) {
        for (const PositionValue &value : positionValues)
            if (value.fallback)
                this->*value.member = *value.fallback;
    }
    for (const PositionValue &value : positionValues) {
        // Positions may be negative (a screen left of the main one); sizes not.
        const int lowest = value.fallback ? -WindowCoordinateLimit : 0;
        this->*value.member = std::clamp(this->*value.member, lowest, WindowCoordinateLimit);
    }
    // Runs only when the callback is set, and only after clamping, so the dialog receives in-range
    // coordinates.
    if (placeOptionsDialog)
        placeOptionsDialog(WdObenOptionen, WdLinksOptionen);
}

void TOptionen::SaveWindowPositions()
{
    const std::unique_ptr<RegistryKey> key = RegistryKey::open(RegistryKey::mainKeyPath(), true);
    if (!key) {
        Sound::beep(BeepKind::Asterisk);
        return;
    }
    // Every table entry is written, whether or not it was read at the last load.
    for (const PositionValue &value : positionValues)
        key->writeInteger(QString::fromLatin1(value.name), this->*value.member);
}
