#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "home/notifications/core/plan_notice_link.h"
#include "home/notifications/plan_notice_opener.h"

class QVBoxLayout;

namespace orvane::home {

// The route name of the plan chooser; pushed by name, its arguments are
// {"link": "orvaneearth://plan-notice?…"}.
inline constexpr const char* kPlanChooserRoute = "home.plan_notice_chooser";

// The page a plan notice without a plan id opens: the plans stored for the
// notice's span, each with its title (or "Untitled plan") and its planned
// time; picking one opens the notice again narrowed to that plan, with the
// same completion. Reads the store when first shown; says so when the span
// holds no plan.
class PlanNoticePlansPage : public QWidget {
  Q_OBJECT

 public:
  PlanNoticePlansPage(PlanNoticePayload notice, std::string link, std::function<void()> onDone,
                      QWidget* parent = nullptr);

  // The plans listed, once read.
  const std::vector<PlanNoticeEntry>& plans() const { return plans_; }
  // Opens the plan at `index` of plans().
  void choose(std::size_t index);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QCoro::Task<> loadPlansForNotice();
  void showPlans();

  PlanNoticePayload notice_;
  std::string link_;
  std::function<void()> onDone_;
  std::vector<PlanNoticeEntry> plans_;
  bool loadStarted_ = false;
  QVBoxLayout* rows_ = nullptr;
};

// The plan chooser for a notice, as the plan-notice opener pushes it.
QWidget* planChooserView(const PlanNoticePayload& notice, const std::string& link, std::function<void()> onDone);

}  // namespace orvane::home
