/*
 * GoogleTest PrintTo overloads that show QPoint, QSize and QRect readably in failure messages.
 */
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <ostream>

// Readable places and sizes in failure messages.

inline void PrintTo(const QPoint &point, std::ostream *out)
{
    *out << "(" << point.x() << ", " << point.y() << ")";
}

inline void PrintTo(const QSize &size, std::ostream *out)
{
    *out << size.width() << " x " << size.height();
}

// A rect at 10,20 sized 30 by 40 prints as "(10, 20) 30 x 40".
inline void PrintTo(const QRect &rect, std::ostream *out)
{
    *out << "(" << rect.x() << ", " << rect.y() << ") " << rect.width() << " x " << rect.height();
}
