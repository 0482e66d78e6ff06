/*
 * Turns a landmark plan, or ready-made lines of one shot, into the inputs of a common::DetailRow.
 * The helper functions run while the base class is being constructed, before the row can serve as
 * a parent, so the widgets they make start out under the row's own parent. Taps and long presses
 * are passed on one event loop turn late.
 */
#include "user_data/landmark_plans/ui/server_plan_row.h"

#include <QTimer>
#include <QVBoxLayout>

#include "user_data/landmark_plans/ui/server_plan_row_elements.h"
#include "user_data/lists/ui/digit_badge.h"

namespace orvane::user_data {
namespace {

constexpr int kLeadingWidth = 32;

// The tap or long press on the next turn of the loop: it may close or rebuild
// the page that holds the row.
std::function<void()> later(std::function<void()> action, QWidget* parent) {
  // An empty action stays empty instead of being wrapped, so the row can still see that there is
  // no handler.
  if (!action) return {};
  // Each press copies the action into its timer, so the action survives the row. If `parent` is
  // destroyed before the next turn, the press is dropped.
  return [action = std::move(action), parent] { QTimer::singleShot(0, parent, action); };
}

// Without a widget of the caller's at the front, the plan's model image takes that place.
common::DetailRowInputs planRowInputs(const ServerPlanShotItem& first, int shotCount, std::function<void()> onTap,
                                      std::function<void()> onLongPress, QWidget* leading, bool selected,
                                      QWidget* parent) {
  const bool ownLeading = leading != nullptr;
  common::DetailRowInputs inputs;
  inputs.leading = ownLeading ? leading : new ServerPlanModelImage(first.plan, parent);
  inputs.title = new ServerPlanNameLine(first.plan, parent);
  inputs.subtitle = new ShotTimeLine(first.plan, first.shot, shotCount > 1, true, parent);
  if (first.plan.popularity >= kPopularBadgeThreshold) inputs.titleBadge = new PopularBadge(first.plan.popularity, parent);
  // Has to come before onTap is moved away below, since it needs a copy. When the caller gives its
  // own leading widget, the badge gets no tap action.
  inputs.sideInfo = new DigitBadge(shotCount, ownLeading ? std::function<void()>{} : later(onTap, parent),
                                   std::nullopt, parent);
  inputs.onTap = later(std::move(onTap), parent);
  inputs.onLongPress = later(std::move(onLongPress), parent);
  inputs.selected = selected;
  inputs.leadingWidth = kLeadingWidth;
  return inputs;
}

common::DetailRowInputs shotRowInputs(QWidget* leading, std::vector<QWidget*> lines, std::int64_t popularity,
                                      std::function<void()> onTap, std::function<void()> onLongPress, bool selected,
                                      QWidget* parent) {
  common::DetailRowInputs inputs;
  inputs.leading = leading;
  inputs.leadingInCircle = true;
  inputs.leadingWidth = kLeadingWidth;
  if (!lines.empty()) {
    inputs.title = lines.front();
    if (lines.size() > 1) {
      auto* rest = new QWidget(parent);
      rest->setObjectName("serverPlanShotRowLines");
      auto* column = new QVBoxLayout(rest);
      column->setContentsMargins(0, 0, 0, 0);
      column->setSpacing(0);
      for (std::size_t i = 1; i < lines.size(); ++i) {
        lines[i]->setParent(rest);
        column->addWidget(lines[i], 0, Qt::AlignLeft);
      }
      inputs.subtitle = rest;
    }
  } else {
    // With no lines a blank widget stands in, so the title is never null.
    inputs.title = new QWidget(parent);
  }
  if (popularity >= kPopularBadgeThreshold) inputs.titleBadge = new PopularBadge(popularity, parent);
  inputs.onTap = later(std::move(onTap), parent);
  inputs.onLongPress = later(std::move(onLongPress), parent);
  inputs.selected = selected;
  return inputs;
}

}  // namespace

ServerPlanRow::ServerPlanRow(const ServerPlanShotItem& first, int shotCount, std::function<void()> onTap,
                             std::function<void()> onLongPress, QWidget* leading, bool selected, QWidget* parent)
    : common::DetailRow(planRowInputs(first, shotCount, std::move(onTap), std::move(onLongPress), leading, selected,
                                      parent),
                        parent),
      shotCount_(shotCount) {
  setObjectName(QStringLiteral("serverPlanRow"));
}

// Finds the badge that planRowInputs stored as the side info, so the row needs no pointer of its
// own to it.
DigitBadge* ServerPlanRow::countChip() const { return dynamic_cast<DigitBadge*>(inputs().sideInfo); }

// Unlike ServerPlanRow, it makes no lines or leading widget itself; the caller supplies them, and
// only the popularity badge is added here.
ServerPlanShotRowView::ServerPlanShotRowView(QWidget* leading, std::vector<QWidget*> lines, std::int64_t popularity,
                                             std::function<void()> onTap, std::function<void()> onLongPress,
                                             bool selected, QWidget* parent)
    : common::DetailRow(shotRowInputs(leading, std::move(lines), popularity, std::move(onTap), std::move(onLongPress),
                                      selected, parent),
                        parent) {
  setObjectName(QStringLiteral("serverPlanShotRow"));
}

}  // namespace orvane::user_data
