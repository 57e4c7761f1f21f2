#pragma once

class THauptfenster;

// Fills the window's tools and tip hooks and binds the help entries and the
// about box: "&Tipp des Tages...", "&Hilfethemen", "Handbuch",
// "Internet-Serviceseite laden" and "&Informationen...".
void InstallToolsCommands(THauptfenster &window);
