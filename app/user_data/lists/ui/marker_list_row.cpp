#include "user_data/lists/ui/marker_list_row.h"

#include <algorithm>

#include <QCheckBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/widgets/lists/distance_bearing_label.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "user_data/lists/ui/marker_icon_asset.h"

namespace orvane::user_data {
namespace {

constexpr int kMarginH = 16;
constexpr int kMarginV = 8;
constexpr int kGap = 12;
constexpr int kTile = 36;
constexpr int kTileRadius = 10;
constexpr int kPhotoIcon = 15;
constexpr int kMinHeight = 56;

// The 36 × 36 tile in the kind's colour at 16 % holding the marker's icon.
class IconTile : public QWidget {
 public:
  IconTile(std::optional<std::int64_t> iconId, QColor colour, QWidget* parent) : QWidget(parent), colour_(colour) {
    setObjectName("markerIconTile");
    setFixedSize(kTile, kTile);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* asset = new MarkerIconAsset(iconId, this);
    asset->move((kTile - MarkerIconAsset::kBox) / 2, (kTile - MarkerIconAsset::kBox) / 2);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = colour_.isValid() ? colour_ : platform::ui::Theme::of(this).colors().dimText;
    fill.setAlphaF(0.16f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()), kTileRadius, kTileRadius);
  }

 private:
  QColor colour_;
};

QColor mixed(const QColor& base, const QColor& over, double share) {
  return QColor::fromRgbF(static_cast<float>(base.redF() * (1 - share) + over.redF() * share),
                          static_cast<float>(base.greenF() * (1 - share) + over.greenF() * share),
                          static_cast<float>(base.blueF() * (1 - share) + over.blueF() * share));
}

QLabel* lineLabel(const QString& text, const QFont& font, const QColor& colour, int lines, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFont(font);
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  label->setMaximumHeight(QFontMetrics(font).lineSpacing() * lines);
  label->setStyleSheet(QString("color: %1;").arg(colour.name()));
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}

}  // namespace

MarkerListRow::MarkerListRow(const QWidget* context, Inputs inputs, QWidget* parent)
    : QWidget(parent), context_(context), inputs_(std::move(inputs)) {
  setObjectName("markerListRow");
  const platform::ui::Theme& theme = platform::ui::Theme::of(context);
  const auto& colors = theme.colors();

  auto* line = new QWidget;
  line->setObjectName("markerRowLine");
  // Opaque, so that the actions behind show only where the line slides away.
  const QColor background = inputs_.selected ? mixed(colors.surface, colors.accent, 0.15) : colors.surface;
  line->setAttribute(Qt::WA_StyledBackground);
  line->setStyleSheet(QString("QWidget#markerRowLine { background: %1; }").arg(background.name()));
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(kMarginH, kMarginV, kMarginH, kMarginV);
  row->setSpacing(kGap);
  row->addWidget(buildLeading(line), 0, Qt::AlignVCenter);

  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  auto* titleRow = new QHBoxLayout();
  titleRow->setSpacing(4);
  title_ = lineLabel(QString::fromStdString(inputs_.title), theme.font(1.0, 600),
                     inputs_.isUntitled ? colors.dimText : colors.text, kTitleLines, line);
  title_->setObjectName("markerRowTitle");
  titleRow->addWidget(title_, 0);
  if (inputs_.hasPictures) {
    auto* photo = new QLabel(line);
    photo->setObjectName("markerRowPictures");
    photo->setPixmap(platform::ui::materialIconPixmap("photo", colors.dimText, kPhotoIcon, devicePixelRatioF()));
    photo->setToolTip(common::viewMessage(context, "udl_attr_has_pictures"));
    photo->setAccessibleName(photo->toolTip());
    titleRow->addWidget(photo, 0, Qt::AlignVCenter);
  }
  titleRow->addStretch(1);
  texts->addLayout(titleRow);
  if (!inputs_.subtitle.empty()) {
    QLabel* subtitle = lineLabel(QString::fromStdString(inputs_.subtitle), theme.font(0.85), colors.dimText, 4, line);
    subtitle->setObjectName("markerRowSubtitle");
    texts->addWidget(subtitle);
  }
  row->addLayout(texts, 1);
  if (inputs_.distanceBadge) {
    auto* badge = new common::DistanceBearingLabel(*inputs_.distanceBadge, inputs_.bearing, line);
    badge->setObjectName("markerRowDistance");
    badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(badge, 0, Qt::AlignVCenter);
  }

  auto* frame = new QVBoxLayout(this);
  frame->setContentsMargins(0, 0, 0, 0);
  swipe_ = new common::SwipeActionRow(line, swipeActions(), this);
  frame->addWidget(swipe_);
  swipe_->onTap([this] {
    const auto& tap = inputs_.selectionMode ? inputs_.onToggleSelected : inputs_.onTap;
    if (tap) tap();
  });
  if (!inputs_.readOnly) {
    swipe_->onLongPress([this] {
      if (inputs_.onToggleSelected) inputs_.onToggleSelected();
    });
  }
}

QWidget* MarkerListRow::buildLeading(QWidget* parent) {
  if (inputs_.selectionMode) {
    auto* holder = new QWidget(parent);
    holder->setFixedWidth(kLeadingWidth);
    auto* column = new QHBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    auto* mark = new QCheckBox(holder);
    mark->setObjectName("selectionMark");
    mark->setChecked(inputs_.selected);
    connect(mark, &QCheckBox::clicked, this, [this] {
      if (inputs_.onToggleSelected) inputs_.onToggleSelected();
    });
    column->addWidget(mark, 0, Qt::AlignCenter);
    return holder;
  }
  return new IconTile(inputs_.iconId, inputs_.kindColour, parent);
}

std::vector<common::SwipeAction> MarkerListRow::swipeActions() const {
  if (inputs_.readOnly || inputs_.selectionMode) return {};
  std::vector<common::SwipeAction> actions;
  const auto add = [&](const char* key, const char* icon, MarkerRowAction action, bool destructive = false) {
    actions.push_back({common::viewMessage(context_, key), icon, [this, action] { report(action); }, destructive});
  };
  add("action_edit", "edit", MarkerRowAction::edit);
  add("action_rename", "drive_file_rename_outline", MarkerRowAction::rename);
  add("label_ar_share", "ios_share", MarkerRowAction::share);
  add("action_delete", "delete_outline", MarkerRowAction::remove, true);
  return actions;
}

int MarkerListRow::heightFor(const QWidget* context, const QString& title, bool hasPictures, int width) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(context);
  const QFontMetrics titleMetrics(theme.font(1.0, 600));
  const QFontMetrics subtitleMetrics(theme.font(0.85));
  const int room = std::max(40, width - 2 * kMarginH - kLeadingWidth - 2 * kGap - kTrailingReserve -
                                    (hasPictures ? kPhotoIcon + 4 : 0));
  int lines = 1;
  // Most titles fit on one line: measuring their advance is far cheaper than wrapping.
  if (titleMetrics.horizontalAdvance(title) > room) {
    const QRect wrapped = titleMetrics.boundingRect(QRect(0, 0, room, 100000), Qt::TextWordWrap, title);
    lines = std::clamp((wrapped.height() + titleMetrics.lineSpacing() - 1) / titleMetrics.lineSpacing(), 1, kTitleLines);
  }
  const int height = 2 * kMarginV + lines * titleMetrics.lineSpacing() + 2 + subtitleMetrics.lineSpacing();
  return std::max(kMinHeight, height);
}

void MarkerListRow::report(MarkerRowAction action) const {
  if (inputs_.onAction) inputs_.onAction(action);
}

}  // namespace orvane::user_data
