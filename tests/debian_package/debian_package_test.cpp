// The Debian package of the program: built by CPack from the build tree into a folder of the
// test's own, looked at with dpkg-deb and checked with the desktop's own validators.
#include "installed_layout.h"
#include "tool_run.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// The prefix has no leading slash, so it works both after "./" in the package listing and as a
// child path of the unpacked root. With a slash, getChildFile would take it as an absolute path
// and return the system's own /usr.
const auto packagePrefix = juce::String ("usr/");

// The package names of a Depends field, without versions ("a (>= 1), b | c" gives a, b, c).
juce::StringArray packageNames (const juce::String& depends)
{
    juce::StringArray names;
    // Splitting at "|" as well as "," makes each alternative a name of its own, so "b | c" counts
    // the same as "b, c".
    names.addTokens (depends, ",|", {});
    // The trim has to come first: a token after a comma starts with a space, and cutting at the
    // first space would leave nothing. " b (>= 2)" becomes "b (>= 2)" and then "b"; the cut at "("
    // handles "b(>= 2)". A name without a version passes through whole.
    for (auto& name : names)
        name = name.trim().upToFirstOccurrenceOf (" ", false, false).upToFirstOccurrenceOf ("(", false, false);
    return names;
}

// The shared libraries an ELF file needs at load time (its NEEDED entries).
juce::StringArray neededLibraries (const juce::File& binary)
{
    juce::StringArray lines, needed;
    // The exit code is not looked at here. If readelf fails, no line holds "(NEEDED)" and the list
    // comes back empty, which the caller reports as a failure.
    lines.addLines (testing_support::runTool ({ "readelf", "-d", binary.getFullPathName() }).output);
    for (const auto& line : lines)
        if (line.contains ("(NEEDED)"))
            needed.add (line.fromFirstOccurrenceOf ("[", false, false).upToFirstOccurrenceOf ("]", false, false));
    return needed;
}

// The installed packages that hold a file named `library` (dpkg -S), without their architecture.
juce::StringArray packagesHolding (const juce::String& library)
{
    juce::StringArray lines, owners;
    // A pattern with a wildcard has to match the whole path, so this finds the library in whatever
    // folder it lies, but not a longer file name that merely starts the same way.
    lines.addLines (testing_support::runTool ({ "dpkg", "-S", "*/" + library }).output);
    // The owners end at the first colon followed by a space; the colon before an architecture has
    // no space after it. "libx:amd64, libx:i386: /usr/lib/libx.so.1" gives "libx:amd64,
    // libx:i386", then two tokens, and the next loop cuts both to "libx".
    for (const auto& line : lines)
        owners.addTokens (line.upToFirstOccurrenceOf (": ", false, false), ",", {});
    for (auto& owner : owners)
        owner = owner.trim().upToFirstOccurrenceOf (":", false, false);
    // A blank entry would let the caller's check for at least one owner pass with no package
    // behind it.
    owners.removeEmptyStrings();
    return owners;
}

// GoogleTest makes a new fixture for each test, so CPack runs once per test and no test sees files
// that another one unpacked.
class DebianPackage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // createTempFile picks an unused name but creates nothing, so the folder has to be made
        // before CPack writes into it.
        ASSERT_TRUE (folder.createDirectory());
        const auto built = testing_support::runTool ({ MIRAVEL_CPACK_COMMAND, "--config",
                                                        juce::File (MIRAVEL_BINARY_DIR).getChildFile ("CPackConfig.cmake").getFullPathName(),
                                                        "-B", folder.getFullPathName() });
        // A fatal failure in SetUp skips the test body but still runs TearDown, so the folder goes
        // away after a failed build too.
        ASSERT_EQ (built.exitCode, 0) << built.output;
        // The search stays out of subfolders, so a copy that CPack leaves in its staging folder is
        // not counted as a second package.
        const auto packages = folder.findChildFiles (juce::File::findFiles, false, "*.deb");
        ASSERT_EQ (packages.size(), 1) << built.output;
        package = packages.getFirst();
    }

    void TearDown() override { folder.deleteRecursively(); }

    // When asked for one field, dpkg-deb prints the bare value and a line end, which the trim
    // removes. The exit code is not checked, so a failed call shows up as a wrong value in the
    // calling test.
    juce::String field (const juce::String& name) const
    {
        return testing_support::runTool ({ "dpkg-deb", "--field", package.getFullPathName(), name }, false).output.trim();
    }

    // The package's files unpacked into the test's folder; the folder that stands for the system's root.
    juce::File unpacked() const
    {
        const auto root = folder.getChildFile ("root");
        // Extracting writes the files without installing the package or running its scripts, so it
        // needs no root rights and leaves the system as it is.
        const auto unpack = testing_support::runTool ({ "dpkg-deb", "--extract", package.getFullPathName(), root.getFullPathName() });
        // A fatal assertion needs a function that returns void, so this one only records the
        // failure and the caller goes on with whatever was unpacked.
        EXPECT_EQ (unpack.exitCode, 0) << unpack.output;
        return root;
    }

    const juce::File folder = juce::File::createTempFile ("package");
    juce::File package;
};
} // namespace

TEST_F (DebianPackage, ListsTheProgramItsLibrariesDesktopEntryAndIconsUnderUsr)
{
    EXPECT_EQ (field ("Package"), "miravel-mix");
    EXPECT_EQ (field ("Architecture"), testing_support::runTool ({ "dpkg", "--print-architecture" }, false).output.trim());

    const auto listing = testing_support::runTool ({ "dpkg-deb", "--contents", package.getFullPathName() });
    ASSERT_EQ (listing.exitCode, 0) << listing.output;
    juce::StringArray lines, files;
    lines.addLines (listing.output);
    // The first character of a listing line gives the type, so symbolic links ("l") are left out
    // as well as folders ("d"). "-rw-r--r-- ... ./usr/bin/x" gives "bin/x". A file outside usr/
    // gives an empty string, which makes the comparison below fail instead of going unnoticed.
    for (const auto& line : lines)
        if (line.startsWithChar ('-')) // a plain file, not a folder
            files.add (line.fromFirstOccurrenceOf ("./" + packagePrefix, false, false));
    // The sort is case-sensitive, and the expected list must come in that same order, because the
    // two are compared as one text each. A missing, extra or doubled file therefore fails the
    // test, and the output shows the differing lines.
    files.sort (false);
    EXPECT_EQ (files.joinIntoString ("\n"), installed_layout::allFiles().joinIntoString ("\n"));
}

TEST_F (DebianPackage, DependsOnThePackagesOfEveryLibraryItLinksAndOnItsFontsAndUrlOpener)
{
    const auto depends = packageNames (field ("Depends"));
    const auto root = unpacked().getChildFile (packagePrefix);

    juce::Array<juce::File> binaries { root.getChildFile (installed_layout::program) };
    // The package's own libraries are checked like the program, since they can need system
    // libraries that the program does not link itself.
    for (const auto& library : installed_layout::privateLibraries)
        binaries.add (root.getChildFile (installed_layout::libraryFolder).getChildFile (library));
    for (const auto& binary : binaries)
    {
        const auto needed = neededLibraries (binary);
        EXPECT_FALSE (needed.isEmpty()) << binary.getFullPathName();
        for (const auto& library : needed)
        {
            // A library shipped inside the package needs no other package to provide it.
            if (installed_layout::privateLibraries.contains (library))
                continue;
            const auto owners = packagesHolding (library);
            EXPECT_FALSE (owners.isEmpty()) << library;
            // One owner among the dependencies is enough, because several installed packages can
            // hold a file of the same name.
            const auto covered = std::any_of (owners.begin(), owners.end(), [&] (const auto& owner) { return depends.contains (owner); });
            EXPECT_TRUE (covered) << binary.getFileName() << " needs " << library << " of " << owners.joinIntoString (", ")
                                  << "; depends: " << depends.joinIntoString (", ");
        }
    }

    // The interface fonts (read from their files) and xdg-open (help pages and the feedback e-mail).
    for (const auto* name : { "fonts-roboto-unhinted", "fonts-noto-cjk", "xdg-utils" })
        EXPECT_TRUE (depends.contains (name)) << name;
}

TEST_F (DebianPackage, ItsDesktopEntryAndAppStreamDataValidateAndNameTheProgramAndIcon)
{
    const auto root = unpacked().getChildFile (packagePrefix);
    const auto entry = root.getChildFile (installed_layout::desktopEntry);

    const auto entryCheck = testing_support::runTool ({ "desktop-file-validate", entry.getFullPathName() });
    EXPECT_EQ (entryCheck.exitCode, 0) << entryCheck.output;
    // The validator can print warnings and hints and still exit with 0, so the output has to be
    // empty as well.
    EXPECT_EQ (entryCheck.output.trim(), "") << "no warnings or hints";
    EXPECT_EQ (installed_layout::desktopEntryValue (entry, "Name"), "Miravel Mix");
    // Exec must be the bare file name, with no folder and no arguments, so the desktop finds the
    // program through the PATH.
    EXPECT_EQ (installed_layout::desktopEntryValue (entry, "Exec"), juce::File (installed_layout::program).getFileName());
    // The icon is named without folder or extension, which is how an icon theme looks it up in its
    // different sizes.
    EXPECT_EQ (installed_layout::desktopEntryValue (entry, "Icon"),
               juce::File (installed_layout::scalableIcon).getFileNameWithoutExtension());
    EXPECT_TRUE (installed_layout::desktopEntryValue (entry, "Categories").contains ("AudioVideo;Audio;"));

    const auto metainfo = root.getChildFile (installed_layout::metainfo);
    // Without network access the result does not depend on whether the addresses in the file can
    // be reached during the test.
    const auto metainfoCheck = testing_support::runTool ({ "appstreamcli", "validate", "--no-net", metainfo.getFullPathName() });
    EXPECT_EQ (metainfoCheck.exitCode, 0) << metainfoCheck.output;
    const auto component = juce::parseXML (metainfo);
    // parseXML gives null for a file it cannot parse, and the lines below dereference the result.
    ASSERT_NE (component, nullptr);
    const auto* launchable = component->getChildByName ("launchable");
    ASSERT_NE (launchable, nullptr);
    // The launchable must be the entry's file name with its extension, as that ties the AppStream
    // data to the desktop entry.
    EXPECT_EQ (launchable->getAllSubText(), entry.getFileName());
}
