// The owner's sample-rate operations against a fake audio device type added to its manager.
#include <gtest/gtest.h>

#include "QZMIDIManager.h"

namespace
{
// The last rate has a fraction so that rounding to a whole number shows: 96000.4 is reported as
// 96000.
const juce::Array<double> fakeRates { 44100.0, 48000.0, 96000.4 };

// An output that makes no sound and only remembers what it was told. The tests read currentRate
// back through the device manager to see whether a rate really reached the device, so open() has
// to store it unchanged.
class FakeOutput final : public juce::AudioIODevice
{
public:
    FakeOutput() : juce::AudioIODevice ("Fake Out", "Fake") {}

    juce::StringArray getOutputChannelNames() override { return { "L", "R" }; }
    juce::StringArray getInputChannelNames() override { return {}; }
    juce::Array<double> getAvailableSampleRates() override { return fakeRates; }
    juce::Array<int> getAvailableBufferSizes() override { return { 256 }; }
    int getDefaultBufferSize() override { return 256; }

    juce::String open (const juce::BigInteger&, const juce::BigInteger& outputs, double rate, int) override
    {
        isOpenNow = true;
        // A rate of zero or less means that the caller has no preference; the first listed rate
        // then applies, so an open device has a usable rate.
        currentRate = rate > 0 ? rate : fakeRates[0];
        activeOutputs = outputs;
        return {};
    }
    void close() override { isOpenNow = false; }
    bool isOpen() override { return isOpenNow; }
    void start (juce::AudioIODeviceCallback*) override { playing = true; }
    void stop() override { playing = false; }
    bool isPlaying() override { return playing; }
    juce::String getLastError() override { return {}; }
    int getCurrentBufferSizeSamples() override { return 256; }
    double getCurrentSampleRate() override { return currentRate; }
    int getCurrentBitDepth() override { return 32; }
    juce::BigInteger getActiveOutputChannels() const override { return activeOutputs; }
    juce::BigInteger getActiveInputChannels() const override { return {}; }
    int getOutputLatencyInSamples() override { return 0; }
    int getInputLatencyInSamples() override { return 0; }

private:
    bool isOpenNow = false;
    bool playing = false;
    double currentRate = 0;
    juce::BigInteger activeOutputs;
};

// Offers one output and no inputs. The device list is constant, which is why a scan has nothing to
// do, and the index lookup answers -1 for an input or a null device.
class FakeType final : public juce::AudioIODeviceType
{
public:
    FakeType() : juce::AudioIODeviceType ("Fake") {}
    void scanForDevices() override {}
    juce::StringArray getDeviceNames (bool wantInputNames) const override
    {
        return wantInputNames ? juce::StringArray() : juce::StringArray { "Fake Out" };
    }
    int getDefaultDeviceIndex (bool) const override { return 0; }
    int getIndexOfDevice (juce::AudioIODevice* device, bool asInput) const override
    {
        return device != nullptr && ! asInput ? 0 : -1;
    }
    bool hasSeparateInputsAndOutputs() const override { return true; }
    juce::AudioIODevice* createDevice (const juce::String& outputName, const juce::String&) override
    {
        // The caller takes ownership of the new device; a name that is not known gives null.
        return outputName == "Fake Out" || outputName.isEmpty() ? new FakeOutput() : nullptr;
    }
};

class SampleRates : public ::testing::Test
{
protected:
    SampleRates()
    {
        manager.addAudioDeviceType (std::make_unique<FakeType>());
        manager.setCurrentAudioDeviceType ("Fake", true);
        // Starts from the current setup so that only the output name changes. The type has to be
        // selected before this, because the name is looked up among that type's devices.
        auto setup = manager.getAudioDeviceSetup();
        setup.outputDeviceName = "Fake Out";
        manager.setAudioDeviceSetup (setup, true);
    }

    // The owner is a singleton and the manager belongs to it, so both outlive the fixture. The
    // constructor therefore selects the fake type and output anew for each test. This reference
    // must be declared before manager, which is initialised from it.
    QZMIDIManager& owner = *QZMIDIManager::getInstance();
    juce::AudioDeviceManager& manager = owner.getAudioDeviceManager();
};
} // namespace

TEST_F (SampleRates, CountAndRoundedRatesOfTheCurrentDevice)
{
    // Tells a failed setup apart from wrong rates: without a device the count would be 0.
    ASSERT_NE (manager.getCurrentAudioDevice(), nullptr);
    EXPECT_EQ (owner.sampleRateCount(), 3);
    EXPECT_EQ (owner.getSampleRate (0), 44100);
    EXPECT_EQ (owner.getSampleRate (2), 96000);
    // 3 is the first index past the three rates. An index outside the list gives 0, which is not a
    // rate of the device.
    for (int outside : { -1, 3, 1000 })
        EXPECT_EQ (owner.getSampleRate (outside), 0) << outside;
}

TEST_F (SampleRates, SettingARateAppliesItToTheDevice)
{
    // 0 means success here, not a rate or an index; index 1 selects 48000.
    EXPECT_EQ (owner.setSampleRate (1), 0);
    EXPECT_EQ (manager.getCurrentAudioDevice()->getCurrentSampleRate(), 48000.0);
    EXPECT_EQ (owner.setSampleRate (-1), -1);
    EXPECT_EQ (owner.setSampleRate (3), -1);
    // A refused index must leave the device as it was, so the rate set above still holds.
    EXPECT_EQ (manager.getCurrentAudioDevice()->getCurrentSampleRate(), 48000.0);
}

TEST_F (SampleRates, WithoutAnAudioDeviceThereAreNoRates)
{
    manager.closeAudioDevice();
    // With no rates even index 0 is outside the list, so reading gives 0 and setting gives -1, as
    // for other bad indexes.
    EXPECT_EQ (owner.sampleRateCount(), 0);
    EXPECT_EQ (owner.getSampleRate (0), 0);
    EXPECT_EQ (owner.setSampleRate (0), -1);
}
