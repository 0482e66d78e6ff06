/*
 * Gives map views long-lived notifiers for single palette colours, and text sizes derived from the
 * theme. Each accessor creates its slot on the first call; from then on the slot copies its colour
 * again whenever the palette revision notifies. The slots are never deleted, so the returned
 * references stay valid until the process ends.
 */
#include "map/surface/colour_slots.h"

#include "common/l10n/base_font_size.h"
#include "common/settings/theme_state.h"
#include "platform/ui/theme.h"

namespace orvane::map {
namespace {

// A slot holding one palette colour, refreshed on every palette revision.
class ColourSlot {
 public:
  // The pointer to member selects which palette colour this slot follows, so one class serves all
  // the accessors.
  explicit ColourSlot(common::ArgbColor common::ThemePalette::*member)
      : member_(member), value_(common::currentPalette().*member) {
    // The callback captures `this`, so a slot must stay at one address; the accessors ensure that
    // by allocating it on the heap.
    listener_ = common::paletteRevision().addListener([this] { value_.setValue(common::currentPalette().*member_); });
  }
  platform::ValueNotifier<common::ArgbColor>& value() { return value_; }

 private:
  common::ArgbColor common::ThemePalette::*member_;
  platform::ValueNotifier<common::ArgbColor> value_;
  // Declared last, so it would be destroyed before the notifier its callback writes to.
  platform::ListenerHandle listener_;
};

// The themed size passes through baseFontSizeOf before the steps below are applied.
double baseSize(const QWidget* context) {
  const double themed = platform::ui::Theme::of(context).baseFontSize();
  return common::baseFontSizeOf(themed).size;
}

}  // namespace

platform::ValueNotifier<common::ArgbColor>& surfaceAltColour() {
  static auto* slot = new ColourSlot(&common::ThemePalette::surfaceAlt);
  return slot->value();
}
platform::ValueNotifier<common::ArgbColor>& statusBadColour() {
  static auto* slot = new ColourSlot(&common::ThemePalette::statusBad);
  return slot->value();
}
platform::ValueNotifier<common::ArgbColor>& statusGoodColour() {
  static auto* slot = new ColourSlot(&common::ThemePalette::statusGood);
  return slot->value();
}
platform::ValueNotifier<common::ArgbColor>& accentInkColour() {
  static auto* slot = new ColourSlot(&common::ThemePalette::accentInk);
  return slot->value();
}
platform::ValueNotifier<common::ArgbColor>& backgroundColour() {
  static auto* slot = new ColourSlot(&common::ThemePalette::background);
  return slot->value();
}

// With a base size of 20 the three steps give 20, 23 and 14.4.
double bodyTextSize(const QWidget* context) { return baseSize(context) * 1.0; }
double titleTextSize(const QWidget* context) { return baseSize(context) * 1.15; }
double smallTextSize(const QWidget* context) { return baseSize(context) * 0.72; }

}  // namespace orvane::map
