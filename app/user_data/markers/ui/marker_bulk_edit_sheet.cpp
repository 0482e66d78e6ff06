#include "user_data/markers/ui/marker_bulk_edit_sheet.h"

#include <QEvent>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "common/widgets/messages/centered_message.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/theme.h"
#include "user_data/markers/ui/marker_bulk_edit_form.h"

namespace orvane::user_data {

QCoro::Task<std::vector<BulkEditMarker>> loadMarkersForBulkEdit(std::vector<std::string> sids) {
  const auto load = markerBulkEditPort.get().loadMarkerBySid;
  if (!load) throw MarkerServiceUnavailable("Loading markers");
  std::vector<BulkEditMarker> markers;
  for (const std::string& sid : sids) {
    if (std::optional<BulkEditMarker> marker = co_await load(sid)) markers.push_back(std::move(*marker));
  }
  co_return markers;
}

std::vector<std::string> bulkEditSidsFromArguments(const nlohmann::json& arguments) {
  std::vector<std::string> sids;
  if (!arguments.is_object()) return sids;
  const auto list = arguments.find("sids");
  if (list == arguments.end() || !list->is_array()) return sids;
  for (const auto& sid : *list) {
    if (sid.is_string()) sids.push_back(sid.get<std::string>());
  }
  return sids;
}

MarkerBulkEditSheet::MarkerBulkEditSheet(std::vector<std::string> sids, QWidget* parent)
    : QWidget(parent), sids_(std::move(sids)) {
  setObjectName(QStringLiteral("markerBulkEditSheet"));
  holder_ = new QWidget;
  auto* holderLayout = new QVBoxLayout(holder_);
  holderLayout->setContentsMargins(0, 0, 0, 0);
  scaffold_ = new common::ToolPageScaffold({.body = holder_}, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scaffold_);
}

void MarkerBulkEditSheet::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (started_) return;
  started_ = true;
  // The title comes from the messages above the page, which it joins when shown.
  setTitle();
  auto* spinner = new common::LoadingSpinner();
  spinner->setObjectName(QStringLiteral("loading"));
  auto* centre = new QWidget;
  auto* centreLayout = new QVBoxLayout(centre);
  centreLayout->addWidget(spinner, 0, Qt::AlignCenter);
  showBody(centre);
  platform::runDetached(load());
}

void MarkerBulkEditSheet::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange && started_) setTitle();
}

void MarkerBulkEditSheet::setTitle() {
  scaffold_->setTitle(common::qStr(l10n::viviz::Messages(*common::appMessagesOf(this)).markerBulkEditTitle()));
}

void MarkerBulkEditSheet::showBody(QWidget* body) {
  QLayout* layout = holder_->layout();
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (item->widget() != nullptr) item->widget()->deleteLater();
    delete item;
  }
  layout->addWidget(body);
}

QCoro::Task<> MarkerBulkEditSheet::load() {
  QPointer<MarkerBulkEditSheet> self(this);
  std::vector<BulkEditMarker> markers;
  std::optional<std::string> failure;
  try {
    markers = co_await loadMarkersForBulkEdit(sids_);
  } catch (const std::exception& error) {
    platform::logLine(std::string("[markers] loading the markers to edit failed: ") + error.what());
    failure = error.what();
  }
  if (!self) co_return;
  if (failure) {
    phase_ = Phase::failed;
    auto* message = new common::CenteredMessage(common::qStr(*failure));
    message->setObjectName(QStringLiteral("failure"));
    showBody(message);
    co_return;
  }
  if (markers.empty()) {
    phase_ = Phase::empty;
    auto* message =
        new common::CenteredMessage(common::qStr(l10n::viviz::Messages(*common::appMessagesOf(this)).shareNoMarkers()));
    message->setObjectName(QStringLiteral("empty"));
    showBody(message);
    co_return;
  }
  phase_ = Phase::form;
  // Built in place: its blocks take their texts from the messages above them.
  form_ = new MarkerBulkEditForm(std::move(markers), this, holder_);
  showBody(form_);
}

}  // namespace orvane::user_data
