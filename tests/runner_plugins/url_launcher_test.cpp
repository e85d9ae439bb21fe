/*
 * Checks which addresses may be opened and how they reach xdg-open. The policy is tested alone
 * with lists of accepted and refused addresses, then through the launcher with a starter function
 * that records or fails instead of running anything. The last test uses the real starter with a
 * script of its own placed first on PATH.
 */
#include "plugins/url_policy.h"
#include "plugins/xdg_url_launcher.h"

#include "message_loop.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace std::chrono_literals;

TEST (UrlPolicy, OpensOnlyWebAddressesAndMailLinks)
{
    // The scheme may be in capitals, and a user name, port, query or fragment is allowed.
    const char* accepted[] = {
        "https://miravel-audio.example/deck2/manual",
        "http://example.com",
        "HTTPS://Example.COM/a/b?c=d#e",
        "https://user@example.com:8443/",
        "mailto:support@miravel-audio.example",
        "mailto:someone@example.com?subject=Deck%20II",
    };
    for (const auto* url : accepted)
        EXPECT_TRUE (runner::isLaunchableUrl (juce::CharPointer_UTF8 (url))) << url;

    // Refused are other schemes, plain paths and options, web addresses without a host, an empty
    // mail link, a leading space, and control characters or line separators anywhere, including
    // those beyond ASCII such as U+0085, written as the bytes C2 85.
    const char* refused[] = {
        "",
        "file:///etc/passwd",
        "FILE:///home",
        "javascript:alert(1)",
        "data:text/html,<script>alert(1)</script>",
        "ftp://example.com/",
        "xdg-open",
        "--help",
        "/usr/bin/xterm",
        "https:",
        "https://",
        "https:///only/a/path",
        "http:/example.com",
        "https://?q",
        "mailto:",
        " https://example.com",
        "https://example.com/\n--version",
        "https://exa\tmple.com",
        "https://example.com/\r",
        "https://example.com/\x7f",
        "https://example.com/\xc2\x85",      // NEL
        "https://example.com/\xe2\x80\xa8", // line separator
        "mailto:a@b\x1b[2J",
    };
    for (const auto* url : refused)
        EXPECT_FALSE (runner::isLaunchableUrl (juce::CharPointer_UTF8 (url))) << url;
}

TEST (XdgUrlLauncher, HandsAnAcceptedAddressToXdgOpenAsOneArgument)
{
    std::vector<juce::StringArray> started;
    runner::XdgUrlLauncher launcher ([&] (const juce::StringArray& arguments) {
        started.push_back (arguments);
        return true;
    });

    // The space and shell characters must arrive unchanged within one argument.
    const juce::String url = "https://miravel-audio.example/a b?x=$(id)&y=`id`;z|w";
    EXPECT_TRUE (launcher.canLaunch (url));
    EXPECT_TRUE (launcher.launch (url));
    ASSERT_EQ (started.size(), 1u);
    EXPECT_EQ (started[0], juce::StringArray ("xdg-open", url));

    EXPECT_FALSE (launcher.canLaunch ("file:///etc/passwd"));
    EXPECT_FALSE (launcher.launch ("file:///etc/passwd"));
    EXPECT_FALSE (launcher.launch ("javascript:alert(1)"));
    EXPECT_FALSE (launcher.launch ("https://example.com/\n"));
    // Still one: the refused addresses never reached the starter.
    EXPECT_EQ (started.size(), 1u);
}

TEST (XdgUrlLauncher, ReportsAStarterThatFailed)
{
    runner::XdgUrlLauncher launcher ([] (const juce::StringArray&) { return false; });
    EXPECT_FALSE (launcher.launch ("mailto:support@miravel-audio.example"));
}

// The real starter runs the program found on PATH with the argument list as it is: a stand-in
// xdg-open records what it got, and shell syntax in the address stays text.
TEST (XdgUrlLauncher, StartsXdgOpenWithoutAShell)
{
    const juce::TemporaryFile folderName;
    const auto folder = folderName.getFile();
    ASSERT_TRUE (folder.createDirectory());
    const auto record = folder.getChildFile ("arguments.txt");
    const auto marker = folder.getChildFile ("shell-ran");
    const auto fake = folder.getChildFile ("xdg-open");
    // The script writes the argument count and then each argument to a side file, and renames it
    // when done, so the record is complete once it exists. The "\n" line ending matters: JUCE's
    // default "\r\n" would spoil the interpreter line.
    ASSERT_TRUE (fake.replaceWithText ("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" + record.getFullPathName() + ".part\"\n"
                                       "mv \"" + record.getFullPathName() + ".part\" \"" + record.getFullPathName() + "\"\n",
                                       false, false, "\n"));
    ASSERT_TRUE (fake.setExecutePermission (true));

    const auto oldPath = juce::SystemStats::getEnvironmentVariable ("PATH", {});
    // The folder goes first so that this xdg-open is found before a real one; the old path stays
    // because the script needs mv.
    ASSERT_EQ (setenv ("PATH", (folder.getFullPathName() + ":" + oldPath).toRawUTF8(), 1), 0);

    const auto url = "https://example.com/?q=$(touch " + marker.getFullPathName() + ");`touch " + marker.getFullPathName() + "`";
    runner::XdgUrlLauncher launcher;
    EXPECT_TRUE (launcher.launch (url));
    // The script runs in its own process, so its record is polled for. PATH is put back before the
    // next assertion can end the test.
    const auto recorded = testing_support::pumpUntil ([&] { return record.existsAsFile(); }, 5s);
    setenv ("PATH", oldPath.toRawUTF8(), 1);

    ASSERT_TRUE (recorded);
    juce::StringArray lines;
    lines.addLines (record.loadFileAsString().trimEnd());
    EXPECT_EQ (lines, juce::StringArray ("1", url));
    // The marker would exist if a shell had run either touch command in the address.
    EXPECT_FALSE (marker.exists());
    folder.deleteRecursively();
}
