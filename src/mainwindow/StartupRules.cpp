/*
 * Derives two start-up settings from plain inputs, with no window involved: the data file named by
 * the command-line arguments, and the date pattern with its separator. The caller supplies the
 * program folder and the regional values.
 */
#include "StartupRules.h"

#include "Formatting.h"
#include "WindowsPath.h"

namespace StartupRules {

QString DataFileFromArguments(const QStringList &arguments, const QString &programFolder)
{
    if (arguments.isEmpty())
        return {};
    // Example: the arguments "my" and "list.txt" become "my list.txt", then "my list.kvd", then
    // the program folder followed by that. programFolder is put in front as it is, so it must end
    // with a separator.
    QString name = arguments.join(QLatin1Char(' '));
    const QString extension = name.right(4).toUpper();
    if (extension != QLatin1String(".KVD") && extension != QLatin1String(".KVV"))
        name = name.left(qMax(0, name.size() - 4)) + QStringLiteral(".kvd");
    if (name.size() > 2 && !WindowsPath::hasFolderPart(name))
        name = programFolder + name;
    return name;
}

DateFormat ChooseDateFormat(bool fromSystem, const QString &storedPattern,
                            const QString &systemPattern, QChar currentSeparator)
{
    DateFormat result;
    result.separator = currentSeparator;
    if (!fromSystem && !storedPattern.isEmpty()) {
        // The options offer "dd/mm/yyyy" beside "dd.mm.yyyy": their
        // separator is the one they show, not the region's.
        result.text = storedPattern.trimmed();
        for (QChar c : std::as_const(result.text)) {
            if (!c.isLetter()) {
                result.separator = c;
                break;
            }
        }
        return result;
    }

    QString text = systemPattern.trimmed();
    for (int i = 0; i < text.size(); ++i) {
        if (text.mid(i, 2).compare(QLatin1String("yy"), Qt::CaseInsensitive) == 0) {
            if (text.mid(i, 4).compare(QLatin1String("yyyy"), Qt::CaseInsensitive) != 0)
                text.insert(i, QStringLiteral("yy"));
            break;
        }
        text = text.trimmed();
    }
    result.text = text.trimmed();

    const QString sample = Formatting::dateTime(result.text, 1.0);
    // The sample is scanned from its end. If it contains no non-digit, the current separator
    // stays.
    for (int i = sample.size() - 1; i >= 0; --i) {
        if (!(sample.at(i) >= QLatin1Char('0') && sample.at(i) <= QLatin1Char('9'))) {
            result.separator = sample.at(i);
            break;
        }
    }
    return result;
}

} // namespace StartupRules
