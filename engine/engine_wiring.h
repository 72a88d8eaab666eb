// The engine's entry points put into the shell's and the database's links,
// and the module's own answers to the engine's outward calls.
#pragma once

void InstallEngineLinks();
