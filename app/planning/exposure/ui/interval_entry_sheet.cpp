/*
 * Lets the user set an interval either by typing a number in a chosen unit or by tapping a listed
 * value. The request's values are in base units, while the text field holds the number divided by
 * the selected unit's factor, so the text and unit_ have to change together. Typing and list taps
 * both end in closeWith, which waits for a microtask, removes the route and then calls onChosen.
 * The free function at the end starts the coroutine that puts the sheet on screen.
 */
#include "planning/exposure/ui/interval_entry_sheet.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

#include "common/widgets/controls/accent_check_button.h"
#include "common/widgets/controls/decorated_input.h"
#include "common/widgets/controls/number_field.h"
#include "common/widgets/controls/number_input_normalizer.h"
#include "common/widgets/controls/tool_page_controls.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "planning/exposure/core/interval_entry.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/text_controller.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

using platform::ui::Theme;

constexpr double kSheetMaxHeight = 0.7;

// The character filter passes digits and the dot, so a minus sign cannot be typed; an empty field
// or a 0 still can occur and is turned down in closeWith. The number field and its inner input
// both take their filters from here, which keeps the two in step.
std::vector<common::TextInputFilter> entryFilters() {
  return {common::numberInputNormalizer, common::allowCharactersFilter(QStringLiteral("[0-9.]"))};
}

// The request is taken by value, so it lives in the coroutine's own frame while the sheet is up,
// whatever the caller does with its copy.
QCoro::Task<> presentSheet(const QWidget* context, IntervalEntryRequest request) {
  common::AppModalSheetOptions options;
  options.scrollControlled = true;
  options.shape = platform::ui::CornerRadii{18, 18, 0, 0};
  options.background = Theme::of(context).colors().surface;
  if (const QWidget* window = context->window()) {
    // Rounded down to whole pixels: a window 905 high gives 633.5, so the sheet may grow to 633.
    options.maxHeight = static_cast<int>(std::floor(window->height() * kSheetMaxHeight));
  }
  co_await common::showAppModalSheet(
      [request = std::move(request)]() -> QWidget* { return new IntervalEntrySheet(request); }, context,
      std::move(options));
}

}  // namespace

IntervalEntrySheet::IntervalEntrySheet(IntervalEntryRequest request, QWidget* parent)
    : QWidget(parent), request_(std::move(request)) {
  setObjectName(QStringLiteral("intervalEntrySheet"));
  // Without units the numbers are typed in base units.
  if (request_.units.empty()) request_.units.push_back({QString(), 1});
  // From here on units holds at least one entry, which unit_ as an index and the front() call in
  // buildSegments depend on.
  std::vector<double> factors;
  for (const IntervalEntryUnit& unit : request_.units) factors.push_back(unit.factor);
  unit_ = initialEntryUnit(factors, request_.current);
  // The field starts with the current value in the chosen unit. With s, min and h on offer and a
  // current value of 90, the unit is min and the number is 90 / 60 = 1.5.
  entry_ = std::make_shared<platform::ui::TextController>(QString::fromStdString(
      formatEntryNumber(request_.current / request_.units[static_cast<std::size_t>(unit_)].factor)));

  const Theme& theme = Theme::of(parent != nullptr ? parent : this);
  const auto& colors = theme.colors();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* title = new QLabel(request_.title, this);
  title->setObjectName(QStringLiteral("intervalEntryTitle"));
  title->setFont(theme.font(1.15, 700));
  title->setContentsMargins(20, 2, 20, 8);
  QPalette titleColours = title->palette();
  titleColours.setColor(QPalette::WindowText, colors.text);
  title->setPalette(titleColours);
  column->addWidget(title);

  auto* entryRow = new QHBoxLayout;
  entryRow->setContentsMargins(16, 0, 16, 0);
  entryRow->setSpacing(8);
  // The bounds and the step count in the selected unit, not in base units: one step is 0.1 s under
  // seconds but 6 s under minutes. There is no upper limit.
  common::NumberFieldParams fieldParams{.controller = entry_,
                                        .inputFormatters = entryFilters(),
                                        .min = 0,
                                        .max = std::numeric_limits<double>::infinity(),
                                        .step = 0.1};
  fieldParams.fieldBuilder = [this](const common::NumberFieldInputContext& context) {
    common::InputDecoration decoration;
    decoration.textScale = 1.0;
    auto* input =
        new common::DecoratedInput(context.controller, context.focusNode, context.decorate(std::move(decoration)));
    input->setInputFilters(entryFilters());
    input->setTapAction(context.onTap);
    input->lockUnless(context.active);
    input->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Return takes the same path as the check button, so both accept and refuse the same input.
    connect(input->lineEdit(), &QLineEdit::returnPressed, this, [this] { commit(); });
    return input;
  };
  field_ = new common::NumberField(std::move(fieldParams), this);
  field_->setObjectName(QStringLiteral("intervalEntryField"));
  entryRow->addWidget(field_, 1);
  check_ = new common::AccentCheckButton([this] { commit(); }, this);
  check_->setObjectName(QStringLiteral("intervalEntryCheck"));
  entryRow->addWidget(check_, 0, Qt::AlignVCenter);
  column->addLayout(entryRow);
  column->addSpacing(8);

  // The holder keeps the segments' place between the entry row and the divider, so a picker
  // rebuilt later lands in the same spot.
  segmentsHolder_ = new QVBoxLayout;
  segmentsHolder_->setContentsMargins(16, 0, 16, 0);
  column->addLayout(segmentsHolder_);
  buildSegments();

  // A divider 20 high.
  auto* divider = new QFrame(this);
  divider->setFrameShape(QFrame::HLine);
  divider->setFixedHeight(20);
  divider->setStyleSheet(QStringLiteral("color: %1;").arg(colors.border.name(QColor::HexArgb)));
  column->addWidget(divider);

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("intervalEntryList"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The list stands on the sheet's own colour.
  scroll->setStyleSheet(QStringLiteral("background: transparent;"));
  auto* list = new QWidget(scroll);
  auto* rows = new QVBoxLayout(list);
  rows->setContentsMargins(0, 0, 0, 8);
  rows->setSpacing(0);
  for (std::size_t i = 0; i < request_.values.size(); ++i) {
    const double value = request_.values[i];
    // An exact comparison: a current value that is not in the list, such as one typed earlier,
    // leaves no row highlighted.
    const bool current = value == request_.current;
    auto* entry = new QPushButton(request_.valueLabel ? request_.valueLabel(value) : QString(), list);
    entry->setObjectName(QStringLiteral("intervalEntryValue"));
    entry->setFlat(true);
    entry->setCursor(Qt::PointingHandCursor);
    entry->setFont(theme.font(1.15, current ? 700 : 600));
    entry->setStyleSheet(QStringLiteral("color: %1; text-align: left; padding: 13px 20px; border: none;")
                             .arg((current ? colors.accent : colors.text).name()));
    // The button carries its index rather than the value; choose checks it against the list and
    // reads the number from request_.
    connect(entry, &QPushButton::clicked, this, [this, i] { choose(i); });
    entries_.push_back(entry);
    rows->addWidget(entry);
  }
  rows->addStretch(1);
  scroll->setWidget(list);
  column->addWidget(scroll, 1);
}

IntervalEntrySheet::~IntervalEntrySheet() = default;

void IntervalEntrySheet::buildSegments() {
  // A single unit without a name, as the constructor adds when none is given, offers no choice and
  // gets no row. A single named unit still gets one, so its name can be seen.
  if (request_.units.size() < 2 && request_.units.front().name.isEmpty()) return;
  // On the constructor's call there is nothing to replace. Later the old picker is hidden at once
  // but deleted through the event loop, so its own pending work can finish first.
  if (segments_ != nullptr) {
    segmentsHolder_->removeWidget(segments_);
    segments_->hide();
    segments_->deleteLater();
  }
  std::vector<int> indices;
  for (std::size_t i = 0; i < request_.units.size(); ++i) indices.push_back(static_cast<int>(i));
  segments_ = new common::SegmentedPicker<int>(
      unit_, indices, [this](const int& i) { return request_.units[static_cast<std::size_t>(i)].name; },
      [this](const int& i) { selectUnit(i); }, this);
  segments_->setObjectName(QStringLiteral("intervalEntryUnits"));
  segmentsHolder_->addWidget(segments_);
}

void IntervalEntrySheet::selectUnit(int index) {
  if (index < 0 || index >= static_cast<int>(request_.units.size()) || index == unit_) return;
  // Both factors are read before unit_ moves, since the text still stands in the old unit. Going
  // from min to s, 1.5 is 1.5 * 60 / 1 = 90, the same duration.
  const double from = request_.units[static_cast<std::size_t>(unit_)].factor;
  const double to = request_.units[static_cast<std::size_t>(index)].factor;
  // The typed duration stays; text that is no number stays as it is.
  if (const auto text = convertEntryText(entry_->text().toStdString(), from, to)) {
    entry_->setText(QString::fromStdString(*text));
  }
  unit_ = index;
  // The segment row is rebuilt after the tap that asked for it has ended.
  QPointer<IntervalEntrySheet> self(this);
  platform::scheduleMicrotask([self] {
    if (self) self->buildSegments();
  });
}

void IntervalEntrySheet::commit() {
  closeWith(committedEntryValue(entry_->text().toStdString(), request_.units[static_cast<std::size_t>(unit_)].factor));
}

void IntervalEntrySheet::choose(std::size_t index) {
  if (index < request_.values.size()) closeWith(request_.values[index]);
}

void IntervalEntrySheet::closeWith(std::optional<double> value) {
  QPointer<IntervalEntrySheet> self(this);
  // A tap or a submit comes from inside this sheet's own event: close after it.
  platform::scheduleMicrotask([self, value] {
    if (!self) return;
    // Removing the route can destroy the sheet and request_ with it, so the callback is copied out
    // first and self is not used after the removal.
    const std::function<void(double)> onChosen = self->request_.onChosen;
    platform::ui::Route* route = platform::ui::Route::of(self);
    if (route != nullptr && route->isActive() && route->navigator() != nullptr) {
      route->navigator()->removeRoute(*route, nlohmann::json());
    }
    // No value, 0, a negative number and NaN all fail this test, so they close the sheet without a
    // call. The callback runs after the removal, so it may open another route.
    if (value && *value > 0 && onChosen) onChosen(*value);
  });
}

void showIntervalEntrySheet(const QWidget* context, IntervalEntryRequest request) {
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  platform::runDetached(presentSheet(context, std::move(request)));
}

}  // namespace orvane::planning
