/*
 * Turns a pretest result into a card in one pass through the constructor, which first reduces it
 * to two flags, good and clipped. Those pick the colour that the icon and the paint handler share,
 * and good decides whether the picture, note, toggle and details are built at all. The card does
 * not change itself afterwards: the toggle just runs the callback, and showing or hiding the
 * details takes a new card with the other detailsShown value.
 */
#include "planning/exposure/timelapse/ui/pretest_result_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_messages.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

constexpr int kImageHeight = 210;

}  // namespace

PretestResultCard::PretestResultCard(const JpegPretestResult& result,
                                     const std::set<TimelapseExposurePriority>& priorities, bool detailsShown,
                                     std::function<void()> onToggleDetails, QWidget* parent)
    : QFrame(parent) {
  setObjectName(QStringLiteral("pretestResultCard"));
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const auto& colors = theme.colors();
  const l10n::cards::Messages texts(*common::appLocalizationsOf(parent));
  const bool good = isGoodPretest(result);
  const bool clipped = isClippedPretest(result);
  color_ = !good ? colors.statusBad : clipped ? colors.statusCaution : colors.statusGood;

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 12, 12, 12);
  column->setSpacing(8);
  // result.jpeg is dereferenced here, and result.measurement further down, with no test of their
  // own, so isGoodPretest must return true only when both are present.
  if (good) {
    QPixmap picture;
    picture.loadFromData(reinterpret_cast<const uchar*>(result.jpeg->data()), static_cast<uint>(result.jpeg->size()),
                         "JPEG");
    image_ = new QLabel(this);
    image_->setObjectName(QStringLiteral("pretestImage"));
    image_->setAlignment(Qt::AlignCenter);
    image_->setFixedHeight(kImageHeight);
    // The width follows the aspect ratio: a 6000 by 4000 JPEG becomes 315 by 210. If decoding
    // failed, the pixmap is null and the label stays as an empty area 210 high.
    if (!picture.isNull()) image_->setPixmap(picture.scaledToHeight(kImageHeight, Qt::SmoothTransformation));
    column->addWidget(image_);
  }
  auto* row = new QHBoxLayout;
  auto* icon = new QLabel(platform::ui::materialIcon(clipped ? "warning" : good ? "check_circle" : "error"), this);
  icon->setObjectName(QStringLiteral("pretestIcon"));
  icon->setFont(platform::ui::materialIconFont(theme.textSize(1.3)));
  icon->setStyleSheet(QStringLiteral("color: %1;").arg(color_.name()));
  icon->setAlignment(Qt::AlignTop);
  verdict_ = new QLabel(qs(pretestResultText(texts, result)), this);
  verdict_->setObjectName(QStringLiteral("pretestVerdict"));
  verdict_->setWordWrap(true);
  row->addWidget(icon);
  row->addWidget(verdict_, 1);
  column->addLayout(row);
  // note_, toggle_ and details_ stay null on this path, so callers of their accessors must expect
  // null.
  if (!good) return;

  // Sun wins when both are chosen: a set with sun and moon shows the sun note alone, and a set
  // with neither leaves note_ null.
  const bool sun = priorities.contains(TimelapseExposurePriority::sun);
  if (sun || priorities.contains(TimelapseExposurePriority::moon)) {
    note_ = new QLabel(qs(sun ? texts.adaptiveTlPretestSunReview() : texts.adaptiveTlPretestMoonReview()), this);
    note_->setObjectName(QStringLiteral("pretestNote"));
    note_->setWordWrap(true);
    note_->setStyleSheet(QStringLiteral("color: %1;").arg(colors.statusCaution.name()));
    column->addWidget(note_);
  }
  toggle_ = new QPushButton(qs(detailsShown ? texts.adaptiveTlHideDetails() : texts.adaptiveTlShowDetails()), this);
  toggle_->setObjectName(QStringLiteral("pretestDetailsToggle"));
  toggle_->setFlat(true);
  toggle_->setStyleSheet(QStringLiteral("color: %1; text-align: left;").arg(colors.accent.name()));
  if (onToggleDetails) QObject::connect(toggle_, &QPushButton::clicked, this, std::move(onToggleDetails));
  column->addWidget(toggle_, 0, Qt::AlignLeft);
  if (detailsShown) {
    details_ = new QLabel(qs(jpegDetailsLine(texts, *result.measurement)), this);
    details_->setObjectName(QStringLiteral("pretestDetails"));
    details_->setWordWrap(true);
    details_->setStyleSheet(QStringLiteral("color: %1;").arg(colors.dimText.name()));
    column->addWidget(details_);
  }
}

void PretestResultCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor tint = color_;
  tint.setAlphaF(0.14);
  painter.setBrush(tint);
  painter.setPen(QPen(color_, 1));
  // The half-pixel inset puts the 1-wide border on whole pixels: in a card 100 wide the edges run
  // at 0.5 and 99.5, so the pen covers 0 to 1 and 99 to 100 and is not cut off.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

}  // namespace orvane::planning
