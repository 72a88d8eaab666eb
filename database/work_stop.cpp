// The stop request of the database's long work.
#include "database/work_stop.h"

DatabaseStopState databaseStop;
