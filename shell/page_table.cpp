// The page table of both sides: one row per ring position, locked to the
// page-order tables.
#include "shell/page_table.h"

#include "pages/act_dt_pages.h"
#include "pages/apt_page.h"
#include "pages/cal_page.h"
#include "pages/direct_to_page.h"
#include "pages/fpl_page.h"
#include "pages/int_page.h"
#include "pages/mod_pages.h"
#include "pages/nav_pages.h"
#include "pages/ndb_page.h"
#include "pages/set_pages.h"
#include "pages/sup_page.h"
#include "pages/user_waypoint_page.h"
#include "pages/vor_page.h"
#include "shell/message_page.h"

namespace {

// Goes through the table in use, so a test's replaced directTo also serves the direct-to row.
int DirectToForwarded(int event) { return pageTable.directTo(event, 0); }

// constexpr so the static_asserts below can run it: every row's kind must equal the ring order's
// kind at the same position.
constexpr bool RowsFollowOrder(const PageModule* pages, const int* order) {
  for (int i = 0; i < PAGE_RING_SIZE; ++i)
    if (pages[i].kind != order[i]) return false;
  return true;
}

// Rows are stored by ring position, so the kind's position in the order table is its row; a kind
// absent from the order answers null.
const PageModule* ModuleOf(const PageModule* pages, const int* order, int kind) {
  int position = IndexOfInt(order, kind, PAGE_RING_SIZE);
  return position < 0 ? nullptr : &pages[position];
}

}  // namespace

// The MSG row's Accepts, so left keys never reach the message page through OfferAccepting.
int AcceptsNone(int) { return 0; }

// In ring order.
constexpr PageTable MODULE_PAGE_TABLE = {
    {
        PageModule{LEFT_MOD, "MOD", ModPage::HandleEvent, ModPage::Accepts},
        PageModule{LEFT_FPL, "FPL", FplPageHandler, FplPageAccepts},
        PageModule{LEFT_NAV, "NAV", NavPages::HandleLeft, NavPages::AcceptsOnLeft},
        PageModule{LEFT_CAL, "CAL", CalPage::HandleEvent, CalPage::Accepts},
        PageModule{LEFT_SET, "SET", SetPages::HandleEvent, SetPages::Accepts},
        PageModule{LEFT_OTH, "OTH", UserWaypointPage::HandleEvent, UserWaypointPage::Accepts},
        PageModule{LEFT_DIRECT_TO, "DIR", DirectToForwarded, DirectToPage::Accepts},
        PageModule{LEFT_MSG, "MSG", MessagePage::HandleEvent, AcceptsNone},
    },
    {
        PageModule{RIGHT_ACT, "ACT", ActPage::HandleEvent, ActPage::Accepts},
        PageModule{RIGHT_DT, "D/T", DtPage::HandleEvent, DtPage::Accepts},
        PageModule{RIGHT_NAV, "NAV", NavPages::HandleRight, NavPages::AcceptsOnRight},
        PageModule{RIGHT_APT, "APT", AptPage::HandleEvent, AptPage::Accepts},
        PageModule{RIGHT_VOR, "VOR", VorPage::HandleEvent, VorPage::Accepts},
        PageModule{RIGHT_NDB, "NDB", NdbPage::HandleEvent, NdbPage::Accepts},
        PageModule{RIGHT_INT, "INT", IntPage::HandleEvent, IntPage::Accepts},
        PageModule{RIGHT_SUP, "SUP", SupPage::HandleEvent, SupPage::Accepts},
    },
    DirectToPage::HandleEvent,
};
// A row out of ring order stops the build instead of sending events to another page's handler.
static_assert(RowsFollowOrder(MODULE_PAGE_TABLE.left, LEFT_PAGE_ORDER), "one left page row per ring position, in ring order");
static_assert(RowsFollowOrder(MODULE_PAGE_TABLE.right, RIGHT_PAGE_ORDER), "one right page row per ring position, in ring order");

// A mutable copy: a test may assign its own rows and restore the module's by assigning
// MODULE_PAGE_TABLE back.
PageTable pageTable = MODULE_PAGE_TABLE;

const PageModule* LeftPageModule(int kind) { return ModuleOf(pageTable.left, LEFT_PAGE_ORDER, kind); }
const PageModule* RightPageModule(int kind) { return ModuleOf(pageTable.right, RIGHT_PAGE_ORDER, kind); }

// A kind of no ring answers 0, the same as a page that answered 0.
int SendLeftPage(int kind, int event) {
  const PageModule* module = LeftPageModule(kind);
  return module ? module->HandleEvent(event) : 0;
}

int SendRightPage(int kind, int event) {
  const PageModule* module = RightPageModule(kind);
  return module ? module->HandleEvent(event) : 0;
}

// The return kind is 0 when a key is forwarded and the left kind to go back to when direct-to is
// opened.
int SendDirectTo(int event, int returnKind) { return pageTable.directTo(event, returnKind); }
