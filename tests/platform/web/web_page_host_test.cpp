// The web page interface without an engine: what the application sees before
// (or without) the host installing one.
#include "platform/web/web_page_host.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "support/task_runner.h"

namespace orvane::platform::web {
namespace {

class FactoryReset : public ::testing::Test {
 protected:
  void TearDown() override { setWebPageHostFactory({}); }
};

TEST_F(FactoryReset, WithoutAnEngineCreatingAPageFailsAsUnavailable) {
  ASSERT_FALSE(hasWebPageHostFactory());
  QWidget parent;
  try {
    createWebPageHost(&parent);
    FAIL() << "expected WebPageError";
  } catch (const WebPageError& error) {
    EXPECT_EQ(error.kind(), WebPageErrorKind::unavailable);
  }
}

TEST_F(FactoryReset, TheInstalledFactoryMakesPagesUnderTheGivenParent) {
  struct Page : WebPageHost {
    explicit Page(QWidget* parent) : widget(new QWidget(parent)) {}
    QWidget* view() const override { return widget; }
    QCoro::Task<void> load(QUrl) override { co_return; }
    QCoro::Task<void> loadHtml(QString, QUrl) override { co_return; }
    QCoro::Task<QVariant> runScript(QString) override { co_return QVariant(); }
    QWidget* widget;
  };
  setWebPageHostFactory([](QWidget* parent) { return std::make_unique<Page>(parent); });
  QWidget parent;
  const auto page = createWebPageHost(&parent);
  EXPECT_EQ(page->view()->parentWidget(), &parent);
}

TEST(RequireLoadableUrl, AcceptsAbsoluteUrlsOnly) {
  const struct {
    const char* url;
    bool loadable;
  } cases[] = {
      {"https://example.org/map.html", true},
      {"http://127.0.0.1:8080/", true},
      {"file:///tmp/page.html", true},
      {"data:text/html,<p>hi</p>", true},
      {"", false},
      {"map.html", false},
      {"//example.org/x", false},
      {"http://exa mple.org/", false},
  };
  for (const auto& c : cases) {
    const QUrl url(QString::fromUtf8(c.url));
    if (c.loadable) {
      EXPECT_NO_THROW(requireLoadableUrl(url)) << c.url;
    } else {
      EXPECT_THROW(requireLoadableUrl(url), WebPageError) << c.url;
    }
  }
}

}  // namespace
}  // namespace orvane::platform::web
