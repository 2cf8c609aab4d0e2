// The link opener: which addresses it accepts, and that an accepted one
// reaches xdg-open as exactly one argument with no shell in between.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "TestSupport.h"
#include "platform/UrlOpener.h"

TEST(UrlOpener, AcceptsOnlyWebAddressesWithAHost)
{
    struct Row {
        const char* url;
        bool openable;
    };
    const Row rows[] = {
        {"http://www.example.com", true},
        {"https://example.com/path?q=1&r=2", true},
        {"HTTPS://Example.com/", true},
        {"http://a/b;touch${IFS}x", true},   // reaches the opener as text only
        {"", false},
        {"http://", false},
        {"https:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"-http://example.com", false},
        {"http://exa mple.com", false},
        {" http://example.com", false},
        {"http://example.com\n", false},
        {"http://example.com\x7f", false},
        {"http://ex\xc3\xa4mple.com", false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(UrlOpener::IsOpenable(row.url), row.openable) << row.url;
    }
}

namespace {

// Puts a recording xdg-open first on the search path for the test's scope.
class FakeOpener : public ::testing::Test {
protected:
    void SetUp() override
    {
        record = dir.Path() + "/record.txt";
        const std::string script = dir.Path() + "/xdg-open";
        testsupport::WriteFile(script, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + record + ".tmp'\nmv '" +
                                           record + ".tmp' '" + record + "'\n");
        ASSERT_EQ(chmod(script.c_str(), 0755), 0);
        const char* path = std::getenv("PATH");
        oldPath = path ? path : "";
        setenv("PATH", (dir.Path() + ":" + oldPath).c_str(), 1);
        ASSERT_EQ(chdir(dir.Path().c_str()), 0);
    }
    void TearDown() override { setenv("PATH", oldPath.c_str(), 1); }
    // The opener's record, as soon as it is there; a minute at most, for a
    // busy machine that is slow to start the shell.
    std::string WaitForRecord()
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!testsupport::FileExists(record) && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return testsupport::FileExists(record) ? testsupport::ReadFile(record) : std::string();
    }

    testsupport::TempDir dir;
    std::string record;
    std::string oldPath;
};

}  // namespace

TEST_F(FakeOpener, AddressReachesTheOpenerAsOneArgumentWithoutAShell)
{
    const std::string url = "http://a/b;touch${IFS}pwned&x=$(id)";
    ASSERT_TRUE(UrlOpener::Open(url));
    EXPECT_EQ(WaitForRecord(), "1\n" + url + "\n");
    EXPECT_FALSE(testsupport::FileExists(dir.Path() + "/pwned"));
}

TEST_F(FakeOpener, RefusedAddressStartsNothing)
{
    EXPECT_FALSE(UrlOpener::Open("file:///etc/passwd"));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(testsupport::FileExists(record));
}
