/*
 * Paints a height readout that cross-fades when its text changes. A source's notice leads to
 * follow(), which swaps the texts and restarts the fade; each fade tick then asks the owner to
 * repaint. The painters hold only a weak reference to the shared state, so they draw nothing once
 * the label is gone.
 */
#include "map/selection/ui/height_value_label.h"

#include <QPainter>

#include "common/format/length_formatters.h"
#include "map/selection/ui/readout_text.h"
#include "platform/ui/animation.h"
#include "platform/ui/material_icons.h"

namespace orvane::map {

struct HeightValueLabel::State {
  std::function<std::optional<double>()> height;
  std::function<void()> repaint;
  QString text;
  QString previous;
  platform::ui::Animation fade{platform::ui::Motion{HeightValueLabel::kSwitchDuration}};
  platform::ListenerHandle fadeTick;
  std::vector<platform::ListenerHandle> listeners;

  QString currentText() const {
    const std::optional<double> metres = height();
    // Empty text stands for no height, and paintOne() draws the icon in its place.
    return metres ? QString::fromStdString(common::formatHeightPrecise(*metres)) : QString();
  }

  void follow() {
    QString next = currentText();
    // Compares texts, not metres, so a change too small to show starts no fade.
    if (next == text) return;
    // The old text has to be saved before it is overwritten. A change during a running fade starts
    // over from the latest text and drops the one before.
    previous = std::move(text);
    text = std::move(next);
    fade.setValue(0);
    fade.forward();
    if (repaint) repaint();
  }
};

namespace {

void paintOne(QPainter& painter, const QRectF& box, const QString& text, const QColor& colour, double opacity) {
  if (opacity <= 0) return;
  painter.save();
  // Multiplied so that an opacity already set by the caller is kept: 0.5 with a fade of 0.4 gives
  // 0.2.
  painter.setOpacity(painter.opacity() * opacity);
  if (text.isEmpty()) {
    // The icon fits the box but stops at 24: a 40 × 30 box gives 24, a 20 × 30 box gives 20.
    const double size = std::min({box.width(), box.height(), 24.0});
    platform::ui::paintMaterialIcon(painter, box, "height", colour, size);
  } else {
    QFont font = painter.font();
    font.setBold(true);
    paintReadoutText(painter, box, text, colour, font);
  }
  painter.restore();
}

}  // namespace

HeightValueLabel::HeightValueLabel(std::vector<platform::Listenable*> follows,
                                   std::function<std::optional<double>()> height, std::function<void()> repaint)
    : state_(std::make_shared<State>()) {
  state_->height = std::move(height);
  state_->repaint = std::move(repaint);
  state_->text = state_->currentText();
  // The first value shows at once; only later ones fade in.
  state_->fade.setValue(1);
  // A raw pointer, because a shared one held by listeners inside the state would keep the state
  // alive for ever.
  State* state = state_.get();
  state_->fadeTick = state_->fade.addListener([state] {
    if (state->repaint) state->repaint();
  });
  for (platform::Listenable* source : follows) {
    state_->listeners.push_back(source->addListener([state] { state->follow(); }));
  }
}

HeightValueLabel::~HeightValueLabel() {
  // Cut here and not left to the state's own end, since a painter that is running may still hold
  // it; `repaint` may refer to the owner being destroyed.
  state_->listeners.clear();
  state_->fadeTick = {};
  state_->repaint = {};
}

QString HeightValueLabel::text() const { return state_->text; }
QString HeightValueLabel::previousText() const { return state_->previous; }
double HeightValueLabel::fadeIn() const { return state_->fade.value(); }

SheetActionIconPainter HeightValueLabel::iconPainter() const {
  return [weak = std::weak_ptr<State>(state_)](QPainter& painter, const QRectF& box, const QColor& colour) {
    const std::shared_ptr<State> state = weak.lock();
    if (!state) return;
    const double t = std::clamp(state->fade.value(), 0.0, 1.0);
    // At t = 0.25 the old text is drawn at 0.75 and the new one at 0.25; at 1 only the new one is
    // left.
    if (t < 1) paintOne(painter, box, state->previous, colour, 1 - t);
    paintOne(painter, box, state->text, colour, t);
  };
}

}  // namespace orvane::map
