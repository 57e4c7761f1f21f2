/*
 * Reads the lines of the "Tipps" section through IniFile and keeps them in file order. It returns
 * a tip's text decoded from Windows-1252. The free functions step the tip index round and build
 * the counter and fallback texts.
 */
#include "TipsFile.h"

#include "AppPaths.h"
#include "Cp1252Codec.h"

namespace {
const QByteArray tipsSection = QByteArrayLiteral("Tipps");
}

QString TipsFile::defaultPath()
{
    return AppPaths::programFolder() + QStringLiteral("tipps.kvb");
}

bool TipsFile::load(const QString &path)
{
    // The list is cleared first, so a failed load leaves it empty.
    m_lines.clear();
    IniFile file;
    if (!file.load(path))
        return false;
    m_lines = file.sectionLines(tipsSection);
    return true;
}

void TipsFile::loadFromData(const QByteArray &data)
{
    IniFile file;
    file.loadFromData(data);
    m_lines = file.sectionLines(tipsSection);
}

std::optional<QString> TipsFile::tipText(int index) const
{
    if (index < 0 || index >= m_lines.size())
        return std::nullopt;
    // The value is looked up by name, so two lines with one name both give the first line's text.
    return Cp1252Codec::toUnicode(IniFile::valueOf(m_lines, m_lines.at(index).name));
}

int NextTipIndex(int lastShown, int count)
{
    // For example, with 5 tips: 2 gives 3, 4 wraps to 0, and -1 gives 0. With no tips the result
    // is 0, which tipText then rejects.
    if (lastShown >= -1 && count - 1 > lastShown)
        return lastShown + 1;
    return 0;
}

QString TipCounterText(int index, int count)
{
    return QStringLiteral("Tipp Nr. %1 (von %2)").arg(index + 1).arg(count);
}

QString NoTipsText()
{
    return QStringLiteral("Keine Tipps gefunden.\r\nNo tips found.\r\nNe pas trouver les tuyaus.");
}
