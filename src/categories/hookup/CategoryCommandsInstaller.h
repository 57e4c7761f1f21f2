#pragma once

class THauptfenster;

// Binds "&Kategorien definieren..." and "&Neue Kategorien übernehmen..." to
// the window and fills its category hooks: the snapshot of the template's
// categories at start-up and the search for offers after every load, which
// shows the takeover command exactly when offers exist.
void InstallCategoryCommands(THauptfenster &window);
