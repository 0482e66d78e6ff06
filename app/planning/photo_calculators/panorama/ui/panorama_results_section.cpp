/*
 * Turns a finished shot plan into a column of text lines: a rotation tile on top, labelled values
 * below it and, for plans that call for one, a table of rows. setPlan is the only entry point that
 * fills the column. It empties it first and then appends from top to bottom through the add
 * methods, so the order of its calls is the order on screen. Each visible value is also recorded
 * in shown_, which has to stay in step with the widgets.
 */
#include "planning/photo_calculators/panorama/ui/panorama_results_section.h"

#include <QLabel>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

#include "base/number_text.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/tool_page_controls.h"
#include "planning/exposure/ui/tool_page_parts.h"
#include "planning/photo_calculators/panorama/core/panorama_results.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

using common::viewMessage;

// Plan formatters return std::string while the widgets take QString, so formatted values pass
// through here.
QString text(const std::string& s) { return QString::fromStdString(s); }
QString degrees(double value) { return text(formatPanoramaDegrees(value)); }

}  // namespace

PanoramaResultsSection::PanoramaResultsSection(QWidget* parent) : QWidget(parent) {
  setObjectName("panoramaResults");
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
}

// Adds the widget and its record together; a line added to the column alone would be missing from
// shownLines().
void PanoramaResultsSection::addLine(const QString& label, const QString& value, bool emphasised) {
  column_->addWidget(new common::LabeledValueRow({.label = label, .value = value, .emphasised = emphasised}, this));
  shown_.emplace_back(label, value);
}

void PanoramaResultsSection::addTableHeading(const QString& heading) {
  const auto& theme = platform::ui::Theme::of(this);
  auto* label = new QLabel(heading, this);
  QFont font = theme.font(0.85);
  font.setWeight(QFont::Bold);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, theme.colors().accent);
  label->setPalette(palette);
  label->setContentsMargins(0, 8, 0, 2);
  column_->addWidget(label);
  // A heading has no value, so it is recorded with an empty second text and still keeps its place
  // in the order.
  shown_.emplace_back(heading, QString());
}

void PanoramaResultsSection::addTableLine(const QString& label, const QString& value) {
  const auto& theme = platform::ui::Theme::of(this);
  auto* line = new QWidget(this);
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 5, 0, 5);
  // Stretch 1 gives the label all the spare width, which pushes the value to the right edge.
  row->addWidget(caption(label, line), 1);
  auto* shown = new QLabel(value, line);
  QFont font = theme.font(1.0);
  font.setWeight(QFont::DemiBold);
  shown->setFont(font);
  row->addWidget(shown);
  column_->addWidget(line);
  shown_.emplace_back(label, value);
}

void PanoramaResultsSection::setPlan(std::shared_ptr<const PanoramaShotPlan> plan, double focalLengthMm,
                                     const common::CameraSensor& camera) {
  // The widgets and their record are emptied together before the null check, so a null plan leaves
  // an empty section and no lines from the plan before it.
  clearLayout(column_);
  shown_.clear();
  if (!plan) return;
  const auto rows = ordinaryRows(*plan);
  // Counts what ordinaryRows returns, not plan->rows, so this choice can differ from the row count
  // in the total further down.
  const bool multiRow = rows.size() >= 2;

  const QString title = viewMessage(this, multiRow ? "pano_rotation_per_row" : "pano_rotation_step");
  // With two or more ordinary rows the turn may differ from row to row, so the tile shows their
  // range; otherwise the horizon row's step is the whole answer.
  const QString rotation = multiRow ? text(yawStepRange(rows)) : degrees(plan->horizonYawStep);
  auto* tile = new common::ResultTile({.title = title, .value = rotation}, this);
  tile->setObjectName("panoramaRotationTile");
  column_->addWidget(tile);
  shown_.emplace_back(title, rotation);
  // The hint needs both several rows and a full turn; a partial sweep such as 180 degrees goes
  // without it.
  if (multiRow && plan->horizontalSweep >= 360) {
    auto* hint = caption(viewMessage(this, "pano_rotation_auto_hint"), this);
    hint->setObjectName("panoramaRotationHint");
    column_->addWidget(hint);
  }

  const QString focal = plan->fisheyeCircle
                            ? text(formatCompactNumber(focalLengthMm)) + " mm · " + viewMessage(this, "pano_fisheye_short")
                            : text(base::roundedText(focalLengthMm)) + " mm";
  addLine(viewMessage(this, "text_focal_length"), focal);
  addLine(viewMessage(this, "pano_frame_aov"),
          viewMessage(this, "focal_hv_aov",
                      {{"h", formatPanoramaDegrees(plan->frameH)}, {"v", formatPanoramaDegrees(plan->frameV)}}));
  // Scales by sensor width against the 36 mm of a full frame: 24 mm on an 18 mm wide sensor gives
  // 24 * 36 / 18 = 48 mm. A width of 0 would divide by zero, so the focal length then stands
  // unscaled.
  const double equivalent = camera.widthMm > 0 ? focalLengthMm * 36 / camera.widthMm : focalLengthMm;
  addLine(viewMessage(this, "focal_equiv_35mm"), text(base::roundedText(equivalent)) + " mm");
  addLine(viewMessage(this, "pano_total_frames"),
          viewMessage(this, "pano_frame_count", {{"count", std::int64_t{plan->countShots()}}}) + " · " +
              viewMessage(this, "pano_sphere_rows", {{"count", static_cast<std::int64_t>(plan->rows.size())}}),
          true);
  // A row step of 0 means there is no tilt between rows to report, so the line is left out.
  if (plan->rowStep > 0) addLine(viewMessage(this, "pano_tilt_step"), degrees(plan->rowStep));

  if (!showsRowTable(*plan)) return;
  // The table arrives already ordered, with headings mixed in as lines of their own kind; headings
  // are handled first and skip the label and value code.
  for (const PanoramaRowLine& line : panoramaRowTable(*plan)) {
    using Kind = PanoramaRowLine::Kind;
    if (line.kind == Kind::skyHeading) {
      addTableHeading(viewMessage(this, "text_sky"));
      continue;
    }
    if (line.kind == Kind::groundHeading) {
      addTableHeading(viewMessage(this, "pano_ground_section"));
      continue;
    }
    const QString label = line.kind == Kind::zenith  ? viewMessage(this, "pano_zenith")
                          : line.kind == Kind::nadir ? viewMessage(this, "pano_nadir")
                                                     : viewMessage(this, "pano_row_at", {{"elev", formatPanoramaDegrees(line.pitch)}});
    QString value = viewMessage(this, "pano_shots", {{"count", std::int64_t{line.shotCount}}});
    // The turn is optional per line; without one the value is the shot count alone.
    if (line.yawStep) value += " / " + degrees(*line.yawStep);
    addTableLine(label, value);
  }
}

}  // namespace orvane::planning
