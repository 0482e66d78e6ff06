/*
 * Turns an object's type into filter advice, type icons and type colours, and draws the advice as
 * a chip. The free functions look the advice up with filterAdviceFor() and resolve its message
 * keys and colour role against the context and theme they are given. The chip itself is handed
 * finished texts and a role, so it can also carry a notice that does not come from an object's
 * type; forObject() joins the two halves. Roles become real colours only in roleColour(), when
 * something is drawn or asked for.
 */
#include "planning/deep_sky/ui/deep_sky_filter_chip.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "common/widgets/controls/themed_text.h"
#include "platform/ui/material_icons.h"

namespace orvane::planning {

using platform::ui::Theme;
using platform::ui::ThemeColors;

namespace {

// The dimText case leaves the switch for the shared return, which also answers a value outside the
// three listed roles.
QColor roleColour(const ThemeColors& colours, FilterAdviceColour role) {
  switch (role) {
    case FilterAdviceColour::statusGood: return colours.statusGood;
    case FilterAdviceColour::statusCaution: return colours.statusCaution;
    case FilterAdviceColour::dimText: break;
  }
  return colours.dimText;
}

// The funnel, 16 units, in the advice colour of the theme it sees.
class FunnelIcon : public QWidget {
 public:
  // Keeps the role rather than a colour: paintEvent() looks the colour up in the theme each time,
  // so the repaint asked for here is enough to follow a theme change.
  FunnelIcon(FilterAdviceColour role, QWidget* parent) : QWidget(parent), role_(role) {
    setFixedSize(16, 16);
    Theme::repaintOnChange(this);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    platform::ui::paintMaterialIcon(painter, QRectF(rect()), "filter_alt", roleColour(Theme::of(this).colors(), role_),
                                    16);
  }

 private:
  FilterAdviceColour role_;
};

}  // namespace

QString filterAdviceLabel(const QObject* context, const common::DeepSkyObject& object) {
  return common::viewMessage(context, filterAdviceFor(object.type).labelKey);
}

QString filterAdviceDetail(const QObject* context, const common::DeepSkyObject& object) {
  return common::viewMessage(context, filterAdviceFor(object.type).detailKey);
}

QColor filterAdviceColour(const ThemeColors& colours, const common::DeepSkyObject& object) {
  return roleColour(colours, filterAdviceFor(object.type).colour);
}

std::string_view deepSkyTypeIconName(DeepSkyTypeIcon icon) {
  switch (icon) {
    case DeepSkyTypeIcon::infinityLoop: return "all_inclusive";
    case DeepSkyTypeIcon::scatteredGrain: return "grain";
    case DeepSkyTypeIcon::blurredCircle: return "blur_circular";
    // The sparkle shares the final return, which makes it the fallback icon as well.
    case DeepSkyTypeIcon::sparkle: break;
  }
  return "auto_awesome";
}

QColor deepSkyTypeColour(const common::DeepSkyObject& object) {
  // Calls the overload that takes an accent and returns an ARGB value. The accent is read at each
  // call, so a caller that stores the result keeps the colour of the palette of that moment.
  return QColor::fromRgba(deepSkyTypeColour(object, common::currentPalette().accent.value));
}

DeepSkyFilterChip::DeepSkyFilterChip(QString label, QString detail, FilterAdviceColour colour, QWidget* parent)
    : QWidget(parent), label_(std::move(label)), detail_(std::move(detail)), colour_(colour) {
  setObjectName("deepSkyFilterChip");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(7);
  row->addWidget(new FunnelIcon(colour, this), 0, Qt::AlignTop);
  auto* column = new QVBoxLayout;
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  // The lambda captures the role and takes the theme colours as an argument, so no fixed colour is
  // stored. With statusCaution, for example, the funnel and this label both use c.statusCaution
  // while the detail below stays dimText.
  auto* labelText = new common::ThemedText(
      label_, {.sizeFactor = 0.85, .weight = 700, .color = [colour](const ThemeColors& c) { return roleColour(c, colour); }},
      this);
  labelText->setObjectName("filterAdviceLabel");
  auto* detailText = new common::ThemedText(
      detail_, {.sizeFactor = 0.85, .color = [](const ThemeColors& c) { return c.dimText; }}, this);
  detailText->setObjectName("filterAdviceDetail");
  column->addWidget(labelText);
  column->addWidget(detailText);
  row->addLayout(column, 1);
}

DeepSkyFilterChip* DeepSkyFilterChip::forObject(const common::DeepSkyObject& object, QWidget* parent) {
  // The chip does not exist yet while its texts are looked up, so `parent` serves as the message
  // context and must already sit under the messages.
  return new DeepSkyFilterChip(filterAdviceLabel(parent, object), filterAdviceDetail(parent, object),
                               filterAdviceFor(object.type).colour, parent);
}

}  // namespace orvane::planning
