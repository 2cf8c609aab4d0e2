// A private install folder (the working directory) and data home: the two
// places a data path can resolve to. The configuration statics are reset.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "TestSupport.h"
#include "core/ConfigFile.h"
#include "core/File.h"
#include "platform/PlatformFiles.h"

class InstallFolderFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        install = dir.Path() + "/install";
        PlatformFiles::MakeDirectories(install + "/cfg");
        char buffer[4096];
        ASSERT_NE(getcwd(buffer, sizeof buffer), nullptr);
        oldCwd = buffer;
        ASSERT_EQ(chdir(install.c_str()), 0);
        ConfigFile::TurnEncryption(false);
        ConfigFile::SetFastFailure(false);
        ConfigFile::DisableCfgBackupGeneration(false);
    }
    void TearDown() override
    {
        ConfigFile::TurnEncryption(true);
        ASSERT_EQ(chdir(oldCwd.c_str()), 0);
    }
    std::string AppData() const { return File::GetAppDataFolderAsString(); }
    // Writes a file beside the game (relative to the install folder).
    void Install(const std::string& name, const std::string& bytes) { testsupport::WriteFile(name, bytes); }
    void User(const std::string& name, const std::string& bytes)
    {
        PlatformFiles::MakeDirectories(AppData() + name.substr(0, name.find_last_of('/') + 1));
        testsupport::WriteFile(AppData() + name, bytes);
    }

    testsupport::TempDir dir;
    testsupport::ScopedDataHome home{dir.Path() + "/home"};
    std::string install;
    std::string oldCwd;
};
