#pragma once

#include <QWidget>
#include <functional>
#include <set>
#include <vector>

#include "common/alignment/align_target_candidate.h"

namespace orvane::common::inline widgets {
class ChoiceMenuButton;
}

namespace orvane::planning {

// How the camera-spot sheets order their spots.
enum class AlignCameraSort { priority, distance, name };
// How the target sheet orders its targets.
enum class AlignTargetSort { distance, name, height, popularity };

// The radius values of both filter bars, in km.
inline constexpr int kAlignRadiusChoicesKm[] = {2, 5, 10, 20, 50, 100};
inline constexpr int kCameraSpotDefaultRadiusKm = 20;
inline constexpr int kAlignTargetDefaultRadiusKm = 50;

// The target types in the order the types menu lists them.
inline constexpr common::AlignTargetSource kAlignTargetTypeOrder[] = {
    common::AlignTargetSource::localMarker, common::AlignTargetSource::parseMarker,
    common::AlignTargetSource::landmark, common::AlignTargetSource::peak};

// The filter row of the camera-spot sheets: the Sort menu over the sorts the
// sheet offers (the first is the default) and, 8 apart, the Radius menu
// (default 20 km), in one horizontally scrollable row 44 high.
class CameraSpotFilterBar : public QWidget {
 public:
  CameraSpotFilterBar(AlignCameraSort sort, std::vector<AlignCameraSort> offeredSorts,
                      std::function<void(AlignCameraSort)> onSort, int radiusKm, std::function<void(int)> onRadius,
                      QWidget* parent = nullptr);
  common::ChoiceMenuButton* sortMenu() const { return sortMenu_; }
  common::ChoiceMenuButton* radiusMenu() const { return radiusMenu_; }

 private:
  common::ChoiceMenuButton* sortMenu_ = nullptr;
  common::ChoiceMenuButton* radiusMenu_ = nullptr;
};

// The target types menu: "Show: " with all types or their count, highlighted
// unless all four are selected; its entries call the toggle with their type.
common::ChoiceMenuButton* buildAlignTargetTypesMenu(const QWidget* messagesFrom,
                                                    const std::set<common::AlignTargetSource>& selected,
                                                    std::function<void(common::AlignTargetSource)> onToggle,
                                                    QWidget* parent = nullptr);

// The filter row of the target sheet: Sort (default distance), Radius
// (default 50 km) and the types menu, 8 apart.
class AlignTargetFilterBar : public QWidget {
 public:
  AlignTargetFilterBar(AlignTargetSort sort, std::function<void(AlignTargetSort)> onSort, int radiusKm,
                       std::function<void(int)> onRadius, const std::set<common::AlignTargetSource>& selectedTypes,
                       std::function<void(common::AlignTargetSource)> onToggleType, QWidget* parent = nullptr);
  common::ChoiceMenuButton* sortMenu() const { return sortMenu_; }
  common::ChoiceMenuButton* radiusMenu() const { return radiusMenu_; }
  common::ChoiceMenuButton* typesMenu() const { return typesMenu_; }

 private:
  common::ChoiceMenuButton* sortMenu_ = nullptr;
  common::ChoiceMenuButton* radiusMenu_ = nullptr;
  common::ChoiceMenuButton* typesMenu_ = nullptr;
};

}  // namespace orvane::planning
