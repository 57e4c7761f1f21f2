#pragma once

#include "PictureWindowSettings.h"

#include <QSize>

// The settings object as the picture windows see it: they read the current
// values at each showing and write back their outer size after each resize.
class PictureWindowOptions
{
public:
    virtual ~PictureWindowOptions() = default;
    virtual PictureWindowSettings current() const = 0;
    virtual void storeSize(bool window1, const QSize &outer) = 0;
};

// Settings held in the object itself, apart from the program's settings.
class PlainPictureWindowOptions : public PictureWindowOptions
{
public:
    PictureWindowSettings values;

    PictureWindowSettings current() const override { return values; }
    void storeSize(bool window1, const QSize &outer) override
    {
        (window1 ? values.Graphik_Breite : values.Graphik2_Breite) = outer.width();
        (window1 ? values.Graphik_Hoehe : values.Graphik2_Hoehe) = outer.height();
    }
};
