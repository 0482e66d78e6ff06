/*
 * Lays out one marker of the list and turns gestures into the callbacks of its inputs. The
 * constructor gathers the icon or checkbox, title, badges and subtitle into a DetailRow and wraps
 * that in a SwipeActionRow, which delivers taps, long presses and swipe actions. Selection mode
 * and read-only mode decide which of these are wired. heightFor() computes a row's height from the
 * text alone, without building a row, so its fonts and gaps have to agree with the layout made
 * here.
 */
#include "user_data/lists/ui/marker_list_row.h"

#include <algorithm>

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/widgets/lists/detail_row.h"
#include "common/widgets/lists/distance_bearing_label.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "user_data/lists/ui/marker_icon_asset.h"

namespace orvane::user_data {
namespace {

// Room above and below the texts of a row.
constexpr int kMarginV = 8;
// The detail row's gaps after the leading box, before the side info and after the title.
constexpr int kLeadingGap = 10;
// These gaps and sizes enter the title width worked out in heightFor(); a change here changes
// where titles are expected to wrap.
constexpr int kSideGap = 8;
constexpr int kBadgeGap = 6;
constexpr int kTile = 36;
constexpr int kTileRadius = 10;
constexpr int kPhotoIcon = 15;
// A row never gets lower than this, however small the font.
constexpr int kMinHeight = 56;

// The 36 × 36 tile in the kind's colour at 16 % holding the marker's icon.
class IconTile : public QWidget {
 public:
  IconTile(std::optional<std::int64_t> iconId, QColor colour, QWidget* parent) : QWidget(parent), colour_(colour) {
    setObjectName("markerIconTile");
    setFixedSize(kTile, kTile);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* asset = new MarkerIconAsset(iconId, this);
    // Centres the 26-pixel icon box in the 36-pixel tile, 5 pixels from each edge.
    asset->move((kTile - MarkerIconAsset::kBox) / 2, (kTile - MarkerIconAsset::kBox) / 2);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A kind without a valid colour gets the theme's dim text colour, so the tile stays visible.
    QColor fill = colour_.isValid() ? colour_ : platform::ui::Theme::of(this).colors().dimText;
    fill.setAlphaF(0.16f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()), kTileRadius, kTileRadius);
  }

 private:
  QColor colour_;
};

// Makes a wrapping text limited to the height of the given number of lines. Plain text format
// keeps markup in a user's title from being interpreted, and mouse events pass through so that a
// tap on the text reaches the row.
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

  common::DetailRowInputs line;
  line.leading = buildLeading();
  title_ = lineLabel(QString::fromStdString(inputs_.title), theme.font(1.0, 600),
                     inputs_.isUntitled ? colors.dimText : colors.text, kTitleLines, nullptr);
  title_->setObjectName("markerRowTitle");
  line.title = title_;
  if (inputs_.hasPictures) {
    auto* photo = new QLabel;
    photo->setObjectName("markerRowPictures");
    // Rendered for the screen's pixel ratio so the small icon stays sharp.
    photo->setPixmap(platform::ui::materialIconPixmap("photo", colors.dimText, kPhotoIcon, devicePixelRatioF()));
    photo->setToolTip(common::viewMessage(context, "udl_attr_has_pictures"));
    photo->setAccessibleName(photo->toolTip());
    line.titleBadge = photo;
  }
  if (!inputs_.subtitle.empty()) {
    QLabel* subtitle = lineLabel(QString::fromStdString(inputs_.subtitle), theme.font(0.85), colors.dimText, 4, nullptr);
    subtitle->setObjectName("markerRowSubtitle");
    line.subtitle = subtitle;
  }
  if (inputs_.distanceBadge) {
    auto* badge = new common::DistanceBearingLabel(*inputs_.distanceBadge, inputs_.bearing, nullptr);
    badge->setObjectName("markerRowDistance");
    badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    line.sideInfo = badge;
  }
  line.selected = inputs_.selected;
  line.selectionMode = inputs_.selectionMode;
  line.leadingWidth = kLeadingWidth;
  auto* detail = new common::DetailRow(std::move(line));
  detail->setObjectName("markerRowLine");

  auto* frame = new QVBoxLayout(this);
  frame->setContentsMargins(0, 0, 0, 0);
  swipe_ = new common::SwipeActionRow(detail, swipeActions(), this);
  frame->addWidget(swipe_);
  swipe_->onTap([this] {
    // The mode picks the callback: a tap toggles the mark while selecting and opens the marker's
    // own tap action otherwise. Either may be unset.
    const auto& tap = inputs_.selectionMode ? inputs_.onToggleSelected : inputs_.onTap;
    if (tap) tap();
  });
  // A read-only row gets no long press, so selection cannot be started from it.
  if (!inputs_.readOnly) {
    swipe_->onLongPress([this] {
      if (inputs_.onToggleSelected) inputs_.onToggleSelected();
    });
  }
}

// The checkbox takes the icon's place during selection. It uses clicked, which setChecked()
// doesn't emit, so setting the initial mark reports nothing.
QWidget* MarkerListRow::buildLeading() {
  if (inputs_.selectionMode) {
    auto* mark = new QCheckBox;
    mark->setObjectName("selectionMark");
    mark->setChecked(inputs_.selected);
    connect(mark, &QCheckBox::clicked, this, [this] {
      if (inputs_.onToggleSelected) inputs_.onToggleSelected();
    });
    return mark;
  }
  return new IconTile(inputs_.iconId, inputs_.kindColour, nullptr);
}

std::vector<common::SwipeAction> MarkerListRow::swipeActions() const {
  // Without actions there is nothing to swipe to; this keeps single-row edits out of a running
  // selection.
  if (inputs_.readOnly || inputs_.selectionMode) return {};
  std::vector<common::SwipeAction> actions;
  const auto add = [&](const char* key, const char* icon, MarkerRowAction action, bool destructive = false) {
    // Each action goes through report(), so an unset handler is dealt with in one place.
    actions.push_back({common::viewMessage(context_, key), icon, [this, action] { report(action); }, destructive});
  };
  add("action_edit", "edit", MarkerRowAction::edit);
  add("action_rename", "drive_file_rename_outline", MarkerRowAction::rename);
  add("label_ar_share", "ios_share", MarkerRowAction::share);
  add("action_delete", "delete_outline", MarkerRowAction::remove, true);
  return actions;
}

// Predicts the height from the title, the photo badge and the width. One subtitle line is always
// counted, whether or not the marker has a subtitle, so its absence doesn't make a row lower.
int MarkerListRow::heightFor(const QWidget* context, const QString& title, bool hasPictures, int width) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(context);
  const QFontMetrics titleMetrics(theme.font(1.0, 600));
  const QFontMetrics subtitleMetrics(theme.font(0.85));
  // Subtracts what stands beside the title; a photo takes another 15 + 6 = 21 pixels. The floor of
  // 40 keeps the wrapping width positive in a very narrow list.
  const int room = std::max(40, width - 2 * common::DetailRow::kStartInset - kLeadingWidth - kLeadingGap - kSideGap -
                                    kTrailingReserve - (hasPictures ? kPhotoIcon + kBadgeGap : 0));
  int lines = 1;
  // Most titles fit on one line: measuring their advance is far cheaper than wrapping.
  if (titleMetrics.horizontalAdvance(title) > room) {
    const QRect wrapped = titleMetrics.boundingRect(QRect(0, 0, room, 100000), Qt::TextWordWrap, title);
    // Rounds up to whole lines: with a spacing of 20, a wrapped height of 38 gives (38 + 19) / 20
    // = 2. Longer titles are held at kTitleLines, the limit the title label also has.
    lines = std::clamp((wrapped.height() + titleMetrics.lineSpacing() - 1) / titleMetrics.lineSpacing(), 1, kTitleLines);
  }
  // With line spacings of 20 and 17, one title line gives 16 + 20 + 2 + 17 = 55, which the minimum
  // raises to 56; two lines give 75.
  const int height = 2 * kMarginV + lines * titleMetrics.lineSpacing() + 2 + subtitleMetrics.lineSpacing();
  return std::max(kMinHeight, height);
}

void MarkerListRow::report(MarkerRowAction action) const {
  if (inputs_.onAction) inputs_.onAction(action);
}

}  // namespace orvane::user_data
