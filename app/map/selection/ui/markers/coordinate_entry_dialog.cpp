/*
 * Lets the user type a latitude and a longitude and hands the resulting point back through the
 * dialog's JSON answer. Every change of a field runs refresh, which parses both texts again and
 * sets the error line and the Set button. Set and Return both run submit, which closes the dialog
 * with the point, and showCoordinateEntry turns that answer back into a GeoPoint.
 */
#include "map/selection/ui/markers/coordinate_entry_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "base/number_text.h"
#include "common/l10n/view_message.h"
#include "common/widgets/dialogs/app_dialogs.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "map/selection/ui/markers/coordinate_text_field.h"
#include "map/selection/ui/markers/marker_dialog_frame.h"
#include "platform/ui/theme.h"
#include "user_data/coordinates/core/coordinate_text.h"

namespace orvane::map {

using platform::ui::Theme;

std::string formatCoordinateInput(double value) { return base::trimmedSixDecimals(value); }

CoordinateEntryDialog::CoordinateEntryDialog(const common::GeoPoint& initial, const QWidget* context,
                                             QWidget* parent)
    : QWidget(parent), initial_(initial) {
  // Texts and theme come from the context when there is one, since this widget need not be in the
  // caller's widget tree while it is being built.
  const QWidget* texts = context != nullptr ? context : this;
  const auto text = [texts](std::string_view key) { return common::viewMessage(texts, key); };

  auto* content = new QWidget;
  content->setMaximumWidth(360);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  auto* hint = new QLabel(text("hmsel_coordinates_format"));
  hint->setObjectName("coordinate_entry_hint");
  hint->setWordWrap(true);
  hint->setFont(Theme::of(texts).font(0.9));
  column->addWidget(hint);
  // Both callbacks use members that are still null here. That holds because the fields connect
  // them only after their initial text is set, so none runs before the final refresh.
  const auto changed = [this] { refresh(); };
  const auto submitted = [this] { submit(); };
  latitude_ = new CoordinateTextField(QString::fromStdString(formatCoordinateInput(initial.latitude)),
                                      text("text_latitude"), true, CoordinateTextField::KeyboardAction::next,
                                      changed, submitted);
  longitude_ = new CoordinateTextField(QString::fromStdString(formatCoordinateInput(initial.longitude)),
                                       text("text_longitude"), false, CoordinateTextField::KeyboardAction::done,
                                       changed, submitted);
  for (auto [label, field] : {std::pair{text("text_latitude"), latitude_}, {text("text_longitude"), longitude_}}) {
    auto* caption = new QLabel(label);
    caption->setFont(Theme::of(texts).font(0.85, 600));
    column->addWidget(caption);
    column->addWidget(field);
  }
  error_ = new QLabel(text("hmsel_coordinates_invalid"));
  error_->setObjectName("coordinate_entry_error");
  error_->setStyleSheet(QStringLiteral("color:%1;").arg(Theme::of(texts).colors().statusBad.name()));
  column->addWidget(error_);

  auto* scroll = new QScrollArea;
  scroll->setWidget(content);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setMaximumWidth(360);
  scroll->setMinimumWidth(360);
  // The hint wraps, so the height the content needs depends on the width.
  const int contentHeight = content->hasHeightForWidth() ? content->heightForWidth(360) : content->sizeHint().height();
  // The dialog is as tall as its content up to 420 pixels: content 300 tall gets 300, while
  // content 600 tall gets a minimum of 420 and scrolls.
  scroll->setMinimumHeight(std::min(420, contentHeight));
  scroll->viewport()->setAutoFillBackground(false);
  content->setAutoFillBackground(false);

  frame_ = new MarkerDialogFrame(
      text("hmsel_enter_coordinates"), scroll,
      {{.label = text("action_cancel"), .objectName = "coordinate_entry_cancel"},
       {.label = text("action_set"), .look = MarkerDialogAction::Look::filled, .onPressed = submitted,
        .objectName = "coordinate_entry_set"}},
      400, this);
  // The buttons are looked up by their labels, so these keys must stay the same as those in the
  // action list above.
  cancel_ = frame_->button(text("action_cancel"));
  set_ = frame_->button(text("action_set"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(frame_);
  // Sets the first state of the error line and Set; it has to come after both exist.
  refresh();
}

// Parsed afresh from the two texts at each call, with the initial point as a further input, so
// there is no stored result to keep in step.
std::optional<common::GeoPoint> CoordinateEntryDialog::typedPoint() const {
  return user_data::parseCoordinateFields(latitude_->text().toStdString(), longitude_->text().toStdString(),
                                          initial_);
}

void CoordinateEntryDialog::submit() {
  const auto point = typedPoint();
  // Return in a field gets here even while Set is disabled, so the point has to be checked again.
  if (!point) return;
  common::closeSheetOrPop(this, nlohmann::json{{"lat", point->latitude}, {"lng", point->longitude}});
}

void CoordinateEntryDialog::refresh() {
  const bool valid = typedPoint().has_value();
  // Two blank fields without a point leave Set disabled but show no error, so a user who has just
  // cleared them is not told off.
  const bool anyText = !latitude_->text().trimmed().isEmpty() || !longitude_->text().trimmed().isEmpty();
  error_->setVisible(!valid && anyText);
  set_->setEnabled(valid);
}

// The initial point is taken by value because the coroutine outlives the call expression. The
// context is kept as a bare pointer and must still be alive when the builder runs.
QCoro::Task<std::optional<common::GeoPoint>> showCoordinateEntry(const QWidget* context, common::GeoPoint initial) {
  common::PageBuilder builder = [initial, context] { return new CoordinateEntryDialog(initial, context); };
  const nlohmann::json answer = co_await common::showAdaptiveDialog(std::move(builder), context);
  // Any answer other than an object with both keys, such as the empty one of a cancelled dialog,
  // counts as no point.
  if (!answer.is_object() || !answer.contains("lat") || !answer.contains("lng")) co_return std::nullopt;
  co_return common::GeoPoint{answer.at("lat").get<double>(), answer.at("lng").get<double>()};
}

}  // namespace orvane::map
