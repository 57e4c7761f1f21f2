#pragma once

#include <functional>

// The system sounds that come before a message box, one per kind of box.
enum class BeepKind { Question, Exclamation, Stop, Asterisk };

namespace Sound {

// Plays the sound of a kind through the installed player; silent when none
// is installed (logic without a window, and tests).
void beep(BeepKind kind);
void setPlayer(std::function<void(BeepKind)> player);

} // namespace Sound
