// The database status page at the end of the self test: it checks the
// database files, builds them when missing and starts operation.
#pragma once

// The outcome rows of a database build, full width.
constexpr const char* DB_TEXT_PUBLISHED = "  UPDATE PUBLISHED DB  ";
constexpr const char* DB_TEXT_COMPLETED = "       COMPLETED       ";
constexpr const char* DB_TEXT_FAILED = "     UPDATE FAILED     ";

// Navigator thread, called back by the builder: its percentage (0..100) on
// row 3, presented; the update of SET 0 shows it too.
void ShowBuildProgress(int percent);

namespace DatabaseStatusPage {
// Navigator thread. PAGE_INIT: DEVICE_OPERATING when the database was loaded at once, else -1
// (the page stays up). KEY_ENT starts operation. Any other event: DEVICE_OPERATING, ignored.
int HandleEvent(int event);
}  // namespace DatabaseStatusPage
