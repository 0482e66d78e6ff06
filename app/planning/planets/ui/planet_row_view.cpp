/*
 * Builds one planet's row: a head with badge, name, status, facts and feature chips, and a details
 * block that is present only while the row is open or closing. The constructor lays out the head
 * and ties two listeners to the fade animation; showDetails() creates the block together with the
 * opacity effect that the first listener drives. setExpanded() merely starts the fade, and a
 * closing block is removed when the animation reports its end. Chevron taps go to the caller's
 * `onToggle`, while the row's own state changes only in setExpanded().
 */
#include "planning/planets/ui/planet_row_view.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <chrono>
#include <cmath>

#include "common/format/body_names.h"
#include "common/format/view_format_context.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/controls/tool_page_controls.h"
#include "common/widgets/controls/wrap_layout.h"
#include "common/widgets/device/device_buttons.h"
#include "common/widgets/device/ink_row_head.h"
#include "planning/deep_sky/ui/sky_target_badges.h"
#include "planning/planets/ui/night_sky_body_colour.h"
#include "planning/planets/ui/planet_texts.h"
#include "platform/ui/cubic_curve.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using platform::ui::ThemeColors;

namespace {

// A named function, because both fact lines pass it as their colour callback.
QColor dimText(const ThemeColors& colours) { return colours.dimText; }

// A feature pill: the accent at 12 % with a 26 % border, bold accent text.
class FeatureChip : public QWidget {
 public:
  // The text is painted by hand, so the accessible name is what carries it to screen readers. The
  // fixed size policy tells layouts not to stretch the chip beyond sizeHint().
  FeatureChip(QString text, QWidget* parent = nullptr) : QWidget(parent), text_(std::move(text)) {
    setObjectName("planetFeatureChip");
    setAccessibleName(text_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }
  const QString& text() const { return text_; }
  QSize sizeHint() const override {
    // The font must match the one in paintEvent(), or the text would no longer fit its pill. The
    // 14 is the padding of both sides together: a text 40.3 wide gives 54.3, rounded up to 55.
    const QFontMetricsF metrics(platform::ui::Theme::of(this).font(0.72, 700));
    return QSize(static_cast<int>(std::ceil(metrics.horizontalAdvance(text_) + 14)),
                 static_cast<int>(std::ceil(metrics.height() * 1.1 + 6)));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const platform::ui::Theme& theme = platform::ui::Theme::of(this);
    const QColor colour = theme.colors().accent;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, so that the one pixel wide border lies wholly inside the
    // widget and is not clipped.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(platform::ui::withAlpha(colour, 0.26), 1));
    painter.setBrush(platform::ui::withAlpha(colour, 0.12));
    // A radius of half the height turns the short sides into half circles.
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setFont(theme.font(0.72, 700));
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignCenter, text_);
  }

 private:
  QString text_;
};

QString text(const std::string& value) { return QString::fromStdString(value); }

}  // namespace

// Returns the block without a parent, so the caller has to take ownership, as showDetails() does.
// `context` only supplies the clock format for the two lines with times and does not become the
// parent.
QWidget* buildPlanetDetails(const PlanetNightRow& row, const common::AppLocalizations& messages, QWidget* context) {
  const l10n::cards::Messages texts(messages);
  auto* details = new QWidget;
  details->setObjectName("planetDetails");
  auto* column = new QVBoxLayout(details);
  column->setContentsMargins(42, 4, 0, 4);
  column->setSpacing(2);
  // Lines are created without a parent; adding them to the column of `details` hands them over.
  const auto add = [&](const std::string& label, QString value, const char* name) {
    auto* line = new common::LabeledValueRow({.label = text(label), .value = std::move(value)});
    line->setObjectName(name);
    column->addWidget(line);
  };
  add(texts.textMagnitude(), oneDecimal(row.magnitude), "planetDetailMagnitude");
  add(texts.deepSkyAltAz(), planetAltAzText(row), "planetDetailAltAz");
  add(texts.planetBestLabel(), planetBestText(context, texts, row), "planetDetailBest");
  add(texts.deepSkyLocalPeak(), planetPeakText(context, texts, row), "planetDetailPeak");
  // lround takes halves away from zero, so 46.5 shows as 47°.
  add(texts.textElongation(), text(std::to_string(std::lround(row.elongation)) + "°"), "planetDetailElongation");
  // Scaled to percent before rounding: 0.064 becomes 6.4 and shows as 6%. Rounding the fraction
  // first would leave only 0 or 100.
  add(texts.textPhase(), text(std::to_string(std::lround(row.illuminatedFraction * 100)) + "%"), "planetDetailPhase");
  return details;
}

// Row and messages are kept as members because showDetails() builds the details from them again
// each time the row opens after a completed close.
PlanetRowView::PlanetRowView(PlanetNightRow row, std::shared_ptr<const common::AppLocalizations> messages,
                             bool expanded, std::function<void()> onUse, std::function<void()> onToggle,
                             QWidget* parent)
    : QWidget(parent),
      row_(std::move(row)),
      messages_(std::move(messages)),
      expanded_(expanded),
      fade_({.duration = std::chrono::milliseconds(180), .curve = platform::ui::CubicCurve(0.215, 0.61, 0.355, 1.0)}) {
  setObjectName("planetRow");
  const l10n::cards::Messages texts(*messages_);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 7, 0, 7);
  column->setSpacing(0);

  // Both kinds of head get the same object name and content, so the layout below works on `head`
  // alone. `head_` is set just for the tappable kind and stays null otherwise.
  QWidget* head = nullptr;
  if (onUse) {
    head_ = new common::InkRowHead(std::move(onUse), 10, this);
    head_->setObjectName("planetRowHead");
    head = head_;
  } else {
    head = new QWidget(this);
    head->setObjectName("planetRowHead");
  }
  auto* line = new QHBoxLayout(head);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(0);
  line->addWidget(new PlanetBadge(QString::fromStdString(row_.body.name), nightSkyBodyColour(row_.body)), 0,
                  Qt::AlignTop);
  line->addSpacing(10);
  auto* textColumn = new QVBoxLayout;
  textColumn->setSpacing(0);
  auto* titleLine = new QHBoxLayout;
  titleLine->setSpacing(8);
  auto* name = new common::ThemedText(
      text(common::localizedBodyName(common::formatContextOf(parent ? parent : this), row_.body.name)),
      {.weight = 700, .maxLines = 1});
  name->setObjectName("planetRowName");
  titleLine->addWidget(name);
  const PlanetStatus status = planetStatus(row_);
  // The colour callback holds the status by value, so it does not depend on the row or on this
  // constructor's locals when it is called later.
  auto* statusText = new common::ThemedText(planetStatusText(texts, status), {.sizeFactor = 0.72,
                                                                              .weight = 700,
                                                                              .color =
                                                                                  [status](const ThemeColors& colours) {
                                                                                    switch (status) {
                                                                                      case PlanetStatus::upNow:
                                                                                        return colours.accent;
                                                                                      case PlanetStatus::later:
                                                                                        return colours.text;
                                                                                      case PlanetStatus::notTonight:
                                                                                        return colours.dimText;
                                                                                    }
                                                                                    // Not reached for the three named states; it gives
                                                                                    // the lambda a result on the path after the switch.
                                                                                    return colours.text;
                                                                                  },
                                                                              .maxLines = 1});
  statusText->setObjectName("planetRowStatus");
  titleLine->addWidget(statusText, 0, Qt::AlignVCenter);
  titleLine->addStretch(1);
  textColumn->addLayout(titleLine);
  textColumn->addSpacing(4);
  auto* facts = new QWidget;
  facts->setObjectName("planetRowFacts");
  auto* factsWrap = new common::WrapLayout(facts, 8, 3);
  auto* magnitude = new common::ThemedText(text(texts.planetMag(oneDecimal(row_.magnitude).toStdString())),
                                           {.sizeFactor = 0.85, .color = dimText});
  magnitude->setObjectName("planetRowMagnitude");
  factsWrap->addWidget(magnitude);
  auto* riseSet =
      new common::ThemedText(text(texts.planetRiseSet(planetClockText(this, texts, row_.riseTimeMs).toStdString(),
                                                      planetClockText(this, texts, row_.setTimeMs).toStdString())),
                             {.sizeFactor = 0.85, .color = dimText});
  riseSet->setObjectName("planetRowRiseSet");
  factsWrap->addWidget(riseSet);
  textColumn->addWidget(facts);
  // Without features both the chips and the gap above them are left out, so the row keeps no empty
  // strip.
  if (!row_.features.empty()) {
    textColumn->addSpacing(4);
    auto* chips = new QWidget;
    chips->setObjectName("planetRowChips");
    auto* wrap = new common::WrapLayout(chips, 6, 4);
    for (const PlanetFeature& feature : row_.features)
      wrap->addWidget(new FeatureChip(planetFeatureText(this, texts, feature)));
    textColumn->addWidget(chips);
  }
  line->addLayout(textColumn, 1);
  line->addSpacing(4);
  chevron_ = new common::ExpandableSectionHeader(expanded_, std::move(onToggle));
  chevron_->setObjectName("planetRowChevron");
  line->addWidget(chevron_, 0, Qt::AlignVCenter);
  column->addWidget(head);

  // Copies the animation's value into the opacity effect that showDetails() installed, which is
  // why the cast holds. The guard covers a value change while there are no details, as with the
  // setValue(1) below, which comes before showDetails().
  fadeListener_ = fade_.addListener([this] {
    if (!details_) return;
    static_cast<QGraphicsOpacityEffect*>(details_->graphicsEffect())->setOpacity(fade_.value());
  });
  // Dismissed means that the fade has run back to its start, so the details can go. They are
  // hidden at once but deleted later, from the event loop, and the pointer is cleared so that the
  // next opening builds a new block.
  fadeStatusListener_ = fade_.addStatusListener([this](platform::ui::AnimationStatus animation) {
    if (animation != platform::ui::AnimationStatus::dismissed || !details_) return;
    details_->hide();
    details_->deleteLater();
    details_ = nullptr;
  });
  // A row created open starts at full opacity without a fade. The value has to be set first,
  // because showDetails() reads it for the new effect.
  if (expanded_) {
    fade_.setValue(1);
    showDetails();
  }
}

// The listener handles are declared after `fade_` and so are destroyed before it. The child
// widgets, the details among them, go last, with the QWidget base.
PlanetRowView::~PlanetRowView() = default;

// Does nothing while details exist, which includes a block still fading out: reopening in the
// middle of a close reuses that block, and the fade turns round on it.
void PlanetRowView::showDetails() {
  if (details_) return;
  details_ = buildPlanetDetails(row_, *messages_, this);
  details_->setParent(this);
  // Starts at the current fade value, so a block opened from closed does not flash at full opacity
  // before the first step. setGraphicsEffect() gives the details ownership of the effect.
  auto* effect = new QGraphicsOpacityEffect(details_);
  effect->setOpacity(fade_.value());
  details_->setGraphicsEffect(effect);
  // The cast relies on the constructor having installed a QVBoxLayout; the details go below the
  // head as its last item.
  static_cast<QVBoxLayout*>(layout())->addWidget(details_);
  details_->show();
}

// Setting the current state again returns early, so a panel can pass the state to all its rows
// without restarting fades. Closing leaves the details in place; the status listener removes them
// once the fade has ended.
void PlanetRowView::setExpanded(bool expanded) {
  if (expanded_ == expanded) return;
  expanded_ = expanded;
  chevron_->setExpanded(expanded);
  if (expanded) {
    showDetails();
    fade_.forward();
  } else {
    fade_.reverse();
  }
}

}  // namespace orvane::planning
