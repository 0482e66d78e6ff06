/*
 * Holds the buttons, the history row, the handle mark and the header from which the offline sheet
 * is put together. The controls take their actions as std::function and, apart from the handle
 * mark, pass clicks on to them; an empty function makes a click do nothing. OfflinePrimaryButton
 * is the one whose state changes later: its setters store the new action or busy flag and leave
 * the look to restyle. The other controls are styled once, when they are built.
 */
#include "user_data/offline_regions/ui/offline_controls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/widgets/controls/loading_spinner.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "user_data/offline_regions/core/offline_progress_text.h"
#include "user_data/offline_regions/offline_region_history.h"

namespace orvane::user_data {
namespace {

QString hex(const QColor& colour) { return colour.name(QColor::HexArgb); }

// Icons are glyphs of the icon font, so the label needs both the glyph text and that font. The
// transparent background lets the button's own fill show through.
QLabel* iconLabel(const std::string& icon, double size, const QColor& colour, QWidget* parent) {
  auto* label = new QLabel(platform::ui::materialIcon(icon), parent);
  label->setFont(platform::ui::materialIconFont(size));
  label->setStyleSheet("color: " + hex(colour) + "; background: transparent;");
  return label;
}

}  // namespace

OfflinePrimaryButton::OfflinePrimaryButton(QString label, std::string icon, std::function<void()> action, bool busy,
                                           QWidget* parent)
    : QPushButton(parent), icon_(std::move(icon)), action_(std::move(action)), busy_(busy) {
  setObjectName("offline_primary_button");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 13, 16, 13);
  row->setSpacing(8);
  row->addStretch();
  iconLabel_ = iconLabel(icon_, 18, {}, this);
  spinner_ = new common::LoadingSpinner(18, 2, {}, this);
  text_ = new QLabel(label, this);
  QFont font = text_->font();
  font.setBold(true);
  font.setPixelSize(static_cast<int>(platform::ui::Theme::of(this).textSize(1.15)));
  text_->setFont(font);
  row->addWidget(iconLabel_);
  row->addWidget(spinner_);
  row->addWidget(text_);
  row->addStretch();
  setMinimumHeight(44 + 2);
  connect(this, &QPushButton::clicked, this, [this] {
    if (action_ && !busy_) action_();
  });
  // The style sheet holds fixed colour values, so a theme change must build it again.
  platform::ui::Theme::repaintOnChange(this, [this] { restyle(); });
  restyle();
}

void OfflinePrimaryButton::setLabel(const QString& label) { text_->setText(label); }

// An empty function is allowed and disables the button until a new action is set.
void OfflinePrimaryButton::setAction(std::function<void()> action) {
  action_ = std::move(action);
  restyle();
}

void OfflinePrimaryButton::setBusy(bool busy) {
  busy_ = busy;
  restyle();
}

// Derives the whole look from action_ and busy_. With an action and busy_ unset, the button is
// enabled in the accent colour with its icon. With busy_ set, it is disabled and dimmed and shows
// the spinner. With no action and busy_ unset, it is disabled and dimmed but keeps the icon.
void OfflinePrimaryButton::restyle() {
  const auto& colours = platform::ui::Theme::of(this).colors();
  const bool enabled = action_ && !busy_;
  setEnabled(enabled);
  const QColor background = enabled ? colours.accent : colours.surfaceAlt;
  const QColor ink = enabled ? colours.accentInk : colours.dimText;
  setStyleSheet("QPushButton { background: " + hex(background) +
                "; border: none; border-radius: 12px; } QLabel { color: " + hex(ink) + "; background: transparent; }");
  iconLabel_->setVisible(!busy_);
  spinner_->setVisible(busy_);
}

// A destructive button differs only in its ink: icon and label take the statusBad colour, while
// the fill stays the same. The action moves into the click connection and lives as long as the
// button does.
OfflineTextIconButton::OfflineTextIconButton(QString label, const std::string& icon, std::function<void()> action,
                                             bool destructive, QWidget* parent)
    : QPushButton(parent) {
  setObjectName("offline_text_icon_button");
  const auto& colours = platform::ui::Theme::of(this).colors();
  const QColor ink = destructive ? colours.statusBad : colours.text;
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 12, 12, 12);
  row->setSpacing(8);
  row->addStretch();
  row->addWidget(iconLabel(icon, 18, ink, this));
  auto* text = new QLabel(label, this);
  text->setObjectName("offline_text_icon_label");
  QFont font = text->font();
  font.setWeight(QFont::DemiBold);
  font.setPixelSize(static_cast<int>(platform::ui::Theme::of(this).textSize(1.15)));
  text->setFont(font);
  text->setStyleSheet("color: " + hex(ink) + "; background: transparent;");
  row->addWidget(text);
  row->addStretch();
  setStyleSheet("QPushButton { background: " + hex(colours.surfaceAlt) +
                "; border: none; border-radius: 12px; }");
  setMinimumHeight(46);
  connect(this, &QPushButton::clicked, this, [action = std::move(action)] {
    if (action) action();
  });
}

// The glyph is set as the button's own text, so no inner label is needed here. The tooltip is the
// only wording the user gets, which is why it is a required argument.
OfflineIconButton::OfflineIconButton(const std::string& icon, QString tooltip, std::function<void()> action,
                                     QWidget* parent)
    : QPushButton(parent) {
  setObjectName("offline_icon_button");
  const auto& colours = platform::ui::Theme::of(this).colors();
  setText(platform::ui::materialIcon(icon));
  setFont(platform::ui::materialIconFont(20));
  setToolTip(tooltip);
  setFixedSize(46, 46);
  setStyleSheet("QPushButton { background: " + hex(colours.surfaceAlt) + "; color: " + hex(colours.text) +
                "; border: none; border-radius: 12px; }");
  connect(this, &QPushButton::clicked, this, [action = std::move(action)] {
    if (action) action();
  });
}

FrameHandleMark::FrameHandleMark(bool corner, QWidget* parent) : QWidget(parent), corner_(corner) {
  // The mark is only drawn; mouse events pass through it to the widget below.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFixedSize(26, 26);
}

void FrameHandleMark::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double diameter = corner_ ? 20 : 16;
  const QPointF centre(width() / 2.0, height() / 2.0);
  // A soft shadow one pixel below.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, 115));
  // The shadow is 1.5 pixels wider than the mark on each side. For a corner the radius is 10 + 1.5
  // = 11.5, and with the shift of 1 it reaches 12.5 below the centre, which still fits the 13
  // pixels that half the widget gives.
  painter.drawEllipse(centre + QPointF(0, 1), diameter / 2 + 1.5, diameter / 2 + 1.5);
  painter.setBrush(platform::ui::Theme::of(this).colors().accent);
  painter.setPen(QPen(Qt::white, 2));
  // The 2 pixel pen is centred on the outline, so half of it lies outside. For a corner the radius
  // is 10 - 1 = 9, and the white ring ends at 10, giving the full diameter of 20.
  painter.drawEllipse(centre, diameter / 2 - 1, diameter / 2 - 1);
}

// savedRatio decides the leading icon through offlineHistoryRowComplete and is added to the
// subtitle as a percentage. Without a ratio the subtitle gives the size alone.
OfflineHistoryRow::OfflineHistoryRow(const OfflineRegion& region, std::optional<double> savedRatio,
                                     std::function<void()> onTap, std::function<void()> onRemove, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)), complete_(offlineHistoryRowComplete(savedRatio)) {
  setObjectName("offline_history_row");
  // A list that runs out of room scrolls; its rows keep their height.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  const auto& colours = platform::ui::Theme::of(this).colors();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(4, 4, 4, 4);
  auto* leading = iconLabel(complete_ ? "check_circle" : "check_box_outline_blank", 22,
                            complete_ ? colours.statusGood : colours.accent, this);
  leading->setObjectName(complete_ ? "offline_history_complete" : "offline_history_partial");
  row->addWidget(leading);
  auto* texts = new QVBoxLayout;
  title_ = new QLabel(QString::fromStdString(regionCentreText(region)), this);
  title_->setWordWrap(true);
  // Limits the wrapped title to two lines with 2 pixels to spare: a line spacing of 17 gives 17 *
  // 2 + 2 = 36.
  title_->setMaximumHeight(title_->fontMetrics().lineSpacing() * 2 + 2);
  QString sub = QString::fromStdString(regionSizeText(region));
  if (savedRatio) sub += " · " + QString::fromStdString(savedRatioPercent(*savedRatio)) + "%";
  subtitle_ = new QLabel(sub, this);
  QFont small = subtitle_->font();
  small.setPixelSize(static_cast<int>(platform::ui::Theme::of(this).textSize(0.85)));
  subtitle_->setFont(small);
  subtitle_->setStyleSheet("color: " + hex(colours.dimText) + ";");
  texts->addWidget(title_);
  texts->addWidget(subtitle_);
  row->addLayout(texts, 1);
  auto* remove = new QPushButton(platform::ui::materialIcon("close"), this);
  remove->setObjectName("offline_history_remove");
  remove->setFont(platform::ui::materialIconFont(20));
  remove->setToolTip(common::viewMessage(this, "action_delete"));
  remove->setFlat(true);
  connect(remove, &QPushButton::clicked, this, [onRemove = std::move(onRemove)] {
    if (onRemove) onRemove();
  });
  row->addWidget(remove);
}

QString OfflineHistoryRow::title() const { return title_->text(); }
QString OfflineHistoryRow::subtitle() const { return subtitle_->text(); }

// A tap counts on release and only inside the row, so sliding off before letting go cancels it.
// Presses on the labels reach the row because QLabel ignores them here; the remove button handles
// its own, so removing an area does not also open it.
void OfflineHistoryRow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

// Builds the header as a child of parent; the caller still has to put it into a layout. An empty
// back function leaves out the back button and puts 12 pixels of space in its place, so the title
// does not touch the edge. The trailing button is present even when its function is empty.
QWidget* offlineSheetHeader(QWidget* parent, const QString& title, std::function<void()> back, const std::string& icon,
                            std::function<void()> trailing, std::optional<QString> tooltip) {
  auto* header = new QWidget(parent);
  header->setObjectName("offline_sheet_header");
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  if (back) {
    auto* backButton = new QPushButton(platform::ui::materialIcon("arrow_back"), header);
    backButton->setObjectName("offline_sheet_back");
    backButton->setFont(platform::ui::materialIconFont(22));
    backButton->setFlat(true);
    QObject::connect(backButton, &QPushButton::clicked, header, [back] { back(); });
    row->addWidget(backButton);
  } else {
    row->addSpacing(12);
  }
  auto* label = new QLabel(title, header);
  label->setObjectName("offline_sheet_title");
  QFont font = label->font();
  font.setBold(true);
  font.setPixelSize(static_cast<int>(platform::ui::Theme::of(header).textSize(1.3)));
  label->setFont(font);
  // The title takes the spare width, which keeps the trailing button at the right end.
  row->addWidget(label, 1);
  auto* action = new QPushButton(platform::ui::materialIcon(icon), header);
  action->setObjectName("offline_sheet_trailing");
  action->setFont(platform::ui::materialIconFont(22));
  action->setFlat(true);
  // Without a tooltip the trailing button is described as closing, so a caller that gives it
  // another job should pass its own text.
  action->setToolTip(tooltip.value_or(common::viewMessage(header, "action_close")));
  QObject::connect(action, &QPushButton::clicked, header, [trailing] {
    if (trailing) trailing();
  });
  row->addWidget(action);
  return header;
}

}  // namespace orvane::user_data
