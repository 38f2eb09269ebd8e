/*
 * Checks that the desktop SDK reports its start through an event in the frame after Initialize,
 * once however often it is asked, and not at all if its game object is destroyed first.
 */
#include "engine/platform/publisher_sdk.h"

#include "engine/scene/game_object.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

namespace {

using engine::DesktopPublisherSdk;

using PublisherSdkTest = test::EngineTest;

TEST_F(PublisherSdkTest, TheDesktopSdkReportsItsStartOnceInTheNextFrame) {
  DesktopPublisherSdk* sdk = DesktopPublisherSdk::Create();
  int reports = 0;
  auto started = sdk->onInitialized.Subscribe([&] { ++reports; });
  sdk->Initialize();
  EXPECT_EQ(reports, 0) << "never inside the call";
  EXPECT_FALSE(sdk->IsInitialized());
  driver.RunFrame();
  EXPECT_EQ(reports, 1);
  EXPECT_TRUE(sdk->IsInitialized());
  // Already started, so the two frames that follow must bring no second report.
  sdk->Initialize();
  driver.RunFrames(2);
  EXPECT_EQ(reports, 1);
}

TEST_F(PublisherSdkTest, NoReportComesOnceTheSdkIsGone) {
  DesktopPublisherSdk* sdk = DesktopPublisherSdk::Create();
  int reports = 0;
  auto started = sdk->onInitialized.Subscribe([&] { ++reports; });
  sdk->Initialize();
  // Destroyed while the report is still pending.
  engine::GameObject::Destroy(sdk->gameObject());
  driver.RunFrames(2);
  EXPECT_EQ(reports, 0);
}

}  // namespace
