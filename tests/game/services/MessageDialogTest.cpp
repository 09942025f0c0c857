/*
 * Checks the message dialog that the services share: it starts hidden, shows the text it is given,
 * closes by its button and stays a single object across scene loads. The tests hold on to the
 * instance pointer and compare it later, so a dialog that was quietly rebuilt would fail too.
 */
#include "engine/core/Find.h"
#include "game/services/GameService.h"
#include "game/services/PopupDialogCanvas.h"
#include "tests/game/services/ServicesFixture.h"

using game::PopupDialogCanvas;

namespace {

class MessageDialogTest : public services_test::ServicesTest {};

TEST_F(MessageDialogTest, ShowsTheMessageUntilClosedAndOutlivesSceneLoads) {
    PopupDialogCanvas* dialog = PopupDialogCanvas::Instance();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetGameObject().Name(), "game.PopupDialogCanvas");
    ASSERT_TRUE(dialog->dialog && dialog->text && dialog->btnClose);
    EXPECT_FALSE(dialog->isShow);
    EXPECT_FALSE(dialog->dialog->ActiveInHierarchy());

    dialog->Show("No Video!");
    EXPECT_TRUE(dialog->isShow);
    EXPECT_TRUE(dialog->dialog->ActiveInHierarchy());
    EXPECT_EQ(dialog->text->GetText(), "No Video!");
    dialog->btnClose->Click();
    EXPECT_FALSE(dialog->isShow);
    EXPECT_FALSE(dialog->dialog->ActiveInHierarchy());

    game::GameService* service = game::GameService::Instance();
    // The new scene's builder is empty, so a dialog found after the load can only have been
    // carried over, not placed by the scene.
    E().GetScenes().Register(5, "Elsewhere", [](engine::Scene&) {});
    E().GetScenes().LoadScene("Elsewhere");
    Frames(2);
    EXPECT_EQ(PopupDialogCanvas::Instance(), dialog);
    EXPECT_EQ(game::GameService::Instance(), service);
    dialog->Show("No Internet!");
    EXPECT_EQ(dialog->text->GetText(), "No Internet!");
    EXPECT_TRUE(dialog->dialog->ActiveInHierarchy());
}

TEST_F(MessageDialogTest, ACopyPlacedWhileOneExistsRemovesItself) {
    PopupDialogCanvas* dialog = PopupDialogCanvas::Instance();
    ASSERT_NE(dialog, nullptr);
    engine::GameObject* source = E().GetAssets().LoadResource("Popup/PopupDialogCanvas");
    ASSERT_NE(source, nullptr);
    ASSERT_NE(engine::Instantiate(*source), nullptr);
    // The copy is created successfully and removes itself afterwards, so a frame has to pass
    // before counting.
    Frames(1);
    EXPECT_EQ(PopupDialogCanvas::Instance(), dialog);
    // Comparing the instance alone would miss a second dialog that stayed in the scene without
    // taking over.
    EXPECT_EQ(engine::FindObjectsOfType<PopupDialogCanvas>(true).size(), 1u);
}

} // namespace
