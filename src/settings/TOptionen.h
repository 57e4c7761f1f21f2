#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <limits>
#include <optional>

class SecretStore;
class THilfsDBLists;

// The program's settings while it runs: one instance, Optionen(), created at
// start and alive until the end. The options dialog edits it; the other
// subsystems read it directly. Members are named after the dialog controls
// that show them; the registry value names are given beside each member.
// Initial values are the dialog's design defaults.
class TOptionen
{
public:
    // Graphik_Auto: when pictures are shown.
    enum class PictureShow { OnRequest = 0, WithRecordView = 1, Always = 2 };
    // Graphik_Pos: where the picture window opens (stored numbers).
    enum class PicturePlace { TopLeftCorner = 1, AsLastTime = 2, RightOf = 4, LeftOf = 8, Above = 16, Below = 32 };
    // Graphik_Copy: copying pictures into the data file's picture folder.
    enum class PictureCopy { Always = 1, Never = 2, Ask = 4 };

    // The built-in web base used when "URL" holds nothing.
    static QString defaultWebsiteUrl();

    // What the options dialog's arrows offer. A printer font size read
    // from a settings file edited by hand is brought into its range.
    static constexpr int MinPrinterFontSize = 3;
    static constexpr int MaxPrinterFontSize = 72;
    static constexpr int MinAutoSaveMinutes = 5;
    static constexpr int MaxAutoSaveMinutes = 9999;
    // The longest automatic-save interval the save timer holds. An interval
    // typed beyond the arrows' range stays as typed, 0 and less too (no
    // timed save); only a longer one is brought down to this.
    static constexpr int LongestAutoSaveMinutes = std::numeric_limits<int>::max() / 60000;
    // Window positions and sizes: far beyond any desktop, small enough
    // that no window arithmetic overflows.
    static constexpr int WindowCoordinateLimit = 16384;

    // --- "Online" (read as one group, presets set just before reading)
    bool OnlineAutoCheckUpdates = true;       // Online_Update_Check
    bool OnlineAutoCheckUpdatesBeta = false;  // Online_Update_Check_Beta
    QString OnlineProxyServer;                // Online_Proxy
    QString OnlineProxyPort;                  // Online_Proxy_Port (at most 5 characters)
    QString OnlineProxyUser;                  // Online_Proxy_Username
    // Online_Proxy_Password: kept in the keyring, never in the settings file.
    QString OnlineProxyPasswort;

    // --- program-wide values kept with the settings
    int PrinterFontSize = 9;                  // Printer_Font_Size, points, at least 3
    QString WebsiteURL = defaultWebsiteUrl(); // URL, read only, never written
    int LastTipIndex = 9999;                  // Tipps_Letzter

    bool WertsteigerungSchaetzwert = false;   // WertSchaetz

    // --- general (read in order; the first failure ends the group)
    bool KategorienGleich = true;             // KatGl
    bool KategorienGleichFrage = true;        // KatGlFrage
    bool AutoSaveEnd = false;                 // AutoSaveEnd
    QString AutoSaveTime = QStringLiteral("10"); // AutoSaveTime, minutes as text
    bool AutoSave = false;                    // AutoSave
    bool AnfrageProgrammEnde = false;         // Anfrage
    QString OMassstab;                        // Massstab
    bool DateiAutoLaden = false;              // AutoDatei
    QString Dateiname;                        // AutoDatei_Name
    QString DatumFormatBox;                   // DatumFormat
    bool DatumAusSystemsteuerung = true;      // DatumAuto
    bool VerbergeCopyright = false;           // Copyrightanzeige
    bool TippdesTages = true;                 // Tipps
    bool GraphikAnzAutoGroesse = true;        // Graphik_Autoformat ("001"/"000")
    bool GraphikFocusInAnzeige = false;       // Graphik_Focus
    PictureShow GraphikZeige = PictureShow::OnRequest;       // Graphik_Auto
    PicturePlace GraphikPosition = PicturePlace::TopLeftCorner; // Graphik_Pos
    PictureCopy GraphikKopieren = PictureCopy::Ask;          // Graphik_Copy

    // Enabled states the dialog derives while reading.
    bool DateinameEnabled() const { return DateiAutoLaden; }
    bool DatumFormatBoxEnabled() const { return !DatumAusSystemsteuerung; }

    // --- plain fields
    THilfsDBLists *AuxLists = nullptr;        // not owned; set by the main window
    unsigned char WaehrungUmrechnen = 0;      // currency change requested by the dialog
    double KursNeu = 0.0;
    double KursAlt = 0.0;
    QStringList ToolsList;                    // "name=command", sorted by name

    // --- window positions of other windows (Integer values of the main key)
    int Graphik_Oben = 22, Graphik_Links = 1, Graphik_Hoehe = 0, Graphik_Breite = 0;
    int Graphik2_Oben = 22, Graphik2_Links = 300, Graphik2_Hoehe = 0, Graphik2_Breite = 0;
    int WdObenAnzeige = 22, WdLinksAnzeige = 1;
    int WdObenEingabe = 22, WdLinksEingabe = 1;
    int WdObenUeber = 70, WdLinksUeber = 200;
    int WdObenOptionen = 22, WdLinksOptionen = 1;
    int WdGesamtOben = 1, WdGesamtLinks = 35, WdGesamtHoehe = 480;

    // Reads the main key and the tools subkey.
    void LoadSettings();
    // Writes the main key (not "URL", not the tools).
    void SaveSettings();
    // Reads the nineteen window positions; then placeOptionsDialog runs.
    void LoadWindowPositions();
    void SaveWindowPositions();

    // Where the proxy password is kept; a session-only store until set.
    void setSecretStore(SecretStore *store);
    // Called after LoadWindowPositions so the dialog can move itself.
    std::function<void(int top, int left)> placeOptionsDialog;

    // The automatic-save interval in minutes, when AutoSaveTime is a whole
    // number; 0 or less means no timed save.
    std::optional<int> autoSaveMinutes() const;

private:
    SecretStore *secrets();
    void clampToUsableValues();
    SecretStore *m_secrets = nullptr;
};

// The program's one settings object.
TOptionen &Optionen();
