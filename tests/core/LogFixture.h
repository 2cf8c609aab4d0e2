// The process-wide log opened in a private data folder for one test, and
// read back.
#pragma once

#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <memory>
#include <string>

#include "TestSupport.h"
#include "core/Debug.h"
#include "core/LogFile.h"

namespace logtest {

class LogFixture : public ::testing::Test {
protected:
    // SDL's timer and the permission to write come before the Debug object, whose creation opens
    // the log; the path can be asked for after that.
    void SetUp() override
    {
        SDL_Init(SDL_INIT_TIMER);
        Debug::AllowDebugDotText(true);
        opener = std::make_unique<Debug>(u"Opener");
        ASSERT_TRUE(Debug::HasLog());
        path = Debug::GetLog()->GetOpenedPath();
    }
    void TearDown() override
    {
        opener.reset();
        Debug::CloseDebugFile();
        Debug::AllowDebugDotText(false);
        Debug o;
        o.DebugOn(true);
    }
    std::string Log()
    {
        // Flushing first brings lines still in the buffer into the file.
        Debug::DebugFlush();
        return testsupport::ReadFile(path);
    }

    testsupport::TempDir dir;
    // Declared after dir, whose path it needs, and therefore destroyed before that folder.
    testsupport::ScopedDataHome home{dir.Path()};
    std::unique_ptr<Debug> opener;
    std::string path;
};

}  // namespace logtest
