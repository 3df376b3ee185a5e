#include <gtest/gtest.h>

#include <string>

#include "frontend/frontend_fixture.h"
#include "update/update_build.h"
#include "update/update_settings.h"

namespace {

TEST(UpdateSettings, RepositoryMustBeOwnerSlashName) {
    const char* valid[] = {"owner/name", "O-1/n_a.m-e", "a/b", "a/.github", "a/b..c"};
    const char* invalid[] = {"",         "owner",     "owner/",     "/name",   "a/b/c",       "../x",
                             "a/..",     "./a",       "a/.",        "a b/c",   "a/b?x",       "a/b#x",
                             "a/b%2e",   "a\\b",      "a/b\n",      "ä/b",     "a:b/c",       "a/b/"};
    for (const char* repo : valid) EXPECT_TRUE(update_repo_is_valid(repo)) << repo;
    for (const char* repo : invalid) EXPECT_FALSE(update_repo_is_valid(repo)) << repo;
    // Never cut to fit: 127 characters are fine, one more is refused.
    EXPECT_TRUE(update_repo_is_valid("o/" + std::string(125, 'n')));
    EXPECT_FALSE(update_repo_is_valid("o/" + std::string(126, 'n')));
}

class UpdateSettingsTest : public FrontendTest {
protected:
    const char* saved_default = update_default_repo;
    void TearDown() override {
        update_default_repo = saved_default;
        FrontendTest::TearDown();
    }
    // Whether game.ini with `text` asks for a check, and what was logged.
    std::string wanted(const std::string& text) {
        write_text(root / "game.ini", text);
        log_open((root / "log.txt").string());
        bool wanted = update_check_wanted(settings_read_update());
        log_close();
        return std::string(wanted ? "check" : "no check") + "|" + read_log(root / "log.txt");
    }
};

TEST_F(UpdateSettingsTest, WhenTheCheckRuns) {
    update_default_repo = "";
    const std::string invalid_line =
        "update check: update_repo in game.ini is not owner/name (letters, digits, '-', '_', '.'); no check\n";
    struct Case {
        const char* ini;
        std::string expected;
    };
    const Case cases[] = {
        {"update_repo=o/g\n", "check|"},
        {"UPDATE_REPO=o/g\r\ncheck_updates=1\r\n", "check|"},
        {"update_repo=o/g\ncheck_updates=\n", "check|"},
        {"update_repo=o/g\ncheck_updates=yes\n", "check|"},
        {"update_repo=o/g\ncheck_updates=0\n", "no check|"},
        {"update_repo=o/g\ncheck_updates=00\n", "no check|"},
        {"", "no check|"},
        {"update_repo=\n", "no check|"},
        {"update_repo=o/g/../../x\n", "no check|" + invalid_line},
        {"update_repo=o/g x\n", "no check|" + invalid_line},
        {"update_repo=o/g x\ncheck_updates=0\n", "no check|"},
    };
    for (const Case& c : cases) EXPECT_EQ(wanted(c.ini), c.expected) << c.ini;

    host_state.headless = true;
    EXPECT_EQ(wanted("update_repo=o/g\n"), "no check|");
}

TEST_F(UpdateSettingsTest, DefaultsAndAutomaticInstall) {
    update_default_repo = "publisher/marrowdeep";
    write_text(root / "game.ini", "rom=x.cue\n");
    UpdateSettings settings = settings_read_update();
    EXPECT_EQ(settings.repo, "publisher/marrowdeep");
    EXPECT_TRUE(settings.check);
    EXPECT_FALSE(settings.automatic);

    struct Case {
        const char* value;
        bool automatic;
    };
    for (const Case& c : {Case{"1", true}, Case{"10", true}, Case{"0", false}, Case{"yes", false}, Case{"", false}}) {
        write_text(root / "game.ini", std::string("update_repo=\nauto_update=") + c.value + "\n");
        settings = settings_read_update();
        EXPECT_EQ(settings.automatic, c.automatic) << c.value;
        EXPECT_EQ(settings.repo, "");  // an empty value in game.ini is not the default
    }
}

TEST(UpdateBuild, ReleaseKeyIsExactly128HexDigits) {
    const std::string key(128, 'a');
    UpdatePublicKey parsed{};
    ASSERT_TRUE(update_parse_release_key(("0123456789ABCDEFabcdef" + key.substr(22)).c_str(), parsed));
    EXPECT_EQ(parsed[0], 0x01);
    EXPECT_EQ(parsed[7], 0xEF);
    EXPECT_EQ(parsed[10], 0xEF);
    EXPECT_EQ(parsed[63], 0xAA);
    for (const std::string& bad : {std::string(""), key.substr(1), key + "a", key.substr(1) + "g", std::string(128, ' ')})
        EXPECT_FALSE(update_parse_release_key(bad.c_str(), parsed)) << bad;
    EXPECT_FALSE(update_parse_release_key(nullptr, parsed));
}

}  // namespace
