// Every test of this area measures and draws text with one fixed font (DejaVu
// Sans from fonts-dejavu-core), whatever fonts the machine has, so that sizes
// and rendered images do not depend on the system's font choice.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <stdexcept>
#include <string>

namespace {

constexpr const char* kTestFontPaths[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                          "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};

class FixedFontEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    QString family;
    for (const char* path : kTestFontPaths) {
      const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(path));
      if (id < 0) throw std::runtime_error(std::string("the test font is missing: ") + path);
      family = QFontDatabase::applicationFontFamilies(id).front();
    }
    QFont font(family);
    font.setPixelSize(14);
    QApplication::setFont(font);
  }
};

[[maybe_unused]] const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new FixedFontEnvironment);

}  // namespace
