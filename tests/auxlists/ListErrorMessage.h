#pragma once

#include <QString>

// The message of the list error E that f raises; "<no exception>" when it
// raises none.
template <class E, class F>
QString messageOf(F &&f)
{
    try {
        f();
    } catch (const E &e) {
        return e.message();
    }
    return QStringLiteral("<no exception>");
}
