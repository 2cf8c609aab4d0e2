/*
 * Checks how a base name is extended into one that is exclusive to a desktop, a session or a user.
 * The first test passes a fully known identity, the second one with nothing or only the user
 * known, and the last leaves the identity argument out.
 */
#include <gtest/gtest.h>

#include "platform/ExclusionName.h"

namespace {

ExclusionName::Identity FullIdentity()
{
    ExclusionName::Identity id;
    id.desktop = u":0";
    id.hasSession = true;
    // The session is spelled as 16 hex digits with leading zeros, so this value gives
    // 0000000100000002.
    id.session = 0x0000000100000002ULL;
    id.domain = u"D";
    id.user = u"U";
    return id;
}

}  // namespace

TEST(ExclusionName, EachKindWithAKnownIdentity)
{
    struct Row { int kind; const char16* expected; };
    const Row rows[] = {
        {0, u"Game.exe"},
        {1, u"Game.exe-:0"},
        {2, u"Game.exe-0000000100000002"},
        {3, u"Game.exe-D-U"},
        {4, u"Game.exe"},
        {-1, u"Game.exe"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ExclusionName::Create(u"Game.exe", row.kind, FullIdentity()), row.expected) << "kind " << row.kind;
    }
}

TEST(ExclusionName, UnknownScopeLeavesTheNameUnchanged)
{
    ExclusionName::Identity none;
    for (int kind = 0; kind <= 3; ++kind) {
        EXPECT_EQ(ExclusionName::Create(u"orbelvane", kind, none), u"orbelvane") << "kind " << kind;
    }
    // A user without a readable host name still gets a per-user name.
    ExclusionName::Identity userOnly;
    userOnly.user = u"ann";
    // The empty domain still leaves its dash, which makes two in a row.
    EXPECT_EQ(ExclusionName::Create(u"orbelvane", 3, userOnly), u"orbelvane--ann");
}

TEST(ExclusionName, CurrentUserNameIsAPlainFileName)
{
    wstring16 name = ExclusionName::Create(u"orbelvane", ExclusionName::kPerUser);
    EXPECT_EQ(name.rfind(u"orbelvane-", 0), 0u);
    EXPECT_EQ(name.find(u'/'), wstring16::npos);
}
