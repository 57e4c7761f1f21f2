#include "Formatting.h"
// Filled in with the record work.
