// The real WinHTTP transport against a local HTTPS server. tools/test-winhttp
// starts the server (tests/update/https_test_server.py) and runs this test in
// a throwaway Wine prefix that trusts the server's test certificate; without
// MARROWDEEP_TEST_HTTPS_PORT it is skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "update/update_http.h"

namespace {

struct Fetched {
    int result;
    std::string body;
};

Fetched fetch(const std::wstring& host, int port, const std::wstring& path, uint64_t limit) {
    UpdateBody body;
    UpdateTransfer transfer = update_transfer_start(limit, 20);
    transfer.store = update_body_store;
    transfer.context = &body;
    int result = update_winhttp_get(host, port, path, transfer);
    return {result, body.bytes};
}

TEST(UpdateWinHttp, RealTransportAgainstALocalServer) {
    const char* https_port = std::getenv("MARROWDEEP_TEST_HTTPS_PORT");
    if (!https_port) GTEST_SKIP() << "no local HTTPS server (tools/test-winhttp runs this test)";
    const int port = std::atoi(https_port);
    // What the server answers on /feed.
    const std::string feed = R"({"tag_name": "v1.0.1", "assets": []})";

    Fetched fetched = fetch(L"localhost", port, L"/feed", feed.size());
    EXPECT_EQ(fetched.result, 0);
    EXPECT_EQ(fetched.body, feed);

    struct Case {
        const char* what;
        const wchar_t* host;
        const wchar_t* path;
        uint64_t limit;
        int result;
    };
    const Case cases[] = {
        {"one byte over the limit", L"localhost", L"/feed", feed.size() - 1, -1},
        {"a redirect to HTTPS is followed", L"localhost", L"/redirect-https", feed.size(), 0},
        {"a redirect to a path on the same host", L"localhost", L"/redirect-relative", feed.size(), 0},
        {"a redirect to plain HTTP is not followed", L"localhost", L"/redirect-http", feed.size(), -1},
        {"redirects without end", L"localhost", L"/redirect-loop", feed.size(), -1},
        {"not found", L"localhost", L"/missing", 1000, -1},
        {"a body cut off before its declared length", L"localhost", L"/cut", 1000, -1},
        {"an undeclared body over the limit", L"localhost", L"/endless", 100000, -1},
        {"a certificate for another name", L"127.0.0.1", L"/feed", 1000, -1},
    };
    for (const Case& c : cases) {
        fetched = fetch(c.host, port, c.path, c.limit);
        EXPECT_EQ(fetched.result, c.result) << c.what;
        if (c.result == 0) {
            EXPECT_EQ(fetched.body, feed) << c.what;
        }
    }
}

}  // namespace
