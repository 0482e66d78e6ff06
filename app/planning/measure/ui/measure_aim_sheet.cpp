/*
 * Shows a live sight angle while the view moves and hands the current reading to the caller when
 * the user accepts it. The source's listener calls takeSample(), which feeds samples_; a sample
 * that is taken in updates reading_ and makes showReading() replace the card.
 * openMeasureAimSheet() wraps this in an adaptive sheet and carries the reading out through the
 * route's JSON result, so accepting and dismissing both reach the caller through the same await.
 */
#include "planning/measure/ui/measure_aim_sheet.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/format/ephemeris_formats.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/view_format_context.h"
#include "common/widgets/sheets/result_sheet.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

using common::viewMessage;

QLabel* textLabel(const QString& text, double size, int weight, const QColor& colour, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setFont(platform::ui::Theme::of(parent).font(size, weight));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

// A route that is missing or no longer active is left alone, so a click that arrives after the
// route has ended does nothing.
void closeRoute(QWidget* view, nlohmann::json result) {
  platform::ui::Route* route = platform::ui::Route::of(view);
  if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, std::move(result));
}

}  // namespace

AimReadingCard::AimReadingCard(std::optional<AimReading> reading, QWidget* parent) : QWidget(parent) {
  setObjectName("aimReadingCard");
  const auto& theme = platform::ui::Theme::of(this);
  const auto& colours = theme.colors();
  const auto format = common::viewFormatContext(this);
  const bool steady = reading && reading->steady();
  auto* frame = new QFrame(this);
  frame->setObjectName("aimCardFrame");
  // QLabel is itself a QFrame, so the selector names this frame; a plain QFrame rule would draw
  // the border around the labels inside as well.
  frame->setStyleSheet(QStringLiteral("QFrame#aimCardFrame{background:%1;border:1px solid %2;border-radius:16px;}")
                           .arg(colours.surfaceAlt.name(), (steady ? colours.accent : colours.border).name()));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(frame);
  auto* column = new QVBoxLayout(frame);
  column->setContentsMargins(16, 14, 16, 14);
  elevation_ = textLabel(reading ? QString::fromStdString(common::formatDegreesOneDecimal(format, reading->elevation))
                                 : QStringLiteral("—"),
                         1.85, 800, steady ? colours.accent : colours.text, frame);
  column->addWidget(elevation_);
  if (reading) {
    auto* bearing = textLabel(
        viewMessage(this, "measure_aim_bearing",
                    {{"bearing", common::formatDegreesOneDecimal(format, reading->bearing)}}),
        0.85, 400, colours.dimText, frame);
    column->addWidget(bearing);
  }
  column->addSpacing(4);
  QString status = (steady ? QStringLiteral("✓ ") : QStringLiteral("〰 ")) +
                   viewMessage(this, steady ? "measure_aim_steady" : "measure_aim_hold_still");
  // Half of the spread is shown, as a deviation to either side: a spread of 0.6° reads as ± 0.3°.
  // A reading without a spread gets no such suffix.
  if (reading && reading->spread) {
    status += QStringLiteral("   ± ") +
              QString::fromStdString(common::formatDegreesOneDecimal(format, *reading->spread / 2));
  }
  status_ = textLabel(status, 0.85, 400, colours.dimText, frame);
  status_->setObjectName("aimStatus");
  column->addWidget(status_);
}

MeasureAimSheet::MeasureAimSheet(std::optional<AimSource> source, std::optional<QString> title,
                                 std::function<void(const AimReading&)> use, QWidget* parent)
    : QWidget(parent), source_(std::move(source)), onUse_(std::move(use)) {
  setObjectName("measureAimSheet");
  const auto& theme = platform::ui::Theme::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 20, 20, 20);
  column->setSpacing(0);
  QLabel* heading = textLabel(title.value_or(viewMessage(this, "measure_aim_title")), 1.15, 700, theme.colors().text, this);
  heading->setObjectName("aimTitle");
  column->addWidget(heading);
  column->addSpacing(6);
  column->addWidget(textLabel(viewMessage(this, "measure_aim_instructions"), 0.85, 400, theme.colors().dimText, this));
  column->addSpacing(18);
  cardHolder_ = new QWidget(this);
  auto* holder = new QVBoxLayout(cardHolder_);
  holder->setContentsMargins(0, 0, 0, 0);
  column->addWidget(cardHolder_);
  column->addSpacing(18);
  use_ = new QPushButton(viewMessage(this, "measure_aim_use"), this);
  use_->setObjectName("aimUseButton");
  use_->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:14px;padding:12px;}"
                                     "QPushButton:disabled{background:%3;color:%4;}")
                          .arg(theme.colors().accent.name(), theme.colors().accentInk.name(),
                               theme.colors().surfaceAlt.name(), theme.colors().dimText.name()));
  connect(use_, &QPushButton::clicked, this, [this] {
    if (reading_ && onUse_) onUse_(*reading_);
  });
  column->addWidget(use_);
  // Listening starts only after the card holder and the button exist, because showReading() uses
  // both.
  if (source_ && source_->listenToElevation) {
    elevationListener_ = source_->listenToElevation([this] { takeSample(); });
  }
  // One sample is taken at once, so a view that is already still does not wait for a change. If it
  // is refused, showReading() still has to run to create the first card, with a dash, and to
  // disable the button.
  takeSample();
  showReading();
}

MeasureAimSheet::~MeasureAimSheet() {
  // The listener goes first, so that the source no longer calls takeSample() on this sheet when it
  // is released.
  elevationListener_.remove();
  if (source_ && source_->release) source_->release();
}

void MeasureAimSheet::takeSample() {
  if (!source_ || !source_->elevation) return;
  // A source without a heading counts as 0, while one without an elevation gives no sample at all.
  // A refused sample leaves the previous reading and its card in place.
  const double heading = source_->heading ? source_->heading() : 0;
  if (!samples_.add(source_->elevation(), heading)) return;
  reading_ = samples_.reading();
  showReading();
}

void MeasureAimSheet::showReading() {
  // The old card is deleted later by the event loop, so it is hidden now to keep it from showing
  // beside its successor.
  if (card_) {
    cardHolder_->layout()->removeWidget(card_);
    card_->hide();
    card_->deleteLater();
  }
  card_ = new AimReadingCard(reading_, cardHolder_);
  cardHolder_->layout()->addWidget(card_);
  use_->setEnabled(reading_.has_value());
}

QCoro::Task<std::optional<AimReading>> openMeasureAimSheet(QWidget* context, std::optional<QString> title) {
  const AimSourceHook& hook = measureAimSourceHook();
  if (!hook) co_return std::nullopt;
  // The builder's copy of this source is moved into the sheet, whose destructor calls release;
  // nothing in this function does.
  std::optional<AimSource> source = hook();
  QCoro::Task<nlohmann::json> shown = common::showAdaptiveSheet(
      context,
      [source, title]() mutable -> QWidget* {
        auto* sheet = new MeasureAimSheet(std::move(source), title, {});
        // The use button closes the sheet's own route with the reading.
        auto* self = sheet;
        QObject::connect(self->useButton(), &QPushButton::clicked, self, [self] {
          if (const auto r = self->reading()) {
            // The keys written here are read back after the await below. An unknown spread is left
            // out, and its absence becomes an empty optional again.
            nlohmann::json answer{{"elevation", r->elevation}, {"bearing", r->bearing}};
            if (r->spread) answer["spread"] = *r->spread;
            closeRoute(self, std::move(answer));
          }
        });
        return sheet;
      },
      false);
  const nlohmann::json answer = co_await std::move(shown);
  // An answer without an elevation means the sheet closed with no reading taken.
  if (!answer.is_object() || !answer.contains("elevation")) co_return std::nullopt;
  AimReading reading{answer["elevation"].get<double>(), answer["bearing"].get<double>(), std::nullopt};
  if (answer.contains("spread")) reading.spread = answer["spread"].get<double>();
  co_return reading;
}

}  // namespace orvane::planning
