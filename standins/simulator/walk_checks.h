// Conditions that hold after any step of a run, whatever was pressed: the
// module paints, its screen stays on the 7 x 23 cells, its variables are
// finite and the stored files of the data folder are well formed with no
// copy left beside them. Each answers true when it holds, with what was seen.
#pragma once

#include <string>
#include <vector>

// "painting": a frame was painted since the last time this held.
bool PaintingHolds(const std::vector<std::string>& w, size_t at, std::string* seen);

// "grid": no frame painted so far drew a character outside the cells.
bool GridHolds(const std::vector<std::string>& w, size_t at, std::string* seen);

// "vars finite": variables are registered and every one is a finite number.
bool VarsHold(const std::vector<std::string>& w, size_t at, std::string* seen);

// "stored wellformed": fpls.dat, users.dat, zeltar.cnf and the database files
// in ZELTAR\ as their formats have them, and no .new, .old or .tmp file there.
bool StoredHolds(const std::vector<std::string>& w, size_t at, std::string* seen);
