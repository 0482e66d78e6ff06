#include "user_data/plan_saving/ui/batch_save_destination.h"

#include <QPointer>
#include <QWidget>

#include "user_data/plan_saving/ui/save_plan_panel_opening.h"
#include "user_data/plans/plan_saving_actions.h"

namespace orvane::user_data {

std::optional<BatchSaveDestination> readBatchSaveDestination(const nlohmann::json& answer,
                                                             const std::string& proposedTitle) {
  std::optional<SavePlanAnswer> read = readSavePlanAnswer(answer);
  if (!read) return std::nullopt;
  BatchSaveDestination destination{.title = read->title.empty() ? proposedTitle : std::move(read->title),
                                   .creator = std::move(read->target)};
  if (const auto reminders = answer.find("reminders"); reminders != answer.end() && reminders->is_boolean()) {
    destination.reminders = reminders->get<bool>();
  }
  if (const auto leads = answer.find("leadMinutes"); leads != answer.end() && leads->is_array()) {
    for (const nlohmann::json& lead : *leads) {
      if (lead.is_number_integer() && lead.get<std::int64_t>() >= 0) {
        destination.leadTimes.emplace_back(std::chrono::minutes(lead.get<std::int64_t>()));
      }
    }
  }
  return destination;
}

QCoro::Task<std::optional<BatchSaveDestination>> chooseBatchSaveDestination(QWidget* context, int count,
                                                                            std::string title) {
  const QPointer<QWidget> view(context);
  if (view.isNull()) co_return std::nullopt;
  const std::optional<nlohmann::json> answer = co_await openSavePlanPanel(view.data(), {}, count, title);
  if (!answer || view.isNull()) co_return std::nullopt;
  co_return readBatchSaveDestination(*answer, title);
}

}  // namespace orvane::user_data
