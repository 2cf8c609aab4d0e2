// A tree whose root "Ro" (generation 12, no puzzle: her front counts as
// complete) owns three boards, "ro1" to "ro3", described in a boards
// configuration of their own, with the pictures a preview board needs and
// the display texts of the preview's titles and scores. Zoom() selects Ro
// and ends her zoom as the screen's states would; Previews() builds her
// board previews and settles them; Pick(n) clicks preview n on the zoomed
// card. The click animations have no states: the tests play the cue points
// and the motions' ends themselves.
#pragma once

#include "FamilyTreeFixture.h"
#include "board/OrbelBoard.h"
#include "core/TextFormat.h"
#include "familytree/FamilyTree.h"
#include "familytree/FamilyTreeNode.h"
#include "familytree/FamilyTreeNodeBack.h"
#include "stage/Cast.h"

namespace treetest {

// The preview dialog laid out as the shipped one is, in memory: a face of
// plain tiles, the six texts, the expert box and the two buttons.
inline void PreviewDialogSettings(ConfigFile* cfg)
{
    cfg->Write(u"dialog", u"controls", u"parts");
    cfg->Write(u"dialog", u"minsize", u"480,480");
    cfg->Write(u"dialog", u"margin", 12);
    cfg->Write(u"parts", u"a", u"face");
    cfg->Write(u"face", u"type", u"background");
    cfg->Write(u"face", u"img", u"img_face");
    cfg->Write(u"face", u"tilecols", 3);
    cfg->Write(u"face", u"tilerows", 3);
    const int ids[] = {10, 11, 13, 14, 15, 16};
    for (int i = 0; i < 6; ++i) {
        const wstring16 section = TextFormat::Format(u"text%d", ids[i]);
        cfg->Write(u"parts", TextFormat::Format(u"t%d", i), section);
        cfg->Write(section, u"type", u"label");
        cfg->Write(section, u"id", ids[i]);
        cfg->Write(section, u"pos", TextFormat::Format(u"20,%d", 20 + 26 * i));
        cfg->Write(section, u"dim", u"440,22");
        cfg->Write(section, u"font", u"FONT14");
    }
    cfg->Write(u"parts", u"x", u"expert");
    cfg->Write(u"expert", u"type", u"checkbox");
    cfg->Write(u"expert", u"img", u"img_box");
    cfg->Write(u"expert", u"id", 109);
    cfg->Write(u"expert", u"str", u"Expert mode");
    cfg->Write(u"expert", u"pos", u"178,398");
    cfg->Write(u"expert", u"font", u"FONT14");
    cfg->Write(u"expert", u"immediateaction", 1);
    for (int id : {107, 108}) {
        const wstring16 section = TextFormat::Format(u"button%d", id);
        cfg->Write(u"parts", TextFormat::Format(u"b%d", id), section);
        cfg->Write(section, u"type", u"button");
        cfg->Write(section, u"img", u"img_button");
        cfg->Write(section, u"id", id);
        cfg->Write(section, u"exitcode", 3);
        cfg->Write(section, u"pos", id == 107 ? u"104,424" : u"256,424");
    }
}


class PreviewTreeTest : public TreeOnScreenTest {
protected:
    void SetUp() override
    {
        TreeOnScreenTest::SetUp();
        Picture(u"img_boardbacking2_1", 560, 480, Color(30, 60, 90));
        auto* spaces = new ImageResource(13, 11, 40, 40, Canvas::FileFormat(), false);
        spaces->Clear(Color(60, 110, 160));
        Resources::RegisterImageResource(spaces, u"img_boardspaces2");
        Picture(u"img_preview_highlight", 132, 116, Color(233, 185, 73));
        Picture(u"img_previewboard_lock", 64, 64, Color(243, 230, 200));
        Picture(u"img_previewboard_checkmark_green", 48, 48, Color(94, 140, 58));
        Picture(u"img_previewboard_checkmark_gold", 48, 48, Color(233, 185, 73));
        Resources::RegisterFontName(u"FONT24", GameFont("DejaVuSerif.ttf", 24));
        settings = TreeSettings(u"Ro");
        settings->Write(u"node", u"orbelBoardPreviewScale", 0.2);
        settings->Write(u"node", u"orbelBoardPreviewSelectedScale", 0.5);
        settings->Write(u"node", u"orbelBoardPreviewDialogScale", 0.3);
        settings->Write(u"node", u"orbelBoardPreviewStartScale", 0.1);
        settings->Write(u"node", u"orbelBoardPreviewOverlap", 10);
        settings->Write(u"node", u"orbelBoardPreviewVerticalSpacing", 4);
        settings->Write(u"node", u"orbelBoardPreviewPos", u"100,70");
        settings->Write(u"node", u"orbelBoardPreviewDim", u"280,240");
        ro = Member(u"Ro");
        ro->Write(u"personal", u"firstName", u"Ro");
        ro->Write(u"personal", u"lastName", u"Verrow");
        ro->Write(u"personal", u"generation", 12);
        for (int n = 1; n <= 3; ++n)
            ro->Write(u"orbelboards", TextFormat::Format(u"boardName%d", n), TextFormat::Format(u"ro%d", n));
        boards = MemoryCfg(u"CFG_BOARDS");
        for (int n = 1; n <= 3; ++n) {
            const wstring16 name = TextFormat::Format(u"ro%d", n);
            boards->Write(name, u"boardGoal", 1);
            boards->Write(name, u"name2", TextFormat::Format(u"Lesson %d", n));
            boards->Write(name, u"row5", u"0001111111000");
            boards->Write(name, u"item1type", 2);
            boards->Write(name, u"item2type", 3);
            boards->Write(name, u"item3type", 4);
        }
        // The preview's shadow and its new check mark's place.
        boards->Write(u"boardtype_standard", u"newCheckMarkPos", u"38,44");
        strings = MemoryCfg(u"CFG_STRINGS", true, u"strings.cfg");
        strings->Write(u"text", u"BoardNameSeperator", u" - ");
        strings->Write(u"text", u"BoardTitle", u"Board ");
        strings->Write(u"text", u"betweenNameSpace", u" ");
        strings->Write(u"text", u"HighScore", u"Best: ");
        strings->Write(u"text", u"YourBest", u"Your best: ");
        strings->Write(u"text", u"HighScoreBy", u"by ");
        strings->Write(u"text", u"PreviewScoreComma", u",");
        strings->Write(u"text", u"PreviewTotalScore", u"Family score: ");
        Picture(u"img_face", 48, 48, Color(243, 230, 200));
        Picture(u"img_box", 28, 28, Color(255, 255, 255), 4);
        Picture(u"img_button", 120, 44, Color(200, 160, 90), 4);
        PreviewDialogSettings(MemoryCfg(u"CFG_PREVIEWDIALOG"));
        players = std::make_unique<ConfigFilePlayers>(AsciiTo16(dir.Path() + "/players.cfg"));
        host.players = players.get();
    }
    void TearDown() override
    {
        for (OrbelBoard* board : host.boards)
            board->DeleteBoardImages();
        TreeOnScreenTest::TearDown();
        players.reset();
    }
    // The tree with Ro zoomed in, her previews not built yet.
    void Zoom()
    {
        tree = new FamilyTree(&host);
        host.state = FamilyTreeHost::kTreeIdle;
        tree->AllowInput(true);
        card = tree->GetNode(u"Ro");
        ASSERT_NE(card, nullptr);
        tree->OnNodeClicked(card);
        tree->BeginNodeSelect();
        tree->AnimateNodeSelect();
        card->SetScale(1.0f, 0.0f);
        card->Move(220, 50, true);
        // Her picture is complete: halfway the card turns and its back
        // ends the zoom.
        tree->CuePoint(card, 0, FamilyTree::kCueHalfway);
        ASSERT_NE(card->GetBack(), nullptr);
        tree->CuePoint(card->GetBack(), 0, FamilyTree::kCueZoomedIn);
        ASSERT_EQ(host.state, FamilyTreeHost::kBoardPreviews);
        host.calls.clear();
        host.states.clear();
    }
    // The previews built, flown in and settled, taking input on the zoomed card.
    void Previews()
    {
        tree->CreateBoardPreviews();
        tree->MoveBoardPreviewsIntoPlace();
        for (int n = 1; n <= 3; ++n) {
            OrbelBoard* board = tree->GetBoardPreview(n);
            ASSERT_NE(board, nullptr) << n;
            // Where the fly-in ends.
            board->SetScale(0.2f, 0.0f);
            board->Show();
            tree->CuePoint(board, 0, FamilyTree::kCuePreviewSettled);
        }
        tree->UpdateLockedBoardPreviews();
        tree->AddCheckmarksToBoardPreviews();
        tree->AllowBoardPreviewsInput(true);
        host.state = FamilyTreeHost::kCardZoomed;
        host.calls.clear();
        host.states.clear();
    }
    // A click on preview n, as the preview reports it.
    // The click and the frames its dialog takes to be made and shown.
    OrbelBoard* Pick(int n)
    {
        OrbelBoard* board = tree->GetBoardPreview(n);
        if (board)
            board->Clicked(nullptr, 1);
        while (tree->MakePreviewDialogStep()) {
        }
        return board;
    }
    // The end of a flight of the chosen preview at a scale.
    void Arrive(OrbelBoard* board, float scale)
    {
        board->SetScale(scale, 0.0f);
        tree->Cue(board, 4, 0);
    }

    ConfigFile* settings = nullptr;
    ConfigFile* ro = nullptr;
    ConfigFile* boards = nullptr;
    ConfigFile* strings = nullptr;
    std::unique_ptr<ConfigFilePlayers> players;
    FamilyTreeNode* card = nullptr;
};

}  // namespace treetest
