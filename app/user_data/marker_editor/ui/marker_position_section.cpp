/*
 * Edits a marker's position through two text fields and follows changes made to it elsewhere. Each
 * edit is filtered by its CoordinateField and reaches apply(), which parses both texts together
 * and, if the position changed, writes the record and notifies the owner. In the other direction
 * refresh() copies the record into the fields. `lastPosition_`, the position last exchanged with
 * the fields, links the two and keeps refresh() from overwriting text that is being typed.
 */
#include "user_data/marker_editor/ui/marker_position_section.h"

#include <QLabel>
#include <QAction>
#include <algorithm>
#include <QVBoxLayout>

#include "common/format/coordinate_formatters.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/shared_controls.h"
#include "platform/ui/theme.h"
#include "user_data/coordinates/core/coordinate_text.h"
#include "user_data/marker_editor/core/marker_field_texts.h"

namespace orvane::user_data {

namespace {

using platform::ui::Theme;

// The scene pin leaves the switch for the final return, so a value outside the enumerators also
// gets a usable key.
const char* originKey(PositionOrigin origin) {
  switch (origin) {
    case PositionOrigin::selectedPoint:
      return "pe_position_selected";
    case PositionOrigin::mapCenter:
      return "pe_position_map_center";
    case PositionOrigin::cameraPin:
      return "pe_position_camera_pin";
    case PositionOrigin::scenePin:
      break;
  }
  return "pe_position_scene_pin";
}

QLabel* smallLine(const QString& text, const QColor& colour, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font = Theme::of(parent).font();
  font.setPixelSize(12);
  label->setFont(font);
  label->setWordWrap(true);
  label->setStyleSheet(QStringLiteral("color: %1").arg(colour.name()));
  return label;
}

QLabel* fieldCaption(const QString& text, QWidget* parent) {
  auto* caption = new QLabel(text, parent);
  caption->setFont(Theme::of(parent).font(0.85, 600));
  return caption;
}

QString coordinateText(double degrees) { return QString::fromStdString(formatCoordinateInput(degrees)); }

}  // namespace

// Works on single characters and knows no words: "12.5° N (west)" becomes "12.5° N wes", since w,
// e and s double as compass letters. Whether the remaining text is a coordinate is decided later
// by the parser.
QString filterCoordinateText(const QString& text) {
  static const QString allowed = QString::fromUtf8("-+0123456789.,:; °'\"′″’”NSEWnsew");
  QString kept;
  kept.reserve(text.size());
  for (const QChar c : text) {
    if (allowed.contains(c)) kept.append(c);
  }
  return kept;
}

CoordinateField::CoordinateField(const QString& label, CoordinateFieldAction action, std::function<void()> onChanged,
                                 QWidget* parent)
    : QLineEdit(parent), action_(action) {
  setPlaceholderText(label);
  setAccessibleName(label);
  setInputMethodHints(Qt::ImhFormattedNumbersOnly | Qt::ImhPreferNumbers);
  const auto& colors = Theme::of(parent).colors();
  setStyleSheet(QStringLiteral("QLineEdit { border: none; border-bottom: 1px solid %1; background: transparent;"
                               " padding: 4px 0; }"
                               "QLineEdit:focus { border-bottom: 1px solid %2; }")
                    .arg(colors.border.name(), colors.accent.name()));
  // The shared clear control; shown while the field holds text.
  common::withClearButtonWhileText(this, [onChanged](const QString&) {
    if (onChanged) onChanged();
  });
  // Every edit, typed or pasted, is filtered in place before the owner hears of it.
  connect(this, &QLineEdit::textEdited, this, [this, onChanged](const QString& edited) {
    const QString kept = filterCoordinateText(edited);
    if (kept != edited) {
      // Moves the cursor back by the number of characters dropped: typing "a" into "12|3" gives
      // "12a3" with the cursor at 3, and the filtered "123" puts it at 2. It is read before
      // setText(), which moves the cursor to the end.
      const int cursor = cursorPosition() - static_cast<int>(edited.size() - kept.size());
      // setText() does not emit textEdited, so this handler does not run again and the owner hears
      // of the edit once, below.
      setText(kept);
      setCursorPosition(std::clamp(cursor, 0, static_cast<int>(kept.size())));
    }
    if (onChanged) onChanged();
  });
  connect(this, &QLineEdit::returnPressed, this, [this] {
    // Without a next field, Return ends the editing even when the action is `next`.
    if (action_ == CoordinateFieldAction::next && next_ != nullptr) {
      next_->setFocus();
    } else {
      clearFocus();
    }
  });
}

MarkerPositionSection::MarkerPositionSection(MarkerRecord& marker,
                                             std::function<void(const common::GeoPoint&)> onPositionChanged,
                                             std::optional<PositionOrigin> origin, QWidget* parent)
    : MarkerEditorSection("position", "my_location", common::viewMessage(parent, "me_card_position"), new QWidget,
                          false, parent),
      marker_(marker),
      onPositionChanged_(std::move(onPositionChanged)),
      lastPosition_(marker.position) {
  const auto text = [parent](std::string_view key) { return common::viewMessage(parent, key); };
  const Theme& theme = Theme::of(parent);
  auto* column = new QVBoxLayout(body());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (origin) {
    column->addWidget(smallLine(text(originKey(*origin)), theme.colors().dimText, body()));
    column->addSpacing(12);
  }
  latitude_ = new CoordinateField(text("text_latitude"), CoordinateFieldAction::next, [this] { apply(); }, body());
  latitude_->setObjectName("latitudeField");
  latitude_->setText(coordinateText(marker.position.latitude));
  longitude_ = new CoordinateField(text("text_longitude"), CoordinateFieldAction::done, [this] { apply(); }, body());
  longitude_->setObjectName("longitudeField");
  longitude_->setText(coordinateText(marker.position.longitude));
  // Done once both fields exist; this is what makes Return in the latitude field move on to the
  // longitude.
  latitude_->setNextField(longitude_);
  column->addWidget(fieldCaption(text("text_latitude"), body()));
  column->addWidget(latitude_);
  column->addSpacing(14);
  column->addWidget(fieldCaption(text("text_longitude"), body()));
  column->addWidget(longitude_);
  error_ = smallLine(text("hmsel_coordinates_invalid"), theme.colors().statusBad, body());
  error_->setObjectName("coordinatesInvalid");
  error_->setContentsMargins(0, 10, 0, 0);
  error_->hide();
  column->addWidget(error_);
  refresh();
}

// Runs on every edit, so it has to cope with half-typed input: the record changes only when both
// texts together parse to a different position.
void MarkerPositionSection::apply() {
  const QString latitude = latitude_->text().trimmed();
  const QString longitude = longitude_->text().trimmed();
  // A field that is empty or holds only spaces counts as unfinished, not as wrong: the error is
  // hidden and the marker keeps its last position.
  if (latitude.isEmpty() || longitude.isEmpty()) {
    setInvalid(false);
    return;
  }
  // The fields are joined into one "latitude, longitude" entry, so they go through the parser as a
  // pair. The current position is passed along with it.
  const std::string joined = (latitude + QStringLiteral(", ") + longitude).toStdString();
  const std::optional<common::GeoPoint> point =
      parseCoordinateEntryText(joined, marker_.position.latitude, marker_.position.longitude);
  if (!point) {
    setInvalid(true);
    return;
  }
  setInvalid(false);
  // An edit that leaves the value alone, such as a trailing zero, ends here without notifying the
  // owner.
  if (point->latitude == marker_.position.latitude && point->longitude == marker_.position.longitude) return;
  marker_.position = *point;
  // Has to be set before the callback: if that leads to refresh(), the positions already match and
  // the user's text stays as typed instead of being reformatted under the cursor.
  lastPosition_ = *point;
  setSummary(QString::fromStdString(common::formatCoordinatePair(point->latitude, point->longitude)));
  if (onPositionChanged_) onPositionChanged_(*point);
}

// Call this after the record's position was changed elsewhere. The summary is always renewed, but
// the fields are rewritten only if the position differs from the last one exchanged with them.
void MarkerPositionSection::refresh() {
  const common::GeoPoint& position = marker_.position;
  setSummary(QString::fromStdString(common::formatCoordinatePair(position.latitude, position.longitude)));
  if (position.latitude == lastPosition_.latitude && position.longitude == lastPosition_.longitude) return;
  lastPosition_ = position;
  latitude_->setText(coordinateText(position.latitude));
  longitude_->setText(coordinateText(position.longitude));
  // The fields now hold a position from the record, so an error about the earlier text no longer
  // applies. When the position has not moved, invalid text and its error both stay.
  setInvalid(false);
}

void MarkerPositionSection::setInvalid(bool invalid) {
  // The state is held in its own flag because a label's isVisible() also depends on its ancestors
  // and is false while they are hidden.
  invalid_ = invalid;
  error_->setVisible(invalid);
}

}  // namespace orvane::user_data
