// The EQ editor on the real preset model and module catalogue, in a real window.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "message_loop.h"
#include "model/QZModelGlobal.h"
#include "model/QZModelPreset.h"
#include "model/QZModuleManager.h"
#include "runtime/controller_container.h"
#include "style/ui_scale.h"
#include "ui_driver.h"
#include "widgets/qz_globalEQ_widget.h"

namespace global_eq_test
{
using testing_support::pumpUntil;

class EditorTest : public testing::Test
{
protected:
    // The models as the home screen registers them; the catalogue is the shipped one unless
    // `catalogue` is given, which has been taken once `taken` holds.
    void start (std::optional<std::string> catalogue = std::nullopt, std::function<bool()> taken = {}, double scale = 1.0)
    {
        uiScale = scale;
        preset = &container.put (std::make_unique<QZPresetModel>());
        container.put (std::make_unique<QZGlobalModel>());
        modules = &container.put (std::make_unique<QZModuleManager> (container));
        ASSERT_TRUE (pumpUntil ([this] { return modules->loadEnded() && modules->moduleModel(); }));
        if (catalogue)
        {
            modules->load (*catalogue);
            ASSERT_TRUE (pumpUntil (taken));
        }
        editor = std::make_unique<QZGlobalEQ> (550 * scale, 292 * scale, *preset, *modules);
        editor->setSize (editor->getPreferredBounds().getWidth(), editor->getPreferredBounds().getHeight());
        window = std::make_unique<testing_support::TestWindow> (*editor);
    }

    void TearDown() override
    {
        window = nullptr;
        editor = nullptr;
        container.closeAll();
        uiScale = 1.0;
    }

    DragMoveBox& handle (int band) { return editor->getHandle (band); }
    juce::Point<float> handleCentre (int band) const { return editor->getHandle (band).getLocalBounds().toFloat().getCentre(); }

    // Drags a handle by `by` (editor units) in `steps` moves, without releasing.
    void dragHandle (int band, juce::Point<float> by, int steps)
    {
        auto& h = handle (band);
        const auto from = editor->getLocalPoint (&h, handleCentre (band));
        window->press (*editor, from);
        window->dragTo (*editor, from, from + by, steps);
        dragEnd = from + by;
    }

    void releaseHandle() { window->release (*editor, dragEnd); }

    runtime::ControllerContainer container;
    QZPresetModel* preset = nullptr;
    QZModuleManager* modules = nullptr;
    std::unique_ptr<QZGlobalEQ> editor;
    std::unique_ptr<testing_support::TestWindow> window;
    juce::Point<float> dragEnd;
};
} // namespace global_eq_test
