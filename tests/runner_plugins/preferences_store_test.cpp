/*
 * Checks a preferences store that keeps typed values in an XML file. The tests write through one
 * store object and read through another on the same path, so a value that lived only in memory
 * would be noticed. They cover exact round trips, strict separation of types, unreadable files,
 * failed writes and reloading. The last test changes an environment variable to see where the
 * default file is placed, and puts it back afterwards.
 */
#include "plugins/preferences_file_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace
{
class PreferencesFileStoreTest : public ::testing::Test
{
protected:
    void TearDown() override { folder.deleteRecursively(); }

    // createTempFile only picks an unused name. Neither this folder nor the one inside it exists
    // yet, so the store's first write has to create both.
    juce::File folder = juce::File::createTempFile ("prefs");
    juce::File file = folder.getChildFile ("miravel-mix").getChildFile ("preferences.xml");
};
} // namespace

TEST_F (PreferencesFileStoreTest, EveryTypeSurvivesARestart)
{
    // Texts that XML could damage: an empty one, non-ASCII characters, quotes and angle brackets,
    // something that looks like an entry of the file itself, and a line break.
    const juce::String texts[] = { "", "zh", "中文 SourceHanSansCN", "a\"<b>&'c", "<VALUE name=\"x\" val=\"y\"/>", "two\nlines" };
    {
        runner::PreferencesFileStore first (file);
        EXPECT_TRUE (first.setBool ("isAlwaysOnTop", true));
        EXPECT_TRUE (first.setBool ("off", false));
        EXPECT_TRUE (first.setInt ("clip_time", 2));
        // The largest 64-bit integer has no exact double, so it would come back changed if
        // integers passed through floating point.
        EXPECT_TRUE (first.setInt ("max", std::numeric_limits<std::int64_t>::max()));
        EXPECT_TRUE (first.setInt ("min", std::numeric_limits<std::int64_t>::min()));
        EXPECT_TRUE (first.setDouble ("window_width", 915.6));
        EXPECT_TRUE (first.setDouble ("tenth", 0.1));
        // The smallest positive double, followed by the largest negative one in magnitude; both
        // must return bit for bit.
        EXPECT_TRUE (first.setDouble ("tiny", 5e-324));
        EXPECT_TRUE (first.setDouble ("huge", -1.7976931348623157e308));
        EXPECT_TRUE (first.setDouble ("nan", std::nan ("")));
        for (int i = 0; i < (int) std::size (texts); ++i)
            EXPECT_TRUE (first.setString ("text" + juce::String (i), texts[i]));
    }
    EXPECT_TRUE (file.existsAsFile());

    const runner::PreferencesFileStore second (file);
    EXPECT_EQ (second.getBool ("isAlwaysOnTop"), true);
    EXPECT_EQ (second.getBool ("off"), false);
    EXPECT_EQ (second.getInt ("clip_time"), 2);
    EXPECT_EQ (second.getInt ("max"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ (second.getInt ("min"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ (second.getDouble ("window_width"), 915.6);
    EXPECT_EQ (second.getDouble ("tenth"), 0.1);
    EXPECT_EQ (second.getDouble ("tiny"), 5e-324);
    EXPECT_EQ (second.getDouble ("huge"), -1.7976931348623157e308);
    // NaN is unequal even to itself, so it needs isnan, and the value must be present before it is
    // dereferenced.
    ASSERT_TRUE (second.getDouble ("nan").has_value());
    EXPECT_TRUE (std::isnan (*second.getDouble ("nan")));
    for (int i = 0; i < (int) std::size (texts); ++i)
        EXPECT_EQ (second.getString ("text" + juce::String (i)), texts[i]) << i;
}

TEST_F (PreferencesFileStoreTest, AValueReadsOnlyAsItsOwnType)
{
    runner::PreferencesFileStore store (file);
    EXPECT_FALSE (store.containsKey ("window_width"));
    EXPECT_EQ (store.getDouble ("window_width"), std::nullopt);

    // An integer is not widened to a double, nor turned into text or a boolean: a getter of
    // another type finds nothing, though the key is there.
    store.setInt ("window_width", 1071);
    EXPECT_TRUE (store.containsKey ("window_width"));
    EXPECT_EQ (store.getDouble ("window_width"), std::nullopt);
    EXPECT_EQ (store.getBool ("window_width"), std::nullopt);
    EXPECT_EQ (store.getString ("window_width"), std::nullopt);
    EXPECT_EQ (store.getInt ("window_width"), 1071);

    // Setting a key again replaces its type as well. The text "1071" could be parsed as a number
    // but is still not one.
    store.setString ("window_width", "1071");
    EXPECT_EQ (store.getInt ("window_width"), std::nullopt);

    EXPECT_TRUE (store.remove ("window_width"));
    EXPECT_FALSE (store.containsKey ("window_width"));
    // A fresh store reads the file, which shows that the removal was written and not just
    // remembered.
    EXPECT_FALSE (runner::PreferencesFileStore (file).containsKey ("window_width"));
}

TEST_F (PreferencesFileStoreTest, AFileOfAnotherHandReadsAsNothingAndIsWrittenAnew)
{
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    // Four values that must not be read: one without a type prefix, a boolean that is neither true
    // nor false, a number with a letter after it, and a prefix with nothing behind it.
    ASSERT_TRUE (file.replaceWithText ("<?xml version=\"1.0\"?><PROPERTIES><VALUE name=\"clip_time\" val=\"3\"/>"
                                       "<VALUE name=\"top\" val=\"b:yes\"/><VALUE name=\"n\" val=\"i:12x\"/>"
                                       "<VALUE name=\"d\" val=\"d:\"/></PROPERTIES>"));
    runner::PreferencesFileStore store (file);
    EXPECT_EQ (store.getInt ("clip_time"), std::nullopt);
    EXPECT_EQ (store.getBool ("top"), std::nullopt);
    EXPECT_EQ (store.getInt ("n"), std::nullopt);
    EXPECT_EQ (store.getDouble ("d"), std::nullopt);

    // This time the file is not XML at all. Opening it must still give a working store, whose next
    // write replaces the contents.
    ASSERT_TRUE (file.replaceWithText (juce::String::repeatedString ("\x01garbage", 100)));
    runner::PreferencesFileStore garbled (file);
    EXPECT_EQ (garbled.getInt ("clip_time"), std::nullopt);
    EXPECT_TRUE (garbled.setInt ("clip_time", 3));
    EXPECT_EQ (runner::PreferencesFileStore (file).getInt ("clip_time"), 3);
}

TEST_F (PreferencesFileStoreTest, ReportsAStoreThatCannotBeWritten)
{
    // With a plain file in the folder's place, the directory for the preferences can't be created
    // and the write has to fail.
    ASSERT_TRUE (folder.replaceWithText ("a file where the folder should be"));
    runner::PreferencesFileStore store (file);
    EXPECT_FALSE (store.setBool ("isAlwaysOnTop", true));
    folder.deleteFile();
}

TEST_F (PreferencesFileStoreTest, ReloadSeesWhatAnotherStoreWrote)
{
    runner::PreferencesFileStore reader (file);
    runner::PreferencesFileStore writer (file);
    writer.setString ("language_code", "de");
    // The reader opened before the write and keeps what it loaded then, which was nothing; only
    // reload() goes back to the file.
    EXPECT_EQ (reader.getString ("language_code"), std::nullopt);
    reader.reload();
    EXPECT_EQ (reader.getString ("language_code"), "de");
}

TEST (PreferencesFileStoreLocation, LivesInTheUsersConfigFolder)
{
    const auto* old = std::getenv ("XDG_CONFIG_HOME");
    // Copied before the first setenv, because the pointer from getenv may no longer be valid after
    // it.
    const juce::String saved = old != nullptr ? old : "";

    setenv ("XDG_CONFIG_HOME", "/tmp/somewhere/config", 1);
    EXPECT_EQ (runner::PreferencesFileStore::defaultFile().getFullPathName(), "/tmp/somewhere/config/miravel-mix/preferences.xml");

    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    const auto expected = home.getChildFile (".config/miravel-mix/preferences.xml");
    setenv ("XDG_CONFIG_HOME", "relative/config", 1); // not absolute: ignored, as XDG says
    EXPECT_EQ (runner::PreferencesFileStore::defaultFile(), expected);
    unsetenv ("XDG_CONFIG_HOME");
    EXPECT_EQ (runner::PreferencesFileStore::defaultFile(), expected);

    // If the variable was not set at the start, the unsetenv above has already restored that.
    if (old != nullptr)
        setenv ("XDG_CONFIG_HOME", saved.toRawUTF8(), 1);
}
