#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"

namespace orvane::planning {

// One choice of a planner picker sheet.
struct PlannerPickerChoice {
  QString label;
  bool selected = false;
  std::function<void()> onPick;
};

// A picker sheet of the exposure planner's settings: a title over a
// scrolling list of choices. It watches the value it edits: when that value
// changes while the sheet is shown, by its own choice or from elsewhere, the
// sheet's route closes.
class PlannerPickerSheet : public QWidget {
 public:
  PlannerPickerSheet(const QString& title, std::vector<PlannerPickerChoice> choices, platform::Listenable& watched,
                     QWidget* parent = nullptr);

  // Watches `watched` instead of the value watched so far.
  void watch(platform::Listenable& watched);
  const platform::Listenable* watched() const { return watched_; }
  // The choice buttons, in order.
  const std::vector<QWidget*>& choiceViews() const { return choiceViews_; }

 private:
  void closeRoute();

  platform::Listenable* watched_ = nullptr;
  platform::ListenerHandle listening_;
  std::vector<QWidget*> choiceViews_;
};

// The height share of the window a planner picker sheet takes at most.
inline constexpr double kPlannerPickerMaxHeight = 0.58;

// Opens the picker sheet as the application's modal sheet above `context`
// (fire and forget); a choice runs its action, and the change it makes
// closes the sheet.
void showPlannerPickerSheet(const QWidget* context, const QString& title, std::vector<PlannerPickerChoice> choices,
                            platform::Listenable& watched);

}  // namespace orvane::planning
