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

void UpdateLayout();
int Layout();  // a NavLayout
int PageOfSide(int side);
// A page 1..5 is stored; 0 and below keep the side's page, above 5 are refused.
void SetPageOfSide(int side, int page);
void SetMsgFrame(int flag);
int IsFullScreenMap();  // 1 in the full-screen map layout
// The NAV pages' part of the figures' layout into the composing hand-over.
void ComposeFigures();

// NAV page 1..5 of a side, presented; any other number draws nothing.
void Render(int page, int side);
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
