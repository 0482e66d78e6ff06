/*
 * Folds a part of the home menu open and shut under a tappable header and remembers the state for
 * each section id. applyShown() is the one step that turns state into looks; the constructor, a
 * tap, the stored preference and the tour notifier all end there. It asks showsBody(), which
 * combines expanded_ with the tour flag, so a tour needs no write to expanded_.
 */
#include "home/menu/ui/home_menu_section.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "geodata/imagery/home_map_provider.h"
#include "common/widgets/controls/fitted_label.h"
#include "home/menu/ui/menu_card.h"
#include "home/menu/ui/menu_glyph.h"
#include "home/tour/feature_tour.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"

namespace orvane::home {
namespace {

// The header: drawn as a card of its own while the section is closed.
class SectionHeader : public MenuTapArea {
 public:
  using MenuTapArea::MenuTapArea;
  void setCard(bool card) {
    card_ = card;
    update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (card_) {
      QPainter painter(this);
      painter.setRenderHint(QPainter::Antialiasing);
      const auto& colours = platform::ui::Theme::of(this).colors();
      painter.setPen(QPen(colours.border, 1));
      painter.setBrush(colours.surface);
      // The half-pixel inset puts the centre of the one-pixel border inside the widget: at a width
      // of 100 it runs from 0.5 to 99.5.
      painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kMenuCardRadius, kMenuCardRadius);
    }
    MenuTapArea::paintEvent(event);
  }

 private:
  bool card_ = false;
};

}  // namespace

std::string sectionExpandedKey(const std::string& id) { return "home_menu_section_" + id + "_expanded"; }

HomeMenuSection::HomeMenuSection(std::string id, QString title, QWidget* body, QWidget* parent)
    : QWidget(parent), id_(std::move(id)), body_(body) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);

  auto* header = new SectionHeader(this);
  header_ = header;
  header_->setObjectName(QString::fromStdString("home_menu_section_" + id_));
  auto* row = new QHBoxLayout(header_);
  row->setContentsMargins(12, 8, 10, 8);
  title_ = new common::FittedLabel(title.toUpper(), 0.8, 700, &platform::ui::ThemeColors::dimText, header_);
  row->addWidget(title_, 1);
  arrow_ = new MenuGlyph("keyboard_arrow_down", {}, 20, header_, &platform::ui::ThemeColors::dimText);
  row->addWidget(arrow_);
  QObject::connect(header_, &QAbstractButton::clicked, this, [this] { toggleSection(); });
  column->addWidget(header_);

  // setParent() hides a widget; applyShown() below sets its visibility again.
  body_->setParent(this);
  column->addWidget(body_);

  tourListener_ = featureTourRunning().addListener([this] { applyShown(); });
  applyShown();

  // The stored state arrives after the first build; a tap before it wins.
  QPointer<HomeMenuSection> self(this);
  platform::scheduleMicrotask([self] {
    if (self == nullptr || self->userToggled_) return;
    // With nothing stored the section stays open.
    self->expanded_ = platform::Preferences::instance().getBool(sectionExpandedKey(self->id_)).value_or(true);
    self->applyShown();
  });
}

bool HomeMenuSection::showsBody() const { return expanded_ || featureTourRunning().value(); }

void HomeMenuSection::toggleSection() {
  // Set so that a stored value still on its way cannot undo this tap. During a tour the tap flips
  // and stores expanded_, but the body stays shown until the tour ends.
  userToggled_ = true;
  expanded_ = !expanded_;
  applyShown();
  platform::Preferences::instance().setBool(sectionExpandedKey(id_), expanded_);
}

void HomeMenuSection::applyShown() {
  const bool open = showsBody();
  body_->setVisible(open);
  // The cast holds because the constructor only ever puts a SectionHeader in header_.
  static_cast<SectionHeader*>(header_)->setCard(!open);
  arrow_->setIcon(open ? "keyboard_arrow_down" : "keyboard_arrow_left");
  const QString tooltip = common::viewMessage(this, open ? "cred_collapse" : "cred_expand");
  header_->setToolTip(tooltip);
  header_->setAccessibleName(title_->text());
  header_->setAccessibleDescription(tooltip);
  header_->setCheckable(true);
  // A click on a checkable button flips its checked state before clicked is sent, so it is set
  // back to what is really shown.
  header_->setChecked(open);
}

platform::ValueNotifier<bool>& vrBackgroundsExpanded() {
  // One state with the tours' expand action, which writes it through geodata.
  return geodata::vrBackgroundsExpandedNotifier();
}

void loadVrBackgroundsExpanded() { vrBackgroundsExpanded(); }

}  // namespace orvane::home
