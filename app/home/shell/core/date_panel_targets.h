#pragma once

#include <optional>

namespace orvane::home {

// The date-time panel host's constants, logical pixels and px/s.
inline constexpr double kDatePanelMaxWidth = 640;
inline constexpr double kDatePanelLevelStep = 74;
inline constexpr double kDatePanelFlingVelocity = 600;

// The drags under way on the panel, with the vertical distance each has
// covered since it started.
struct DatePanelDrags {
  bool levelDragActive = false;
  double levelDragOffset = 0;
  bool positionDragActive = false;
  double positionDragOffset = 0;
};

// What the host knows of the panel's level and position when it computes
// where they should stand.
struct DatePanelLevelInputs {
  double level = 4;     // the stored scale step, 0 fully open .. 4 collapsed
  double position = 0;  // the stored slider position, 0 .. 1
  DatePanelDrags drags{};
  bool innerPageOpen = false;  // a tools page is open inside the panel
  double levelStep = kDatePanelLevelStep;
};

// What may cover the bottom of the home map, where the date-time panel lies.
struct MapBottomCover {
  bool hasSelection = false;            // a point, pin or item of the map is selected
  bool lookoutSheetOpen = false;        // the alignment lookout sheet
  bool bottomPanelRegistered = false;   // any bottom panel of the map
  bool trackRecordingExpanded = false;  // the track-recording display
  bool trackPanelShowsItem = false;     // the track panel
};

// Whether the map pane's date-time panel gives way: when anything covers the
// bottom of the map.
bool hideDatePanelForMap(const MapBottomCover& cover);

// The pixels of drag per level: 74, or in the tall mode half of the space a
// window of `windowHeight` leaves the panel (that space is the height less
// both safe-area paddings and the text-scaled 40 + 240, kept within 200 and
// 0.78 of the height), at least 1.
double datePanelLevelStep(bool tallMode, double windowHeight, double topPadding, double bottomPadding,
                          double textScale);

// The level shown: the stored one moved by a level drag, within 0..4.
double datePanelTargetLevel(const DatePanelLevelInputs& inputs);
// The position the level drag leaves as base: the stored one, unless a level
// drag goes past fully open without an inner page, which moves it instead.
double datePanelPositionBase(const DatePanelLevelInputs& inputs);
// The position shown: the base moved by a position drag, within 0..1.
double datePanelTargetPosition(const DatePanelLevelInputs& inputs);

// The panel's arrow: 0 when the stored level is 4 or more, 2 at 0 or less,
// else 1.
int datePanelArrowState(double level);

// Where a position drag that ended at `target` with `velocity` (px/s) leaves
// the position: 1 or 0 for a fling down or up, else the nearest of them.
double datePanelPositionAfterDrag(double target, double velocity);

// After a level drag whose position base was `base` settled on `settled`:
// the position to set, or none. None while the profile's free range held the
// dragged level (`inFreeRange`), when the panel did not settle fully open, or
// when the base is the stored `position`; else 0 after a fling up (below
// -600 px/s) and the base rounded otherwise.
std::optional<double> datePanelPositionAfterLevelDrag(bool inFreeRange, double settled, double base,
                                                      double position, double velocity);

// The panel's width and left edge in an available width: at most 640,
// centred.
struct DatePanelSpan {
  double left = 0;
  double width = 0;
};
DatePanelSpan datePanelSpan(double availableWidth);

}  // namespace orvane::home
