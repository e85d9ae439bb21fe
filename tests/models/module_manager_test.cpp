/*
 * Checks that the module manager needs both models in its container when built, loads the
 * catalogue in the background, and answers lookups with empty lists until a load succeeds. The
 * tests start a load and run the message loop until loadEnded turns true, and only then read the
 * model or the error.
 */
#include "model/QZModelGlobal.h"
#include "model/QZModelPreset.h"
#include "model/QZModuleManager.h"

#include <gtest/gtest.h>

#include "message_loop.h"

namespace
{
using testing_support::pumpUntil;

// The two models the manager looks up, registered in the home screen's order.
class ModuleManager : public testing::Test
{
protected:
    ModuleManager()
    {
        // Both models have to be in the container before a test builds its manager, whose
        // constructor throws NotRegistered otherwise.
        container.put (std::make_unique<QZPresetModel>());
        container.put (std::make_unique<QZGlobalModel>());
    }

    runtime::ControllerContainer container;
};

TEST (ModuleManagerOrder, NeedsBothModelsRegisteredFirst)
{
    runtime::ControllerContainer container;
    EXPECT_THROW (QZModuleManager { container }, runtime::NotRegistered);
    container.put (std::make_unique<QZPresetModel>());
    EXPECT_THROW (QZModuleManager { container }, runtime::NotRegistered);
    container.put (std::make_unique<QZGlobalModel>());
    EXPECT_NO_THROW (QZModuleManager { container });
}

TEST_F (ModuleManager, LoadsTheShippedCatalogueOffTheUiThread)
{
    QZModuleManager manager (container);
    manager.onInit();
    EXPECT_FALSE (manager.loadEnded()) << "onInit returns before the load ends";
    EXPECT_TRUE (manager.getAlgsByModuleId (4).empty()) << "nothing to look up yet";

    ASSERT_TRUE (pumpUntil ([&] { return manager.loadEnded(); }));
    // loadEnded also turns true after a failed load, so success has to be read from the model
    // itself.
    ASSERT_TRUE (manager.moduleModel().has_value()) << manager.loadError();
    EXPECT_TRUE (manager.loadError().isEmpty());
    EXPECT_EQ (manager.getAlgsByModuleId (4).size(), 3u);
    EXPECT_EQ (manager.getAlgByModuleIdAndFxtitle (1, "Global EQ").size(), 8u);
    EXPECT_TRUE (manager.getAlgByModuleIdAndFxtitle (1, "No such model").empty());
    EXPECT_TRUE (manager.getAlgsByModuleId (9).empty());
}

TEST_F (ModuleManager, AFailedLoadLogsItsErrorAndAnswersEmpty)
{
    // Three ways to fail: JSON that is cut off, a root that is a list, and a well-formed catalogue
    // whose parameter lacks min.
    const char* texts[] = { "{\"modules\": [", "[]", R"({"modules": [{"name": "A", "moduleId": 0, "module": [
        {"fxid": 0, "fxtitle": "T", "alg": [{"name": "x", "algId": 0, "max": 1, "step": 1}]}]}]})" };

    for (const auto* text : texts)
    {
        QZModuleManager manager (container);
        manager.load (text);
        ASSERT_TRUE (pumpUntil ([&] { return manager.loadEnded(); })) << text;
        EXPECT_FALSE (manager.moduleModel().has_value()) << text;
        EXPECT_TRUE (manager.loadError().contains (juce::String (juce::CharPointer_UTF8 ("initError: 模块算法文件解析错误!  ---- "))))
            << manager.loadError();
        EXPECT_TRUE (manager.getAlgsByModuleId (0).empty());
        // Module 0 and title T do occur in the third text, so this also shows that nothing of a
        // refused catalogue is kept.
        EXPECT_TRUE (manager.getAlgByModuleIdAndFxtitle (0, "T").empty());
    }
}

// The result of a load whose manager is gone is dropped (run under ASan, a touch would show).
TEST_F (ModuleManager, AManagerGoneBeforeItsLoadEndsIsNotTouched)
{
    auto gone = std::make_unique<QZModuleManager> (container);
    gone->load ("{\"modules\": []}");
    // The loop has not been run since load was called, so the result can arrive only after the
    // manager is destroyed.
    gone = nullptr;

    QZModuleManager other (container);
    other.load ("{\"modules\": []}");
    ASSERT_TRUE (pumpUntil ([&] { return other.loadEnded(); }));
    // The second manager's load may end before the first one's result arrives, so the loop runs a
    // little longer to let a late result come in.
    testing_support::pumpFor (std::chrono::milliseconds (50));
    EXPECT_TRUE (other.moduleModel().has_value());
}
}
