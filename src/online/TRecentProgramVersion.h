#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The program-services answer to "which version is current": six texts,
// each from the JSON member of the same name. The Whatsnew members hold the
// page to open for that version; the dates are read but not used.
struct TRecentProgramVersion
{
    QString Version;        // "Version"
    QString Date;           // "Date"
    QString Whatsnew;       // "Whatsnew"
    QString BetaVersion;    // "Beta-Version"
    QString BetaDate;       // "Beta-Date"
    QString BetaWhatsnew;   // "Beta-Whatsnew"

    // Reads the JSON object text of the answer. A missing member stays empty;
    // anything that is not an object, or a member that is not a string,
    // makes the whole answer unreadable (nullopt).
    static std::optional<TRecentProgramVersion> fromJson(const QByteArray &json);

    // The version and the download page the user is asked about: the beta
    // members when beta versions are wanted, else the regular ones.
    QString comparedVersion(bool beta) const { return beta ? BetaVersion : Version; }
    QString downloadAddress(bool beta) const { return beta ? BetaWhatsnew : Whatsnew; }
};
