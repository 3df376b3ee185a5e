/*
 * Compares strings only: how one argument is quoted for a Windows command line, and how the whole
 * line for the update script is put together. No process is started.
 */
#include <gtest/gtest.h>

#include <string>

#include "update/update_command.h"

namespace {

TEST(UpdateCommand, ArgumentsQuotedByTheWindowsRules) {
    struct Case {
        std::wstring argument, quoted;
    };
    // Backslashes are doubled only in front of a quote, the closing one included. Two at the end
    // of an argument become four, and one before an inner quote becomes three, the third escaping
    // that quote.
    const Case cases[] = {
        {L"C:\\Games\\Marrowdeep", L"\"C:\\Games\\Marrowdeep\""},
        {L"C:\\Program Files\\Marrowdeep", L"\"C:\\Program Files\\Marrowdeep\""},
        {L"C:\\", L"\"C:\\\\\""},                      // a trailing backslash must not escape the quote
        {L"C:\\dir\\\\", L"\"C:\\dir\\\\\\\\\""},
        {L"\\\\server\\share", L"\"\\\\server\\share\""},  // leading backslashes stay as they are
        {L"a\"b", L"\"a\\\"b\""},
        {L"a\\\"b", L"\"a\\\\\\\"b\""},
        {L"", L"\"\""},
        {L"\x00e9\x4e2d", L"\"\x00e9\x4e2d\""},
    };
    for (const Case& c : cases) EXPECT_EQ(update_quote_argument(c.argument), c.quoted);
}

TEST(UpdateCommand, CommandLineForTheScript) {
    // 4294967295 is 2^32 - 1, the largest value 32 bits hold, and must not come out as -1.
    UpdateHandOver hand_over{L"C:\\Games\\M D\\update.ps1", L"C:\\Games\\M D\\update\\package.zip", L"C:\\Games\\M D",
                             4294967295u, L"C:\\Games\\M D\\marrowdeep.exe"};
    EXPECT_EQ(update_command_line(hand_over),
              L"powershell.exe -NoProfile -ExecutionPolicy Bypass -WindowStyle Hidden -File "
              L"\"C:\\Games\\M D\\update.ps1\" -Zip \"C:\\Games\\M D\\update\\package.zip\" -Dir \"C:\\Games\\M D\" "
              L"-WaitPid 4294967295 -Relaunch \"C:\\Games\\M D\\marrowdeep.exe\"");
}

}  // namespace
