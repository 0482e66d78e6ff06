/*
 * Shows one copied marker as a row that can be tapped, and saves it as a new marker at the target
 * point. The constructor builds the labels and keeps their full texts in the tooltips, from which
 * resizeEvent cuts the visible ones to fit. A tap starts pasteCopiedMarker as a detached
 * coroutine; pasting_ blocks a second run and showPasting makes the row reflect it. The save may
 * destroy the row, so the coroutine works on local copies until it knows the row is still there.
 */
#include "map/selection/ui/markers/copied_marker_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <vector>

#include "base/text_trim.h"
#include "common/format/length_formatters.h"
#include "common/format/value_readers.h"
#include "common/l10n/view_message.h"
#include "common/markers/core/marker_icon_category.h"
#include "common/widgets/controls/box_decoration.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/selection/ui/markers/ports.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {

using platform::ui::Theme;

namespace {

// Gives none both for a missing key and for a value that cannot be read as a number.
std::optional<double> looseNumber(const nlohmann::json& json, const char* key) {
  const auto it = json.find(key);
  if (it == json.end()) return std::nullopt;
  return common::parseLooseNumber(*it);
}

QString elidedTo(const QLabel* label, const QString& text, int width) {
  // The room can come out negative in a very narrow row, hence the floor of 0.
  return label->fontMetrics().elidedText(text, Qt::ElideRight, std::max(0, width));
}

}  // namespace

std::string markerCategoryLabelKey(int iconId) {
  const std::string category = common::markerIconCategory(iconId);
  if (category == "terrain") return "text_terrain";
  if (category == "camera") return "text_camera";
  if (category == "travel") return "udl_category_travel";
  if (category == "building") return "udl_category_building";
  if (category == "nature") return "udl_category_nature";
  return "udl_category_general";
}

QString markerSummaryLine(const QWidget* messagesFrom, const user_data::MarkerClipboardEntry& marker) {
  const nlohmann::json json(marker.json);
  // A marker without a readable icon counts as icon 0.
  const int iconId = static_cast<int>(looseNumber(json, "icon").value_or(0));
  QString type = common::viewMessage(messagesFrom, markerCategoryLabelKey(iconId));
  // The port's function is optional; without it, or without a name for this icon, the category
  // word stands alone.
  if (const auto& label = markerSheetsHomePort.get().markerIconLabel) {
    if (const auto name = label(messagesFrom, iconId); name && !name->isEmpty()) type += QStringLiteral(" · ") + *name;
  }
  std::vector<std::string> details;
  if (const auto height = looseNumber(json, "height"); height && *height > 0) {
    details.push_back(common::viewMessage(messagesFrom, "text_height").toStdString() + " " +
                      common::formatHeight(*height));
  }
  if (const auto width = looseNumber(json, "width"); width && *width > 0) {
    details.push_back(common::viewMessage(messagesFrom, "text_width").toStdString() + " " +
                      common::formatHeight(*width));
  }
  // The presence of "bottomHeight" decides, not its value: with "bottomHeight" 0 and "heightAbove"
  // 5 the base is 0 and no base detail appears. Unlike height and width, a negative base is
  // listed.
  const auto base = json.contains("bottomHeight") ? looseNumber(json, "bottomHeight") : looseNumber(json, "heightAbove");
  if (base && *base != 0) {
    details.push_back(
        common::viewMessage(messagesFrom, "hmsel_marker_base", {{"value", common::formatHeight(*base)}}).toStdString());
  }
  if (const auto model = json.find("model");
      model != json.end() && model->is_string() && !base::trimmedText(model->get<std::string>()).empty()) {
    details.push_back(common::viewMessage(messagesFrom, "me_model_present").toStdString());
  }
  if (details.empty()) return type;
  std::string joined;
  for (std::size_t i = 0; i < details.size(); ++i) joined += (i > 0 ? " · " : "") + details[i];
  return common::viewMessage(messagesFrom, "hmsel_clipboard_marker_summary",
                             {{"type", type.toStdString()}, {"details", joined}});
}

CopiedMarkerRow::CopiedMarkerRow(user_data::MarkerClipboardEntry marker, common::GeoPoint target, SaveNew saveNew,
                                 std::function<void(const std::string&)> onSaved, const QWidget* messagesFrom,
                                 QWidget* parent)
    : QWidget(parent), marker_(std::move(marker)), target_(target), saveNew_(std::move(saveNew)),
      onSaved_(std::move(onSaved)) {
  const QWidget* texts = messagesFrom != nullptr ? messagesFrom : parent;
  const auto& colors = Theme::of(texts).colors();
  setCursor(Qt::PointingHandCursor);
  setObjectName("copied_marker_row");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 8, 12, 8);
  row->setSpacing(10);
  auto* icon = new QLabel(this);
  icon->setPixmap(platform::ui::materialIconPixmap("place", colors.accent, 22, devicePixelRatioF()));
  row->addWidget(icon);
  auto* column = new QVBoxLayout;
  column->setSpacing(2);
  const QString name = QString::fromStdString(marker_.title).trimmed();
  title_ = new QLabel(name.isEmpty() ? common::viewMessage(texts, "hmsel_marker") : name, this);
  title_->setFont(Theme::of(texts).font(1.0, 600));
  // With the Ignored policy the label's text does not set the row's width. Otherwise a long name
  // would widen the row, and the shortened text would in turn change the width it was cut for.
  title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  summary_ = new QLabel(markerSummaryLine(texts, marker_), this);
  summary_->setFont(Theme::of(texts).font(0.85));
  summary_->setStyleSheet(QStringLiteral("color:%1;").arg(colors.dimText.name()));
  summary_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  column->addWidget(title_);
  column->addWidget(summary_);
  row->addLayout(column, 1);
  action_ = new QLabel(common::viewMessage(texts, "action_paste"), this);
  action_->setFont(Theme::of(texts).font(0.95, 600));
  action_->setStyleSheet(QStringLiteral("color:%1;").arg(colors.accent.name()));
  row->addWidget(action_);
  spinner_ = new common::LoadingSpinner(18, 2, colors.accent, this);
  spinner_->hide();
  row->addWidget(spinner_);
  // The full texts stay on the labels' tooltips; the labels show them on one line.
  title_->setToolTip(title_->text());
  summary_->setToolTip(summary_->text());
}

// The label itself may hold a shortened text, so the full one is read from the tooltip.
QString CopiedMarkerRow::titleText() const { return title_->toolTip(); }
QString CopiedMarkerRow::summaryText() const { return summary_->toolTip(); }

// Brings the action, spinner and cursor in line with pasting_; call it after each change of that
// flag.
void CopiedMarkerRow::showPasting() {
  action_->setVisible(!pasting_);
  spinner_->setVisible(pasting_);
  setCursor(pasting_ ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

void CopiedMarkerRow::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  common::paintBorderedBox(painter, rect().adjusted(0, 0, -1, -1), colors.surfaceAlt, colors.border, 12);
}

// The room is the width less the margins (24), the icon with its spacing (32), the spacing before
// the action (10), the action or the 18 pixel spinner, whichever is wider, and 10 spare. A row 360
// wide with an action of 40 leaves 244. Taking the wider of the two keeps the texts from needing a
// new cut when the spinner replaces the action.
void CopiedMarkerRow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // One line each, with an ellipsis where the row is too narrow: the room
  // left beside the icon and the action.
  const int room = width() - 24 - 32 - 10 - std::max(action_->sizeHint().width(), 18) - 10;
  title_->setText(elidedTo(title_, title_->toolTip(), room));
  summary_->setText(elidedTo(summary_, summary_->toolTip(), room));
}

void CopiedMarkerRow::mouseReleaseEvent(QMouseEvent* event) {
  // Releasing outside the row cancels the tap.
  if (event->button() == Qt::LeftButton && rect().contains(event->pos()) && !pasting_) {
    platform::runDetached(pasteCopiedMarker());
  }
  QWidget::mouseReleaseEvent(event);
}

QCoro::Task<> CopiedMarkerRow::pasteCopiedMarker() {
  if (pasting_ || !saveNew_) co_return;
  // Tells after the save whether the row still exists; it has to be taken before the coroutine
  // suspends.
  QPointer<CopiedMarkerRow> self(this);
  pasting_ = true;
  showPasting();
  const user_data::MarkerRecord record = user_data::markerFromClipboardEntry(marker_, target_);
  const std::string name = record.title;
  // The copy keeps the callable and whatever it captured alive in the coroutine frame while the
  // save runs, even if the row and its saveNew_ are destroyed.
  const SaveNew save = saveNew_;
  // The saved marker changes the map, which may rebuild the sheet and take
  // this row with it; the announcement still goes out.
  const auto onSaved = onSaved_;
  std::exception_ptr failure;
  try {
    co_await save(record);
  } catch (...) {
    // The exception is only stored here, because the row may be gone and the error message needs
    // it as its context.
    failure = std::current_exception();
  }
  // Without the row only locals may be used, so this branch touches no member.
  if (!self) {
    if (!failure && onSaved) onSaved(name);
    co_return;
  }
  // Reset on success and failure alike, before either outcome is handled, so that the row takes
  // taps again.
  pasting_ = false;
  showPasting();
  if (failure) {
    const std::string error = platform::describeError(failure);
    platform::logLine("[markers] pasting a copied marker failed: " + error);
    common::showSnackMessage(this, common::viewMessage(this, "hmsel_could_not_save_marker", {{"error", error}}));
    co_return;
  }
  // This stays the last step because the callback may close the sheet that holds this row.
  if (onSaved) onSaved(name);
}

}  // namespace orvane::map
