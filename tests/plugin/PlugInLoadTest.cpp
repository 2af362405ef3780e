/*
 * Loads the built plug-in library into a host and checks that setup succeeds, that another
 * handshake version is refused, and that a missing library reports an error.
 */
#include <gtest/gtest.h>

#include "platform/host/Host.h"
#include "platform/host/PlugInLoader.h"

namespace {

TEST(PlugInLoadTest, TheHostLoadsThePlugInAndSetupImportsTheTables) {
  Host host;
  PlugInLoader loader;
  ASSERT_TRUE(loader.Load(VESK_PLUGIN_PATH, host)) << loader.error();
  // The load leaves no host frame open.
  EXPECT_EQ(host.FrameDepth(), 0u);
}

TEST(PlugInLoadTest, SetupRefusesAnotherHandshakeVersion) {
  Host host;
  PlugInLoader loader;
  EXPECT_FALSE(loader.Load(VESK_PLUGIN_PATH, host, 0x10000));
  EXPECT_NE(loader.error().find("setup refused"), std::string::npos) << loader.error();
}

TEST(PlugInLoadTest, AMissingLibraryIsReported) {
  Host host;
  PlugInLoader loader;
  EXPECT_FALSE(loader.Load("/nonexistent/Vesk.api", host));
  EXPECT_FALSE(loader.error().empty());
}

}  // namespace
