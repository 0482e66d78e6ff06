/*
 * Feeds a DeepLinkHandler from its two sources, command line arguments and QFileOpenEvent, and
 * reads the result over the link channel as the application would. The start link is fetched by a
 * method call, while links from open events come out of a broadcast stream. Files are mixed into
 * both sources to show that they are passed over.
 */
#include "host/deep_link_handler.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileOpenEvent>
#include <QUrl>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/event_channel.h"
#include "platform/core/host_channel_names.h"
#include "platform/core/method_channel.h"
#include "support/task_runner.h"

namespace orvane::host {
namespace {

using nlohmann::json;

TEST(DeepLinkHandlerTest, TheFirstLinkArgumentIsTheStartLinkAndFilesAreLeftToTheFileWay) {
  DeepLinkHandler handler;
  const platform::MethodChannel channel(platform::kDeepLinkChannel);
  EXPECT_EQ(orvane::testing::runTask(channel.invokeMethod("getInitialLink")), json()) << "no link yet";
  // The drive letter in C:/maps/c.kml reads like a URL scheme, so having a scheme cannot be enough
  // to count as a link.
  handler.takeArguments({"-platform", "offscreen", "/tmp/a.gpx", "file:///tmp/b.kml", "C:/maps/c.kml",
                         "orvane://view?lat=46&lng=7", "orvaneearth://plan?sid=x"});
  EXPECT_EQ(orvane::testing::runTask(channel.invokeMethod("getInitialLink")),
            (json{{"link", "orvane://view?lat=46&lng=7"}}));
}

TEST(DeepLinkHandlerTest, OpenUrlRequestsWaitForTheApplicationThenArriveInOrder) {
  DeepLinkHandler handler;
  QFileOpenEvent first(QUrl("orvane://plan?sid=a"));
  QFileOpenEvent file(QUrl::fromLocalFile("/tmp/trip.gpx"));
  EXPECT_TRUE(QCoreApplication::sendEvent(QCoreApplication::instance(), &first));
  // A file goes the file way, never on the link channel.
  QCoreApplication::sendEvent(QCoreApplication::instance(), &file);

  std::vector<std::string> received;
  const auto stream = platform::EventChannel(platform::kDeepLinkChannel).receiveBroadcastStream();
  // Listening starts only after the first event was sent, so its arrival shows that the handler
  // held it back.
  auto subscription = stream.listen([&](const json& event) { received.push_back(event["link"].get<std::string>()); });
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return received.size() == 1; }));
  QFileOpenEvent second(QUrl("orvaneearth://view?z=3"));
  QCoreApplication::sendEvent(QCoreApplication::instance(), &second);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return received.size() == 2; }));
  // Two entries from three events: the file left no trace.
  EXPECT_EQ(received, (std::vector<std::string>{"orvane://plan?sid=a", "orvaneearth://view?z=3"}));
}

}  // namespace
}  // namespace orvane::host
