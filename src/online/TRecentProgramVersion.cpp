/*
 * Turns the service's JSON answer into a TRecentProgramVersion: the text must parse to an object,
 * and each of the six members is copied through readMember, which accepts only absent or string
 * members.
 */
#include "TRecentProgramVersion.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace {

// False when the member exists but is no string.
bool readMember(const QJsonObject &object, const char *name, QString &into)
{
    const QJsonValue value = object.value(QLatin1String(name));
    // An absent member leaves into untouched, so it stays empty; a member set to null is not
    // undefined and fails below.
    if (value.isUndefined())
        return true;
    if (!value.isString())
        return false;
    into = value.toString();
    return true;
}

} // namespace

std::optional<TRecentProgramVersion> TRecentProgramVersion::fromJson(const QByteArray &json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    TRecentProgramVersion answer;
    // The && chain stops at the first member that is not a string, so {"Version": 3} gives
    // nullopt.
    const bool readable = readMember(object, "Version", answer.Version)
        && readMember(object, "Date", answer.Date)
        && readMember(object, "Whatsnew", answer.Whatsnew)
        && readMember(object, "Beta-Version", answer.BetaVersion)
        && readMember(object, "Beta-Date", answer.BetaDate)
        && readMember(object, "Beta-Whatsnew", answer.BetaWhatsnew);
    if (!readable)
        return std::nullopt;
    return answer;
}
