// The FPL page kind. For now it takes the database's load and free for the
// plans (PAGE_INIT reads them from "fpls.dat", PAGE_RESET empties them) and
// shows only its name; its plan editing comes with the page.
#pragma once

namespace FplPage {
int HandleEvent(int event);
int Accepts(int key);
}  // namespace FplPage
