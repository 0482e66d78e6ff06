// The model builder's test fixture: the app started offscreen and online,
// the builder opened by its route name, and a small stand-in for the model
// script interpreter.
#pragma once

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <sstream>

#include "common/models/core/model_script_port.h"
#include "common/net/connectivity.h"
#include "common/net/online_flag.h"
#include "support/app_start_fixture.h"
#include "user_data/model_builder/ui/marker_model_builder_page.h"

namespace orvane::user_data {

// A small stand-in for the script interpreter, for the page's own paths: each
// "cu"/"py" line stacks a box of its numbers (metres; length, width and
// height as given, the first number repeated) as six faces made by that line;
// "mz" lifts the origin; anything else makes nothing.
inline common::MeshModel boxesOf(std::string_view text, std::vector<int>* faceLines) {
  common::MeshModel mesh;
  double base = 0;
  int line = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::istringstream in{std::string(text.substr(start, end - start))};
    std::string word;
    in >> word;
    std::vector<double> numbers;
    for (double n; in >> n;) numbers.push_back(n * 1000);
    if ((word == "cu" || word == "py") && !numbers.empty()) {
      const double l = numbers[0], w = numbers.size() > 2 ? numbers[1] : l, h = numbers.back();
      const int first = static_cast<int>(mesh.vertices.size() / 3);
      for (int corner = 0; corner < 8; ++corner) {
        mesh.vertices.insert(mesh.vertices.end(), {(corner & 1 ? l : -l) / 2, (corner & 2 ? w : -w) / 2,
                                                   base + (corner & 4 ? h : 0)});
      }
      for (const auto& face : std::vector<std::vector<int>>{{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                                            {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}}) {
        std::vector<int> indices;
        for (int i : face) indices.push_back(first + i);
        mesh.faces.push_back(indices);
        if (faceLines != nullptr) faceLines->push_back(line);
      }
      base += h;
    } else if (word == "mz" && !numbers.empty()) {
      base += numbers[0];
    }
    ++line;
    start = end + 1;
  }
  return mesh;
}

inline void fillBoxes(common::ModelScriptPort& port) {
  port.parseObjExScript = [](std::string_view text) { return boxesOf(text, nullptr); };
  port.parseObjExScriptWithLines = [](std::string_view text, std::vector<int>& lines) { return boxesOf(text, &lines); };
}

class ModelBuilderPageTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {420, 820}; }
  void SetUp() override {
    previousOfflineTest_ = common::setDeviceOfflineTest([this] { return offline; });
    common::refreshOnlineFlag();
    AppStartTest::SetUp();
  }
  void TearDown() override {
    AppStartTest::TearDown();
    common::setDeviceOfflineTest(std::move(previousOfflineTest_));
    common::refreshOnlineFlag();
  }
  // Whether the device counts as offline (refreshOnlineFlag reads it
  // again). Offline unless a test serves its tiles locally, so that no
  // imagery source is ever asked over the internet.
  bool offline = true;
  void goOnline() {
    offline = false;
    common::refreshOnlineFlag();
  }

  MarkerModelBuilderPage* open(nlohmann::json text, double latitude = 46.5, double longitude = 7.9) {
    opened = root->navigator().pushNamed(kModelBuilderRoute, {{"text", text}, {"latitude", latitude},
                                                              {"longitude", longitude}});
    settle();
    return dynamic_cast<MarkerModelBuilderPage*>(currentPage());
  }
  void click(QWidget* target) {
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    settle();
  }
  template <typename T = QPushButton>
  T* named(QWidget* in, const char* name) {
    return in->findChild<T*>(QString::fromLatin1(name));
  }
  QWidget* paletteEntry(QWidget* page, const char* command) {
    for (auto* entry : page->findChildren<QWidget*>("shapePaletteEntry")) {
      if (entry->property("command").toString() == command) return entry;
    }
    return nullptr;
  }

  QCoro::Task<nlohmann::json> opened;

 private:
  std::function<bool()> previousOfflineTest_;
};

}  // namespace orvane::user_data
