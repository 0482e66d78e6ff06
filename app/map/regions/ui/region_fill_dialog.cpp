/*
 * Lets the user choose a region's fill colour and opacity and returns the choice as JSON through
 * the dialog's route. The picker and the slider each update their own member, pickedColor_ and
 * fillOpacity_, and savedFill joins them when save is clicked. regionFillChoiceOf reads the result
 * back and keeps three outcomes apart: a colour, a return to the original style, and a cancel.
 */
#include "map/regions/ui/region_fill_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

#include "common/l10n/view_message.h"
#include "common/widgets/controls/box_decoration.h"
#include "common/widgets/dialogs/app_dialogs.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "map/regions/core/region_fill_colour.h"
#include "map/regions/ui/action_text_button.h"
#include "map/regions/ui/hsv_colour_picker.h"
#include "platform/ui/theme.h"

namespace orvane::map {
namespace {

using platform::ui::Theme;

constexpr int kPickerWidth = 300;
// One step is 0.005 of opacity, so slider position 101 stands for 0.505.
constexpr int kSliderSteps = 200;
constexpr int kPadding = 24;

QString percentText(double opacity) { return QString::number(fillOpacityPercent(opacity)) + QStringLiteral("%"); }

}  // namespace

RegionFillTexts regionFillTexts(const QObject* context) {
  return {common::viewMessage(context, "trk_region_fill"), common::viewMessage(context, "trk_region_opacity"),
          common::viewMessage(context, "trk_region_original_style"), common::viewMessage(context, "action_cancel"),
          common::viewMessage(context, "action_save")};
}

RegionFillDialog::RegionFillDialog(std::uint32_t currentFill, RegionFillTexts texts, QWidget* parent)
    : QWidget(parent), texts_(std::move(texts)) {
  setObjectName(QStringLiteral("regionFillDialog"));
  // Colour and opacity are held apart from here on: 0x80FF0000 becomes the opaque 0xFFFF0000 for
  // the picker, while its alpha goes into fillOpacity_.
  pickedColor_ = QColor::fromRgb(currentFill | 0xFF000000u);
  fillOpacity_ = fillOpacityOf(currentFill);
  const auto& theme = Theme::of(this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kPadding, kPadding, kPadding, 16);
  layout->setSpacing(16);
  auto* title = new QLabel(texts_.title);
  title->setFont(theme.font(1.3, 600));
  layout->addWidget(title);

  // The content scrolls when the window is too low for it.
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  picker_ = new HsvColourPicker(pickedColor_, [this](QColor colour) { pickedColor_ = colour; });
  picker_->setFixedWidth(kPickerWidth);
  picker_->setFixedHeight(picker_->heightForWidth(kPickerWidth));
  column->addWidget(picker_);
  opacityLine_ = new QLabel;
  opacityLine_->setFont(theme.font(1.0));
  column->addWidget(opacityLine_);
  auto* sliderRow = new QHBoxLayout;
  slider_ = new QSlider(Qt::Horizontal);
  slider_->setRange(0, kSliderSteps);
  // Rounded to the nearest step: 0.503 * 200 = 100.6 gives position 101. The value is set before
  // the signal is connected, so fillOpacity_ keeps its exact value and an untouched slider does
  // not alter the stored opacity.
  slider_->setValue(static_cast<int>(std::lround(fillOpacity_ * kSliderSteps)));
  sliderValue_ = new QLabel;
  sliderValue_->setFont(theme.font(0.85));
  // Reserves the width of the longest text, so the slider beside it does not change its length
  // between "5%" and "100%".
  sliderValue_->setMinimumWidth(QFontMetrics(sliderValue_->font()).horizontalAdvance(QStringLiteral("100%")) + 4);
  sliderValue_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  sliderRow->addWidget(slider_, 1);
  sliderRow->addWidget(sliderValue_);
  column->addLayout(sliderRow);
  // Without the cast to double the integer division would give 0 for every position below 200.
  connect(slider_, &QSlider::valueChanged, this,
          [this](int value) { setFillOpacity(static_cast<double>(value) / kSliderSteps); });
  auto* scroll = new QScrollArea;
  scroll->setWidget(content);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setMinimumWidth(kPickerWidth + 4);
  scroll->setMinimumHeight(content->sizeHint().height());
  // The viewport and the content leave their background unfilled so that the box from paintEvent
  // shows through. For the content this has to come after setWidget, which turns the filling on.
  scroll->viewport()->setAutoFillBackground(false);
  content->setAutoFillBackground(false);
  layout->addWidget(scroll, 1);

  auto* actions = new QHBoxLayout;
  actions->setSpacing(4);
  actions->addStretch(1);
  // An object with a null fill means the original style; cancel below passes no value, which is
  // how regionFillChoiceOf tells the two apart.
  original_ = new ActionTextButton(texts_.originalStyle, ActionTextButton::Kind::text,
                                   [this] { common::closeSheetOrPop(this, {{"fill", nullptr}}); });
  cancel_ = new ActionTextButton(texts_.cancel, ActionTextButton::Kind::text, [this] { common::closeSheetOrPop(this); });
  // savedFill is called at the click, so it sees the colour and opacity as they are then.
  save_ = new ActionTextButton(texts_.save, ActionTextButton::Kind::filled,
                               [this] { common::closeSheetOrPop(this, {{"fill", savedFill()}}); });
  actions->addWidget(original_);
  actions->addWidget(cancel_);
  actions->addWidget(save_);
  layout->addLayout(actions);

  // Writes the labels and the tooltip for the first time, since the slider's initial value was set
  // before the connection. It needs both labels and the slider to exist already.
  setFillOpacity(fillOpacity_);
  Theme::repaintOnChange(this);
}

std::uint32_t RegionFillDialog::savedFill() const {
  return withFillOpacity(static_cast<std::uint32_t>(pickedColor_.rgb()), fillOpacity_);
}

// Takes an opacity from 0 to 1 and brings the texts in line with it. It leaves the slider's
// position alone, so a call from valueChanged does not trigger another one.
void RegionFillDialog::setFillOpacity(double opacity) {
  fillOpacity_ = opacity;
  const QString percent = percentText(opacity);
  opacityLine_->setText(texts_.opacity + QStringLiteral(": ") + percent);
  sliderValue_->setText(percent);
  slider_->setToolTip(percent);
}

void RegionFillDialog::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  common::paintBorderedBox(painter, rect(), colors.surface, colors.border, 20);
}

std::optional<RegionFillChoice> regionFillChoiceOf(const nlohmann::json& result) {
  if (!result.is_object() || !result.contains("fill")) return std::nullopt;
  const auto& fill = result["fill"];
  if (fill.is_number_unsigned() || fill.is_number_integer()) {
    // ARGB values with a high alpha exceed the signed 32-bit range, so the number is read as 64
    // bits and then narrowed. Both 4294901760 and -65536 end as 0xFFFF0000.
    return RegionFillChoice{static_cast<std::uint32_t>(fill.get<std::int64_t>())};
  }
  // A fill that is null, or otherwise not an integer, gives a choice without a colour. That is a
  // decision to restore the original style, unlike the nullopt above, which means nothing was
  // chosen.
  return RegionFillChoice{};
}

QCoro::Task<std::optional<RegionFillChoice>> showRegionFillDialog(const QWidget* context, std::uint32_t currentFill) {
  const RegionFillTexts texts = regionFillTexts(context);
  // The builder copies the colour and the texts, so it needs neither `context` nor this frame's
  // locals when the dialog calls it.
  common::PageBuilder builder = [=] { return new RegionFillDialog(currentFill, texts); };
  QCoro::Task<nlohmann::json> shown = common::showAdaptiveDialog(std::move(builder), context, true);
  co_return regionFillChoiceOf(co_await std::move(shown));
}

}  // namespace orvane::map
