/*
 * Builds the card with a shower's parent body, entry speed and population index, plus a note for
 * showers known for outbursts. Texts and the unit system are read once while building, so a change
 * of either needs a new card. The panel's colours are looked up at each paint and follow the
 * theme.
 */
#include "planning/meteors/ui/meteor_details_card.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "base/number_text.h"
#include "common/settings/display_settings.h"
#include "common/widgets/cards/label_value_row.h"
#include "common/widgets/controls/themed_text.h"
#include "planning/meteors/meteor_texts.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using platform::ui::Theme;

namespace {

// The outburst note's amber, the same in every theme.
const QColor kOutburstAmber = QColor::fromRgbF(1.0f, 0.6235f, 0.0392f);

QString qText(const std::string& text) { return QString::fromStdString(text); }

class PanelCard : public QWidget {
 public:
  // Asks for a repaint on a theme change, which is enough because paintEvent reads the colours
  // anew.
  explicit PanelCard(QWidget* parent) : QWidget(parent) { Theme::repaintOnChange(this); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Theme::of(this).colors().border, 1));
    painter.setBrush(Theme::of(this).colors().surface);
    // A 1 px pen is centred on its path, so the half-pixel inset puts the border on whole pixels
    // inside the widget. At a width of 100 the path runs from 0.5 to 99.5 and the border covers 0
    // to 100.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  }
};

class BoltIcon : public QWidget {
 public:
  BoltIcon() { setFixedSize(15, 15); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    platform::ui::paintMaterialIcon(painter, QRectF(rect()), "bolt", kOutburstAmber, 15);
  }
};

}  // namespace

QWidget* meteorDetailRow(const QString& label, const QString& value) {
  return common::buildLabelValueRow(label, value);
}

// The card belongs to the parent if one is given, otherwise to the caller. Rows added to the
// column become the card's children and are deleted with it.
QWidget* meteorDetailsCard(const common::AppLocalizations& messages, const MeteorShowerRecord& shower,
                           QWidget* parent) {
  auto* card = new PanelCard(parent);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(14, 14, 14, 14);
  column->setSpacing(6);
  const common::UnitSystem units = common::DisplaySettings::instance().unitSystem();
  column->addWidget(
      meteorDetailRow(qText(messages.message("meteor_parent")), qText(meteorParentName(shower, messages))));
  column->addWidget(meteorDetailRow(
      qText(messages.message("meteor_velocity")),
      qText(meteorSpeedText(messages, shower.velocity, units) + " · " + meteorSpeedLabel(messages, shower))));
  column->addWidget(meteorDetailRow(
      qText(messages.message("meteor_pop_index")),
      qText(base::fixedTextTiesAway(shower.populationIndex, 1) + " · " + meteorPopulationLabel(messages, shower))));
  // Other showers get no placeholder, so their card ends after the three rows.
  if (shower.knownForOutbursts) {
    auto* note = new QWidget;
    note->setObjectName("outburstNote");
    auto* row = new QHBoxLayout(note);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // Aligned to the top so the bolt stays beside the first line when the note wraps.
    row->addWidget(new BoltIcon, 0, Qt::AlignTop);
    row->addWidget(new common::ThemedText(qText(messages.message("meteor_outburst_note")),
                                          {.sizeFactor = 0.85, .color = [](const auto&) { return kOutburstAmber; }}),
                   1);
    column->addWidget(note);
  }
  return card;
}

}  // namespace orvane::planning
