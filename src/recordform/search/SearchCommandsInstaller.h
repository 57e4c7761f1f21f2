#pragma once

#include <memory>

class QueryFormRunner;
class THauptfenster;

// Binds "&Preis ändern...", "Su&chen...", "&Weitersuchen", "Filter
// definieren..." and their toolbar buttons to the window, and makes the
// window's grid ask the filter. The commands and their queries live as
// long as the window. Without a form the search and filter commands stay
// unbound (and so disabled); the price command needs none.
void InstallSearchCommands(THauptfenster &window, std::unique_ptr<QueryFormRunner> form);

// The same with the record form as the search and filter mask.
void InstallSearchCommands(THauptfenster &window);
