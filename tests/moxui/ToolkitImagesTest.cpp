// The toolkit's own images come from the node manager even when the host registered none; a
// host's image of the same name takes their place.
#include "platform/moxui/manager/ResourceManager.h"
#include "platform/moxui/manager/ToolkitImages.h"
#include "tests/moxui/DesktopFixture.h"

namespace moxui::testing {
namespace {

using ToolkitImagesTest = DesktopTest;

// Looks up a toolkit image through the node manager and its resource manager, first with nothing
// registered by a host and then with a host binary under the same name and type. The built-in
// bytes are the fallback, and a registered binary hides them until it is unregistered.
TEST_F(ToolkitImagesTest, TheSelectedRowMarkerIsBuiltIn) {
    auto marker = mManager->GetImage(ToolkitImages::kSelectedToolPopupMenu, nullptr);
    ASSERT_TRUE(marker.IsValid());
    EXPECT_EQ(marker.GetWidth(), 12);
    EXPECT_EQ(marker.GetHeight(), 12);
    EXPECT_FALSE(mManager->GetImage("NoSuchImage", nullptr).IsValid());

    std::vector<std::uint8_t> builtIn;
    ASSERT_TRUE(ToolkitImages::GetPNG(ToolkitImages::kSelectedToolPopupMenu, builtIn));
    std::vector<std::uint8_t> asResource;
    ASSERT_TRUE(mManager->GetResourceManager()->GetBinary(ToolkitImages::kSelectedToolPopupMenu,
                                                          "png", asResource));
    EXPECT_EQ(asResource, builtIn);
    // The type is part of the key: the same name with another type finds nothing.
    EXPECT_FALSE(mManager->GetResourceManager()->GetBinary(ToolkitImages::kSelectedToolPopupMenu,
                                                           "xml", asResource));
}

TEST_F(ToolkitImagesTest, AHostImageOfTheSameNameWins) {
    // These bytes are not a PNG, so the test compares the raw binary and does not ask for a
    // decoded image.
    std::vector<std::uint8_t> hostPNG{1, 2, 3};
    ResourceManager::RegisterBinary(ToolkitImages::kSelectedToolPopupMenu, "png", hostPNG);
    std::vector<std::uint8_t> got;
    // A non-fatal check, so that a failure still reaches the unregistering below. The registration
    // is made on the class, not on this test's manager, and could otherwise be seen by later
    // tests.
    EXPECT_TRUE(mManager->GetResourceManager()->GetBinary(ToolkitImages::kSelectedToolPopupMenu,
                                                          "png", got));
    EXPECT_EQ(got, hostPNG);
    ResourceManager::UnregisterBinary(ToolkitImages::kSelectedToolPopupMenu, "png");
}

}  // namespace
}  // namespace moxui::testing
