// The stored files of the data folder as their formats have them, read
// apart from the module: the plans, the user waypoints, the settings and the
// database files. Without Windows, so that the rules are tested natively.
#pragma once

#include <string>

// The text's faults as those of the stored file of that name, one a line;
// empty when it is well formed. The names: "fpls.dat", "users.dat",
// "zeltar.cnf" and "NVD_xxx.DAT" (letter case as stored); any other has no
// rules.
std::string StoredFileFaults(const std::string& name, const std::string& text);

// A file name that is a copy beside a stored file (".new", ".old", ".tmp",
// in any letter case) or a temporary file ("~" first).
bool IsAsideName(const std::string& name);
