// The NAV pages' module-level state.
#include "pages/nav_state.h"

NavPagesState navPages;
Nav5State nav5;
