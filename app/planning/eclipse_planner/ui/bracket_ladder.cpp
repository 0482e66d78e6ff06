/*
 * Two widgets that describe an exposure bracket: a compact summary with a status icon and a
 * chevron, and a ladder with one line per frame. Both are built completely in their constructors
 * from the values passed in, so a changed plan needs a new widget. The ladder works in two passes,
 * first collecting its lines and measuring their labels, then creating the rows with a common
 * label width.
 */
#include "planning/eclipse_planner/ui/bracket_ladder.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/format/value_formatters.h"
#include "common/l10n/view_message.h"
#include "planning/eclipse_planner/core/bracket_ladder_lines.h"
#include "planning/eclipse_planner/ui/eclipse_exposure_row_view.h"
#include "planning/exposure/timelapse/timelapse_card_texts.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

QString evLabel(double ev) {
  // Rounded to a tenth first, then printed with one decimal: 1.26 becomes "EV 1.3" and 2 becomes
  // "EV 2.0".
  return QStringLiteral("EV ") + QString::number(std::round(ev * 10) / 10, 'f', 1);
}

// HexArgb keeps the alpha channel, which the default form of name() would drop, turning a
// translucent theme colour opaque.
QString colorStyle(const QColor& color) { return QStringLiteral("color: %1;").arg(color.name(QColor::HexArgb)); }

}  // namespace

// The two icon names are settled in the initialiser list and stay fixed: covers picks the status
// icon, expanded the chevron. The widget does not toggle itself.
BracketPlanSummary::BracketPlanSummary(const EclipseBracketSpec& plan, bool expanded, QWidget* parent)
    : QWidget(parent),
      statusIcon_(plan.covers ? "check_circle" : "error"),
      chevronIcon_(expanded ? "expand_more" : "chevron_left") {
  setObjectName(QStringLiteral("bracketPlanSummary"));
  const auto& theme = platform::ui::Theme::of(parent != nullptr ? parent : this);
  const auto& colors = theme.colors();
  const QFont font = theme.font(0.72);
  const int h = QFontMetrics(font).height();
  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(6);
  auto* icon = new QLabel(this);
  icon->setPixmap(platform::ui::materialQIcon(statusIcon_, plan.covers ? colors.statusGood : colors.statusCaution, 13)
                      .pixmap(13, 13));
  line->addWidget(icon, 0, Qt::AlignVCenter);
  text_ = new QLabel(bracketPlanText(this, plan), this);
  text_->setWordWrap(true);  // at most two lines in the narrowest rows
  text_->setFont(font);
  text_->setStyleSheet(colorStyle(colors.dimText));
  // Caps the wrapped text at two lines; anything longer is cut off.
  text_->setMaximumHeight(2 * QFontMetrics(font).lineSpacing());
  line->addWidget(text_, 1, Qt::AlignVCenter);
  auto* chevron = new QLabel(this);
  // The chevron scales with the text height: a height of 10 px gives an icon of 17 px, centred in
  // a column 22 px wide.
  const int chevronSize = static_cast<int>(std::round(1.7 * h));
  chevron->setPixmap(platform::ui::materialQIcon(chevronIcon_, colors.dimText, chevronSize).pixmap(chevronSize, chevronSize));
  chevron->setFixedWidth(static_cast<int>(std::round(2.2 * h)));
  chevron->setAlignment(Qt::AlignCenter);
  line->addWidget(chevron, 0, Qt::AlignVCenter);
}

QString BracketPlanSummary::text() const { return text_->text(); }

BracketLadder::BracketLadder(const Inputs& inputs, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("bracketLadder"));
  const auto& theme = platform::ui::Theme::of(parent != nullptr ? parent : this);
  const auto& colors = theme.colors();
  const ExposureTriple& reference = inputs.reference;
  // The frames share the reference's ISO and f-number; the shutter time alone varies from line to
  // line.
  const auto frames = bracketLadderFrames(inputs.plan.frames, inputs.plan.step, inputs.centreEv,
                                          reference.shutterSeconds, inputs.longestUsableShutter);
  int widest = 0;
  // Collects the widest label in pixels. The weight matters because bold text runs wider than
  // medium text of the same size.
  const auto measure = [&](const QString& text, int weight) {
    widest = std::max(widest, QFontMetrics(theme.font(0.72, weight)).horizontalAdvance(text));
  };
  // The optional single shot goes in ahead of the frames, so it forms the top line of the ladder.
  if (inputs.referenceSingle) {
    // Its EV is not shown: the line is named, not numbered.
    const ExposureTriple& single = inputs.referenceSingle->second;
    const QString label = common::viewMessage(this, "eclipse_exposure_reference_single_shot");
    measure(label, 700);
    lines_.push_back({label,
                      QString::fromStdString(common::formatExposureTime(single.shutterSeconds) + " · f/" +
                                             common::formatNumberTrimmed(single.fNumber) + " · ISO " +
                                             std::to_string(single.iso)),
                      colors.accent, colors.text, true});
  }
  for (const BracketLadderFrame& frame : frames) {
    const QString label = evLabel(frame.ev);
    measure(label, frame.k == 0 ? 700 : 500);
    const QString value = QString::fromStdString(
        formatCameraExposure(CameraExposure{reference.iso, reference.fNumber, frame.shutterSeconds}));
    // A frame over the limit is coloured as bad in both columns, even if it is the centre frame (k
    // of 0), which otherwise gets the accent colour for its label.
    if (frame.overLimit) {
      lines_.push_back({label, value, colors.statusBad, colors.statusBad, frame.emphasised});
    } else {
      lines_.push_back({label, value, frame.k == 0 ? colors.accent : colors.dimText, colors.text, frame.emphasised});
    }
  }
  // The widest label plus a gap of 8 px, so 52 px gives 60. All rows use this width, which lines
  // their values up in one column; it can be known only after the last label has been measured.
  labelWidth_ = widest + 8;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(1);
  for (const Line& l : lines_) {
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(l.label, this);
    label->setFont(theme.font(0.72, l.emphasised ? 700 : 500));
    label->setStyleSheet(colorStyle(l.labelColor));
    label->setFixedWidth(labelWidth_);
    auto* value = new QLabel(l.value, this);
    value->setFont(theme.font(0.72, l.emphasised ? 700 : 400));
    value->setStyleSheet(colorStyle(l.valueColor));
    row->addWidget(label);
    row->addWidget(value, 1);
    column->addLayout(row);
  }
}

}  // namespace orvane::planning
