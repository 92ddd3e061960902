// A program of its own, because it leaves a source in the process for good.

#include "Application.h"

#include "Platform/File.h"

namespace omvi
{
namespace
{

TEST_F(Application, ThatClosesTheSourceDuringTheTakeSurvivesAndSoDoesTheImage)
{
    ASSERT_EQ(Open(), kOk);
    DuringNextTake([this] {
        EXPECT_EQ(Close(), kOk);
        source.Reset();
    });
    EXPECT_EQ(Enable(), kOk);
    EXPECT_FALSE(source);
    EXPECT_THAT(Messages(), testing::IsEmpty());
    EXPECT_THAT(FindFiles(host.Folder() + "QmTwain\\*.tif"), testing::SizeIs(1));

    ASSERT_EQ(Open(), kOk);
    ASSERT_EQ(Enable(), kOk);
    EXPECT_EQ(NativePixels(), acquisition::ShownPhantom());
}

} // namespace
} // namespace omvi
