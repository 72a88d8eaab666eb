// The map window around the aircraft and the clipping of lines to it.
#include <cmath>
#include <cstdint>

#include "engine/line_xy.h"
#include "pages/moving_map.h"

namespace {

constexpr double WINDOW_BELOW_FRACTION = static_cast<double>(0.3f);  // the aircraft 0.3 R above the lower edge
constexpr double THOUSANDTHS_LIMIT = 2.0e9;  // beyond int32 after x 1000: far outside any window

// A value in thousandths of a nm, truncated toward zero; callers have ruled out NaN.
int64_t Thousandths(double value) {
  double t = value * 1000.0;
  if (t > THOUSANDTHS_LIMIT) t = THOUSANDTHS_LIMIT;
  if (t < -THOUSANDTHS_LIMIT) t = -THOUSANDTHS_LIMIT;
  return static_cast<int64_t>(t);
}

bool Between(double value, double low, double high) {
  int64_t v = Thousandths(value);
  return Thousandths(low) <= v && v <= Thousandths(high);
}

bool SamePoint(MapPoint a, MapPoint b) {
  return Thousandths(a.x) == Thousandths(b.x) && Thousandths(a.y) == Thousandths(b.y);
}

void SetEdge(MapSegment& edge, double x1, double y1, double x2, double y2) {
  edge = MapSegment{};
  edge.x1 = x1;
  edge.y1 = y1;
  edge.x2 = x2;
  edge.y2 = y2;
  MovingMap::SetSegmentLine(edge);
}

bool IsHorizontalEdge(int edge) { return edge == MAP_EDGE_TOP || edge == MAP_EDGE_BOTTOM; }

// Where the segment's line meets an edge's line. On the edge's own line the
// coordinate is taken exactly (the edge's y, or its x), and a vertical segment
// meets a horizontal edge at its own x, so that lines along the axes keep
// their coordinate to the thousandth; false when the two are parallel.
bool EdgeCrossing(const MapSegment& segment, int edge, MapPoint* out) {
  const MapSegment& e = movingMap.window.edges[edge];
  if (e.slope == segment.slope) return false;
  if (IsHorizontalEdge(edge)) {
    out->y = e.y1;
    out->x = segment.slope == VERTICAL_LINE_SLOPE ? segment.x1
                                                   : (e.intercept - segment.intercept) / segment.slope;
  } else {
    out->x = e.x1;
    out->y = segment.slope * e.x1 + segment.intercept;
  }
  return true;
}

void SetEnd(MapSegment& segment, int end, MapPoint p) {
  if (end == 1) {
    segment.x1 = p.x;
    segment.y1 = p.y;
  } else {
    segment.x2 = p.x;
    segment.y2 = p.y;
  }
}

// The edge crossings that qualify, in edge order, at most two and no point
// twice (a line through a window corner crosses both edges of the corner there).
int QualifyingCrossings(const MapSegment& segment, bool withinSegment, MapPoint points[2]) {
  int found = 0;
  for (int edge = 0; edge < MAP_EDGE_COUNT && found < 2; ++edge) {
    MapPoint p{};
    if (!EdgeCrossing(segment, edge, &p)) continue;
    if (!MovingMap::InsideWindow(p.x, p.y)) continue;
    if (withinSegment && !MovingMap::InsideSegmentBox(p, segment)) continue;
    if (found == 1 && SamePoint(points[0], p)) continue;
    points[found++] = p;
  }
  return found;
}

int ClipBothEnds(MapSegment& segment, bool withinSegment) {
  MapPoint points[2]{};
  if (QualifyingCrossings(segment, withinSegment, points) < 2) return 0;
  SetEnd(segment, 1, points[0]);
  SetEnd(segment, 2, points[1]);
  return 1;
}

}  // namespace

namespace MovingMap {

void SetSegmentLine(MapSegment& segment) {
  segment.slope = segment.x2 != segment.x1 ? (segment.y2 - segment.y1) / (segment.x2 - segment.x1)
                                           : VERTICAL_LINE_SLOPE;
  segment.intercept = segment.y1 - segment.slope * segment.x1;
}

void SetupWindow() {
  MapWindow& w = movingMap.window;
  double r = movingMap.mapRangeNm;
  w.xmin = -0.5 * r;
  w.xmax = 0.5 * r;
  if (movingMap.mapOrientation == MAP_NORTH_UP) {
    w.ymin = -0.5 * r;
    w.ymax = 0.5 * r;
  } else {
    w.ymin = -WINDOW_BELOW_FRACTION * r;
    w.ymax = r;
  }
  SetEdge(w.edges[MAP_EDGE_TOP], w.xmin, w.ymax, w.xmax, w.ymax);
  SetEdge(w.edges[MAP_EDGE_BOTTOM], w.xmin, w.ymin, w.xmax, w.ymin);
  SetEdge(w.edges[MAP_EDGE_LEFT], w.xmin, w.ymin, w.xmin, w.ymax);
  SetEdge(w.edges[MAP_EDGE_RIGHT], w.xmax, w.ymin, w.xmax, w.ymax);
}

int InsideWindow(double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return 0;
  const MapWindow& w = movingMap.window;
  return Between(x, w.xmin, w.xmax) && Between(y, w.ymin, w.ymax) ? 1 : 0;
}

int InsideSegmentBox(MapPoint point, const MapSegment& segment) {
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return 0;
  return Between(point.x, std::fmin(segment.x1, segment.x2), std::fmax(segment.x1, segment.x2)) &&
                 Between(point.y, std::fmin(segment.y1, segment.y2), std::fmax(segment.y1, segment.y2))
             ? 1
             : 0;
}

// The first qualifying crossing moves the end; one that is the kept end itself
// (that end lying on an edge) gives way to a later one, if there is one.
int ClipSegmentEnd(MapSegment& segment, int end) {
  MapPoint kept = end == 1 ? MapPoint{segment.x2, segment.y2} : MapPoint{segment.x1, segment.y1};
  bool haveFallback = false;
  MapPoint fallback{};
  for (int edge = 0; edge < MAP_EDGE_COUNT; ++edge) {
    MapPoint p{};
    if (!EdgeCrossing(segment, edge, &p)) continue;
    if (!InsideWindow(p.x, p.y) || !InsideSegmentBox(p, segment)) continue;
    if (!SamePoint(p, kept)) {
      SetEnd(segment, end, p);
      return 1;
    }
    if (!haveFallback) fallback = p;
    haveFallback = true;
  }
  if (!haveFallback) return 0;
  SetEnd(segment, end, fallback);
  return 1;
}

int ClipSegment(MapSegment& segment) { return ClipBothEnds(segment, true); }

int ClipObsLine(MapSegment& segment) { return ClipBothEnds(segment, false); }

int ClipByEnds(MapSegment& segment, int in1, int in2) {
  if (in1 && in2) return 1;
  if (in1) return ClipSegmentEnd(segment, 2);
  if (in2) return ClipSegmentEnd(segment, 1);
  return ClipSegment(segment);
}

}  // namespace MovingMap
