// Payload encoding, the native port from a posting thread to the handler, event bus delivery and
// text drawing: what the core spends per device message and per label.
#include <atomic>
#include <thread>

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "EventBus/global_event_bus.h"
#include "UsbTool/QZMessageManager.h"
#include "message_loop.h"
#include "model/QZBaseDefine.h"
#include "runtime/native_port.h"
#include "style/text.h"

namespace
{
void encodeEffectParameter (benchmark::State& state)
{
    const QZPayload payload { { "module", { 4, "int", 1 } },
                              { "location", { 4, "int", 3 } },
                              { "value", { 4, "float", 0.71 } } };
    for (auto _ : state)
        benchmark::DoNotOptimize (QZMessageManager::makeDataList (payload));
}

void decodeMeters (benchmark::State& state)
{
    const std::vector<uint8_t> bytes (40, 0x42);
    for (auto _ : state)
        benchmark::DoNotOptimize (QZBaseDefine::coverCharListToFloatList (bytes, 10));
}

// Receive-path messages [1, callback, handle, address, data, length, tag] posted from another
// thread, timed (wall clock) until the handler has taken them all on the message thread.
void nativePortPostToHandler (benchmark::State& state)
{
    const auto count = static_cast<int> (state.range (0));
    int received = 0;
    runtime::NativePort port ([&] (const runtime::NativeValue&) { ++received; });

    for (auto _ : state)
    {
        received = 0;
        std::thread poster ([&] {
            QZNativeObject items[7] {};
            QZNativeObject* pointers[7] {};
            for (int i = 0; i < 7; ++i)
            {
                items[i].type = QZNativeInt64;
                items[i].value.as_int64 = i;
                pointers[i] = &items[i];
            }
            QZNativeObject list {};
            list.type = QZNativeArray;
            list.value.as_array = { 7, pointers };
            for (int i = 0; i < count; ++i)
                runtime::nativePost (port.nativePort(), &list);
        });
        testing_support::pumpUntilPromptly ([&] { return received == count; });
        poster.join();
    }
    state.SetItemsProcessed (state.iterations() * count);
}

// 100 events fired, timed (wall clock) until both handlers have taken every one.
void eventBusFireToHandlers (benchmark::State& state)
{
    auto& bus = GlobalEventBus::getInstance().event;
    int handled = 0;
    auto a = bus.on<QZPresetMessageEvent> ([&] (const auto&) { ++handled; });
    auto b = bus.on<QZPresetMessageEvent> ([&] (const auto&) { ++handled; });
    for (auto _ : state)
    {
        handled = 0;
        for (uint32_t i = 0; i < 100; ++i)
            bus.fire (QZPresetMessageEvent { i });
        testing_support::pumpUntilPromptly ([&] { return handled == 200; });
    }
    state.SetItemsProcessed (state.iterations() * 100);
}

template <bool chinese>
void drawLabel (benchmark::State& state)
{
    const auto text = chinese ? juce::String::fromUTF8 ("固件升级中,请保持连接") : juce::String ("Updating, please stay connected");
    const auto style = StandardTextStyle::body();
    juce::Image image (juce::Image::ARGB, 600, 40, true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        drawText (g, text, style, { 0, 0, 600, 40 });
    }
}

BENCHMARK (encodeEffectParameter);
BENCHMARK (decodeMeters);
BENCHMARK (nativePortPostToHandler)->Arg (1000)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (eventBusFireToHandlers)->Unit (benchmark::kMicrosecond)->UseRealTime();
BENCHMARK (drawLabel<false>);
BENCHMARK (drawLabel<true>);
} // namespace
