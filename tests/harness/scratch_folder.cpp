#include "harness/scratch_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <system_error>

namespace {

// Names the folder for the processes this one starts: a death test on
// Windows runs the test again in a child, which must write where the parent
// looks, and leaves the removal to the parent.
constexpr const char* kInheritedRoot = "MARROWDEEP_TEST_SCRATCH";

std::filesystem::path& scratch_root() {
    static std::filesystem::path root;
    return root;
}

bool& owns_root() {
    static bool owns = false;
    return owns;
}

// After the last test; a test program that dies on the way leaves the
// folder, named so that it is plainly this program's.
class ScratchCleanup : public ::testing::Environment {
public:
    void TearDown() override { test_scratch_remove(); }
};

[[maybe_unused]] ::testing::Environment* const cleanup = ::testing::AddGlobalTestEnvironment(new ScratchCleanup);

}  // namespace

void test_scratch_remove() {
    if (scratch_root().empty() || !owns_root()) return;
    std::error_code ignored;
    std::filesystem::remove_all(scratch_root(), ignored);
    scratch_root().clear();
    owns_root() = false;
#ifdef _WIN32
    _putenv_s(kInheritedRoot, "");
#else
    unsetenv(kInheritedRoot);
#endif
}

std::filesystem::path test_scratch_root() {
    std::filesystem::path& root = scratch_root();
    if (root.empty()) {
        if (const char* inherited = std::getenv(kInheritedRoot); inherited && *inherited) {
            root = inherited;
            std::filesystem::create_directories(root);
            return root;
        }
        std::random_device random;
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        root = std::filesystem::temp_directory_path() /
               ("marrowdeep-tests-" + std::to_string(now) + "-" + std::to_string(random()));
        std::filesystem::create_directories(root);
        owns_root() = true;
#ifdef _WIN32
        _putenv_s(kInheritedRoot, root.string().c_str());
#else
        setenv(kInheritedRoot, root.string().c_str(), 1);
#endif
    }
    return root;
}
