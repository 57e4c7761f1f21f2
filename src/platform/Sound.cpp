/*
 * Keeps one player in a function-local static; beep() calls it only when one is set.
 */
#include "Sound.h"

namespace {

std::function<void(BeepKind)> &player()
{
    static std::function<void(BeepKind)> p;
    return p;
}

} // namespace

void Sound::beep(BeepKind kind)
{
    if (player())
        player()(kind);
}

void Sound::setPlayer(std::function<void(BeepKind)> p)
{
    player() = std::move(p);
}
