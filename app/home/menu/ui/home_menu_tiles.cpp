/*
 * Draws the tiles of the home menu: the two-column tool grid, the number tile and the pair of
 * footer links. Grid and number tile build on tappableCard(), which returns the tap area inside a
 * card; content goes into that area, while layouts must add its parentWidget(), the card. The
 * footer links start without text and read it when shown or when the language changes.
 */
#include "home/menu/ui/home_menu_tiles.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "home/menu/core/compact_count.h"
#include "common/widgets/controls/fitted_label.h"
#include "home/menu/ui/menu_card.h"
#include "home/menu/ui/menu_glyph.h"
#include "home/tour/feature_anchor.h"

namespace orvane::home {
namespace {

using platform::ui::ThemeColors;

constexpr int kTileGap = 8;
// This and the next two constants also make up fixedHeight(), so the library row's height follows
// when they change.
constexpr int kStatGlyph = 22;
constexpr int kStatPadding = 10;
constexpr int kStatGap = 4;

// A card that is one tap area.
MenuTapArea* tappableCard(QWidget* parent, std::function<void()> action) {
  auto* card = new MenuCard(parent);
  auto* fill = new QVBoxLayout(card);
  fill->setContentsMargins(0, 0, 0, 0);
  auto* tap = new MenuTapArea(card);
  fill->addWidget(tap);
  // An empty std::function throws when called, so it is left unconnected and the tap does nothing.
  if (action) QObject::connect(tap, &QAbstractButton::clicked, tap, std::move(action));
  return tap;
}

QString assetFile(const HomeMenuTool& tool) {
  if (tool.assetPath.isEmpty()) return {};
  // A package "cards" with the path "img/a.png" gives ":/cards/img/a.png"; without a package it is
  // ":/img/a.png".
  return ":/" + (tool.assetPackage.isEmpty() ? QString() : tool.assetPackage + "/") + tool.assetPath;
}

}  // namespace

HomeMenuToolGrid::HomeMenuToolGrid(std::vector<HomeMenuTool> tools, QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(kTileGap);
  // Each pass fills one row of two: five tools give rows of 2, 2 and 1, and the last tile has its
  // row to itself.
  for (std::size_t i = 0; i < tools.size(); i += 2) {
    auto* row = new QHBoxLayout;
    row->setSpacing(kTileGap);
    // The reference holds for this pass, because rows_ grows only here.
    std::vector<QAbstractButton*>& tiles = rows_.emplace_back();
    for (std::size_t j = i; j < std::min(i + 2, tools.size()); ++j) {
      HomeMenuTool& tool = tools[j];
      // The action is copied and not moved, as the anchor below needs it too.
      MenuTapArea* tap = tappableCard(this, tool.action);
      auto* content = new QHBoxLayout(tap);
      content->setContentsMargins(10, 10, 10, 10);
      content->setSpacing(8);
      content->addWidget(new MenuGlyph(tool.icon, assetFile(tool), 22, tap));
      content->addWidget(new common::FittedLabel(tool.label, 0.92, 500, &ThemeColors::text, tap), 1);
      tap->setAccessibleName(tool.label);
      if (!tool.anchorId.empty()) new FeatureAnchor(tap, tool.anchorId, tool.action);
      row->addWidget(tap->parentWidget(), 1);
      tiles.push_back(tap);
    }
    column->addLayout(row);
  }
}

HomeMenuStatTile::HomeMenuStatTile(std::string icon, std::optional<std::int64_t> count, QString label,
                                   std::function<void()> onTap, QWidget* parent)
    : QWidget(parent) {
  auto* fill = new QVBoxLayout(this);
  fill->setContentsMargins(0, 0, 0, 0);
  tap_ = tappableCard(this, std::move(onTap));
  fill->addWidget(tap_->parentWidget());
  auto* column = new QVBoxLayout(tap_);
  column->setContentsMargins(kStatPadding, kStatPadding, kStatPadding, kStatPadding);
  column->setSpacing(kStatGap);
  column->addWidget(new MenuGlyph(std::move(icon), {}, kStatGlyph, tap_), 0, Qt::AlignLeft);
  value_ = new common::FittedLabel({}, 1.35, 700, &ThemeColors::text, tap_);
  column->addWidget(value_);
  column->addWidget(new common::FittedLabel(label, 0.8, 400, &ThemeColors::dimText, tap_));
  tap_->setAccessibleName(label);
  // Has to come after value_ is created, since setCount() writes to it.
  setCount(count);
}

void HomeMenuStatTile::setCount(std::optional<std::int64_t> count) {
  // Zero is formatted as a number; the dash is kept for a count that is not known yet.
  value_->setText(count ? QString::fromStdString(formatCompactCount(*count)) : QStringLiteral("—"));
}

QString HomeMenuStatTile::valueText() const { return value_->text(); }

// Comes to 2 * 10 + 22 + 2 * 4 = 50, with two gaps between glyph, value and label. The heights of
// the two texts are left out and must be added by the caller.
int HomeMenuStatTile::fixedHeight() { return 2 * kStatPadding + kStatGlyph + 2 * kStatGap; }

HomeMenuFooterLinks::HomeMenuFooterLinks(std::function<void()> onReleaseHistory, std::function<void()> onPrivacy,
                                         QWidget* parent)
    : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 4, 0, 4);
  row->setSpacing(6);
  const auto link = [this](Qt::Alignment alignment, std::function<void()> action) {
    auto* tap = new MenuTapArea(this);
    auto* inside = new QHBoxLayout(tap);
    inside->setContentsMargins(4, 6, 4, 6);
    auto* label = new common::FittedLabel({}, 0.85, 500, &ThemeColors::dimText, tap, alignment | Qt::AlignVCenter);
    // readTexts() finds the labels by position, so the link made first must be the release history
    // (0) and the second the privacy policy (1).
    labels_.push_back(label);
    inside->addWidget(label);
    if (action) QObject::connect(tap, &QAbstractButton::clicked, tap, std::move(action));
    return tap;
  };
  releaseHistory_ = link(Qt::AlignRight, std::move(onReleaseHistory));
  privacy_ = link(Qt::AlignLeft, std::move(onPrivacy));
  row->addWidget(releaseHistory_, 1);
  row->addWidget(new common::FittedLabel(QStringLiteral("•"), 0.85, 400, &ThemeColors::dimText, this, Qt::AlignCenter), 0);
  // Item 1 is the dot, added between the links; its fixed width leaves the rest to be shared
  // equally by them.
  row->itemAt(1)->widget()->setFixedWidth(10);
  row->addWidget(privacy_, 1);
}

void HomeMenuFooterLinks::readTexts() {
  const auto set = [this](QAbstractButton* link, common::FittedLabel* label, const char* key) {
    const QString text = common::viewMessage(this, key);
    label->setText(text);
    link->setAccessibleName(text);
  };
  set(releaseHistory_, labels_[0], "title_release_history");
  set(privacy_, labels_[1], "privacy_title");
}

void HomeMenuFooterLinks::showEvent(QShowEvent* event) {
  readTexts();
  QWidget::showEvent(event);
}

void HomeMenuFooterLinks::changeEvent(QEvent* event) {
  // A hidden footer can skip the change, because showEvent() reads the texts again before it
  // appears.
  if (event->type() == QEvent::LanguageChange && isVisible()) readTexts();
  QWidget::changeEvent(event);
}

}  // namespace orvane::home
