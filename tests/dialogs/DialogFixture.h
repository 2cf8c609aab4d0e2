// Shared pieces of the dialog tests: a dummy 800 x 600 screen with a real
// framework and animation manager, the game's sans font, small sprite
// sheets drawn in code (a button's four frames in four colours), and
// listeners that write every report into one shared log, so that a test
// can read the order in which the dialog itself and its owner heard.
#pragma once

#include <gtest/gtest.h>

#include <SDL/SDL_ttf.h>

#include <memory>
#include <string>
#include <vector>

#include "../stage/FontFixture.h"
#include "../stage/SheetMaker.h"
#include "../stage/StageScreen.h"
#include "core/Application.h"
#include "dialogs/CastMemberDialog.h"
#include "stage/DialogAttachListener.h"
#include "dialogs/DialogListener.h"
#include "stage/Canvas.h"
#include "stage/Font.h"
#include "stage/Image.h"
#include "stage/ImageResource.h"

namespace dialogtest {

using Log = std::vector<std::string>;

inline std::string Narrow(const wstring16& text)
{
    return std::string(text.begin(), text.end());
}

// Writes each report as "<who> <report> <arguments>".
class LogListener : public DialogListener {
public:
    LogListener(Log& log, std::string who) : _log(log), _who(std::move(who)) {}
    void DialogTimesUp(int d) override { Add("timesup " + std::to_string(d)); }
    void DialogButtonClicked(int d, int item, int how) override
    {
        Add("clicked " + std::to_string(d) + "," + std::to_string(item) + "," + std::to_string(how));
    }
    void DialogItemSet(int d, int item, int sub, const wstring16& text) override
    {
        Add("text " + std::to_string(d) + "," + std::to_string(item) + "," + std::to_string(sub) + "," + Narrow(text));
    }
    void DialogItemSet(int d, int item, int sub, bool state) override
    {
        Add("set " + std::to_string(d) + "," + std::to_string(item) + "," + std::to_string(sub) + "," +
            (state ? "1" : "0"));
    }
    void DialogDetached(int d) override { Add("detached " + std::to_string(d)); }

private:
    void Add(const std::string& line) { _log.push_back(_who + " " + line); }
    Log& _log;
    std::string _who;
};

// A dialog whose own DialogListener part writes to the log as "self".
template <typename Base>
class LoggingDialog : public Base {
public:
    LoggingDialog(Cast* cast, int id, DialogListener* owner, Log& log)
        : Base(cast, id, owner), _self(log, "self")
    {
    }
    void DialogTimesUp(int d) override { _self.DialogTimesUp(d); }
    void DialogButtonClicked(int d, int item, int how) override { _self.DialogButtonClicked(d, item, how); }
    void DialogItemSet(int d, int item, int sub, const wstring16& text) override
    {
        _self.DialogItemSet(d, item, sub, text);
    }
    void DialogItemSet(int d, int item, int sub, bool state) override { _self.DialogItemSet(d, item, sub, state); }
    void DialogDetached(int d) override { _self.DialogDetached(d); }
    bool ValidateCloseDialog(int item) override { return refuseOK ? false : Base::ValidateCloseDialog(item); }
    bool refuseOK = false;

private:
    LogListener _self;
};

class AttachLog : public DialogAttachListener {
public:
    explicit AttachLog(Log& log) : _log(log) {}
    void DialogAttached(DialogMember*, int id, bool child) override
    {
        _log.push_back("attached " + std::to_string(id) + (child ? " child" : " main"));
    }
    void DialogDetached(DialogMember*, int id, bool child) override
    {
        _log.push_back("cast-detached " + std::to_string(id) + (child ? " child" : " main"));
    }

private:
    Log& _log;
};

// The four frames of a button or box: normal, pressed or ticked, hover or
// inactive-off, inactive.
inline const Color kFrameColours[4] = {Color(200, 40, 40), Color(40, 200, 40), Color(40, 40, 200),
                                       Color(120, 120, 120)};

class DialogTest : public stagetest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        ASSERT_EQ(TTF_Init(), 0);
        font = std::make_unique<Font>(stagetest::SansFontPath(), 16);
        ASSERT_NE(font->GetRawFont(), nullptr);
        CastMemberDialog::EnableAlphaBlendedDialogBackgrounds(false);
        CastMemberDialog::SetCenterOffset(0, 0);
        Application::AllowDropShadows(true);
        Application::AllowDialogDropShadows(true);
        Frame(10);
    }
    void TearDown() override
    {
        // Dialogs go before the images they show, the images before their sheets.
        for (Cast* cast : {manager->GetCast(), manager->GetOwnCast()})
            if (cast)
                cast->DestroyCastMembers();
        _images.clear();
        sheets.Clear();
        font.reset();
        TTF_Quit();
        CastMemberDialog::EnableAlphaBlendedDialogBackgrounds(false);
        ScreenTest::TearDown();
    }

    // A sheet of frames columns of w x h, frame i in kFrameColours[i % 4],
    // with a one-pixel magenta corner for the colour key.
    Image* FramedImage(int frames, int w, int h)
    {
        ImageResource* sheet = sheets.Sheet(frames, w, h, kFrameColours[0]);
        for (int i = 1; i < frames; ++i)
            sheet->FillRect(Rectangle(short(i * w), 0, short(w), short(h)), kFrameColours[i % 4]);
        return Keep(new Image(sheet, 0, 0, false, false));
    }
    // One frame of w x h in a colour, with a marker pixel at (mx, my).
    Image* PlainImage(int w, int h, const Color& c, int mx = -1, int my = -1, const Color& marker = Color())
    {
        ImageResource* sheet = sheets.Sheet(1, w, h, c);
        if (mx >= 0)
            sheet->FillRect(Rectangle(short(mx), short(my), 1, 1), marker);
        return Keep(new Image(sheet, 0, 0, false, false));
    }
    Image* Keep(Image* image)
    {
        _images.emplace_back(image);
        return image;
    }
    // Runs frames every 10 ms from the last frame time through t.
    void RunTo(unsigned t)
    {
        for (unsigned now = _now + 10; now <= t; now += 10) {
            Frame(now);
            _now = now;
        }
    }
    void FrameAt(unsigned t)
    {
        Frame(t);
        _now = t;
    }

    stagetest::SheetMaker sheets;
    std::unique_ptr<Font> font;
    Log log;
    unsigned _now = 10;

private:
    std::vector<std::unique_ptr<Image>> _images;
};

}  // namespace dialogtest
