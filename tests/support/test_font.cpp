/*
 * Loads the regular and bold font files into Qt and makes their family the application default;
 * the QApplication must exist before the call.
 */
#include "support/test_font.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <stdexcept>
#include <string>

namespace orvane::testing {

void useFixedTestFont() {
  constexpr const char* kFontPaths[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
  QString family;
  for (const char* path : kFontPaths) {
    const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(path));
    if (id < 0) throw std::runtime_error(std::string("the test font is missing: ") + path);
    family = QFontDatabase::applicationFontFamilies(id).front();
  }
  QFont font(family);
  // A size in pixels, unlike one in points, does not change with the screen's resolution.
  font.setPixelSize(14);
  QApplication::setFont(font);
}

}  // namespace orvane::testing
