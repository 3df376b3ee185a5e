// The whole update check under Windows: a test transport serves the release
// feed, the package and its signature; the test answers the message boxes and
// records what would be started.
#include <windows.h>

#include <bcrypt.h>
#include <shellapi.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "base/version.h"
#include "frontend/frontend_fixture.h"
#include "frontend/settings.h"
#include "update/update.h"
#include "update/update_build.h"
#include "update/update_handover.h"
#include "update/update_hooks.h"

namespace {

// A key pair made for this run: a test key, not a secret.
struct TestKey {
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    BCRYPT_KEY_HANDLE key = nullptr;
    // The point's X and Y, 32 bytes each, as 128 lower-case hex digits: the form in which the
    // tests set update_release_key.
    std::string public_hex;
};

TestKey make_test_key() {
    TestKey made;
    EXPECT_EQ(BCryptOpenAlgorithmProvider(&made.algorithm, BCRYPT_ECDSA_P256_ALGORITHM, nullptr, 0), 0);
    EXPECT_EQ(BCryptGenerateKeyPair(made.algorithm, &made.key, 256, 0), 0);
    EXPECT_EQ(BCryptFinalizeKeyPair(made.key, 0), 0);
    // For P-256 the exported blob is a BCRYPT_ECCKEY_BLOB header followed by 64 bytes, X and then
    // Y.
    uint8_t blob[sizeof(BCRYPT_ECCKEY_BLOB) + 64];
    ULONG size = 0;
    EXPECT_EQ(BCryptExportKey(made.key, nullptr, BCRYPT_ECCPUBLIC_BLOB, blob, sizeof blob, &size, 0), 0);
    EXPECT_EQ(size, sizeof blob);
    static const char digits[] = "0123456789abcdef";
    // Starts behind the header, so that only the point is written out. The high half of a byte
    // comes first: 0x3f gives "3" and then "f".
    for (size_t i = sizeof(BCRYPT_ECCKEY_BLOB); i < sizeof blob; i++) {
        made.public_hex += digits[blob[i] >> 4];
        made.public_hex += digits[blob[i] & 15];
    }
    return made;
}

// Returns the digest as 32 raw bytes, not as hex, because BCryptSignHash takes it in that form.
std::string sha256(const std::string& bytes) {
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    BCRYPT_HASH_HANDLE hash = nullptr;
    uint8_t digest[32] = {0};
    BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0);
    BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0);
    BCryptHashData(hash, reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data())), static_cast<ULONG>(bytes.size()), 0);
    BCryptFinishHash(hash, digest, sizeof digest, 0);
    BCryptDestroyHash(hash);
    BCryptCloseAlgorithmProvider(algorithm, 0);
    return std::string(reinterpret_cast<char*>(digest), sizeof digest);
}

// Signs the SHA-256 of the bytes, not the bytes themselves. The result is r and s, 32 bytes each
// without a DER wrapping, which makes the 64 bytes that feed() declares for the signature asset.
std::string sign(const TestKey& key, const std::string& bytes) {
    std::string digest = sha256(bytes);
    uint8_t signature[64];
    ULONG size = 0;
    EXPECT_EQ(BCryptSignHash(key.key, nullptr, reinterpret_cast<PUCHAR>(digest.data()), 32, signature,
                             sizeof signature, &size, 0),
              0);
    return std::string(reinterpret_cast<char*>(signature), size);
}

// Binary mode keeps line ends and zero bytes as they are on disk. A file that cannot be opened
// reads as an empty string, so comparing it with a package that has content still fails.
std::string read_file(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// What the test transport serves, by host and path.
struct Served {
    std::string body;
    // The transport then reports failure although every byte was handed over, which shows whether
    // the program heeds the result and not just the size.
    bool fails_after_body = false;  // the connection breaks once the body is out
    DWORD pause_ms = 0;             // between pieces of 1 KiB
};
// The key is the host directly followed by the path, without scheme or port. The transport is a
// free function, so what it serves lives outside the fixture and has to be cleared between tests.
std::map<std::wstring, Served> served;
// Requests in the order they came, with the port, including those that nothing answers.
std::vector<std::wstring> requests;

// Stands in for the HTTPS transport: 0 means that the whole body was delivered, -1 that nothing is
// served there, that the transfer refused a piece or that the connection is to break. An empty
// body gives 0 without a single piece.
int test_https_get(const std::wstring& host, int port, const std::wstring& path, UpdateTransfer& transfer) {
    requests.push_back(host + L":" + std::to_wstring(port) + path);
    auto found = served.find(host + path);
    if (found == served.end()) return -1;
    const Served& answer = found->second;
    // Small pieces give a slow answer several points at which its deadline can be noticed.
    const size_t piece = answer.pause_ms ? 1024 : 65536;
    for (size_t at = 0; at < answer.body.size(); at += piece) {
        if (answer.pause_ms) Sleep(answer.pause_ms);
        size_t size = std::min(piece, answer.body.size() - at);
        // The receiving side can end the transfer by refusing a piece. The rest of the body is
        // then not sent and the request counts as failed.
        if (!update_transfer_take(transfer, reinterpret_cast<const uint8_t*>(answer.body.data() + at), size))
            return -1;
    }
    return answer.fails_after_body ? -1 : 0;
}

struct Box {
    std::wstring text, caption;
    unsigned type;
};
std::vector<Box> boxes;
// What the user clicks in a yes/no box. Boxes with only an OK button do not look at it.
int question_answer = IDYES;

// Records the box and answers without showing it. MB_YESNO is the bit 4, so it is found beside an
// icon flag: the question's type 0x44 gets question_answer, the warning's 0x30 gets IDOK.
int test_message_box(const wchar_t* text, const wchar_t* caption, unsigned type) {
    boxes.push_back({text, caption, type});
    return (type & MB_YESNO) ? question_answer : IDOK;
}

struct Start {
    std::wstring application, command_line, folder;
};
std::vector<Start> starts;
// When false, test_start_process still records the attempt but reports that it failed.
bool start_succeeds = true;

bool test_start_process(const std::wstring& application, const std::wstring& command_line,
                        const std::wstring& folder) {
    starts.push_back({application, command_line, folder});
    return start_succeeds;
}

const std::wstring kFeedPath = L"/repos/owner/game/releases/latest";
const std::string kDownload = "https://github.com/owner/game/releases/download/v99.0.0/";
// The version is widened character by character, which is enough for plain ASCII text.
const std::wstring kQuestion = L"A newer version of Marrowdeep is available: v99.0.0 (this is " +
                                std::wstring(kProgramVersion, kProgramVersion + std::strlen(kProgramVersion)) +
                                L").\n\nDownload and install it now? Your saves and settings are kept.";
const wchar_t kDownloadFailed[] = L"The update could not be downloaded. The current version starts instead.";
const wchar_t kStartFailed[] = L"update.ps1 could not be started. The current version starts instead.";

class UpdateFlowTest : public FrontendTest {
protected:
    // Made once for the whole suite. The program is given the public half of test_key; other_key
    // makes signatures that are well formed but must not verify.
    static TestKey test_key, other_key;
    // Taken when the fixture object is built, before SetUp() puts the test key in its place, so
    // that TearDown() can restore it.
    const char* saved_key = update_release_key;
    fs::path program, update_folder;
    std::string package;

    static void SetUpTestSuite() {
        test_key = make_test_key();
        other_key = make_test_key();
    }

    // Lays out a program folder with a script and settings, and routes the program's services to
    // the test. A test then still has to call serve_release() or fill served itself.
    void SetUp() override {
        FrontendTest::SetUp();
        program = root / "program";
        update_folder = program / "update";
        write_text(program / "update.ps1", "# the installer\n");
        write_text(program / "game.ini", "update_repo=owner/game\n");
        settings_set_ini_path(program.string().c_str());
        log_open((root / "log.txt").string());
        use_test_services();
        // Only the pointer is stored. It stays valid because test_key is static and its string is
        // not changed after the suite's setup.
        update_release_key = test_key.public_hex.c_str();
        // These globals outlive the fixture object, so an earlier test's entries would otherwise
        // be counted in this one.
        served.clear();
        requests.clear();
        boxes.clear();
        starts.clear();
        question_answer = IDYES;
        start_succeeds = true;
        package = "PK\x03\x04 the new version " + std::string(5000, 'x');
    }

    void TearDown() override {
        update_hooks_reset();
        update_release_key = saved_key;
        FrontendTest::TearDown();
    }

    // The test's transport, message boxes and process start, with the
    // program's time limits.
    static void use_test_services() {
        // The reset has to come before the assignments, which it would undo. It also drops the
        // shortened deadline that one of the failing downloads sets.
        update_hooks_reset();
        update_hooks.https_get = test_https_get;
        update_hooks.message_box = test_message_box;
        update_hooks.start_process = test_start_process;
    }

    // The feed's answer with the package and, unless "", its signature asset.
    static std::string feed(const std::string& package_url, const std::string& signature_url, int64_t size) {
        // The size is whatever the caller wants declared, so a case can make it differ from the
        // body that is served.
        std::string assets = R"({"name": "g-portable.zip", "size": )" + std::to_string(size) +
                             R"(, "browser_download_url": ")" + package_url + R"("})";
        // Without a URL the asset is left out altogether, rather than listed with an empty
        // address.
        if (!signature_url.empty())
            assets += R"(, {"name": "g-portable.zip.sig", "size": 64, "browser_download_url": ")" + signature_url +
                      R"("})";
        return R"({"tag_name": "v99.0.0", "name": "Marrowdeep v99.0.0", "assets": [)" + assets + "]}";
    }

    // A good release: the feed, the package and its signature.
    void serve_release() {
        // Declares the package's true size. Cases that need a bad release call this first and then
        // change a single entry.
        served[L"api.github.com" + kFeedPath] = {feed(kDownload + "g-portable.zip", kDownload + "g-portable.zip.sig",
                                                      static_cast<int64_t>(package.size()))};
        served[L"github.com" + package_path()] = {package};
        served[L"github.com" + package_path() + L".sig"] = {sign(test_key, package)};
    }
    static std::wstring package_path() { return L"/owner/game/releases/download/v99.0.0/g-portable.zip"; }

    // Returns the program's answer: 1 when the script was started, 0 when the current version goes
    // on. The log is closed so that log() can read it, so a test that runs again opens it first.
    int run() {
        int result = update_check_and_install(program.string().c_str(), settings_read_update());
        log_close();
        return result;
    }
    std::string log() { return read_log(root / "log.txt"); }

    // The files that a failed download must not leave behind.
    std::vector<std::string> package_files_left() {
        // Collects names instead of a yes or no, so a failed comparison prints which file stayed
        // behind.
        std::vector<std::string> left;
        for (const char* name : {"package.zip", "package.zip.sig", "package.zip.part"})
            if (fs::exists(update_folder / name)) left.push_back(name);
        return left;
    }
};

TestKey UpdateFlowTest::test_key, UpdateFlowTest::other_key;

// Splits with the Windows function itself, so the quoting is judged by an independent parser. The
// strings are copied before the one LocalFree, which releases the array and its strings together.
std::vector<std::wstring> split_like_windows(const std::wstring& command_line) {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(command_line.c_str(), &count);
    std::vector<std::wstring> result(arguments, arguments + count);
    LocalFree(arguments);
    return result;
}

TEST_F(UpdateFlowTest, GoodReleaseIsVerifiedPutInPlaceAndHandedOver) {
    serve_release();
    // An assertion, not an expectation: had the update stopped early, the checks below would index
    // empty lists.
    ASSERT_EQ(run(), 1);

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, kQuestion);
    EXPECT_EQ(boxes[0].caption, L"Marrowdeep update");
    EXPECT_EQ(boxes[0].type, static_cast<unsigned>(MB_ICONINFORMATION | MB_YESNO));
    // The order counts: the feed, then the signature, and the package last.
    const std::vector<std::wstring> expected_requests = {L"api.github.com:443" + kFeedPath,
                                                         L"github.com:443" + package_path() + L".sig",
                                                         L"github.com:443" + package_path()};
    EXPECT_EQ(requests, expected_requests);

    EXPECT_EQ(read_file(update_folder / "package.zip"), package);
    // Compared with the bytes that were served, because signing the package again need not give
    // the same signature.
    EXPECT_EQ(read_file(update_folder / "package.zip.sig"), served[L"github.com" + package_path() + L".sig"].body);
    // The partial file must be gone once the package stands under its final name.
    EXPECT_FALSE(fs::exists(update_folder / "package.zip.part"));

    // The expected program is a full path built from the system folder, so a powershell.exe
    // elsewhere on the search path would not match.
    wchar_t system[MAX_PATH];
    UINT length = GetSystemDirectoryW(system, MAX_PATH);
    wchar_t self[MAX_PATH];
    DWORD self_length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring folder = program.wstring(), self_path(self, self_length);
    // The test process plays the program here, so its own id is the one to wait for and its own
    // file the one to start again.
    const std::wstring pid = std::to_wstring(GetCurrentProcessId());
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].application, std::wstring(system, length) + L"\\WindowsPowerShell\\v1.0\\powershell.exe");
    EXPECT_EQ(starts[0].folder, folder);
    EXPECT_EQ(starts[0].command_line, L"powershell.exe -NoProfile -ExecutionPolicy Bypass -WindowStyle Hidden -File \"" +
                                          folder + L"\\update.ps1\" -Zip \"" + folder +
                                          L"\\update\\package.zip\" -Dir \"" + folder + L"\" -WaitPid " + pid +
                                          L" -Relaunch \"" + self_path + L"\"");
    // As the script will receive it.
    const std::vector<std::wstring> tokens = {
        L"powershell.exe", L"-NoProfile", L"-ExecutionPolicy", L"Bypass", L"-WindowStyle", L"Hidden",
        L"-File", folder + L"\\update.ps1", L"-Zip", folder + L"\\update\\package.zip", L"-Dir", folder,
        L"-WaitPid", pid, L"-Relaunch", self_path};
    // The folder must come back as one token each time, whatever characters the temporary path
    // contains.
    EXPECT_EQ(split_like_windows(starts[0].command_line), tokens);

    // Compares the whole log, so an extra line fails the test as well.
    EXPECT_EQ(log(), "update: downloading " + kDownload + "g-portable.zip\nupdate: installing v99.0.0\n");
}

TEST_F(UpdateFlowTest, QuestionAndAutomaticInstall) {
    serve_release();
    question_answer = IDNO;
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(requests.size(), 1u);  // the feed only
    // Declining must leave no trace on disk, not even an empty folder.
    EXPECT_FALSE(fs::exists(update_folder));
    EXPECT_EQ(log(), "");

    // With auto_update=1 the same release is installed without a question. The declined run
    // started nothing, so the single entry in starts belongs to this second run.
    write_text(program / "game.ini", "update_repo=owner/game\nauto_update=1\n");
    boxes.clear();
    log_open((root / "log.txt").string());
    EXPECT_EQ(run(), 1);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(starts.size(), 1u);
}

TEST_F(UpdateFlowTest, FailedDownloadsLeaveNothingAndStartNothing) {
    struct Case {
        const char* what;
        // Makes the good release bad in one respect. The lambdas capture nothing, as a plain
        // function pointer requires, so they reach the release through the globals and get the
        // package as an argument.
        void (*spoil)(const std::string& package);
        // The reason expected in the log, which shows that the intended check stopped the update
        // and not some other one.
        const char* failure;
    };
    // The tampered package has one "x" of its padding turned into "y": its length stays right, so
    // only the signature can give it away.
    const Case cases[] = {
        {"a tampered package",
         [](const std::string& package) { served[L"github.com" + package_path()].body[100] ^= 1; },
         "the package does not match its signature"},
        {"a signature by another key",
         [](const std::string& package) { served[L"github.com" + package_path() + L".sig"].body = sign(other_key, package); },
         "the package does not match its signature"},
        {"a signature of the wrong length",
         [](const std::string& package) { served[L"github.com" + package_path() + L".sig"].body += "x"; },
         "the package's signature could not be downloaded"},
        {"a signature that cannot be fetched",
         [](const std::string& package) { served.erase(L"github.com" + package_path() + L".sig"); },
         "the package's signature could not be downloaded"},
        {"no signature asset",
         [](const std::string& package) {
             served[L"api.github.com" + kFeedPath].body =
                 feed(kDownload + "g-portable.zip", "", static_cast<int64_t>(package.size()));
         },
         "the release has no signature for its package"},
        {"a package on another host",
         [](const std::string& package) {
             // The declared 5000 is not the package's real size of 5021 bytes. That does not
             // matter, as the URL is expected to be refused first.
             served[L"api.github.com" + kFeedPath].body =
                 feed("https://evil.example/g-portable.zip", "https://evil.example/g-portable.zip.sig", 5000);
         },
         "the package URL is not HTTPS on the release hosts"},
        {"a package over plain HTTP",
         [](const std::string& package) {
             // The host is the one a good release uses, which leaves the scheme as the reason for
             // the refusal.
             served[L"api.github.com" + kFeedPath].body =
                 feed("http://github.com/g-portable.zip", "http://github.com/g-portable.zip.sig", 5000);
         },
         "the package URL is not HTTPS on the release hosts"},
        {"a body larger than the feed declares",
         [](const std::string& package) { served[L"github.com" + package_path()].body += "more"; },
         "the package download failed"},
        {"a body shorter than the feed declares",
         [](const std::string& package) { served[L"github.com" + package_path()].body.pop_back(); },
         "the package is not the size the release feed declares"},
        {"a declared size beyond 512 MiB",
         [](const std::string& package) {
             // 0x20000001 is 536870913, one byte more than 512 MiB. Only the declared number is
             // that large; the served body stays small.
             served[L"api.github.com" + kFeedPath].body =
                 feed(kDownload + "g-portable.zip", kDownload + "g-portable.zip.sig", 0x20000001);
         },
         "the package is larger than 512 MiB"},
        {"a connection that breaks after the body",
         [](const std::string& package) { served[L"github.com" + package_path()].fails_after_body = true; },
         "the package download failed"},
        {"a download slower than its deadline",
         [](const std::string& package) {
             // The 5021 bytes go out in five pieces of up to 1 KiB with 20 ms before each, about
             // 100 ms in all against a limit of 50 ms, so time runs out partway.
             update_hooks.deadlines.package_seconds = 0.05;
             served[L"github.com" + package_path()].pause_ms = 20;
         },
         "the package download failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        served.clear();
        boxes.clear();
        starts.clear();
        // Needed in every round, because a case may have changed the deadlines. The good release
        // has to be served before spoil, which edits its entries.
        use_test_services();
        serve_release();
        c.spoil(package);
        // A package left from an earlier run must not be taken for this one.
        write_text(update_folder / "package.zip", "an older package");
        log_open((root / "log.txt").string());
        EXPECT_EQ(run(), 0);
        // The first box is the question, answered with yes; the second reports the failure.
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[1].text, kDownloadFailed);
        EXPECT_EQ(boxes[1].caption, L"Marrowdeep update");
        EXPECT_EQ(boxes[1].type, static_cast<unsigned>(MB_ICONWARNING | MB_OK));
        EXPECT_TRUE(starts.empty());
        // The older package written above has to be gone too, not just the files of this download.
        EXPECT_EQ(package_files_left(), std::vector<std::string>{});
        // The line end is part of the search, so a message that merely begins with the expected
        // reason does not pass.
        EXPECT_NE(log().find(std::string("update: download failed: ") + c.failure + "\n"), std::string::npos)
            << log();
    }
}

TEST_F(UpdateFlowTest, StartFailuresKeepTheCurrentVersion) {
    serve_release();
    // The download and the signature are good here; only the last step, starting PowerShell,
    // fails.
    start_succeeds = false;
    EXPECT_EQ(run(), 0);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, kStartFailed);
    EXPECT_EQ(boxes[1].type, static_cast<unsigned>(MB_ICONWARNING | MB_OK));
    EXPECT_NE(log().find("update: update.ps1 not started: powershell.exe could not be started\n"), std::string::npos);

    // Without the script nobody would install the package: nothing is started.
    fs::remove(program / "update.ps1");
    // start_succeeds is still false, but the hook records failed attempts too. An empty list
    // therefore shows that the start was not even tried.
    boxes.clear();
    starts.clear();
    log_open((root / "log.txt").string());
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(starts.empty());
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, kStartFailed);
    EXPECT_NE(log().find("update: update.ps1 not started: update.ps1 is missing\n"), std::string::npos);
}

TEST_F(UpdateFlowTest, NothingIsOfferedWithoutFeedOrKey) {
    struct Case {
        const char* what;
        // nullptr stands for the test key and is replaced before the run; an empty string is a
        // build that has no key.
        const char* key;
        bool feed_served;
        // An empty text keeps the good feed of serve_release(), which the case without a key needs
        // in order to find a newer release.
        std::string feed_body;
        std::string log;
    };
    const std::string version = kProgramVersion;
    // 0x400000 characters are exactly 4 MiB, and the JSON around them takes the answer over the
    // limit.
    const std::string too_large = R"({"tag_name": "v99.0.0", "body": ")" + std::string(0x400000, 'x') + R"("})";
    const Case cases[] = {
        {"no answer", nullptr, false, "", "update check: no answer from GitHub (offline?)\n"},
        {"an answer beyond 4 MiB", nullptr, true, too_large, "update check: no answer from GitHub (offline?)\n"},
        {"a current release", nullptr, true, R"({"tag_name": "v)" + version + R"(", "assets": []})",
         "update check: " + version + " is current (latest release v" + version + ")\n"},
        {"a build without a release key", "", true, "",
         "update check: release v99.0.0 is available, but this program was built without a release key and cannot "
         "verify it\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        served.clear();
        requests.clear();
        serve_release();
        if (!c.feed_served) served.erase(L"api.github.com" + kFeedPath);
        if (!c.feed_body.empty()) served[L"api.github.com" + kFeedPath].body = c.feed_body;
        update_release_key = c.key ? c.key : test_key.public_hex.c_str();
        log_open((root / "log.txt").string());
        EXPECT_EQ(run(), 0);
        EXPECT_EQ(log(), c.log);
        // Each case ends after the feed: neither the signature nor the package is asked for.
        EXPECT_EQ(requests.size(), 1u);
        EXPECT_TRUE(boxes.empty());
        EXPECT_FALSE(fs::exists(update_folder));
    }
}

TEST_F(UpdateFlowTest, HeadlessOrUnsetRepositoryAsksNothing) {
    serve_release();
    // Set back right after the run, so that the two checks below are not passed merely because the
    // program is headless.
    host_state.headless = true;
    EXPECT_EQ(run(), 0);
    host_state.headless = false;
    write_text(program / "game.ini", "update_repo=owner/game\ncheck_updates=0\n");
    // Called directly because run() has already closed the log. The settings are read again for
    // each call, which is how the rewritten game.ini takes effect.
    EXPECT_EQ(update_check_and_install(program.string().c_str(), settings_read_update()), 0);
    // A repository name that climbs out of its place in the feed's path must be turned down before
    // any request is made.
    write_text(program / "game.ini", "update_repo=../../evil\n");
    EXPECT_EQ(update_check_and_install(program.string().c_str(), settings_read_update()), 0);
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(UpdateFlowTest, ScriptStartsThroughTheSystemsPowerShell) {
    // The system's own powershell.exe, started for real (under Wine a stub
    // that runs nothing).
    if (GetFileAttributesW(update_powershell_path().c_str()) == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "no powershell.exe in the system folder";
    serve_release();
    // Only the process start is real; the transport and the message boxes remain the test's. The
    // fixture's update.ps1 holds nothing but a comment, so running it changes nothing.
    update_hooks.start_process = update_start_hidden;
    // The real start does not fill starts, so the return value is what shows that the process was
    // created.
    EXPECT_EQ(run(), 1);
}

}  // namespace
