#include "planning/eclipse_planner/ui/eclipse_exposure_row_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "common/context/engine_date_time.h"
#include "common/format/date_formatters.h"
#include "common/format/value_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/view_message.h"
#include "planning/eclipse_planner/exports/core/eclipse_exposure_csv.h"
#include "planning/eclipse_planner/exports/core/exposure_card_layout.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

// The shares of the row's width: phase, EV, shutter, aperture, ISO.
constexpr int kColumnStretch[] = {5, 2, 3, 3, 2};
constexpr int kExpandWidth = 24;

QLabel* cell(const QString& text, QWidget* parent, Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(alignment);
  return label;
}

void addCells(QHBoxLayout* line, const std::vector<QWidget*>& cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) line->addWidget(cells[i], kColumnStretch[i]);
}

QString evText(double ev) { return QString::fromStdString(common::formatNumberTrimmed(std::round(ev * 10) / 10)); }
QString shutterCell(double seconds) { return QString::fromStdString(common::formatExposureTime(seconds)); }
QString apertureCell(double fNumber) {
  return QStringLiteral("f/") + QString::fromStdString(common::formatNumberTrimmed(fNumber));
}

// The bracket the row is shot with when it has several frames to list.
std::optional<EclipseBracketSpec> listedBracket(const EclipseExposureRowView::Inputs& inputs) {
  if (!inputs.row.bracketBaseExposure) return std::nullopt;
  auto bracket = exportBracketSpec(inputs.row, inputs.changes.belowHorizon, inputs.bracketsOn, inputs.bracketShots);
  if (!bracket || bracket->frames <= 1 || !(bracket->step > 0)) return std::nullopt;
  return bracket;
}

// The bracket the row shows its EV span and summary for: brackets on, the
// body up, several frames and a step.
std::optional<EclipseBracketSpec> shownBracket(const EclipseExposureRowView::Inputs& inputs) {
  auto bracket = exportBracketSpec(inputs.row, inputs.changes.belowHorizon, inputs.bracketsOn, inputs.bracketShots);
  if (!bracket || bracket->frames <= 1 || !(bracket->step > 0)) return std::nullopt;
  return bracket;
}

bool hasNote(const EclipseExposureRow& row) { return row.note && !row.note->empty(); }

}  // namespace

QString bracketPlanText(const QObject* context, const EclipseBracketSpec& bracket) {
  return common::viewMessage(context, "eclipse_exposure_bracket_plan",
                             {{"count", std::int64_t{bracket.frames}},
                              {"step", csvFixedNumber(bracket.step, 1)},
                              {"coverage", csvFixedNumber(bracket.step * (bracket.frames - 1), 1)}});
}

EclipseExposureTableHeader::EclipseExposureTableHeader(int discWidth, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("eclipseExposureTableHeader"));
  const auto& theme = platform::ui::Theme::of(parent != nullptr ? parent : this);
  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(18, 4, 18, 4);
  std::vector<QWidget*> cells = {cell(common::viewMessage(this, "text_phase"), this, Qt::AlignLeft | Qt::AlignVCenter),
                                 cell(QStringLiteral("EV"), this), cell(common::viewMessage(this, "text_shutter"), this),
                                 cell(common::viewMessage(this, "text_aperture"), this),
                                 cell(common::viewMessage(this, "text_iso"), this)};
  for (QWidget* c : cells) {
    c->setFont(theme.font(0.72, 700));
    c->setStyleSheet(QStringLiteral("color: %1;").arg(theme.colors().dimText.name()));
  }
  if (discWidth > 0) line->addSpacing(discWidth + line->spacing());
  addCells(line, cells);
  line->addSpacing(kExpandWidth + line->spacing());
}

EclipseExposureRowView::EclipseExposureRowView(const Inputs& inputs, QWidget* parent)
    : QWidget(parent), current_(inputs.current && !inputs.changes.belowHorizon), onTap_(inputs.onTap) {
  setObjectName(QStringLiteral("eclipseExposureRow"));
  const auto& theme = platform::ui::Theme::of(parent != nullptr ? parent : this);
  const auto& colors = theme.colors();
  const auto& row = inputs.row;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(18, 6, 18, 6);
  column->setSpacing(2);
  auto* line = new QHBoxLayout;
  line->setContentsMargins(0, 0, 0, 0);
  column->addLayout(line);
  if (inputs.disc) {
    inputs.disc->setParent(this);
    line->addWidget(inputs.disc);
  }
  auto* phase = new QWidget(this);
  auto* phaseColumn = new QVBoxLayout(phase);
  phaseColumn->setContentsMargins(0, 0, 0, 0);
  phaseColumn->setSpacing(0);
  label_ = new QLabel(QString::fromStdString(row.label.value_or("")), phase);
  label_->setWordWrap(true);
  label_->setFont(theme.font(0.85, 700));
  const bool unavailable = inputs.changes.belowHorizon;
  auto* timeLine = new QHBoxLayout;
  timeLine->setContentsMargins(0, 0, 0, 0);
  timeLine->setSpacing(4);
  auto* time = new QLabel(
      QString::fromStdString(common::formatTimeWithSeconds(common::formatContextOf(parent != nullptr ? parent : this),
                                                           common::displayClockAt(base::ZonedDateTime(row.time)))),
      phase);
  time->setObjectName(QStringLiteral("eclipseRowTime"));
  time->setFont(theme.font(0.72, 700));
  time->setStyleSheet(QStringLiteral("color: %1;").arg((unavailable ? colors.dimText : colors.accent).name()));
  timeLine->addWidget(time);
  if (unavailable) {
    // The body is down at this time: it cannot be shot.
    auto* down = new QLabel(phase);
    down->setObjectName(QStringLiteral("eclipseRowDown"));
    down->setPixmap(platform::ui::materialIconPixmap("visibility_off", colors.statusBad, 14, devicePixelRatioF()));
    timeLine->addWidget(down);
  }
  timeLine->addStretch(1);
  // Without a label the time line comes first.
  if (label_->text().isEmpty()) {
    label_->hide();
  } else {
    phaseColumn->addWidget(label_);
  }
  phaseColumn->addLayout(timeLine);
  label_->setStyleSheet(QStringLiteral("color: %1;").arg((unavailable ? colors.dimText : colors.text).name()));
  const auto shown = shownBracket(inputs);
  if (shown) {
    // With a bracket the line gives the EV span the frames cover.
    const BracketEvRange range = bracketEvRange(row, *shown);
    evRange_ = cell(common::viewMessage(this, "eclipse_exposure_ev_range",
                                        {{"low", csvFixedNumber(range.low, 1)}, {"high", csvFixedNumber(range.high, 1)}}),
                    this, Qt::AlignLeft | Qt::AlignVCenter);
    evRange_->setObjectName(QStringLiteral("eclipseRowEvRange"));
    // The span gives way to the phase column; two lines at most.
    evRange_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    evRange_->setWordWrap(true);
    evRange_->setFont(theme.font(0.85, 700));
    evRange_->setStyleSheet(QStringLiteral("color: %1;").arg(colors.text.name()));
    line->addWidget(phase, kColumnStretch[0]);
    line->addWidget(evRange_, kColumnStretch[1] + kColumnStretch[2] + kColumnStretch[3] + kColumnStretch[4]);
  } else {
    const QString dash = QStringLiteral("—");
    auto* ev = cell(unavailable ? dash : evText(row.ev), this);
    ev->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    shutter_ = cell(unavailable ? dash : shutterCell(row.exposure.shutterSeconds), this);
    aperture_ = cell(unavailable ? dash : apertureCell(row.exposure.fNumber), this);
    iso_ = cell(unavailable ? dash : QString::number(row.exposure.iso), this);
    const auto paint = [&](QLabel* c, bool highlighted) {
      const QColor ink = unavailable ? colors.dimText : (highlighted ? colors.accent : colors.text);
      c->setStyleSheet(QStringLiteral("color: %1;").arg(ink.name()));
      c->setFont(theme.font(0.85, 700));
    };
    paint(ev, false);
    paint(shutter_, inputs.changes.shutterChanged);
    paint(aperture_, inputs.changes.apertureChanged);
    paint(iso_, inputs.changes.isoChanged);
    addCells(line, {phase, ev, shutter_, aperture_, iso_});
  }
  if (inputs.applied) {
    common::ExposureSetting planned;
    planned.iso = row.exposure.iso;
    planned.fNumber = row.exposure.fNumber;
    planned.shutterSeconds = row.exposure.shutterSeconds;
    if (!common::sameExposureSetting(planned, &*inputs.applied)) {
      const common::ExposureSetting& a = *inputs.applied;
      applied_ = new QLabel(
          QString::fromStdString(common::formatExposureTime(a.shutterSeconds) + " · f/" +
                                 common::formatNumberTrimmed(a.fNumber) + " · ISO " + std::to_string(a.iso) + "  " +
                                 formatEvDifferenceThirds(row.exposure, a.iso, a.fNumber, a.shutterSeconds)),
          this);
      applied_->setObjectName(QStringLiteral("eclipseRowApplied"));
      applied_->setWordWrap(true);
      applied_->setFont(theme.font(0.85 * 0.85, 600));
      applied_->setStyleSheet(QStringLiteral("color: %1;").arg(colors.statusGood.name()));
      column->addWidget(applied_);
    }
  }
  if (hasNote(row) || listedBracket(inputs)) {
    expand_ = new QToolButton(this);
    expand_->setObjectName(QStringLiteral("eclipseRowExpand"));
    expand_->setAutoRaise(true);
    expand_->setIcon(platform::ui::materialQIcon(inputs.expanded ? "expand_less" : "expand_more", colors.dimText, 18));
    expand_->setToolTip(common::viewMessage(this, inputs.expanded ? "text_hide_details" : "action_show_details"));
    if (inputs.onToggleExpanded) connect(expand_, &QToolButton::clicked, this, inputs.onToggleExpanded);
    expand_->setFixedWidth(kExpandWidth);
    line->addWidget(expand_);
    if (inputs.expanded) buildDetails(inputs);
  } else {
    // The settings columns stay in line with the rows that have the button.
    line->addSpacing(kExpandWidth + line->spacing());
  }
  if (current_) {
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#eclipseExposureRow { background: %1; border: 1px solid %2; border-radius: 10px; }")
                      .arg(colors.accentSoft.name(QColor::HexArgb), colors.accentBorder.name(QColor::HexArgb)));
  }
}

void EclipseExposureRowView::buildDetails(const Inputs& inputs) {
  const auto& theme = platform::ui::Theme::of(this);
  const QString dim = QStringLiteral("color: %1;").arg(theme.colors().dimText.name());
  const auto& row = inputs.row;
  details_ = new QWidget(this);
  details_->setObjectName(QStringLiteral("eclipseRowDetails"));
  auto* column = new QVBoxLayout(details_);
  column->setContentsMargins(0, 2, 0, 0);
  column->setSpacing(0);
  const auto addText = [&](const QString& text) {
    auto* label = new QLabel(text, details_);
    label->setWordWrap(true);
    label->setFont(theme.font(0.72));
    label->setStyleSheet(dim);
    column->addWidget(label);
  };
  if (hasNote(row)) addText(QString::fromStdString(*row.note));
  const auto bracket = listedBracket(inputs);
  if (bracket) {
    addText(bracketPlanText(this, *bracket));
    const ExposureTriple& base = *row.bracketBaseExposure;
    const double centre = row.bracketCentreEv.value_or(row.ev);
    // Darkest offset first, the way the frames are shot and exported.
    for (const BracketFrame& frame : bracketFrames(*bracket, base)) {
      auto* frameLine = new QWidget(details_);
      frameLine->setObjectName(QStringLiteral("eclipseBracketFrame"));
      frameLine->setFixedHeight(22);
      auto* cells = new QHBoxLayout(frameLine);
      cells->setContentsMargins(0, 0, 0, 0);
      std::vector<QWidget*> parts = {
          cell(QString::fromStdString(bracketFrameName(std::nullopt, frame.offset)), frameLine,
               Qt::AlignLeft | Qt::AlignVCenter),
          cell(evText(centre - frame.offset), frameLine), cell(shutterCell(frame.shutterSeconds), frameLine),
          cell(apertureCell(base.fNumber), frameLine), cell(QString::number(base.iso), frameLine)};
      QStringList texts;
      for (QWidget* part : parts) {
        auto* label = static_cast<QLabel*>(part);
        label->setFont(theme.font(0.72));
        label->setStyleSheet(dim);
        texts << label->text();
      }
      frameLine->setProperty("lineText", texts.join(QStringLiteral(" · ")));
      addCells(cells, parts);
      column->addWidget(frameLine);
    }
    setMinimumHeight(static_cast<int>(eclipseRowHeight(bracket)));
  }
  static_cast<QVBoxLayout*>(layout())->addWidget(details_);
}

QStringList EclipseExposureRowView::detailLines() const {
  QStringList lines;
  if (!details_) return lines;
  for (QObject* child : details_->children()) {
    if (auto* label = qobject_cast<QLabel*>(child)) lines << label->text();
    if (auto* frame = qobject_cast<QWidget*>(child); frame && frame->objectName() == "eclipseBracketFrame") {
      lines << frame->property("lineText").toString();
    }
  }
  return lines;
}

void EclipseExposureRowView::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

QString EclipseExposureRowView::labelText() const { return label_->text(); }
QString EclipseExposureRowView::shutterText() const { return shutter_ ? shutter_->text() : QString(); }
QString EclipseExposureRowView::apertureText() const { return aperture_ ? aperture_->text() : QString(); }
QString EclipseExposureRowView::isoText() const { return iso_ ? iso_->text() : QString(); }
QString EclipseExposureRowView::appliedText() const { return applied_ ? applied_->text() : QString(); }
QString EclipseExposureRowView::evRangeText() const { return evRange_ ? evRange_->text() : QString(); }

}  // namespace orvane::planning
