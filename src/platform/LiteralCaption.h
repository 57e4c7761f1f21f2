#pragma once

#include <QString>

// A text from the user's data (a category's name, a tool's name, a
// currency) as the caption of a menu entry, button or radio: "&" would mark
// the next letter as the shortcut and vanish, so it is doubled.
inline QString LiteralCaption(QString text)
{
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}
