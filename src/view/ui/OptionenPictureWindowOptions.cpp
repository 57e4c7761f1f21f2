/*
 * Adapts the program's settings object to the picture windows' interface: current copies the
 * auto-size flag, placement and both windows' bounds into a new value, and storeSize writes one
 * window's size back.
 */
#include "OptionenPictureWindowOptions.h"

#include "TOptionen.h"

PictureWindowSettings OptionenPictureWindowOptions::current() const
{
    PictureWindowSettings s;
    s.GraphikAnzAutoGroesse = m_options.GraphikAnzAutoGroesse;
    // Both enumerations carry the stored numbers of "Graphik_Pos".
    s.GraphikPos = static_cast<PicturePlacement>(static_cast<int>(m_options.GraphikPosition));
    s.Graphik_Oben = m_options.Graphik_Oben;
    s.Graphik_Links = m_options.Graphik_Links;
    s.Graphik_Hoehe = m_options.Graphik_Hoehe;
    s.Graphik_Breite = m_options.Graphik_Breite;
    s.Graphik2_Oben = m_options.Graphik2_Oben;
    s.Graphik2_Links = m_options.Graphik2_Links;
    s.Graphik2_Hoehe = m_options.Graphik2_Hoehe;
    s.Graphik2_Breite = m_options.Graphik2_Breite;
    return s;
}

// window1 picks which pair of width and height fields takes the outer size; the stored top and
// left stay as they are.
void OptionenPictureWindowOptions::storeSize(bool window1, const QSize &outer)
{
    (window1 ? m_options.Graphik_Breite : m_options.Graphik2_Breite) = outer.width();
    (window1 ? m_options.Graphik_Hoehe : m_options.Graphik2_Hoehe) = outer.height();
}
