/*
 * Shows the stored camera shortcuts as chips that wrap over several lines and lets one be selected
 * or removed. A tap or a removal only changes the shared preference or the shortcut store; the
 * chips follow when setCamera is called or the store reports a new list. The chips are first built
 * when the widget is shown, and rebuilt as a whole on a list change, while a change of selection
 * animates the existing ones. One placing routine serves both measuring and layout.
 */
#include "planning/photo_calculators/camera/ui/my_camera_chips.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <utility>

#include "common/l10n/view_message.h"
#include "common/settings/camera_preferences.h"
#include "common/widgets/controls/themed_controls.h"
#include "planning/photo_calculators/camera/camera_shortcut_store.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

constexpr int kMaxChipWidth = 180;
constexpr int kGap = 8;

// Blends each channel, alpha included, in a straight line: t = 0 gives `from`, t = 1 gives `to`. A
// red of 0.2 moving to 0.6 stands at 0.3 when t is 0.25.
QColor mix(const QColor& from, const QColor& to, double t) {
  return QColor::fromRgbF(static_cast<float>(from.redF() + (to.redF() - from.redF()) * t),
                          static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * t),
                          static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * t),
                          static_cast<float>(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}

}  // namespace

ChipCloseButton::ChipCloseButton(QWidget* parent) : QAbstractButton(parent) {
  setFixedSize(22, 22);
  setCursor(Qt::PointingHandCursor);
}

void ChipCloseButton::paintEvent(QPaintEvent*) {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (isDown()) {
    QColor ink = colors.accentInk;
    ink.setAlphaF(0.15f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawEllipse(QRectF(rect()));
  }
  painter.setFont(platform::ui::materialIconFont(16));
  painter.setPen(colors.accentInk);
  painter.drawText(rect(), Qt::AlignCenter, platform::ui::materialIcon("close_rounded"));
}

MyCameraChip::MyCameraChip(common::CameraSensor camera, bool selected, QWidget* parent)
    : QWidget(parent), camera_(std::move(camera)), selected_(selected) {
  setObjectName(QStringLiteral("myCameraChip"));
  setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 6, 6, 6);
  row->setSpacing(4);
  name_ = common::themedLabel(QString::fromStdString(camera_.name), this, 0.95, 700);
  name_->setObjectName(QStringLiteral("myCameraChipName"));
  name_->setTextFormat(Qt::PlainText);
  name_->setWordWrap(true);
  // One line while the name fits the chip, else up to two lines of the
  // chip's width (the label's height is capped at two line heights).
  const QFontMetrics metrics(name_->font());
  // The name gets at most 180 - 48 = 132 px. The margins of 12 and 6, the spacing of 4 and the 22
  // px button add 44, so a chip with its button comes to 176 px and stays under the limit.
  name_->setFixedWidth(std::min(metrics.horizontalAdvance(name_->text()) + 2, kMaxChipWidth - 48));
  name_->setMaximumHeight(metrics.lineSpacing() * 2);
  row->addWidget(name_);
  remove_ = new ChipCloseButton(this);
  remove_->setObjectName(QStringLiteral("myCameraChipRemove"));
  remove_->setToolTip(common::viewMessage(this, "action_remove_my_camera"));
  connect(remove_, &QAbstractButton::clicked, this, [this] {
    // The chip goes with the rebuild the removal causes: copy the camera first.
    CameraShortcutStore::instance().removeCameraShortcut(common::CameraSensor(camera_));
  });
  row->addWidget(remove_);
  // The starting look is set directly and before the listener is added, so a new chip appears in
  // its final colours instead of animating into them.
  look_.setValue(selected_ ? 1.0 : 0.0);
  lookListener_ = look_.addListener([this] { restyle(); });
  restyle();
  platform::ui::Theme::repaintOnChange(this, [this] { restyle(); });
}

QWidget* MyCameraChip::removeButton() const { return remove_; }

void MyCameraChip::setSelected(bool selected) {
  // setCamera calls this on every chip, so those whose state stays the same must not restart their
  // animation.
  if (selected == selected_) return;
  selected_ = selected;
  if (selected_) {
    look_.forward();
  } else {
    look_.reverse();
  }
  restyle();
}

void MyCameraChip::restyle() {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  const double t = look_.value();
  QPalette palette = name_->palette();
  palette.setColor(QPalette::WindowText, mix(colors.text, colors.accentInk, t));
  name_->setPalette(palette);
  // The button follows the selection at once, while the colours follow the animated value; that is
  // why setSelected also calls restyle itself.
  remove_->setVisible(selected_);
  update();
}

void MyCameraChip::paintEvent(QPaintEvent*) {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  const double t = look_.value();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  // Half a pixel of inset puts the 1 px outline on pixel centres and keeps it from being cut off
  // at the widget's edge.
  shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
  painter.fillPath(shape, mix(colors.surface, colors.accent, t));
  painter.setPen(QPen(mix(colors.border, colors.accentBorder, t), 1));
  painter.drawPath(shape);
}

void MyCameraChip::mouseReleaseEvent(QMouseEvent* event) {
  // Letting go outside the chip cancels the tap. Presses on the remove button are handled by that
  // button and do not arrive here.
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  // The chip does not mark itself selected; that waits for setCamera on the row of chips.
  common::saveSelectedCamera(camera_);
}

MyCameraChips::MyCameraChips(common::CameraSensor selected, QWidget* parent)
    : QWidget(parent), selected_(std::move(selected)) {
  setObjectName(QStringLiteral("myCameraChips"));
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  shortcutsListener_ = CameraShortcutStore::instance().cameraShortcuts().addListener([this] {
    // List changes before the first show need no work, because showEvent builds from the list as
    // it is then.
    if (built_) rebuild();
  });
}

MyCameraChips::~MyCameraChips() = default;

void MyCameraChips::showEvent(QShowEvent* event) {
  if (!built_) {
    built_ = true;
    rebuild();
  }
  QWidget::showEvent(event);
}

void MyCameraChips::setCamera(const common::CameraSensor& selected) {
  // Stored first so that a later rebuild selects the same camera. Before the first show there are
  // no chips, and storing is all that happens.
  selected_ = selected;
  for (MyCameraChip* chip : chips_) chip->setSelected(common::isSameCamera(chip->camera(), selected_));
}

std::vector<MyCameraChip*> MyCameraChips::chips() const { return chips_; }

void MyCameraChips::rebuild() {
  // Deletion is deferred because the rebuild can be started by a chip's own remove button, whose
  // click handler is still running inside that chip.
  for (MyCameraChip* chip : chips_) chip->deleteLater();
  chips_.clear();
  if (empty_) empty_->deleteLater();
  empty_ = nullptr;
  const std::vector<common::CameraSensor>& shortcuts = CameraShortcutStore::instance().list();
  if (shortcuts.empty()) {
    empty_ = common::themedLabel(common::viewMessage(this, "label_my_camera_empty"), this, 0.9, 400,
                                 platform::ui::Theme::of(this).colors().dimText);
    empty_->setObjectName(QStringLiteral("myCameraEmpty"));
    empty_->show();
  }
  for (const common::CameraSensor& entry : shortcuts) {
    auto* chip = new MyCameraChip(entry, common::isSameCamera(entry, selected_), this);
    chip->show();
    chips_.push_back(chip);
  }
  place(width(), true);
  // The number of lines may have changed, so the parent layout is asked to measure this widget
  // again.
  updateGeometry();
}

// Returns the height needed at the given width and moves the children only when `apply` is set, so
// the measured and the real layout cannot drift apart. Three chips of 150 by 36 px in a width of
// 360 start at x = 0, 158 and 316; the third would end at 466, so it wraps to y = 44 and the
// height is 80.
int MyCameraChips::place(int width, bool apply) const {
  if (empty_) {
    const int height = empty_->heightForWidth(std::max(1, width));
    if (apply) empty_->setGeometry(0, 0, width, std::max(height, empty_->sizeHint().height()));
    return std::max(height, empty_->sizeHint().height());
  }
  int x = 0;
  int y = 0;
  int lineHeight = 0;
  for (MyCameraChip* chip : chips_) {
    const QSize size(std::min(chip->sizeHint().width(), kMaxChipWidth), chip->sizeHint().height());
    // A chip at the start of a line is not wrapped even if it is wider than the line, which would
    // only leave an empty line above it.
    if (x > 0 && x + size.width() > width) {
      x = 0;
      y += lineHeight + kGap;
      lineHeight = 0;
    }
    if (apply) chip->setGeometry(x, y, size.width(), size.height());
    x += size.width() + kGap;
    lineHeight = std::max(lineHeight, size.height());
  }
  return y + lineHeight;
}

int MyCameraChips::heightForWidth(int width) const { return place(width, false); }

// The hint measures at 360 px or more, so a narrower widget gets its true height from
// heightForWidth.
QSize MyCameraChips::sizeHint() const { return {360, place(std::max(width(), 360), false)}; }

void MyCameraChips::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The chips are in no QLayout, so they have to be placed by hand at every new size.
  place(width(), true);
}

}  // namespace orvane::planning
