// What the statically linked C++ runtime would leave behind at each unload of
// the module: its once-only initialisations made without the threads
// library's per-thread record, its emergency exception pool freed.
#pragma once

// Frees the runtime's emergency exception pool; at process detach, after
// which nothing of the module throws.
void ReleaseStaticRuntime();
