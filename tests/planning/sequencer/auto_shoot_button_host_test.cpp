/*
 * Checks that the button host asks its builder for a new widget whenever the active capture source
 * changes, and stops doing so once destroyed. The active source is a notifier shared by the whole
 * process, so tests set it directly and the fixture clears it afterwards. The builder given to the
 * host logs each source it is called with, which lets the tests count and order the builds.
 */
#include "planning/sequencer/ui/auto_shoot_button_host.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <memory>
#include <vector>

#include "support/recording_capture_source.h"

namespace orvane::planning {
namespace {

class AutoShootButtonHostTest : public ::testing::Test {
 protected:
  // A source left active would become the starting source of the next test's host.
  void TearDown() override { camera::activeCaptureSource().setValue(nullptr); }

  // Builds a label named after the source, or nothing without one.
  AutoShootButtonHost::Builder recordingBuilder() {
    return [this](const std::shared_ptr<camera::AstroCaptureSource>& source, QWidget* parent) -> QWidget* {
      built.push_back(source.get());
      if (!source) return nullptr;
      return new QLabel(QString::fromStdString(source->displayName()), parent);
    };
  }

  // Raw pointers kept for comparing identity; a build without a source is logged as null.
  std::vector<const camera::AstroCaptureSource*> built;
};

TEST_F(AutoShootButtonHostTest, BuildsTheButtonAgainForEveryCaptureSource) {
  auto first = std::make_shared<testing::RecordingCaptureSource>();
  first->name = "First";
  auto second = std::make_shared<testing::RecordingCaptureSource>();
  second->name = "Second";
  camera::activeCaptureSource().setValue(first);

  AutoShootButtonHost host(recordingBuilder());
  auto* label = qobject_cast<QLabel*>(host.button());
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "First");
  // Becomes null if the old label is deleted, so the check below accepts either a label already
  // destroyed or one that is merely hidden and still alive.
  const QPointer<QWidget> old(label);

  camera::activeCaptureSource().setValue(second);
  label = qobject_cast<QLabel*>(host.button());
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "Second");
  EXPECT_EQ(host.layout()->count(), 1) << "the old button left the layout";
  EXPECT_TRUE(old.isNull() || old->isHidden());

  camera::activeCaptureSource().setValue(nullptr);
  EXPECT_EQ(host.button(), nullptr) << "no source, no button";
  EXPECT_EQ(host.layout()->count(), 0);
  EXPECT_EQ(built, (std::vector<const camera::AstroCaptureSource*>{first.get(), second.get(), nullptr}));
}

// No source is active when the host is made, so its one logged build is the null one.
TEST_F(AutoShootButtonHostTest, StopsFollowingTheSourceOnceGone) {
  auto host = std::make_unique<AutoShootButtonHost>(recordingBuilder());
  host.reset();
  camera::activeCaptureSource().setValue(std::make_shared<testing::RecordingCaptureSource>());
  EXPECT_EQ(built.size(), 1u) << "only the first build, none after the host went";
}

}  // namespace
}  // namespace orvane::planning
