/*
 * Builds a sheet of check boxes and hands the ticked positions back as a set of indices.
 * showMultiSelectIndices wraps buildSheet in a builder, gives it to the presenter and waits for a
 * JSON answer. Apply sends that answer through closeWith, which ends the sheet's route with the
 * array as its result. Options are known by position from start to end, so the order of the labels
 * must match the order the caller uses to read the indices.
 */
#include "user_data/lists/ui/multi_select_sheet.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "user_data/lists/list_map_geometry.h"

namespace orvane::user_data {
namespace {

// Removes the route that holds the sheet, wherever it stands in the navigator. Without a route, or
// once the route is no longer active, nothing happens, so a second click on Apply sends no second
// result.
void closeWith(QWidget* sheet, nlohmann::json result) {
  platform::ui::Route* route = platform::ui::Route::of(sheet);
  if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, std::move(result));
}

QWidget* buildSheet(const QWidget* context, const QString& title, const std::vector<QString>& labels,
                    const std::set<std::size_t>& initial) {
  auto* sheet = new QWidget();
  sheet->setObjectName("multiSelectSheet");
  auto* column = new QVBoxLayout(sheet);
  column->setContentsMargins(20, 16, 20, 16);
  column->setSpacing(0);
  auto* heading = new QLabel(title, sheet);
  heading->setFont(listTitleStyle(context));
  column->addWidget(heading);
  column->addSpacing(8);
  std::vector<QCheckBox*> boxes;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    auto* box = new QCheckBox(labels[i], sheet);
    box->setObjectName("option" + QString::number(i));
    box->setChecked(initial.contains(i));
    column->addWidget(box);
    boxes.push_back(box);
  }
  column->addSpacing(8);
  auto* actions = new QHBoxLayout();
  auto* clear = new QPushButton(common::viewMessage(context, "action_clear"), sheet);
  clear->setObjectName("clear");
  clear->setFlat(true);
  // Clear leaves the sheet open, so its effect counts only once Apply is pressed.
  QObject::connect(clear, &QPushButton::clicked, sheet, [boxes] {
    for (QCheckBox* box : boxes) box->setChecked(false);
  });
  auto* apply = new QPushButton(common::viewMessage(context, "action_apply"), sheet);
  apply->setObjectName("apply");
  QObject::connect(apply, &QPushButton::clicked, sheet, [sheet, boxes] {
    // Starts as an array, so that no ticks give [] rather than null. With boxes 0 and 2 of three
    // ticked the result is [0,2].
    nlohmann::json ticked = nlohmann::json::array();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      if (boxes[i]->isChecked()) ticked.push_back(i);
    }
    closeWith(sheet, std::move(ticked));
  });
  actions->addWidget(clear);
  actions->addStretch(1);
  actions->addWidget(apply);
  column->addLayout(actions);
  return sheet;
}

}  // namespace

QCoro::Task<std::optional<std::set<std::size_t>>> showMultiSelectIndices(const QWidget* context, QString title,
                                                                         std::vector<QString> labels,
                                                                         std::set<std::size_t> initial,
                                                                         MultiSelectPresenter presenter) {
  // The builder copies its data, since it may run after this call has given up control.
  std::function<QWidget*()> builder = [context, title, labels, initial] {
    return buildSheet(context, title, labels, initial);
  };
  QCoro::Task<nlohmann::json> shown =
      presenter ? presenter(context, std::move(builder)) : common::showAppModalSheet(std::move(builder), context);
  const nlohmann::json answer = co_await std::move(shown);
  // A sheet closed without Apply gives no array, which is kept apart from an empty choice.
  if (!answer.is_array()) co_return std::nullopt;
  std::set<std::size_t> chosen;
  for (const auto& index : answer) chosen.insert(index.get<std::size_t>());
  co_return chosen;
}

}  // namespace orvane::user_data
