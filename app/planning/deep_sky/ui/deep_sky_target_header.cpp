/*
 * Lays out the facts of one deep-sky object as pairs of label-and-value cells, with an optional
 * title row above. The texts need a localization scope among the widget's ancestors, so the
 * constructor tries to build and, if there is none yet, later widget events try again until it
 * succeeds once. After that the contents stay as built: the position and the choice whether it can
 * be tapped are not worked out again. Values that are absent become a dash before they reach a
 * cell.
 */
#include "planning/deep_sky/ui/deep_sky_target_header.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

#include "common/format/small_values.h"
#include "common/format/value_formatters.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/themed_text.h"
#include "planning/deep_sky/core/deep_sky_type_groups.h"
#include "planning/deep_sky/core/sky_names.h"
#include "planning/deep_sky/current_horizontal_position.h"
#include "planning/deep_sky/ports.h"
#include "planning/deep_sky/ui/ink_frame.h"
#include "planning/deep_sky/ui/sky_name_locale_of.h"
#include "planning/deep_sky/ui/sky_target_badges.h"

namespace orvane::planning {

namespace {

const QString kMissing = QStringLiteral("\u2014");

// Handed to ThemedText as a function of the theme's colours rather than as one fixed colour.
QColor dim(const platform::ui::ThemeColors& colors) { return colors.dimText; }

// Keeps one decimal, so 8.44 reads "8.4".
QString magnitudeText(const std::optional<double>& magnitude) {
  if (!magnitude) return kMissing;
  return QString::number(*magnitude, 'f', 1);
}

// Rounds to a whole number with halves going up, so 2.5 reads "3'" and 0.4 reads "0'".
QString sizeText(const std::optional<double>& majorAxis) {
  if (!majorAxis) return kMissing;
  return QString::number(std::llround(*majorAxis)) + QStringLiteral("'");
}

// The altitude is formatted with its sign, the azimuth as a plain whole number: 134.6 gives
// "135°". The compass point is taken from the unrounded azimuth.
QString positionText(const std::optional<astro::AltAz>& position) {
  if (!position) return kMissing;
  return QString::fromStdString(common::formatSignedWholeDegrees(position->altitude) + ", " +
                                std::to_string(std::llround(position->azimuth)) + "° (" +
                                common::compassPointAbbrev(position->azimuth) + ")");
}

// The equal stretch of 1 gives both cells the same share of the width, so the columns of the two
// fact rows line up. The row has no parent until the caller adds it to a layout.
QHBoxLayout* cellRow(HeaderFactCell* first, HeaderFactCell* second) {
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->addWidget(first, 1);
  row->addWidget(second, 1);
  return row;
}

}  // namespace

// Whether the cell is tappable is recorded from the action before the body moves the action into
// the frame; testing it afterwards would be unreliable.
HeaderFactCell::HeaderFactCell(QString label, QString value, std::function<void()> action, QWidget* parent)
    : QWidget(parent), label_(std::move(label)), value_(std::move(value)), tappable_(static_cast<bool>(action)) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  QVBoxLayout* column = outer;
  if (tappable_) {
    auto* frame = new InkFrame(std::move(action), {.radius = 8, .padding = {4, 4, 4, 4}}, this);
    frame->setObjectName(QStringLiteral("tapArea"));
    outer->addWidget(frame);
    column = frame->column();
  } else {
    // The same 4-pixel inset as the ink frame's padding, so plain and tappable cells side by side
    // keep their texts aligned.
    outer->setContentsMargins(4, 4, 4, 4);
  }
  column->setSpacing(2);
  column->addWidget(new common::ThemedText(label_, {.sizeFactor = 0.72, .color = dim}));
  column->addWidget(new common::ThemedText(value_, {.weight = 700}));
}

DeepSkyTargetHeader::DeepSkyTargetHeader(common::DeepSkyObject object, bool showTitle, QWidget* parent)
    : QWidget(parent), object_(std::move(object)), showTitle_(showTitle) {
  build();
}

// ParentChange reaches only the widget that is itself reparented. If an ancestor is put under the
// scope later, this header hears nothing of it, and Polish or Show gives it the next chance.
// Building comes before the base handling, so the contents exist when the event is processed
// further.
bool DeepSkyTargetHeader::event(QEvent* event) {
  if (event->type() == QEvent::ParentChange || event->type() == QEvent::Polish ||
      event->type() == QEvent::Show) {
    build();
  }
  return QWidget::event(event);
}

void DeepSkyTargetHeader::build() {
  // Its texts come from the messages above it: a header made before it has a
  // place waits for one.
  if (built_ || !common::LocalizationScope::nearest(this)) return;
  // Set before anything is created, because the events that call this method keep arriving and a
  // widget can have only one layout.
  built_ = true;
  const std::optional<SkyNameLocale> locale = skyNameLocaleOf(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  if (showTitle_) {
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(new FilledGlyphSquare(22, platform::ui::Theme::of(this).colors().accent, this), 0,
                   Qt::AlignVCenter);
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    auto* title = new common::ThemedText(QString::fromStdString(deepSkyDisplayTitle(locale, object_)),
                                         {.sizeFactor = 1.15, .weight = 700, .maxLines = 2});
    title->setObjectName(QStringLiteral("headerTitle"));
    names->addWidget(title);
    names->addWidget(new common::ThemedText(QString::fromStdString(deepSkyTypeName(object_.type)),
                                            {.sizeFactor = 0.85, .color = dim}));
    row->addLayout(names, 1);
    // The title and type labels were made without a parent; adding the row to the header's
    // installed layout makes them its children, and so owned by it.
    column->addLayout(row);
  }
  column->addLayout(cellRow(new HeaderFactCell(common::viewMessage(this, "text_magnitude"),
                                               magnitudeText(object_.magnitude), {}, this),
                            new HeaderFactCell(common::viewMessage(this, "deep_sky_size"),
                                               sizeText(object_.majorAxis), {}, this)));
  // Computed once, and the same value serves both the text and the aim action, so the camera goes
  // to the position the cell shows.
  const std::optional<astro::AltAz> position = currentHorizontalPosition(object_);
  std::function<void()> aim;
  // The action stays empty unless there is a position, the camera port is filled and it offers
  // aiming. An empty action makes the cell below a plain, untappable one.
  if (position && deepSkyCameraPort.filled() && deepSkyCameraPort.get().aimCameraAt) {
    aim = [position] { deepSkyCameraPort.get().aimCameraAt(position->azimuth, position->altitude); };
  }
  // An empty constellation is caught here so that the label lookup is not asked for an empty name.
  const QString constellation =
      object_.constellation.empty() ? kMissing
                                    : QString::fromStdString(constellationLabel(locale, object_.constellation));
  auto* where = new HeaderFactCell(common::viewMessage(this, "deep_sky_alt_az"), positionText(position),
                                   std::move(aim), this);
  where->setObjectName(QStringLiteral("altAz"));
  column->addLayout(cellRow(where, new HeaderFactCell(common::viewMessage(this, "text_constellation"),
                                                      constellation, {}, this)));
}

}  // namespace orvane::planning
