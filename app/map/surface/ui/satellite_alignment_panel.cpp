/*
 * Provides a check row for the Google satellite alignment setting and a panel that explains it.
 * The row reads the setting when it is built and writes the opposite on a tap; its info button
 * calls showSatelliteAlignmentInfo. That function inserts a panel filling the root overlay and
 * gives it the overlay entry, through which the panel later removes itself. The panel fades in,
 * lays out its card again on every resize, and closes from its button or from a tap beside the
 * card.
 */
#include "map/surface/ui/satellite_alignment_panel.h"

#include <QDialogButtonBox>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "map/surface/google_substitute.h"
#include "map/surface/layer_controls.h"
#include "platform/core/log.h"
#include "platform/ui/animation.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/overlay_host.h"
#include "platform/ui/theme.h"

namespace orvane::map {

namespace {

using platform::ui::Theme;
using namespace std::chrono_literals;

constexpr int kCardMaxWidth = 420;
constexpr double kCardMaxHeightFraction = 0.7;
constexpr double kBackdropOpacity = 0.54;

QString viviz(const QWidget* context, std::string_view key) {
  return QString::fromStdString(common::appMessagesOf(context)->message(key));
}

// The backdrop with the card centred on it; a tap beside the card closes it.
class AlignmentInfoPanel : public QWidget {
 public:
  // The messages come from the widget that asked for the panel, while the theme is taken from the
  // overlay host that becomes its parent.
  explicit AlignmentInfoPanel(const QWidget* messages, QWidget* parent) : QWidget(parent) {
    setObjectName("satellite_alignment_info");
    const auto& colors = Theme::of(parent).colors();
    card_ = new QWidget(this);
    card_->setObjectName("satellite_alignment_card");
    card_->setAttribute(Qt::WA_StyledBackground, true);
    // The rule names the card's id so that its background and rounded corners do not spread to the
    // labels and buttons inside it.
    card_->setStyleSheet(QStringLiteral("#satellite_alignment_card { background: %1; border-radius: 16px; }")
                             .arg(colors.surface.name(QColor::HexArgb)));
    auto* column = new QVBoxLayout(card_);
    column->setContentsMargins(20, 18, 20, 10);
    column->setSpacing(10);
    auto* title = new QLabel(viviz(messages, "hmprefs_satellite_gcj"), card_);
    title->setFont(Theme::of(parent).font(1.1, 600));
    title->setStyleSheet(QStringLiteral("color: %1").arg(colors.text.name()));
    column->addWidget(title);
    auto* scroll = scroll_ = new QScrollArea(card_);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    hint_ = new QLabel(viviz(messages, "hmprefs_satellite_gcj_hint"));
    hint_->setObjectName("satellite_alignment_hint");
    hint_->setWordWrap(true);
    hint_->setFont(Theme::of(parent).font(0.95));
    hint_->setStyleSheet(QStringLiteral("color: %1; background: transparent").arg(colors.text.name()));
    hint_->setAutoFillBackground(false);
    scroll->setWidget(hint_);
    column->addWidget(scroll, 1);
    auto* close = new QPushButton(QDialogButtonBox::tr("Close"), card_);
    close->setObjectName("satellite_alignment_close");
    close->setFlat(true);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 6px 10px; }")
                             .arg(colors.accent.name(QColor::HexArgb)));
    connect(close, &QPushButton::clicked, this, [this] { closePanel(); });
    column->addWidget(close, 0, Qt::AlignRight);

    // The effect sits on the whole panel, so backdrop and card fade in together, starting from
    // fully transparent. The panel owns the effect, which the listener below uses through a plain
    // pointer.
    auto* fade = new QGraphicsOpacityEffect(this);
    fade->setOpacity(0);
    setGraphicsEffect(fade);
    appear_ = std::make_unique<platform::ui::Animation>(
        platform::ui::Motion{.duration = 200ms, .curve = platform::ui::curves::easeOut});
    fadeListener_ = appear_->addListener([fade, this] { fade->setOpacity(appear_->value()); });
    appear_->forward();
  }

  // Has to be called once the panel is in the overlay, because closePanel works through this
  // entry.
  void setEntry(platform::ui::OverlayEntry entry) { entry_ = std::move(entry); }
  void closePanel() { entry_.remove(); }
  QWidget* card() const { return card_; }

 protected:
  void resizeEvent(QResizeEvent*) override {
    // Leaves 24 pixels free on both sides until the card reaches its limit. In a host 400 wide the
    // card gets 352 and the text 352 - 44 = 308, which covers the 20-pixel side margins and 4
    // spare pixels. The lower bound of 0 keeps a very narrow host from giving negative widths.
    const int width = std::min(kCardMaxWidth, std::max(0, this->width() - 48));
    const int maxHeight = static_cast<int>(kCardMaxHeightFraction * height());
    const int textWidth = std::max(0, width - 44);
    hint_->setFixedWidth(textWidth);
    // The card grows with its text up to the limit, then the text scrolls.
    const int chrome = card_->sizeHint().height() - scroll_->sizeHint().height();
    const int natural = chrome + hint_->heightForWidth(textWidth) + 4;
    // In a host 800 high the limit is 560: a natural height of 300 is used as it is, while one of
    // 700 is cut to 560 and the text scrolls.
    const int cardHeight = std::min(maxHeight, natural);
    card_->setGeometry((this->width() - width) / 2, (height() - cardHeight) / 2, width, cardHeight);
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgbF(0, 0, 0, kBackdropOpacity));
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Mouse events that the card and its children do not handle travel up to the panel, so the
    // position has to be tested, or a tap on the card's empty area would close it.
    if (!card_->geometry().contains(event->position().toPoint())) closePanel();
  }

 private:
  QWidget* card_ = nullptr;
  QLabel* hint_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  platform::ui::OverlayEntry entry_;
  std::unique_ptr<platform::ui::Animation> appear_;
  platform::ListenerHandle fadeListener_;
};

}  // namespace

QWidget* satelliteAlignmentRow(QWidget* parent) {
  auto* row = new QWidget(parent);
  row->setObjectName("satellite_alignment_row");
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(2);
  // The box shows the opposite of the stored value: while the setting is on, it is unchecked, and
  // a tap stores false. The value is captured at build time, so the row has to be rebuilt before a
  // tap can switch it back.
  const bool aligned = googleSatelliteGcj().value();
  auto* check = new CheckRow(viviz(parent, "hmprefs_satellite_gcj"), !aligned,
                             [aligned] { setGoogleSatelliteGcj(!aligned); }, row);
  check->setObjectName("satellite_alignment_check");
  line->addWidget(check);
  auto* info = new QToolButton(row);
  info->setObjectName("satellite_alignment_info_button");
  info->setCursor(Qt::PointingHandCursor);
  info->setAutoRaise(true);
  info->setFont(platform::ui::materialIconFont(18));
  info->setText(platform::ui::materialIcon("info_outline"));
  info->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: none; border-radius: 12px; }")
                          .arg(Theme::of(parent).colors().dimText.name(QColor::HexArgb)));
  // The button is also the connection's context object, so the connection ends with it, and it
  // serves as the widget from which the overlay and the messages are found.
  QObject::connect(info, &QToolButton::clicked, info, [info] { showSatelliteAlignmentInfo(info); });
  line->addWidget(info);
  return row;
}

void showSatelliteAlignmentInfo(const QWidget* context) {
  platform::ui::OverlayHost* host = platform::ui::OverlayHost::rootOf(context);
  // Without a root overlay there is nowhere to put the panel, so the request is logged and dropped
  // before anything is created.
  if (host == nullptr) {
    platform::logLine("[layers] no overlay to show the satellite alignment information in");
    return;
  }
  auto* panel = new AlignmentInfoPanel(context, host);
  // The host is already the panel's parent; inserting it also gives it its place over the full
  // area and returns the entry needed to close it.
  panel->setEntry(host->insert(panel, platform::ui::OverlayPlacement::fill()));
}

}  // namespace orvane::map
