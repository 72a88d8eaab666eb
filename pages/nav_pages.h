// The NAV pages of both sides: page numbers, key masks, the layout decision
// (two pages, the wide NAV 1, the full-screen map), their event handling and
// the renderers of NAV 1 to 4 with the NAV 4 VNV cursor.
#pragma once

#include "pages/nav_state.h"

struct ActiveLeg;

namespace NavPages {

// A page event or KeyCode of side 0 (left) or 1 (right).
void HandleEvent(int event, int side);
// The two page kinds' handlers for the dispatcher's table.
int HandleLeft(int event);
int HandleRight(int event);
int AcceptsOnLeft(int key);
int AcceptsOnRight(int key);

// The layout anew from both sides' pages: the full-screen map when both show
// NAV 5, the wide NAV 1 when both show NAV 1, else two pages.
void UpdateLayout();
int Layout();  // a NavLayout
// The NAV page 1..5 of side 0 or 1; 0 for any other side.
int PageOfSide(int side);
// A page 1..5 is stored; 0 and below keep the side's page, above 5 are refused.
void SetPageOfSide(int side, int page);
// The status line's MSG frame on the full-screen map on (1) or off (0),
// composed into the figures at once.
void SetMsgFrame(int flag);
int IsFullScreenMap();  // 1 in the full-screen map layout
// The NAV pages' part of the figures' layout into the composing hand-over.
void ComposeFigures();

// NAV page 1..5 of a side, presented; any other number draws nothing.
void Render(int page, int side);
// Each NAV page's rows on the half from column (0 left, 12 right), with the
// active leg where it takes one (null: none); the wide NAV 1 draws on the
// left call only, over the whole width. They do not present.
void RenderNav1(int column, const ActiveLeg* leg);
void RenderSuperNav1(const ActiveLeg* leg);
void RenderNav2(int column);
void RenderNav3(int column, const ActiveLeg* leg);
void RenderNav4(int column);
void RenderNav5(int column);

// The right NAV 4's VNV cursor: its outer-knob step and its digit change.
void VnvCursorStep(int key);
void VnvDigitChange(int key);

// The NAV 5 steps the handler calls (the map cursor, fields, menus, symbols).
void MapCursorToggle(int side);
void MapFieldSelectionToggle();
void MapFieldStep(int key);
void SymbolToggle();
void LeftMenuToggle();
void LeftMenuLineStep(int key);
void LeftMenuValueStep(int key);
void MapMenuToggle();
void MapMenuLineStep(int key);
void MapMenuValueStep(int key);

}  // namespace NavPages
