// The dialog screen of DialogFixture.h with a configuration written for the
// test and stage services that answer configurations, sprite sheets and
// fonts by name from maps the test fills, so that controls and laid-out
// dialogs load their resources without the registry.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "DialogFixture.h"
#include "TestSupport.h"
#include "core/ConfigFile.h"
#include "core/File.h"
#include "dialogs/Control.h"
#include "stage/AnimationServices.h"

namespace dialogtest {

class NamedServices : public AnimationServices {
public:
    ConfigFile* GetCfg(const wstring16& name) override { return cfgs.count(name) ? cfgs[name] : nullptr; }
    ImageResource* GetImageResource(const wstring16& name) override
    {
        return sheets.count(name) ? sheets[name] : nullptr;
    }
    Font* GetFont(const wstring16& name) override { return fonts.count(name) ? fonts[name] : nullptr; }
    int SoundPlay(const wstring16& name, int, CueListener*, int, int) override
    {
        played.push_back(name);
        return -1;
    }
    std::map<wstring16, ConfigFile*> cfgs;
    std::map<wstring16, ImageResource*> sheets;
    std::map<wstring16, Font*> fonts;
    std::vector<wstring16> played;
};

class ControlTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        AnimationServices::Install(&services);
        services.sheets[u"img_btn"] = sheets.Sheet(4, 50, 25, Color(90, 58, 34));
        services.fonts[u"FONT_DEFAULT"] = font.get();
    }
    void TearDown() override
    {
        AnimationServices::Install(nullptr);
        DialogTest::TearDown();
        _cfgs.clear();
    }
    // A configuration of the given text; it lives until the test ends.
    ConfigFile* Load(const std::string& text, const std::string& name = "dialog.cfg")
    {
        const std::string path = dir.Path() + "/" + name;
        testsupport::WriteFile(path, text);
        _cfgs.push_back(std::make_unique<ConfigFile>(File::FromNative(path)));
        return _cfgs.back().get();
    }
    std::vector<int> Kinds(CastMemberDialog* dialog) const
    {
        std::vector<int> kinds;
        for (Control* control : dialog->GetControls())
            kinds.push_back(control->GetKind());
        return kinds;
    }

    NamedServices services;
    testsupport::TempDir dir;

private:
    std::vector<std::unique_ptr<ConfigFile>> _cfgs;
};

}  // namespace dialogtest
