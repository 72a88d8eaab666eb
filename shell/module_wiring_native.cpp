// The native build has no database files, builder, database heap, user file,
// sounds or simulator menu: their links keep their defaults.
#include "shell/module_wiring.h"

void WireSystem() {}
