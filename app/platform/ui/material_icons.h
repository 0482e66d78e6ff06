#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <optional>
#include <string_view>

class QPainter;

namespace orvane::platform::ui {

// Icons by their Material Design name ("wb_sunny", "close", "chevron_left"),
// drawn with the Material Icons font of the Debian package
// fonts-material-design-icons-iconfont. The font is loaded on first use; when
// it is missing a log line says so and icons draw as empty boxes.

// Where the font package installs the font.
inline constexpr const char* kMaterialIconFontPath =
    "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";

// The codepoint of the named icon, or none for an unknown name. A name with a
// style suffix ("_rounded", "_outlined", "_sharp") that the font lacks draws
// its base glyph.
std::optional<char16_t> materialIconCodepoint(std::string_view name);

// The named icon as a one-character string for the icon font. Throws
// std::invalid_argument naming the icon when the name is unknown.
QString materialIcon(std::string_view name);

// The icon font at `pixelSize` logical pixels (the icon's full square).
QFont materialIconFont(double pixelSize);

// Loads the icon font if that has not happened yet; true when it is available.
bool loadMaterialIconFont();

// Paints the named icon `size` logical pixels large, centred in `box`.
void paintMaterialIcon(QPainter& painter, const QRectF& box, std::string_view name, const QColor& color,
                       double size);

// The named icon drawn on a transparent square `size` logical pixels wide, at
// the given device pixel ratio.
QPixmap materialIconPixmap(std::string_view name, const QColor& color, int size, double devicePixelRatio = 1.0);

// A QIcon of the named icon for Qt's own buttons and menus, sharp at 1x and 2x.
QIcon materialQIcon(std::string_view name, const QColor& color, int size = 24);

}  // namespace orvane::platform::ui
