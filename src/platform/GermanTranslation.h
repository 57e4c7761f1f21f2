#pragma once

class QCoreApplication;

// Loads Qt's own German translation so standard buttons read "Ja", "Nein",
// "Abbrechen". False when the translation file is not installed; the
// buttons then keep their English texts.
bool installGermanTranslation(QCoreApplication &app);
