/*
 * Builds the small pieces that the save-shot sheets are put together from: the head with its close
 * button, dim captions and the selectable plan rows. The builders parent what they make to the
 * given widget, and the head and the rows hand a tap on to the caller's callback, so what a tap
 * leads to is decided outside. Two private widgets help them, one painting the head's icon and one
 * fitting a title onto two lines.
 */
#include "home/save_shot/save_sheet_parts.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "common/widgets/controls/fitted_label.h"
#include "home/menu/ui/home_menu_entry.h"
#include "home/menu/ui/menu_card.h"
#include "home/menu/ui/menu_glyph.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::home {
namespace {

using platform::ui::ThemeColors;

// The icon of a sheet's head on an accent-tinted rounded square.
class HeaderIcon : public QWidget {
 public:
  HeaderIcon(std::string icon, QWidget* parent) : QWidget(parent), icon_(std::move(icon)) {
    setFixedSize(34, 34);
    // Colours are looked up at each paint, so a repaint is enough to follow a theme change.
    platform::ui::Theme::repaintOnChange(this);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto& colours = platform::ui::Theme::of(this).colors();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.accentSoft);
    painter.drawRoundedRect(QRectF(rect()), 9, 9);
    platform::ui::paintMaterialIcon(painter, QRectF(rect()), icon_, colours.accent, 20);
  }

 private:
  std::string icon_;
};

// A label that wraps to at most two lines, ending in an ellipsis.
class TwoLineLabel : public QLabel {
 public:
  TwoLineLabel(const QString& text, QWidget* parent) : QLabel(parent), full_(text) {
    setWordWrap(false);
    setTextFormat(Qt::PlainText);
    // The ignored width lets the layout make the label narrower than its text; resizeEvent then
    // fits the text to whatever width it got.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
    setFont(theme.font(1.0, 600));
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, theme.colors().text);
    setPalette(palette);
    setText(full_);
  }

 protected:
  // Refits from full_ and not from the shown text, so a label that was cut when narrow regains its
  // words when it widens. With "Night sky over lake" and room for 11 characters, the last space
  // that fits is at 9, which gives "Night sky" above "over lake".
  void resizeEvent(QResizeEvent* event) override {
    QLabel::resizeEvent(event);
    const QFontMetrics metrics(font());
    const int width = std::max(10, this->width());
    // Cut at the last space that fits the first line, elide the rest into the second.
    int cut = 0;
    for (int i = 1; i <= full_.size(); ++i) {
      if (metrics.horizontalAdvance(full_.left(i)) > width) break;
      if (i == full_.size() || full_.at(i) == ' ') cut = i;
    }
    // A cut of 0 means that not even the first word fits, so the text becomes one elided line. A
    // cut at the full length means that everything fits, and eliding then changes nothing.
    if (cut == 0 || cut >= full_.size()) {
      setText(metrics.elidedText(full_, Qt::ElideRight, width));
    } else {
      setText(full_.left(cut) + "\n" + metrics.elidedText(full_.mid(cut).trimmed(), Qt::ElideRight, width));
    }
  }

 private:
  QString full_;
};

}  // namespace

QWidget* buildSaveSheetHeader(const std::string& icon, const QString& title, std::function<void()> onClose,
                              QWidget* parent) {
  auto* header = new QWidget(parent);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  row->addWidget(new HeaderIcon(icon, header));
  row->addWidget(new common::FittedLabel(title, 1.15, 700, &ThemeColors::text, header), 1);
  QAbstractButton* close = buildMenuIconButton("close", {}, std::move(onClose), header);
  close->setObjectName(QStringLiteral("save_sheet_close"));
  row->addWidget(close);
  return header;
}

QWidget* buildSaveShotCaption(const QString& text, QWidget* parent) {
  return new common::FittedLabel(text, 0.8, 600, &ThemeColors::dimText, parent);
}

QAbstractButton* buildPlanChoiceRow(bool selected, const std::string& icon, const QString& title,
                                    const QString& subtitle, std::function<void()> onTap, QWidget* parent) {
  auto* tap = new MenuTapArea(parent);
  tap->setCheckable(true);
  tap->setChecked(selected);
  tap->setAccessibleName(title);
  auto* row = new QHBoxLayout(tap);
  row->setContentsMargins(10, 10, 12, 10);
  row->setSpacing(10);
  // The mark is picked once from `selected`, so showing another selection takes newly built rows.
  row->addWidget(new MenuGlyph(selected ? "radio_button_checked" : "radio_button_unchecked", {}, 20, tap,
                               selected ? &ThemeColors::accent : &ThemeColors::dimText));
  row->addWidget(new MenuGlyph(icon, {}, 22, tap, &ThemeColors::text));
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  texts->addWidget(new TwoLineLabel(title, tap));
  texts->addWidget(new common::FittedLabel(subtitle, 0.82, 400, &ThemeColors::dimText, tap));
  row->addLayout(texts, 1);
  // A click toggles a checkable button, so tapping the selected row would uncheck it; it is
  // checked again before onTap runs.
  QObject::connect(tap, &QAbstractButton::clicked, tap, [tap, onTap = std::move(onTap)] {
    tap->setChecked(true);
    onTap();
  });
  return tap;
}

}  // namespace orvane::home
