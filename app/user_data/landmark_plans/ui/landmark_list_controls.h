#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "user_data/landmark_plans/core/server_plan_groups.h"
#include "user_data/landmark_plans/core/server_shot_selection.h"
#include "user_data/lists/core/list_geometry.h"

class QAbstractButton;
class QCheckBox;
class QPushButton;

namespace orvane::user_data {

// The bar of a landmark page while it selects shots: select all (or clear
// the selection), save the selected shots (a spinner while busy) and leave
// selection mode.
class SelectionSaveBar : public QWidget {
 public:
  struct Content {
    int count = 0;
    bool allSelected = false;
    bool busy = false;
    std::function<void()> toggleAll{};
    std::function<void()> save{};
    std::function<void()> cancel{};
  };
  explicit SelectionSaveBar(Content content, QWidget* parent = nullptr);

  QPushButton* toggleAllButton() const { return toggleAll_; }
  QPushButton* saveButton() const { return save_; }
  QAbstractButton* cancelButton() const { return cancel_; }

 private:
  QPushButton* toggleAll_ = nullptr;
  QPushButton* save_ = nullptr;
  QAbstractButton* cancel_ = nullptr;
};

// The app bar's select button (checklist), disabled while busy.
QAbstractButton* buildSelectResultsButton(QWidget* parent, bool busy, std::function<void()> onPressed);

// The check box of a row while selecting: checked, unchecked or mixed.
QCheckBox* buildSelectionCheck(QWidget* parent, SelectionCheck check, bool enabled, std::function<void()> onChanged);

// "Showing <shown> of <total> <noun>" with a Clear action; tapping calls onTap.
QWidget* buildLandmarkResultCountRow(QWidget* parent, int shown, int total, const QString& noun,
                                     std::function<void()> onTap);

// "No landmark plans nearby", with Clear Filters when some are set.
QWidget* buildLandmarkEmptyState(QWidget* parent, bool offerClear, std::function<void()> onClear);

// The texts of the landmark menus.
QString serverPlanSortText(const QWidget* context, ServerPlanSort sort);
QString planBodyEventText(const QWidget* context, PlanBodyEvent event);
// "Visible", "All", or the radius with " km" or " mi".
QString landmarkDistanceText(const QWidget* context, DistanceFilter distance);
QString landmarkDateRangeText(const QWidget* context, int days);
QString planQualityText(const QWidget* context, PlanQuality quality);

}  // namespace orvane::user_data
