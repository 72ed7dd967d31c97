// Edit > Image > Circle, Rectangle and Polygon Map: the shape drawn over
// the current picture becomes an AREA of the picture's map (a new map when
// it has none), which the Hyperlink dialog then links. The area tools'
// menu commands: add or delete a polygon's corner, delete the area.
#pragma once

#include <string>
#include <vector>

#include "util/Geometry.h"
#include "view/CommandTarget.h"

class CElement;

void OnCircleMap(CCommandTarget& target);
void OnRectangleMap(CCommandTarget& target);
void OnPolygonMap(CCommandTarget& target);
// The map and flip commands: a page (no preview) whose current element is
// a picture, with at most one element selected.
CommandUi OnUpdateImageCommands(CCommandTarget& target);

// Ends a map command's tracking: the shape (command) given by the points
// (page points, at least two) becomes an AREA of the current picture's
// map, and the Hyperlink dialog opens on it; a dialog that does not end
// with OK takes the area (and a map made for it) away again.
void CommitAreaShape(CCommandTarget& target, int command, const std::vector<CPoint>& points);
// The COORDS text (without quotes) of a shape drawn through points,
// relative to origin: a circle's centre and radius, a rectangle's two
// corners in order, a polygon's corners (a last one repeating the first
// counts once).
std::string AreaShapeCoords(int command, const std::vector<CPoint>& points, CPoint origin);

// The running polygon tool's corner commands, and Delete, which removes
// the hot spot under the last right press of the selected picture.
void OnAddAreaPoint(CCommandTarget& target);
void OnDeleteAreaPoint(CCommandTarget& target);
void OnDeleteArea(CCommandTarget& target);
// Enabled while the polygon tool runs (any area tool for Delete).
CommandUi OnUpdateAreaPointCommands(CCommandTarget& target);
CommandUi OnUpdateDeleteArea(CCommandTarget& target);

// Hands the map commands' commit to the view's tracking (InstallViewTools).
void InstallImageMapCommits();
