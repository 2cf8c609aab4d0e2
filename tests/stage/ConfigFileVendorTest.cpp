/*
 * Checks how a ConfigFileVendor turns a configuration file into a vendor name, a connect flag and
 * two links, and which defaults stand in for absent values. The name and the flag are read
 * straight after construction, the links after InitUrlItems has run.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "stage/ConfigFileVendor.h"
#include "stage/Image.h"
#include "stage/ImageResource.h"

TEST(ConfigFileVendor, MissingFileGivesNoNameAndNoLinks)
{
    testsupport::TempDir dir;
    // The cfg folder does not exist either. Construction must still succeed, and the getters then
    // answer with their defaults.
    ConfigFileVendor vendor(AsciiTo16(dir.Path() + "/cfg/vendor.cfg"));
    EXPECT_EQ(vendor.GetVendorName(), u"");
    EXPECT_TRUE(vendor.GetCanConnect());
    vendor.InitUrlItems();
    EXPECT_EQ(vendor.GetHostLink().image, nullptr);
    EXPECT_EQ(vendor.GetDistLink().image, nullptr);
    EXPECT_EQ(vendor.GetHostLink().relpos, u"0");  // a required value that is missing
    EXPECT_EQ(vendor.GetDistLink().relpos, u"");
    EXPECT_EQ(vendor.GetHostLink().priority, 999);
    EXPECT_TRUE(vendor.GetHostLink().imageUsesColorKey);
    EXPECT_FALSE(vendor.GetHostLink().imagePerPixel);
    EXPECT_TRUE(vendor.GetHostLink().imagePerPixelAccuracy);
}

TEST(ConfigFileVendor, ReadsTheNameAndTheLinkItems)
{
    testsupport::TempDir dir;
    const std::string path = dir.Path() + "/vendor.cfg";
    testsupport::WriteFile(path,
                           "[vendor]\nname=Tolv\ncanConnect=0\n"
                           "[hostlink]\nurl=http://example.invalid/\nrelpos=hostpos\npri=12\nimgperpixel=1\n"
                           "[distlink]\nimgusecolorkey=0\nimgperpixelaccuracy=0\n");
    ConfigFileVendor vendor(AsciiTo16(path));
    EXPECT_EQ(vendor.GetVendorName(), u"Tolv");
    EXPECT_FALSE(vendor.GetCanConnect());
    vendor.InitUrlItems();
    const auto& host = vendor.GetHostLink();
    EXPECT_EQ(host.url, u"http://example.invalid/");
    EXPECT_EQ(host.relpos, u"hostpos");
    EXPECT_EQ(host.priority, 12);
    EXPECT_TRUE(host.imagePerPixel);
    EXPECT_EQ(host.image, nullptr);
    const auto& dist = vendor.GetDistLink();
    // This section has no pri, so 999 shows that the default applies and that the 12 of hostlink
    // does not carry over.
    EXPECT_EQ(dist.priority, 999);
    EXPECT_FALSE(dist.imageUsesColorKey);
    EXPECT_FALSE(dist.imagePerPixelAccuracy);
}

TEST(ConfigFileVendor, ShippedFileNamesTheDistributor)
{
    ConfigFileVendor vendor(AsciiTo16(std::string(GAME_DIR) + "/cfg/vendor.cfg"));
    EXPECT_EQ(vendor.GetVendorName(), u"Tolv");
}

TEST(ConfigFileVendor, LinkImagesAreFourByOneSheetsPerPixelWithoutColourKey)
{
    testsupport::TempDir dir;
    const std::string path = dir.Path() + "/vendor.cfg";
    const std::string sheet = std::string(GAME_DIR) + "/images/board/btn_special.png";
    // imgperpixel=0 asks for no per-pixel format, yet the frames are expected to have it, because
    // the colour key is off.
    testsupport::WriteFile(path, "[hostlink]\nimg=" + sheet + "\nimgusecolorkey=0\nimgperpixel=0\n[distlink]\nurl=x\n");
    ConfigFileVendor vendor(AsciiTo16(path));
    vendor.InitUrlItems();
    Image* image = vendor.GetHostLink().image;
    ASSERT_NE(image, nullptr);
    ImageResource* frames = image->GetImageResource();
    ASSERT_NE(frames, nullptr);
    EXPECT_TRUE(frames->IsValid());
    EXPECT_TRUE(frames->IsPerPixelFormat());
    // The file says nothing about a layout: a link image is cut into four frames in one row.
    EXPECT_EQ(frames->GetNumFrames(), 4);
    EXPECT_EQ(frames->GetNumRows(), 1);
    EXPECT_FALSE(vendor.GetHostLink().imagePerPixel);  // read after the image, and changes nothing of it
    // A link section with a url but no img gets no image.
    EXPECT_EQ(vendor.GetDistLink().image, nullptr);
}
