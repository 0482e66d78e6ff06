/*
 * Lays out an exposure table: a header with column titles, and rows that show either four setting
 * cells or, for a bracket, an EV span with a summary and an optional ladder of frames. Each row is
 * built completely in its constructor from Inputs; shownBracket() makes the choice between the two
 * forms, and the widgets a form does not use stay null, which the text getters turn into empty
 * strings. Header and rows share the same width constants and stretch shares, which keeps the
 * columns aligned. Taps go to the bracket toggle first, and elsewhere to the row.
 */
#include "planning/eclipse_planner/ui/eclipse_exposure_row_view.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <cmath>

#include "common/context/engine_date_time.h"
#include "common/format/date_formatters.h"
#include "common/format/value_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/fitted_label.h"
#include "planning/eclipse_planner/exports/core/eclipse_exposure_csv.h"
#include "planning/eclipse_planner/exports/core/exposure_card_layout.h"
#include "planning/eclipse_planner/ui/bracket_ladder.h"
#include "common/settings/exposure_settings.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

// The picture column and the gap after it; the header keeps the same space.
constexpr int kDiscColumn = 54;
constexpr int kDiscGap = 12;
// The shares of the width of the four cells: EV, shutter, aperture, ISO.
constexpr int kCellStretch[] = {3, 4, 4, 6};
constexpr int kCellSpacing = 6;
// Shared by header and rows, so both start their first column 18 + 54 + 12 = 84 px from the left
// edge. A margin changed in only one of them would shift the titles off the cells.
constexpr int kSideMargin = 18;

QLabel* cell(const QString& text, QWidget* parent, Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(alignment);
  return label;
}

// Reads one stretch factor per widget without a bounds check, so the stretch array must be at
// least as long as the cell list.
void addCells(QHBoxLayout* line, const std::vector<QWidget*>& cells, const int* stretch) {
  for (std::size_t i = 0; i < cells.size(); ++i) line->addWidget(cells[i], stretch[i]);
}

// The EV of a cell: one decimal.
QString evText(double ev) { return QString::fromStdString(csvFixedNumber(ev, 1)); }
QString shutterCell(double seconds) { return QString::fromStdString(common::formatExposureTime(seconds)); }
QString apertureCell(double fNumber) {
  return QStringLiteral("f/") + QString::fromStdString(common::formatNumberTrimmed(fNumber));
}

// The bracket summary as a tap target with rounded corners.
class BracketToggle : public QWidget {
 public:
  BracketToggle(std::function<void()> onToggle, QWidget* parent) : QWidget(parent), onToggle_(std::move(onToggle)) {
    setObjectName(QStringLiteral("eclipseRowBracketToggle"));
    // A plain QWidget subclass draws a style sheet background only with this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#eclipseRowBracketToggle { border-radius: 6px; }"));
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Not the row's tap: the toggle keeps the event.
    event->accept();
    // Only a left-button release still inside the toggle counts, so dragging off cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onToggle_) onToggle_();
  }
  // QWidget's own handler ignores a press, which would pass it on to the row; accepting it here
  // keeps the whole click with the toggle.
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }

 private:
  std::function<void()> onToggle_;
};

// The middle frame's EV: the bracket's centre, else the middle of the
// scene's bright and dark ends (each the row's EV when missing).
double ladderCentreEv(const EclipseExposureRow& row) {
  if (row.bracketCentreEv) return *row.bracketCentreEv;
  // With a bright end of 4, no dark end and a row EV of 10, the centre is (4 + 10) / 2 = 7. With
  // both ends missing it is the row's EV itself.
  return (row.brightEv.value_or(row.ev) + row.darkEv.value_or(row.ev)) / 2;
}

// The bracket the row shows its EV span and summary for: brackets on, the
// body up, several frames and a step.
std::optional<EclipseBracketSpec> shownBracket(const EclipseExposureRowView::Inputs& inputs) {
  auto bracket = exportBracketSpec(inputs.row, inputs.changes.belowHorizon, inputs.bracketsOn, inputs.bracketShots);
  // Written as a negated comparison so that a NaN step is turned away along with zero and negative
  // ones.
  if (!bracket || bracket->frames <= 1 || !(bracket->step > 0)) return std::nullopt;
  return bracket;
}

// The 1-px line under a row or the header, in the border colour at half its opacity.
QWidget* divider(QWidget* parent, QColor colour) {
  auto* line = new QWidget(parent);
  line->setObjectName(QStringLiteral("eclipseRowDivider"));
  line->setFixedHeight(1);
  line->setAttribute(Qt::WA_StyledBackground);
  // Scales the colour's own alpha instead of setting it to 0.5, so an already translucent border
  // stays in proportion: 0.8 becomes 0.4. HexArgb below is needed to carry that alpha into the
  // style sheet, as the default colour name leaves it out.
  colour.setAlphaF(colour.alphaF() * 0.5);
  line->setStyleSheet(QStringLiteral("background: %1;").arg(colour.name(QColor::HexArgb)));
  return line;
}

QString titleOf(const EclipseExposureRow& row) {
  // A sub-label never stands alone: without a main label the title is empty, and the row then
  // hides its title line.
  if (!row.label || row.label->empty()) return {};
  std::string title = *row.label;
  if (row.subLabel && !row.subLabel->empty()) title += " · " + *row.subLabel;
  return QString::fromStdString(title);
}

}  // namespace

QString bracketPlanText(const QObject* context, const EclipseBracketSpec& bracket) {
  // The coverage counts the gaps between frames, one fewer than the frames, and uses the unrounded
  // step. Seven frames a third of an EV apart read as step 0.3 and coverage 2.0, not 1.8.
  return common::viewMessage(context, "eclipse_exposure_bracket_plan",
                             {{"count", std::int64_t{bracket.frames}},
                              {"step", csvFixedNumber(bracket.step, 1)},
                              {"coverage", csvFixedNumber(bracket.step * (bracket.frames - 1), 1)}});
}

EclipseExposureTableHeader::EclipseExposureTableHeader(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("eclipseExposureTableHeader"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 4, 0, 0);
  column->setSpacing(4);
  auto* line = new QHBoxLayout;
  line->setContentsMargins(kSideMargin, 0, kSideMargin, 0);
  line->setSpacing(kCellSpacing);
  line->addSpacing(kDiscColumn + kDiscGap);
  const auto title = [this](const QString& text, Qt::Alignment alignment) {
    auto* label = new common::FittedLabel(text, 0.72, 700, &platform::ui::ThemeColors::dimText, this,
                                          alignment | Qt::AlignVCenter);
    label->setObjectName(QStringLiteral("eclipseHeaderTitle"));
    // The titles give way to their cells' shares of the width.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return label;
  };
  // A braced list is evaluated left to right, so the labels are created in column order; titles()
  // relies on that, since it returns them in the order they were added as children.
  addCells(line,
           {title(QStringLiteral("EV"), Qt::AlignLeft), title(common::viewMessage(this, "text_shutter"), Qt::AlignRight),
            title(common::viewMessage(this, "text_aperture"), Qt::AlignRight),
            title(common::viewMessage(this, "text_iso"), Qt::AlignRight)},
           kCellStretch);
  column->addLayout(line);
  column->addWidget(divider(this, platform::ui::Theme::of(parent != nullptr ? parent : this).colors().border));
}

QStringList EclipseExposureTableHeader::titles() const {
  QStringList texts;
  for (const auto* label : findChildren<common::FittedLabel*>(QStringLiteral("eclipseHeaderTitle"))) {
    texts << label->text();
  }
  return texts;
}

// Builds the row from top to bottom: title, time line, EV span or cells, applied settings, then
// bracket summary and ladder. A row whose body is below the horizon is not highlighted as current,
// even when the caller marks it so. The inputs are read only here, so any change to them needs a
// new row.
EclipseExposureRowView::EclipseExposureRowView(const Inputs& inputs, QWidget* parent)
    : QWidget(parent), current_(inputs.current && !inputs.changes.belowHorizon), marked_(inputs.marked),
      onTap_(inputs.onTap) {
  setObjectName(QStringLiteral("eclipseExposureRow"));
  const auto& theme = platform::ui::Theme::of(parent != nullptr ? parent : this);
  const auto& colors = theme.colors();
  const auto& row = inputs.row;
  const bool unavailable = inputs.changes.belowHorizon;
  const auto ink = [](QLabel* label, const QColor& colour) {
    label->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
  };
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto* line = new QHBoxLayout;
  line->setContentsMargins(kSideMargin, 6, kSideMargin, 6);
  line->setSpacing(0);
  outer->addLayout(line);
  outer->addWidget(divider(this, colors.border));
  auto* discColumn = new QVBoxLayout;
  discColumn->setContentsMargins(0, 0, 0, 0);
  if (inputs.disc) {
    // The row takes ownership of the picture: it becomes a child here, moves under discHolder with
    // the layout, and is deleted with the row. One disc widget therefore cannot serve two rows.
    inputs.disc->setParent(this);
    discColumn->addWidget(inputs.disc, 0, Qt::AlignTop | Qt::AlignHCenter);
  }
  discColumn->addStretch(1);
  auto* discHolder = new QWidget(this);
  // The width is fixed even without a picture, so the text beside it keeps its place under the
  // header.
  discHolder->setFixedWidth(kDiscColumn);
  discHolder->setLayout(discColumn);
  line->addWidget(discHolder);
  line->addSpacing(kDiscGap);
  auto* column = new QVBoxLayout;
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  line->addLayout(column, 1);

  // Created even when the text is empty, so titleText() can use it without a null check.
  title_ = new QLabel(titleOf(row), this);
  title_->setObjectName(QStringLiteral("eclipseRowTitle"));
  title_->setWordWrap(true);
  title_->setFont(theme.font(1.0, 800));
  ink(title_, unavailable ? colors.dimText : colors.text);
  // Without a label the time line comes first.
  if (title_->text().isEmpty()) {
    // Left out of the layout, the label would otherwise show at the row's top left corner, over
    // the other content.
    title_->hide();
  } else {
    column->addWidget(title_);
  }

  auto* timeLine = new QHBoxLayout;
  timeLine->setContentsMargins(0, 0, 0, 0);
  timeLine->setSpacing(4);
  if (inputs.marked) {
    auto* dot = new QLabel(this);
    dot->setObjectName(QStringLiteral("eclipseRowMarked"));
    // The dot follows the text size: a 16 px font gives 0.85 × 16 = 13.6, rounded to 14. QFontInfo
    // supplies real pixels where QFont::pixelSize() returns -1 for a font set in points.
    const int size = static_cast<int>(std::lround(0.85 * QFontInfo(theme.font(1.0)).pixelSize()));
    dot->setPixmap(platform::ui::materialIconPixmap("radio_button_checked", colors.accent, size, devicePixelRatioF()));
    timeLine->addWidget(dot);
  }
  auto* time = new QLabel(
      QString::fromStdString(common::formatTimeWithSeconds(common::formatContextOf(parent != nullptr ? parent : this),
                                                           common::displayClockAt(base::ZonedDateTime(row.time)))),
      this);
  time->setObjectName(QStringLiteral("eclipseRowTime"));
  time->setFont(theme.font(1.0, 700));
  ink(time, unavailable ? colors.dimText : colors.accent);
  timeLine->addWidget(time);
  if (unavailable) {
    // The body is down at this time: it cannot be shot.
    auto* down = new QLabel(this);
    down->setObjectName(QStringLiteral("eclipseRowDown"));
    down->setPixmap(platform::ui::materialIconPixmap("visibility_off", colors.statusBad, 14, devicePixelRatioF()));
    timeLine->addWidget(down);
  }
  timeLine->addStretch(1);
  column->addLayout(timeLine);

  // Decided once and used twice, here and for the toggle further down, so a row with an EV span
  // also has its summary. In that form the shutter, aperture and ISO labels stay null.
  const auto shown = shownBracket(inputs);
  if (shown) {
    // With a bracket the line gives the EV span the frames cover.
    const BracketEvRange range = bracketEvRange(row, *shown);
    evRange_ = cell(common::viewMessage(this, "eclipse_exposure_ev_range",
                                        {{"low", csvFixedNumber(range.low, 1)}, {"high", csvFixedNumber(range.high, 1)}}),
                    this, Qt::AlignLeft | Qt::AlignVCenter);
    evRange_->setObjectName(QStringLiteral("eclipseRowEvRange"));
    evRange_->setWordWrap(true);
    evRange_->setFont(theme.font(1.0, 700));
    evRange_->setMaximumHeight(2 * QFontMetrics(evRange_->font()).lineSpacing());  // two lines at most
    ink(evRange_, colors.text);
    column->addWidget(evRange_);
  } else {
    const QString dash = QStringLiteral("—");
    // The dashes replace values the row still carries, so a time with the body down does not show
    // settings as if they could be used.
    auto* ev = cell(unavailable ? dash : evText(row.ev), this, Qt::AlignLeft | Qt::AlignVCenter);
    shutter_ = cell(unavailable ? dash : shutterCell(row.exposure.shutterSeconds), this);
    aperture_ = cell(unavailable ? dash : apertureCell(row.exposure.fNumber), this);
    iso_ = cell(unavailable ? dash : QString::number(row.exposure.iso), this);
    const auto paint = [&](QLabel* c, bool highlighted) {
      // Dimming wins over the change highlight: a row with the body down shows no accent even when
      // its change flags are set.
      ink(c, unavailable ? colors.dimText : (highlighted ? colors.accent : colors.text));
      c->setFont(theme.font(1.0, 700));
      // The cells keep their shares of the width, in line with the header.
      c->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    };
    paint(ev, false);
    paint(shutter_, inputs.changes.shutterChanged);
    paint(aperture_, inputs.changes.apertureChanged);
    paint(iso_, inputs.changes.isoChanged);
    auto* cells = new QHBoxLayout;
    cells->setContentsMargins(0, 0, 0, 0);
    cells->setSpacing(kCellSpacing);
    addCells(cells, {ev, shutter_, aperture_, iso_}, kCellStretch);
    column->addLayout(cells);
  }
  // This does not depend on the bracket or on the body being up, so either form of the row can
  // carry the line.
  if (inputs.applied) {
    common::ExposureSetting planned;
    planned.iso = row.exposure.iso;
    planned.fNumber = row.exposure.fNumber;
    planned.shutterSeconds = row.exposure.shutterSeconds;
    // Settings that match the plan add no line: applied_ stays null and appliedText() is empty.
    // Otherwise the line lists shutter, aperture and ISO, followed by the difference from the
    // planned exposure.
    if (!common::sameExposureSetting(planned, &*inputs.applied)) {
      const common::ExposureSetting& a = *inputs.applied;
      applied_ = new QLabel(
          QString::fromStdString(common::formatExposureTime(a.shutterSeconds) + " · f/" +
                                 common::formatNumberTrimmed(a.fNumber) + " · ISO " + std::to_string(a.iso) + "  " +
                                 formatEvDifferenceThirds(row.exposure, a.iso, a.fNumber, a.shutterSeconds)),
          this);
      applied_->setObjectName(QStringLiteral("eclipseRowApplied"));
      applied_->setWordWrap(true);
      applied_->setFont(theme.font(0.85, 600));
      ink(applied_, colors.statusGood);
      column->addWidget(applied_);
    }
  }
  if (shown) {
    // The summary is the row's bracket toggle; open, the ladder of frames follows.
    auto* toggle = new BracketToggle(inputs.onToggleExpanded, this);
    auto* toggleLine = new QVBoxLayout(toggle);
    toggleLine->setContentsMargins(0, 2, 0, 2);
    summary_ = new BracketPlanSummary(*shown, inputs.expanded, toggle);
    toggleLine->addWidget(summary_);
    bracketToggle_ = toggle;
    column->addWidget(toggle);
    // The ladder needs the bracket's reference exposure. Without one the toggle is still there,
    // but ladder_ stays null and expanded() returns false, whatever the caller asked for.
    if (inputs.expanded && row.bracketBaseExposure) {
      BracketLadder::Inputs ladder;
      ladder.plan = *shown;
      ladder.centreEv = ladderCentreEv(row);
      ladder.reference = *row.bracketBaseExposure;
      ladder.longestUsableShutter = row.longestShutter;
      // The setting is read while the row is being built, so switching it shows only in rows built
      // afterwards. When on, the row's own EV and exposure head the ladder as a single frame.
      if (common::exposureSettings().referenceSingle.value()) ladder.referenceSingle = std::pair{row.ev, row.exposure};
      ladder_ = new BracketLadder(ladder, this);
      column->addWidget(ladder_);
      // Only a row with an open ladder gets a minimum height; the others take what their lines
      // need. If the reserved height exceeds the content, the stretch below takes up the
      // difference.
      setMinimumHeight(static_cast<int>(eclipseRowHeight(shown)));
    }
  }
  // Room beyond the lines (an open ladder's row keeps the card's height) stays below them.
  column->addStretch(1);
  if (current_) {
    setAttribute(Qt::WA_StyledBackground);
    // The selector names the row's object, so its child widgets do not inherit the border and
    // background. Renaming the row would drop the highlight.
    setStyleSheet(QStringLiteral("#eclipseExposureRow { background: %1; border: 1px solid %2; border-radius: 10px; }")
                      .arg(colors.accentSoft.name(QColor::HexArgb), colors.accentBorder.name(QColor::HexArgb)));
  }
}

QStringList EclipseExposureRowView::ladderLines() const {
  QStringList lines;
  if (ladder_ == nullptr) return lines;
  // Joins each line's label and value in the ladder's own order; a closed ladder has returned an
  // empty list above.
  for (const BracketLadder::Line& line : ladder_->lines()) lines << line.label + QStringLiteral(" · ") + line.value;
  return lines;
}

QString EclipseExposureRowView::summaryText() const { return summary_ ? summary_->text() : QString(); }

void EclipseExposureRowView::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  // Clicks on the plain labels arrive here because those labels leave mouse events unaccepted;
  // clicks on the bracket toggle do not, as it accepts them. The callback is the last thing done,
  // after the base handler.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

QString EclipseExposureRowView::titleText() const { return title_->text(); }
// This and the getters below test their label first, as which ones exist depends on the form the
// constructor chose.
QString EclipseExposureRowView::shutterText() const { return shutter_ ? shutter_->text() : QString(); }
QString EclipseExposureRowView::apertureText() const { return aperture_ ? aperture_->text() : QString(); }
QString EclipseExposureRowView::isoText() const { return iso_ ? iso_->text() : QString(); }
QString EclipseExposureRowView::appliedText() const { return applied_ ? applied_->text() : QString(); }
QString EclipseExposureRowView::evRangeText() const { return evRange_ ? evRange_->text() : QString(); }

}  // namespace orvane::planning
