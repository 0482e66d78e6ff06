/*
 * Draws the visible-here chip, wraps the three filter controls into lines, and opens the option
 * sheets behind the two pills. A pill tap opens a sheet whose rows are built from copies of the
 * bar's filters; a row tap closes that sheet and reports a new filter value, while the chip
 * reports directly. Labels and check marks follow the filters given at construction, and nothing
 * here writes to them. The controls sit in no layout, so each resize places them by hand and sets
 * the minimum height.
 */
#include "planning/eclipse_catalogue/ui/eclipse_filter_bar.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

#include "common/l10n/message_lookup.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/controls/check_option_row.h"
#include "planning/eclipse_catalogue/core/eclipse_catalogue_labels.h"
#include "planning/eclipse_catalogue/ui/eclipse_option_sheet.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

constexpr int kChipHeight = 33;
constexpr int kGap = 8;

// The localisations are fetched once, at this call, so the returned lookup never goes back to the
// `context` widget.
base::MessageLookup lookupOf(const QWidget* context) {
  return [messages = common::appLocalizationsOf(context)](std::string_view key) {
    return messages->message(std::string(key));
  };
}

// Closes the sheet that holds `row`, then reports the choice; what is
// reported is copied first, as closing may delete the row.
void closeThen(QWidget* row, EclipseFilterBar::Changed onChanged, const EclipseCatalogueFilters& chosen) {
  const EclipseCatalogueFilters value = chosen;
  // The pop comes before the report, as the listener may replace the bar that opened the sheet.
  // Without a navigator the choice is still reported.
  if (platform::ui::Navigator* navigator = platform::ui::Navigator::of(row)) navigator->pop();
  if (onChanged) onChanged(value);
}

}  // namespace

// The click handler does not flip `value_`: a chip built with false reports true on every tap.
EclipseVisibleHereChip::EclipseVisibleHereChip(bool value, QString label, std::function<void(bool)> onChanged,
                                               QWidget* parent)
    : QAbstractButton(parent), value_(value) {
  setObjectName(QStringLiteral("eclipseVisibleHereChip"));
  setText(std::move(label));
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  connect(this, &QAbstractButton::clicked, this, [this, onChanged = std::move(onChanged)] {
    if (onChanged) onChanged(!value_);
  });
  platform::ui::Theme::repaintOnChange(this);
}

QSize EclipseVisibleHereChip::sizeHint() const {
  const QFontMetricsF metrics(platform::ui::Theme::of(this).font(0.85, 600));
  return QSize(static_cast<int>(std::ceil(12 + 18 + 6 + metrics.horizontalAdvance(text()) + 12)), kChipHeight);
}

void EclipseVisibleHereChip::paintEvent(QPaintEvent*) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const auto& colors = theme.colors();
  const QColor foreground = value_ ? colors.accent : colors.dimText;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset puts the 1-wide outline on whole pixels inside the widget. At height 33
  // the box is 32 high, so the ends get radius 16.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath shape;
  shape.addRoundedRect(box, box.height() / 2, box.height() / 2);
  painter.fillPath(shape, value_ ? colors.accentSoft : colors.surfaceAlt);
  if (isDown()) painter.fillPath(shape, platform::ui::withAlpha(foreground, 0.12));  // the ink, inside the pill
  painter.setPen(QPen(value_ ? colors.accentBorder : colors.border, 1));
  painter.drawPath(shape);
  const double dpr = devicePixelRatioF();
  painter.drawPixmap(QPointF(12, (height() - 18) / 2.0),
                     platform::ui::materialIconPixmap(value_ ? "visibility" : "visibility_outlined", foreground, 18,
                                                      dpr));
  painter.setPen(foreground);
  painter.setFont(theme.font(0.85, 600));
  // 36 is where the icon's gap ends (12 + 18 + 6); the right margin of 12 is taken off the width.
  painter.drawText(QRectF(36, 0, width() - 36 - 12, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

EclipseFilterBar::EclipseFilterBar(EclipseCatalogueFilters filters, base::ZonedDateTime now, Changed onChanged,
                                   QWidget* parent)
    : QWidget(parent), filters_(std::move(filters)), now_(now), onChanged_(std::move(onChanged)) {
  setObjectName(QStringLiteral("eclipseFilterBar"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  const base::MessageLookup messages = lookupOf(parent);
  yearPill_ = new common::DropdownPill(
      {.label = QString::fromStdString(yearFilterLabel(messages, filters_, now_)),
       .onTap = [this] { openYearSheet(); },
       .leadingIcon = std::string("calendar_today")},
      this);
  yearPill_->setObjectName(QStringLiteral("eclipseYearPill"));
  familyPill_ = new common::DropdownPill(
      {.label = QString::fromStdString(astro::eclipseFilterLabel(messages, filters_.familyFilter, filters_.kindFilter)),
       .onTap = [this] { openFamilySheet(); },
       .leadingIcon = std::string("filter_alt")},
      this);
  familyPill_->setObjectName(QStringLiteral("eclipseFamilyPill"));
  chip_ = new EclipseVisibleHereChip(filters_.visibleHereOnly,
                                     QString::fromStdString(messages("eclipse_filter_visible_here")),
                                     [this](bool value) {
                                       if (onChanged_) onChanged_(filters_.copyWith({.visibleHereOnly = value}));
                                     },
                                     this);
  // Room for one line until the first resize works out the wrapped height.
  setMinimumHeight(kChipHeight);
}

// The sheet's builder and its row handlers hold copies of the filters, the time and the callback
// and never use `this`, so a choice does not depend on the bar still being there.
void EclipseFilterBar::openYearSheet() {
  const base::MessageLookup messages = lookupOf(this);
  const auto presets = eclipseYearPresets();
  platform::runDetached(showEclipseOptionSheet(
      this, QString::fromStdString(messages("eclipse_filter_year")), static_cast<int>(presets.size()),
      [messages, presets, filters = filters_, now = now_, onChanged = onChanged_](QWidget* column) {
        for (const EclipseYearPreset preset : presets) {
          auto* row = new common::CheckOptionRow(QString::fromStdString(yearOptionLabel(messages, preset)),
                                                 yearChoiceSelected(filters, preset, now), {}, column);
          row->setObjectName(QString::fromUtf8(eclipseYearPresetName(preset).data()));
          QObject::connect(row, &QAbstractButton::clicked, row, [row, preset, filters, now, onChanged] {
            // The new filters are worked out before closeThen runs, so the handler's captures are
            // no longer needed once the sheet is popped.
            closeThen(row, onChanged, chooseYear(filters, preset, now));
          });
          column->layout()->addWidget(row);
        }
      }));
}

void EclipseFilterBar::openFamilySheet() {
  const base::MessageLookup messages = lookupOf(this);
  const auto& choices = eclipseFamilyChoices();
  // The choice list is captured by reference, unlike the other values, so it has to outlive the
  // sheet.
  platform::runDetached(showEclipseOptionSheet(
      this, QString::fromStdString(messages("eclipse_filter_family")), static_cast<int>(choices.size()),
      [messages, &choices, filters = filters_, onChanged = onChanged_](QWidget* column) {
        for (std::size_t i = 0; i < choices.size(); ++i) {
          const EclipseFamilyChoice choice = choices[i];
          auto* row = new common::CheckOptionRow(
              QString::fromStdString(astro::eclipseFilterLabel(messages, choice.family, choice.kind)),
              familyChoiceSelected(filters, choice), {}, column);
          row->setObjectName(QStringLiteral("eclipseFamilyChoice%1").arg(i));
          QObject::connect(row, &QAbstractButton::clicked, row, [row, choice, filters, onChanged] {
            closeThen(row, onChanged, chooseFamily(filters, choice));
          });
          column->layout()->addWidget(row);
        }
      }));
}

// With `move` false it only measures. For width 300 and controls 120, 110 and 130 wide, all 33
// high, the second starts at 128 and the third would end at 376, so it wraps to y = 41 and the
// answer is 74.
int EclipseFilterBar::placeControls(int width, bool move) const {
  int x = 0;
  int y = 0;
  int lineHeight = 0;
  for (QWidget* control : {static_cast<QWidget*>(yearPill_), static_cast<QWidget*>(familyPill_),
                           static_cast<QWidget*>(chip_)}) {
    // A control wider than the bar is narrowed to it; the height limit is too large to matter.
    const QSize size = control->sizeHint().boundedTo(QSize(std::max(width, 1), 1 << 20));
    // A control already at the line's start does not wrap, which would leave an empty line above
    // it. One that ends exactly at `width` still fits.
    if (x > 0 && x + size.width() > width) {
      x = 0;
      y += lineHeight + kGap;
      lineHeight = 0;
    }
    if (move) control->setGeometry(x, y, size.width(), size.height());
    x += size.width() + kGap;
    lineHeight = std::max(lineHeight, size.height());
  }
  return y + lineHeight;
}

int EclipseFilterBar::heightForWidth(int width) const { return placeControls(width, false); }

void EclipseFilterBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeControls(width(), true);
  const int height = placeControls(width(), false);
  // A new minimum height can cause another resize; at an unchanged width that pass finds the same
  // height and stops here.
  if (minimumHeight() != height) setMinimumHeight(height);
}

}  // namespace orvane::planning
