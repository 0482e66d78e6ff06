/*
 * Builds the framed detail card of one object and animates the card's height when its content
 * changes size. The constructor fills the column once, leaving out whatever the object or the
 * planning context cannot supply. After that the column reports each invalidation to
 * contentMayHaveChanged(), which measures the content at the current width and may start the
 * height animation. The animation's listener asks for a new layout, and sizeHint() and
 * heightForWidth() both answer through shownHeight(), so the layouts above see the height of the
 * moment.
 */
#include "planning/deep_sky/ui/deep_sky_object_card.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <chrono>
#include <functional>

#include "common/context/planning_place.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/controls/wrap_layout.h"
#include "planning/deep_sky/core/deep_sky_coordinate_texts.h"
#include "planning/deep_sky/core/format_decimal_trimmed.h"
#include "planning/deep_sky/core/sky_names.h"
#include "planning/deep_sky/current_horizontal_position.h"
#include "planning/deep_sky/deep_sky_image_table.h"
#include "planning/deep_sky/ui/sky_name_locale_of.h"
#include "planning/deep_sky/ui/deep_sky_filter_chip.h"
#include "planning/deep_sky/ui/fact_box.h"
#include "planning/deep_sky/ui/image_credit_views.h"
#include "planning/deep_sky/ui/ports.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using namespace std::chrono_literals;
using platform::ui::Theme;
using platform::ui::ThemeColors;

namespace {

// The strip left free above the frame. It enters both the column's top margin (8 + 10 = 18) and
// the rectangle drawn in paintEvent(), so content and frame move together when it changes.
constexpr int kFrameTop = 8;
constexpr int kPadding = 10;
// In degrees, and compared with the unrounded peak by a strict less-than: 24.9 brings the warning,
// exactly 25 does not.
constexpr double kLowPeak = 25;

QString qText(const std::string& text) { return QString::fromStdString(text); }

QColor dim(const ThemeColors& colours) { return colours.dimText; }

}  // namespace

// The card's column, telling the card when its content may have changed size:
// the relayout that follows goes to the top-level widget, past the card.
class DeepSkyObjectCard::Column : public QVBoxLayout {
 public:
  using QVBoxLayout::QVBoxLayout;
  std::function<void()> onInvalidate;

  void invalidate() override {
    // The base call comes first because it drops the layout's cached sizes; the callback measures
    // the content and would otherwise get the old height.
    QVBoxLayout::invalidate();
    if (onInvalidate) onInvalidate();
  }
};

DeepSkyObjectCard::DeepSkyObjectCard(common::DeepSkyObject object, QWidget* parent)
    : QWidget(parent),
      object_(std::move(object)),
      resize_({.duration = 180ms, .curve = platform::ui::curves::easeOutCubic}) {
  setObjectName("deepSkyObjectCard");
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);

  auto* column = new Column(this);
  column_ = column;
  column->setContentsMargins(kPadding, kFrameTop + kPadding, kPadding, kPadding);
  column->setSpacing(0);
  // The card sets its own height while it animates; the content must not hold it.
  column->setSizeConstraint(QLayout::SetNoConstraint);

  auto* facts = new QWidget(this);
  facts->setObjectName("deepSkyFacts");
  auto* wrap = new common::WrapLayout(facts, 8, 8);
  wrap->setContentsMargins(0, 0, 0, 0);
  // Facts appear in the order of these calls. A value the object lacks gets no box at all, rather
  // than an empty one.
  const auto addFact = [&](std::string_view key, const QString& value) {
    wrap->addWidget(new FactBox(common::viewMessage(this, key), value, facts));
  };
  addFact("text_ra", qText(formatRightAscension(object_.raDeg)));
  addFact("text_dec", qText(formatDeclination(object_.decDeg)));
  // Taken once, while the card is built; the shown altitude and azimuth do not follow the sky
  // afterwards.
  if (const auto position = currentHorizontalPosition(object_)) {
    addFact("deep_sky_alt_az",
            qText(degreesTrimmed(position->altitude, 1) + "° / " + degreesTrimmed(position->azimuth, 1) + "°"));
  }
  // Stays empty when there is no home screen state to read the latitude from. Both the local peak
  // fact and the low-visibility warning are then left out.
  std::optional<double> peak;
  if (common::isHomeScreenStateCreated()) {
    peak = localPeakAltitude(object_.decDeg, common::currentLatitude());
    addFact("deep_sky_local_peak", qText(degreesTrimmed(*peak, 0) + "°"));
  }
  if (!object_.constellation.empty()) {
    addFact("text_constellation", qText(constellationLabel(skyNameLocaleOf(this), object_.constellation)));
  }
  if (object_.magnitude) addFact("text_magnitude", qText(formatDecimalTrimmed(*object_.magnitude, 1)));
  if (object_.majorAxis) addFact("deep_sky_size", qText(formatAngularSize(object_)));
  if (object_.hubbleType) addFact("deep_sky_morphology", qText(*object_.hubbleType));
  column->addWidget(facts);

  column->addSpacing(10);
  // The port may hold no function, and the function may return no card. The second gap is added
  // only with a card, so the advice chip sits 10 below whatever comes before it in either case.
  if (const auto& yearVisibilityCard = deepSkyTargetViewsPort.get().yearVisibilityCard) {
    if (QWidget* card = yearVisibilityCard(object_, this)) {
      column->addWidget(card);
      column->addSpacing(10);
    }
  }
  column->addWidget(DeepSkyFilterChip::forObject(object_, this));

  if (peak && *peak < kLowPeak) {
    column->addSpacing(8);
    auto* warning = new DeepSkyFilterChip(common::viewMessage(this, "deep_sky_local_visibility_note"),
                                          common::viewMessage(this, "deep_sky_local_visibility_low"),
                                          FilterAdviceColour::statusCaution, this);
    warning->setObjectName("lowVisibilityNote");
    column->addWidget(warning);
  }

  // The first alias is skipped, so a single one gives no section at all. Aliases A, B and C are
  // shown as "B, C".
  if (object_.aliases.size() > 1) {
    column->addSpacing(8);
    auto* label = new common::ThemedText(common::viewMessage(this, "deep_sky_aliases"),
                                         {.sizeFactor = 0.6, .weight = 700, .color = dim}, this);
    label->setObjectName("aliasesLabel");
    column->addWidget(label);
    column->addSpacing(3);
    QStringList others;
    for (std::size_t i = 1; i < object_.aliases.size(); ++i) others << qText(object_.aliases[i]);
    auto* aliases = new common::ThemedText(others.join(", "), {.sizeFactor = 0.85, .color = dim}, this);
    aliases->setObjectName("aliasesText");
    column->addWidget(aliases);
  }

  if (const DeepSkyImageRecord* record = imageRecordFor(object_); record && record->credit) {
    column->addWidget(new ImageCreditButton(*record, this), 0, Qt::AlignLeft);
  }

  // At the end of a run animatedFrom_ is cleared before the geometry update, so the layout that
  // follows reads the full target height and not an interpolated one.
  resizeListener_ = resize_.addListener([this] {
    if (!resize_.isAnimating()) animatedFrom_.reset();
    updateGeometry();
  });
  // Connected last: adding the widgets above invalidates the column many times, and until now
  // those calls found no callback and measured nothing.
  column->onInvalidate = [this] { contentMayHaveChanged(); };
  Theme::repaintOnChange(this);
}

// The children are removed after the card's own members are gone.
DeepSkyObjectCard::~DeepSkyObjectCard() { column_->onInvalidate = nullptr; }

void DeepSkyObjectCard::contentMayHaveChanged() {
  // Without a width there is no height to measure.
  if (width() <= 0) return;
  // The content changed size: run from the height shown now to the new one.
  const int target = contentHeightForWidth(width());
  // An invalidation that leaves the height as it was ends here, with no animation and no further
  // layout request.
  if (target == lastTarget_) return;
  // The first measurement (lastTarget_ still -1) and changes on a hidden card take the new height
  // without animation.
  if (lastTarget_ >= 0 && isVisible()) {
    animatedFrom_ = height();
    resize_.setValue(0);
    resize_.forward();
  }
  lastTarget_ = target;
  // Called while a layout pass may be running, which would drop a new
  // request for the layouts above: ask for it once the pass is over.
  QMetaObject::invokeMethod(this, [this] { updateGeometry(); }, Qt::QueuedConnection);
}

// The total counts the column's margins, so the free strip above the frame is part of the result.
int DeepSkyObjectCard::contentHeightForWidth(int width) const { return layout()->totalHeightForWidth(width); }

int DeepSkyObjectCard::shownHeight(int target) const {
  // Outside an animation the target is the answer. During one the height lies between start and
  // target: from 200 to 300 with resize_.value() at 0.25 it is 225.
  if (!animatedFrom_) return target;
  return static_cast<int>(std::lround(platform::ui::Animation::lerp(*animatedFrom_, target, resize_.value())));
}

QSize DeepSkyObjectCard::sizeHint() const {
  // A fixed height is held at the hint, so the hint is the height at the
  // width the card has (its natural width before it has one).
  const int natural = layout()->totalSizeHint().width();
  return {natural, heightForWidth(width() > 0 ? width() : natural)};
}

// The horizontal policy may shrink to this minimum, so long content does not force the card's
// width. The height is still held at sizeHint() by the Fixed vertical policy.
QSize DeepSkyObjectCard::minimumSizeHint() const { return {0, 0}; }

int DeepSkyObjectCard::heightForWidth(int width) const { return shownHeight(contentHeightForWidth(width)); }

// Records the height that belongs to the new width, so the next invalidation does not take a
// change of width for a change of content. During an animation the card's own height steps arrive
// here too, and the target already recorded is left alone.
void DeepSkyObjectCard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A new width is no change of content: the height follows it at once.
  if (!animatedFrom_) lastTarget_ = contentHeightForWidth(width());
}

void DeepSkyObjectCard::paintEvent(QPaintEvent*) {
  const ThemeColors& colours = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colours.border, 1));
  painter.setBrush(colours.surfaceAlt);
  // The half-unit inset centres the 1-wide pen inside the widget's edge, so the border is neither
  // cut off nor smeared over two pixel rows.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, kFrameTop + 0.5, -0.5, -0.5), 8, 8);
}

}  // namespace orvane::planning
