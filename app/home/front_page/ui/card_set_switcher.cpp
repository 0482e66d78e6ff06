/*
 * Draws pill-shaped chips, one per card set, and reports the index of a clicked one through a
 * callback. The owner answers a click by calling setSets with the index to show as chosen. A chip
 * gets its label only when shown, so its final width is unknown before that; its updateGeometry
 * then brings the switcher a LayoutRequest, on which the chips are placed again.
 */
#include "home/front_page/ui/card_set_switcher.h"

#include <QButtonGroup>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <utility>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_messages.h"
#include "platform/ui/theme.h"

namespace orvane::home {
namespace {

constexpr int kChipHeight = 32;
constexpr int kChipPadding = 14;
constexpr int kSpacing = 8;
constexpr int kMargin = 12;

// The built-in sets' marker names with their titles.
std::optional<std::string> builtInTitle(const l10n::cards::Messages& texts, const std::string& name) {
  if (name == "__default_front_page_home__") return texts.frontPageSetHome();
  if (name == "__default_front_page_night__") return texts.frontPageSetNight();
  if (name == "__default_front_page_aurora__") return texts.frontPageSetAurora();
  if (name == "__default_front_page_sun__") return texts.frontPageSetSun();
  if (name == "__default_front_page_flying_object__") return texts.frontPageSetFlyingObject();
  if (name == "__default_front_page_seascape__") return texts.frontPageSetSeascape();
  if (name == "__default_front_page_special__") return texts.frontPageSetSpecial();
  return std::nullopt;
}

QFont chipFont(const QWidget* chip) {
  QFont font = platform::ui::Theme::of(chip).font(0.9);
  font.setWeight(QFont::DemiBold);
  return font;
}

}  // namespace

std::string cardSetLabel(const l10n::cards::Messages& texts, const CardSet& set, std::size_t index) {
  if (set.name) {
    if (std::optional<std::string> title = builtInTitle(texts, *set.name)) return *title;
    return *set.name;
  }
  return texts.frontPageSetNumbered(static_cast<std::int64_t>(index) + 1);
}

CardSetChip::CardSetChip(CardSet set, std::size_t index, QWidget* parent)
    : QAbstractButton(parent), set_(std::move(set)), index_(index) {
  setObjectName(QStringLiteral("cardSetChip.%1").arg(index));
  setCheckable(true);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  platform::ui::Theme::repaintOnChange(this);
}

// Before its first show the text is empty and the chip is 28 px wide, just the padding.
QSize CardSetChip::sizeHint() const {
  const QFontMetrics metrics(chipFont(this));
  return {metrics.horizontalAdvance(text()) + 2 * kChipPadding, kChipHeight};
}

bool CardSetChip::event(QEvent* event) {
  // The label comes from the messages of the tree the chip stands in.
  if (event->type() == QEvent::Show || event->type() == QEvent::LanguageChange) {
    const auto messages = common::appLocalizationsOf(this);
    setText(QString::fromStdString(cardSetLabel(l10n::cards::Messages(*messages), set_, index_)));
    setAccessibleName(text());
    updateGeometry();
  }
  return QAbstractButton::event(event);
}

void CardSetChip::paintEvent(QPaintEvent*) {
  const auto& colors = platform::ui::Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath pill;
  // Half a pixel in on each side, the 1 px border falls on pixel centres and is not cut off at the
  // widget's edge. At 32 px high the box is 31 and the corner radius 15.5.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  pill.addRoundedRect(box, box.height() / 2, box.height() / 2);
  if (isChecked()) {
    painter.fillPath(pill, colors.accent);
  } else {
    painter.fillPath(pill, isDown() ? colors.surfaceAlt : colors.surface);
    painter.setPen(colors.border);
    painter.drawPath(pill);
  }
  painter.setFont(chipFont(this));
  painter.setPen(isChecked() ? colors.accentInk : colors.text);
  painter.drawText(rect(), Qt::AlignCenter, text());
}

CardSetSwitcher::CardSetSwitcher(std::function<void(std::size_t)> onSelected, QWidget* parent)
    : QWidget(parent), onSelected_(std::move(onSelected)) {
  setObjectName(QStringLiteral("cardSetSwitcher"));
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void CardSetSwitcher::setSets(const std::vector<CardSet>& sets, std::size_t selected) {
  // The same sets keep their chips: a chip's own click lands here, and must
  // not delete the chip that is still handling it.
  if (sets == sets_ && chips_.size() == sets.size()) {
    // In the exclusive group, unchecking the checked chip is refused; checking the chosen one is
    // what clears the other.
    for (std::size_t i = 0; i < chips_.size(); ++i) chips_[i]->setChecked(i == selected);
    return;
  }
  sets_ = sets;
  // deleteLater leaves the old chips alive until control returns to the event loop, so they must
  // leave chips_ now or placeChips would still arrange them.
  for (CardSetChip* chip : chips_) chip->deleteLater();
  chips_.clear();
  auto* group = new QButtonGroup(this);
  group->setExclusive(true);
  for (std::size_t i = 0; i < sets_.size(); ++i) {
    auto* chip = new CardSetChip(sets_[i], i, this);
    chip->setChecked(i == selected);
    group->addButton(chip);
    connect(chip, &QAbstractButton::clicked, this, [this, i] {
      if (onSelected_) onSelected_(i);
    });
    // A child added to a parent that is already visible stays hidden until shown; otherwise the
    // parent's own show brings its chips along.
    if (isVisible()) chip->show();
    chips_.push_back(chip);
  }
  updateGeometry();
  placeChips(width(), true);
}

// Runs the same wrapping for measuring and for moving, so heightForWidth agrees with the rows on
// screen. At width 320 the right limit is 308: of two chips 150 wide, the first starts at x 12,
// the second would run from 170 to 320 and so moves to a new row at y 48, for a height of 88.
int CardSetSwitcher::placeChips(int width, bool move) const {
  int x = kMargin;
  int y = kSpacing;
  for (CardSetChip* chip : chips_) {
    const QSize size = chip->sizeHint().boundedTo(QSize(std::max(width - 2 * kMargin, 1), kChipHeight));
    // The first chip of a row never wraps, or an empty row would appear above it.
    if (x > kMargin && x + size.width() > width - kMargin) {
      x = kMargin;
      y += kChipHeight + kSpacing;
    }
    if (move) chip->setGeometry(QRect(QPoint(x, y), size));
    x += size.width() + kSpacing;
  }
  return chips_.empty() ? 0 : y + kChipHeight + kSpacing;
}

int CardSetSwitcher::heightForWidth(int width) const { return placeChips(width, false); }

QSize CardSetSwitcher::sizeHint() const { return {320, heightForWidth(320)}; }

bool CardSetSwitcher::event(QEvent* event) {
  // The chips' labels change with the language and so do their widths.
  if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show) {
    placeChips(width(), true);
    // The parent layout has to ask heightForWidth again, as wider labels may need another row.
    updateGeometry();
  }
  return QWidget::event(event);
}

void CardSetSwitcher::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeChips(width(), true);
}

}  // namespace orvane::home
