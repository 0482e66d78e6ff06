/*
 * Lays out a compact card for one asteroid, with figures computed for a single instant. The
 * constructor does all the work: it computes the position, derives the horizontal angles from it
 * and fills a two by two grid under an optional header. Nothing is refreshed afterwards, so
 * another instant needs a new widget. Only the altitude and azimuth cell can react to a tap, which
 * goes out through the home's sky target port.
 */
#include "weather/bodies/ui/asteroid_target_summary.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <cmath>

#include "common/format/small_values.h"
#include "common/format/value_formatters.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/themed_text.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "weather/bodies/core/small_body_position.h"
#include "weather/bodies/ports.h"
#include "weather/bodies/small_body_horizontal.h"
#include "weather/bodies/ui/asteroid_result_row.h"

namespace orvane::weather {
namespace {

using common::ThemedText;

QColor dimColour(const platform::ui::ThemeColors& colors) { return colors.dimText; }

// A label over a value; with an action the whole cell is tappable.
class SummaryCell : public QWidget {
 public:
  // An empty onTap makes a plain cell that keeps the normal cursor.
  SummaryCell(const QString& label, const QString& value, std::function<void()> onTap, QWidget* parent)
      : QWidget(parent), onTap_(std::move(onTap)) {
    setObjectName("asteroidSummaryCell");
    if (onTap_) setCursor(Qt::PointingHandCursor);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(new ThemedText(label, {.sizeFactor = 0.72, .color = dimColour}, this));
    auto* valueText = new ThemedText(value, {.weight = 700}, this);
    valueText->setObjectName("asteroidSummaryValue");
    column->addWidget(valueText);
  }

 protected:
  // The release is accepted even without an action, so a tap on a plain cell goes no further up to
  // the parent widgets.
  void mouseReleaseEvent(QMouseEvent* event) override {
    event->accept();
    if (onTap_ && rect().contains(event->position().toPoint())) onTap_();
  }

 private:
  std::function<void()> onTap_;
};

}  // namespace

AsteroidTargetSummary::AsteroidTargetSummary(const SmallBodyElements& asteroid, bool showHeader,
                                             const base::DateTime& instant, QWidget* parent)
    : QWidget(parent) {
  setObjectName("asteroidTargetSummary");
  const SmallBodyPosition position = computeSmallBodyPosition(asteroid, instant);
  const std::optional<HorizontalAngles> horizontal = smallBodyHorizontal(position);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  if (showHeader) {
    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    auto* icon = new QLabel(this);
    icon->setPixmap(platform::ui::materialIconPixmap("scatter_plot", platform::ui::Theme::of(this).colors().accent, 24));
    header->addWidget(icon, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->addWidget(new ThemedText(smallBodyDisplayName(this, asteroid), {.sizeFactor = 1.15, .weight = 700, .maxLines = 2}, this));
    titles->addWidget(new ThemedText(orbitClassLabel(this, asteroid.classCode), {.sizeFactor = 0.72, .color = dimColour}, this));
    header->addLayout(titles, 1);
    column->addLayout(header);
  }
  // Without horizontal angles the dash stays and aim stays empty, so the cell is not tappable.
  QString altAz = QStringLiteral("—");
  std::function<void()> aim;
  if (horizontal) {
    // The azimuth is rounded only for display, 212.4 to "212°"; the compass point is taken from
    // the unrounded value.
    altAz = QString::fromStdString(common::formatSignedWholeDegrees(horizontal->altitude)) + ", " +
            QString::number(std::lround(horizontal->azimuth)) + "° (" +
            QString::fromStdString(common::compassPointAbbrev(horizontal->azimuth)) + ")";
    if (const auto& port = bodiesHomeSkyTargetPort.get(); port.aimCameraAt) {
      // The function and the angles are captured by value because the action outlives this
      // constructor, and a reference to the local angles would dangle. A tap therefore aims at the
      // angles shown in the cell, not at newly computed ones. The port takes azimuth first, the
      // reverse of the printed order.
      aim = [aimAt = port.aimCameraAt, h = *horizontal] { aimAt(h.azimuth, h.altitude); };
    }
  }
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(16);
  grid->setVerticalSpacing(10);
  grid->addWidget(new SummaryCell(common::viewMessage(this, "text_magnitude"), fixedText(position.magnitude, 1), {}, this), 0, 0);
  grid->addWidget(new SummaryCell(common::viewMessage(this, "asteroid_viviz_distance"), fixedText(position.delta, 3) + " AU", {}, this), 0, 1);
  grid->addWidget(new SummaryCell(common::viewMessage(this, "deep_sky_alt_az"), altAz, aim, this), 1, 0);
  grid->addWidget(new SummaryCell(common::viewMessage(this, "text_elongation"), fixedText(position.elongation, 0) + "°", {}, this), 1, 1);
  column->addLayout(grid);
}

}  // namespace orvane::weather
