#pragma once

#include "common/settings/theme_palette.h"
#include "platform/core/listener_handle.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

// The widget theme's colours for a palette: the one bridge between the
// application's palettes and the generic colours every view paints with. The
// palette's own roles (sky bodies, traffic, guides, dates) are read from the
// palette (currentPalette()).
platform::ui::ThemeColors themeColorsOf(const ThemePalette& palette);

// Copies the current palette into the application theme now and whenever the
// palette changes; start-up calls it once. The handle stops following.
platform::ListenerHandle followThemePalette();

}  // namespace orvane::common::widgets
