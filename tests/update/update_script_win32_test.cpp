// update.ps1 cannot run here (Wine's powershell.exe is a stub), so what the
// program and the script must agree on is checked around it: the build puts
// the script beside the program with the program's own release key, and
// every parameter that the hand-over passes is one the script declares.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "disc/disc_builder.h"
#include "update/update_build.h"
#include "update/update_command.h"

namespace {

TEST(UpdateScript, ShipsBesideTheProgramAndTakesTheHandOversParameters) {
    const std::string program = MARROWDEEP_PROGRAM;
    std::ifstream file(program.substr(0, program.find_last_of("/\\")) + "/update.ps1", std::ios::binary);
    const std::string script(std::istreambuf_iterator<char>(file), {});
    ASSERT_FALSE(script.empty());
    EXPECT_NE(script.find(std::string("$ReleaseKey = '") + update_release_key + "'\n"), std::string::npos);
    EXPECT_EQ(script.find("@MARROWDEEP"), std::string::npos);

    const std::string parameters = script.substr(script.find("param("), script.find("\n)") - script.find("param("));
    UpdateHandOver hand_over{L"s.ps1", L"p.zip", L"d", 1, L"m.exe"};
    const std::wstring line = update_command_line(hand_over);
    int passed = 0;
    for (size_t at = line.find(L" -File ") + 7; (at = line.find(L" -", at)) != std::wstring::npos; at++) {
        const std::wstring name = line.substr(at + 2, line.find(L' ', at + 2) - at - 2);
        EXPECT_NE(parameters.find("]$" + std::string(name.begin(), name.end())), std::string::npos)
            << "update.ps1 has no parameter for -" << std::string(name.begin(), name.end());
        passed++;
    }
    EXPECT_EQ(passed, 4);  // -Zip, -Dir, -WaitPid, -Relaunch
}

}  // namespace
