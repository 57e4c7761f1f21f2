#pragma once

#include <QString>

// The three query modes of a collection and the short explanations shown
// beside their radio buttons wherever a mode is chosen.
namespace QueryModeTexts {

constexpr int Standard = 1;
constexpr int Erweitert = 2;
constexpr int Voll = 3;

// Explanation of mode 1, 2 or 3; empty for any other value.
QString explanation(int queryMode);

} // namespace QueryModeTexts
