/*
 * Provides the rows of the home menu, the card that stacks them and the round icon buttons used
 * beside them. A row puts its leading slot, texts and count badge inside one tap area and keeps
 * the trailing view outside it, so the two are pressed separately. Callers create the leading and
 * trailing widgets and the rows without needing a parent; the row or the list then takes them
 * over. The list asks each row where its text begins to indent the divider below it.
 */
#include "home/menu/ui/home_menu_entry.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "common/l10n/view_message.h"
#include "home/menu/ui/menu_card.h"
#include "home/menu/ui/menu_glyph.h"
#include "home/tour/feature_anchor.h"
#include "platform/ui/material_icons.h"

namespace orvane::home {
namespace {

using platform::ui::ThemeColors;

// The slot is wider than the icon and the same for each row, so titles line up whether a row shows
// an icon or a widget of its own.
constexpr int kLeadingSlot = 40;
constexpr int kIconSize = 22;

// A flat round icon button: the icon in "accent", "dimText" while disabled.
class MenuIconButton : public QAbstractButton {
 public:
  MenuIconButton(std::string icon, QWidget* parent) : QAbstractButton(parent), icon_(std::move(icon)) {
    setCursor(Qt::PointingHandCursor);
    // Hovering repaints the button on enter and leave, which the tint drawn in paintEvent depends
    // on.
    setAttribute(Qt::WA_Hover);
    setFixedSize(36, 36);
    platform::ui::Theme::repaintOnChange(this);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto& colours = platform::ui::Theme::of(this).colors();
    // The round tint is stronger while pressed (0.2) than under the pointer (0.1), and a disabled
    // button shows none.
    if (isEnabled() && (isDown() || underMouse())) {
      QColor ink = colours.accent;
      ink.setAlphaF(isDown() ? 0.2 : 0.1);
      painter.setPen(Qt::NoPen);
      painter.setBrush(ink);
      painter.drawEllipse(QRectF(rect()));
    }
    platform::ui::paintMaterialIcon(painter, QRectF(rect()), icon_, isEnabled() ? colours.accent : colours.dimText,
                                    20);
  }

 private:
  std::string icon_;
};

// The server-plans glyph: a folder with a small cloud, in "accent".
class ServerPlansGlyphButton : public QAbstractButton {
 public:
  explicit ServerPlansGlyphButton(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFixedSize(36, 36);
    platform::ui::Theme::repaintOnChange(this);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = platform::ui::Theme::of(this).colors().accent;
    platform::ui::paintMaterialIcon(painter, QRectF(4, 6, 24, 24), "folder_outlined", accent, 22);
    // The cloud is drawn second, so it lies over the folder's upper right part, where the two
    // rectangles overlap.
    platform::ui::paintMaterialIcon(painter, QRectF(17, 3, 16, 16), "cloud", accent, 14);
  }
};

}  // namespace

HomeMenuEntry::HomeMenuEntry(HomeMenuEntryDescription description, QWidget* parent) : QWidget(parent), description_(std::move(description)) {
  auto* row = new QHBoxLayout(this);
  // The right margin is there only to keep a trailing view off the card's edge; without one the
  // tap area reaches the edge.
  row->setContentsMargins(0, 0, description_.trailing != nullptr ? 6 : 0, 0);
  row->setSpacing(0);

  tap_ = new MenuTapArea(this);
  tap_->setEnabled(description_.enabled);
  auto* content = new QHBoxLayout(tap_);
  content_ = content;
  content->setContentsMargins(6, 10, 12, 10);
  content->setSpacing(8);

  leadingSlot_ = new QWidget(tap_);
  leadingSlot_->setFixedWidth(kLeadingSlot);
  // Presses on the slot fall through to the tap area, so the icon belongs to the row's button.
  leadingSlot_->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* leading = new QHBoxLayout(leadingSlot_);
  leading->setContentsMargins(0, 0, 0, 0);
  if (description_.leading != nullptr) {
    // A widget given by the caller wins over the icon name and keeps its own colours, even in a
    // disabled row.
    description_.leading->setParent(leadingSlot_);
    description_.leading->setAttribute(Qt::WA_TransparentForMouseEvents);
    leading->addWidget(description_.leading, 0, Qt::AlignCenter);
  } else {
    // Disabled comes first, so a row with its own icon colour is dimmed too.
    const common::ThemeRole colour = !description_.enabled ? &ThemeColors::dimText : description_.iconColour.value_or(&ThemeColors::text);
    leading->addWidget(new MenuGlyph(description_.icon, {}, kIconSize, leadingSlot_, colour), 0, Qt::AlignCenter);
  }
  content->addWidget(leadingSlot_);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(1);
  title_ = new common::FittedLabel(description_.title, 1.0, 500, description_.enabled ? &ThemeColors::text : &ThemeColors::dimText, tap_);
  texts->addWidget(title_);
  if (description_.subtitle) texts->addWidget(new common::FittedLabel(*description_.subtitle, 0.82, 400, &ThemeColors::dimText, tap_));
  content->addLayout(texts, 1);

  // Called after the texts are added, because the badge is appended to the end of the same layout.
  setBadgeCount(description_.badgeCount);
  // The action is read from the description at the click. A disabled row gets no connection at
  // all, besides its disabled tap area.
  if (description_.enabled && description_.onTap) QObject::connect(tap_, &QAbstractButton::clicked, tap_, [this] { description_.onTap(); });
  row->addWidget(tap_, 1);

  if (description_.trailing != nullptr) {
    description_.trailing->setParent(this);
    row->addWidget(description_.trailing, 0, Qt::AlignVCenter);
  }
  // The anchor of a disabled row still marks the feature but gets no action to run.
  if (!description_.anchorId.empty()) new FeatureAnchor(this, description_.anchorId, description_.enabled ? description_.onTap : nullptr);
}

QAbstractButton* HomeMenuEntry::tapArea() const { return tap_; }

// The badge is replaced rather than updated, as its count and size are fixed when it is made.
// Deleting it also takes it out of the layout; zero and negative counts leave none.
void HomeMenuEntry::setBadgeCount(int count) {
  description_.badgeCount = count;
  delete badge_;
  badge_ = nullptr;
  if (count <= 0) return;
  badge_ = new HomeMenuCountBadge(count, tap_);
  content_->addWidget(badge_, 0, Qt::AlignVCenter);
}

// The sum repeats the constructor's left margin, slot width and spacing: 6 + 40 + 8 = 54. Changing
// any of them there without this one would misplace the dividers.
int HomeMenuEntry::textStart() const { return 6 + kLeadingSlot + 8; }

HomeMenuCountBadge::HomeMenuCountBadge(int count, QWidget* parent) : QWidget(parent), count_(count) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFixedSize(sizeHint());
}

QSize HomeMenuCountBadge::sizeHint() const {
  const QFontMetricsF metrics(platform::ui::Theme::of(this).font(0.78, 700));
  const int height = 20;
  // The text gets 12 pixels of room, and the width never falls below the height. A text 7.3 wide
  // gives 8 + 12 = 20, a circle; one 15.2 wide gives 28, a pill.
  return {std::max(height, static_cast<int>(std::ceil(metrics.horizontalAdvance(text()))) + 12), height};
}

void HomeMenuCountBadge::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  painter.setPen(Qt::NoPen);
  painter.setBrush(theme.colors().statusBad);
  painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
  painter.setPen(Qt::white);
  painter.setFont(theme.font(0.78, 700));
  painter.drawText(rect(), Qt::AlignCenter, text());
}

namespace {

// A thin line below a row, from where the row's text begins.
class EntryDivider : public QWidget {
 public:
  EntryDivider(int indent, QWidget* parent) : QWidget(parent), indent_(indent) {
    setFixedHeight(1);
    platform::ui::Theme::repaintOnChange(this);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // The line starts at the indent and runs to the right edge, so an indent of 0 spans the whole
    // row.
    painter.fillRect(QRect(indent_, 0, width() - indent_, 1), platform::ui::Theme::of(this).colors().border);
  }

 private:
  int indent_;
};

}  // namespace

HomeMenuEntryList::HomeMenuEntryList(std::vector<QWidget*> entries, QWidget* parent) : QWidget(parent) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  card_ = new MenuCard(this);
  auto* column = new QVBoxLayout(card_);
  column->setContentsMargins(0, 2, 0, 2);
  column->setSpacing(0);
  outer->addWidget(card_);
  // The card and its layout must exist by now, since setEntries fills the layout it finds on the
  // card.
  setEntries(std::move(entries));
}

// Empties the card and fills it again, with a divider before each row but the first: three rows
// get two dividers, and one or no row gets none. Pointers to the former rows must not be kept
// after this call.
void HomeMenuEntryList::setEntries(std::vector<QWidget*> entries) {
  QWidget* card = card_;
  QLayout* column = card->layout();
  while (QLayoutItem* item = column->takeAt(0)) {
    // The layout item does not own its widget, so both are disposed of. The widget goes later,
    // which lets a row's own click handler cause the rebuild.
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
  entries_ = std::move(entries);
  dividers_ = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (i > 0) {
      const auto* row = dynamic_cast<const HomeMenuEntry*>(entries_[i - 1]);
      // Only a HomeMenuEntry can tell where its text begins; below another kind of widget the
      // divider spans the full width.
      column->addWidget(new EntryDivider(row != nullptr ? row->textStart() : 0, card));
      ++dividers_;
    }
    entries_[i]->setParent(card);
    column->addWidget(entries_[i]);
    // Changing the parent hides a widget, so the row is shown again explicitly, which counts when
    // the card is already on screen.
    entries_[i]->show();
  }
}

// The tooltip doubles as the accessible name, since the button has no text. Without `parent` the
// button belongs to nobody until the caller places it, as HomeMenuEntry does with a trailing view.
QAbstractButton* buildMenuIconButton(const std::string& icon, const QString& tooltip, std::function<void()> onPressed,
                                     QWidget* parent) {
  auto* button = new MenuIconButton(icon, parent);
  button->setToolTip(tooltip);
  button->setAccessibleName(tooltip);
  // An empty function is not connected, because calling it on a click would throw.
  if (onPressed) QObject::connect(button, &QAbstractButton::clicked, button, std::move(onPressed));
  return button;
}

QAbstractButton* buildAskCommunityButton(const QWidget* context, std::function<void()> onPressed) {
  return buildMenuIconButton("add_comment_outlined", common::viewMessage(context, "community_ask_post"),
                             std::move(onPressed));
}

// `context` serves only to find the message; the button is made without a parent and is meant to
// be handed to a row.
QAbstractButton* buildServerPlansButton(const QWidget* context, std::function<void()> onTap) {
  auto* button = new ServerPlansGlyphButton(nullptr);
  button->setToolTip(common::viewMessage(context, "udl_server_plans"));
  button->setAccessibleName(button->toolTip());
  if (onTap) QObject::connect(button, &QAbstractButton::clicked, button, std::move(onTap));
  return button;
}

}  // namespace orvane::home
