#include "planning/meteors/ui/meteor_year_picker.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <memory>

#include "common/l10n/view_message.h"
#include "common/settings/preference_readers.h"
#include "common/widgets/settings/settings_option.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "common/widgets/sheets/sheet_chrome.h"
#include "platform/core/preferences.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

constexpr int kYearsEachSide = 10;
// The chosen row is placed this far down the list's viewport.
constexpr double kChosenRowViewportFraction = 0.4;
constexpr int kHandleHeight = 24;

}  // namespace

std::vector<int> meteorPickerYears(int referenceYear) {
  std::vector<int> years;
  for (int year = referenceYear - kYearsEachSide; year <= referenceYear + kYearsEachSide; ++year) years.push_back(year);
  return years;
}

std::optional<std::size_t> meteorPickerChosenIndex(const std::vector<int>& years, int chosen) {
  const auto it = std::find(years.begin(), years.end(), chosen);
  if (it == years.end()) return std::nullopt;
  return static_cast<std::size_t>(it - years.begin());
}

double meteorYearSheetExtent(std::optional<double> stored) {
  if (!stored || !std::isfinite(*stored)) return kMeteorYearSheetMinExtent;
  return std::clamp(*stored, kMeteorYearSheetMinExtent, kMeteorYearSheetMaxExtent);
}

MeteorYearPickerSheet::MeteorYearPickerSheet(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
  setObjectName(QStringLiteral("meteorYearPicker"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  handle_ = new QWidget(this);
  handle_->setFixedHeight(kHandleHeight);
  handle_->setCursor(Qt::SizeVerCursor);
  handle_->installEventFilter(this);
  outer->addWidget(handle_);

  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* title = new QLabel(params_.title, content);
  title->setObjectName("meteorYearTitle");
  title->setContentsMargins(20, 0, 56, 0);
  QFont font = title->font();
  // The theme's font may be set in pixels, which leaves no point size to scale.
  if (font.pixelSize() > 0) {
    font.setPixelSize(static_cast<int>(std::lround(font.pixelSize() * 1.15)));
  } else {
    font.setPointSizeF(font.pointSizeF() * 1.15);
  }
  font.setWeight(QFont::Bold);
  title->setFont(font);
  column->addWidget(title);

  auto* rows = new QWidget;
  auto* rowColumn = new QVBoxLayout(rows);
  rowColumn->setContentsMargins(8, 0, 8, 12);
  rowColumn->setSpacing(0);
  for (std::size_t i = 0; i < params_.years.size(); ++i) {
    const int year = params_.years[i];
    const QString label = year == params_.referenceYear ? params_.referenceYearLabel : QString::number(year);
    auto* row = new common::SettingsOptionRow(label, std::nullopt, params_.chosenIndex == i,
                                              [this, year] { tapped(year); });
    rowColumn->addWidget(row);
    rows_.push_back(row);
  }
  rowColumn->addStretch(1);
  list_ = new QScrollArea(content);
  list_->setWidgetResizable(true);
  list_->setFrameShape(QFrame::NoFrame);
  list_->setWidget(rows);
  column->addWidget(list_, 1);
  outer->addWidget(common::wrapWithCornerCloseButton(content, false, 0), 1);
  setFixedHeight(extentHeight());
}

int MeteorYearPickerSheet::extentHeight() const {
  return static_cast<int>(std::lround(params_.extent * params_.availableHeight));
}

QSize MeteorYearPickerSheet::sizeHint() const { return {QWidget::sizeHint().width(), extentHeight()}; }

void MeteorYearPickerSheet::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (scrollPending_ && params_.chosenIndex) {
    scrollPending_ = false;
    // After the frame that lays the rows out, at once and without animation.
    QTimer::singleShot(0, this, [this] { scrollToChosen(); });
  }
}

void MeteorYearPickerSheet::tapped(int year) {
  if (params_.onYear) {
    params_.onYear(year);
    return;
  }
  if (platform::ui::Navigator* navigator = platform::ui::Navigator::of(this)) navigator->pop(year);
}

void MeteorYearPickerSheet::scrollToChosen() {
  if (!params_.chosenIndex) return;
  QWidget* row = rows_[*params_.chosenIndex];
  const int viewport = list_->viewport()->height();
  const int target = row->y() - static_cast<int>(std::lround(viewport * kChosenRowViewportFraction));
  list_->verticalScrollBar()->setValue(std::max(0, target));
}

void MeteorYearPickerSheet::dragTo(double extent) {
  params_.extent = std::clamp(extent, kMeteorYearSheetMinExtent, kMeteorYearSheetMaxExtent);
  setFixedHeight(extentHeight());
  updateGeometry();
  if (params_.onExtent) params_.onExtent(params_.extent);
}

bool MeteorYearPickerSheet::eventFilter(QObject* watched, QEvent* event) {
  if (watched != handle_) return QWidget::eventFilter(watched, event);
  const auto* mouse = dynamic_cast<QMouseEvent*>(event);
  if (!mouse) return QWidget::eventFilter(watched, event);
  const int y = static_cast<int>(mouse->globalPosition().y());
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      dragging_ = true;
      dragStartY_ = y;
      dragStartExtent_ = params_.extent;
      return true;
    case QEvent::MouseMove:
      if (dragging_ && params_.availableHeight > 0) {
        dragTo(dragStartExtent_ + static_cast<double>(dragStartY_ - y) / params_.availableHeight);
      }
      return true;
    case QEvent::MouseButtonRelease:
      dragging_ = false;
      return true;
    default:
      return QWidget::eventFilter(watched, event);
  }
}

namespace {

// The sheet and its options, made outside the coroutine: this compiler
// mishandles aggregates of lambdas built inside coroutine frames.
struct PickerOpening {
  common::SheetBuilder builder;
  common::AppModalSheetOptions options;
};

PickerOpening pickerOpening(const std::vector<int>& years, int referenceYear, int chosen, double extent,
                            std::shared_ptr<double> lastExtent, const QWidget* context) {
  const int available = context && context->window() ? context->window()->height() : 800;
  MeteorYearPickerSheet::Params params;
  params.years = years;
  params.referenceYear = referenceYear;
  params.chosenIndex = meteorPickerChosenIndex(years, chosen);
  params.extent = extent;
  params.availableHeight = available;
  params.title = common::viewMessage(context, "meteor_year_title");
  params.referenceYearLabel = common::viewMessage(context, "meteor_year_this", {{"year", std::int64_t{referenceYear}}});
  params.onExtent = [lastExtent](double value) { *lastExtent = value; };
  // No onYear: a tap closes the sheet with the year.
  PickerOpening opening;
  opening.builder = [params] { return new MeteorYearPickerSheet(params); };
  opening.options.routeName = "meteor_year_picker";
  opening.options.shape = platform::ui::CornerRadii::top(20);
  opening.options.barrierColor = QColor(0, 0, 0, static_cast<int>(std::lround(0.54 * 255)));
  opening.options.background = platform::ui::Theme::of(context).colors().background;
  opening.options.scrollControlled = true;
  opening.options.enableDrag = false;
  return opening;
}

void applyPickedYear(MeteorYearSelection& selection, const nlohmann::json& result, int referenceYear) {
  if (!result.is_number_integer()) return;
  const int tapped = result.get<int>();
  if (tapped == referenceYear) {
    selection.selectedYear.reset();
  } else {
    selection.selectedYear = tapped;
  }
  if (selection.rebuild) selection.rebuild();
}

}  // namespace

QCoro::Task<> showMeteorYearPicker(MeteorYearSelection& selection, const QWidget* context, int referenceYear) {
  auto& prefs = platform::Preferences::instance();
  const double initial = meteorYearSheetExtent(common::readPreferenceDouble(prefs, kMeteorYearSheetSizePref));
  auto lastExtent = std::make_shared<double>(initial);
  PickerOpening opening = pickerOpening(meteorPickerYears(referenceYear), referenceYear,
                                        selection.selectedYear.value_or(referenceYear), initial, lastExtent, context);
  nlohmann::json result;
  try {
    result = co_await common::showAppModalSheet(std::move(opening.builder), context, std::move(opening.options));
  } catch (...) {
    // The extent is kept however the sheet went; the failure goes on to the caller.
    prefs.setDouble(kMeteorYearSheetSizePref, *lastExtent);
    throw;
  }
  prefs.setDouble(kMeteorYearSheetSizePref, *lastExtent);
  applyPickedYear(selection, result, referenceYear);
}

}  // namespace orvane::planning
