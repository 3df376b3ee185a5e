#include "harness/scratch_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <system_error>

namespace {

std::filesystem::path& scratch_root() {
    static std::filesystem::path root;
    return root;
}

// Removes the folder after the last test; a test program that dies on the
// way leaves it, named so that it is plainly this program's.
class ScratchCleanup : public ::testing::Environment {
public:
    void TearDown() override {
        if (scratch_root().empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(scratch_root(), ignored);
        scratch_root().clear();
    }
};

[[maybe_unused]] ::testing::Environment* const cleanup = ::testing::AddGlobalTestEnvironment(new ScratchCleanup);

}  // namespace

std::filesystem::path test_scratch_root() {
    std::filesystem::path& root = scratch_root();
    if (root.empty()) {
        std::random_device random;
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        root = std::filesystem::temp_directory_path() /
               ("marrowdeep-tests-" + std::to_string(now) + "-" + std::to_string(random()));
        std::filesystem::create_directories(root);
    }
    return root;
}
