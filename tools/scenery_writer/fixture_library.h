// The small scenery library of the builder's tests.
#pragma once

#include <string>

namespace SceneryWriter {

// Writes the library below root (host paths); CDPATH is root's DISC folder.
bool WriteFixtureLibrary(const std::string& root, std::string* error);

}  // namespace SceneryWriter
