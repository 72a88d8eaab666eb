// The page events around the database's load and free.
#include "shell/database_events.h"

#include <initializer_list>

#include "shell/page_table.h"
#include "shell/shell_links.h"

// The pages get PAGE_INIT only after loadDatabase returns, so they initialise against records
// already in place. The load's outcome is not checked here.
void LoadDatabaseThenInitPages(const char* root) {
  shellToDatabase.loadDatabase(root);
  SendLeftPage(LEFT_FPL, PAGE_INIT);
  SendRightPage(RIGHT_APT, PAGE_INIT);
}

void FreeDatabaseThenResetPages() {
  shellToDatabase.freeDatabase();
  // The kinds are listed one by one rather than as a range, so the reset order does not depend on
  // the kinds' numeric values.
  for (int kind : {RIGHT_NDB, RIGHT_VOR, RIGHT_APT, RIGHT_INT, RIGHT_SUP}) SendRightPage(kind, PAGE_RESET);
  SendLeftPage(LEFT_FPL, PAGE_RESET);
  SendLeftPage(LEFT_NAV, PAGE_RESET);
  SendRightPage(RIGHT_ACT, PAGE_RESET);
}
