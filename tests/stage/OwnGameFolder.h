// A test that runs in a game folder of its own (with an images folder) and
// a private per-user folder, the working folder moved there for the test.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "TestSupport.h"

namespace stagetest {

class OwnGameFolder : public testing::Test {
protected:
    void SetUp() override
    {
        _game = _root.Path() + "/game";
        _home = _root.Path() + "/home";
        ASSERT_EQ(system(("mkdir -p '" + _game + "/images' '" + _home + "'").c_str()), 0);
        _dataHome = std::make_unique<testsupport::ScopedDataHome>(_home);
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        _oldCwd = cwd;
        ASSERT_EQ(chdir(_game.c_str()), 0);
    }
    void TearDown() override { EXPECT_EQ(chdir(_oldCwd.c_str()), 0); }

    testsupport::TempDir _root;
    std::string _game;
    std::string _home;
    std::string _oldCwd;
    std::unique_ptr<testsupport::ScopedDataHome> _dataHome;
};

}  // namespace stagetest
