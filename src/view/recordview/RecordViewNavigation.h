#pragma once

#include "TDaten.h"

#include <functional>

// Whether an article passes the current filter; empty: every article does.
using RecordFilter = std::function<bool(const TDaten &record)>;

// The next (forward) or previous article after `from` along the display
// order that the current view shows: of the current category, or any in
// the all-articles view, and passing the filter. nullptr at the chain's end.
PDaten StepInView(PDaten from, bool forward, qint32 currentCategory, const RecordFilter &passesFilter);
