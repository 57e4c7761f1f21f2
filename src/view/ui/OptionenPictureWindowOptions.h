#pragma once

#include "PictureWindowOptions.h"

class TOptionen;

// The picture windows' settings as the program's settings object holds them.
class OptionenPictureWindowOptions : public PictureWindowOptions
{
public:
    explicit OptionenPictureWindowOptions(TOptionen &options) : m_options(options) {}

    PictureWindowSettings current() const override;
    void storeSize(bool window1, const QSize &outer) override;

private:
    TOptionen &m_options;
};
