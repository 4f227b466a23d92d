/*
 * Runs HttpLoader against a local server and checks what reaches the caller for good answers,
 * error statuses and transport failures. A helper starts a download, steps frames until the
 * callback arrives and hands back the loader for inspection. The cases separate two kinds of
 * failure: an HTTP status such as 404 leaves the error text empty, while a refused connection, a
 * timeout or an unsupported scheme fills it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "LocalHttpServer.h"
#include "framework/resources/HttpLoader.h"
#include "support/TestContext.h"

using NorkCore::HttpLoader;
using NorkCore::ILoader;

namespace {

using Bytes = std::vector<std::vector<std::uint8_t>>;

// Keeps the loader alive after the download, so its response code, error text and resource can be
// inspected.
struct Outcome {
    int calls = 0;
    std::shared_ptr<HttpLoader> loader;
};

/// Starts a download and steps frames (with a little real time between them) until it calls back.
Outcome Download(TestContext& tc, const std::string& url, int timeout = 1) {
    Outcome out;
    // The callback writes to the local result, so no callback may arrive after this function has
    // returned.
    out.loader = std::make_shared<HttpLoader>(
        url, [&out](ILoader&) { ++out.calls; }, nullptr);
    out.loader->SetTimeout(timeout);
    out.loader->Load();
    EXPECT_EQ(out.calls, 0) << "a download finishes on a later frame";
    // This limit is well above the default timeout of 1, so a timeout normally reaches the
    // callback before the loop gives up.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (out.calls == 0 && std::chrono::steady_clock::now() < giveUp) {
        tc.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The extra frames would reveal a second callback before the count is checked.
    tc.Frames(5);
    EXPECT_EQ(out.calls, 1) << "called back exactly once";
    return out;
}

}  // namespace

TEST(HttpLoader, OkAnswerGivesTheBytesAndOtherStatusesGiveNothing) {
    TestContext tc;
    LocalHttpServer server([](const std::string& line) {
        // The body is built with an explicit length of 3, because a plain literal would end at its
        // zero byte. The bytes 01 00 ff must arrive as 1, 0, 255.
        if (line == "GET /res/panel.bin HTTP/1.1")
            return LocalHttpServer::Response(200, "OK", std::string("\x01\x00\xff", 3));
        if (line == "GET /res/empty HTTP/1.1") return LocalHttpServer::Response(200, "OK", "");
        return LocalHttpServer::Response(404, "Not Found", "missing");
    });

    auto ok = Download(tc, server.Url("/res/panel.bin"));
    EXPECT_EQ(ok.loader->ErrorMessage(), "");
    EXPECT_EQ(ok.loader->ResponseCode(), 200);
    const auto* bytes = ok.loader->GetLoadedResourceAs<Bytes>();
    ASSERT_NE(bytes, nullptr);
    ASSERT_EQ(bytes->size(), 1u) << "a list holding one element";
    EXPECT_EQ(bytes->front(), (std::vector<std::uint8_t>{1, 0, 255}));

    // An empty body with status 200 still counts as a result: the list holds one empty element,
    // whereas the 404 below leaves no resource at all.
    auto empty = Download(tc, server.Url("/res/empty"));
    ASSERT_NE(empty.loader->GetLoadedResourceAs<Bytes>(), nullptr);
    EXPECT_TRUE(empty.loader->GetLoadedResourceAs<Bytes>()->front().empty());

    auto notFound = Download(tc, server.Url("/res/none"));
    EXPECT_EQ(notFound.loader->ResponseCode(), 404);
    EXPECT_FALSE(notFound.loader->GetLoadedResource().has_value());
    EXPECT_EQ(notFound.loader->ErrorMessage(), "") << "a 404 is no transport error";
    // Three downloads made exactly three requests, so the 404 was not retried.
    EXPECT_EQ(server.requests(), 3);
}

TEST(HttpLoader, TransportFailuresSetTheErrorText) {
    TestContext tc;
    auto refused = Download(tc, "http://127.0.0.1:" + std::to_string(LocalHttpServer::UnusedPort()) + "/x");
    EXPECT_FALSE(refused.loader->ErrorMessage().empty());
    EXPECT_FALSE(refused.loader->GetLoadedResource().has_value());

    // The empty answer leaves the connection open without data, so the download can end only
    // through its timeout.
    LocalHttpServer silent([](const std::string&) { return std::string(); });
    const auto start = std::chrono::steady_clock::now();
    auto timedOut = Download(tc, silent.Url("/slow"), 1);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_NE(timedOut.loader->ErrorMessage().find("timed out"), std::string::npos)
        << timedOut.loader->ErrorMessage();
    // The timeout is 1 second; the bound of 5 leaves room for a slow machine while still proving
    // that the set timeout took effect.
    EXPECT_LT(waited, std::chrono::seconds(5));

    auto file = Download(tc, "file:///etc/hostname");
    EXPECT_FALSE(file.loader->ErrorMessage().empty()) << "only http and https are fetched";
    EXPECT_FALSE(file.loader->GetLoadedResource().has_value());
}

TEST(HttpLoader, RunnerOwnsTheRoutineAndParamsPassThrough) {
    TestContext tc;
    LocalHttpServer server([](const std::string&) { return LocalHttpServer::Response(200, "OK", "hi"); });
    auto& runner = tc.CreateObject("Runner").AddComponent<engine::Component>();
    int calls = 0;
    std::any seen;
    auto loader = std::make_shared<HttpLoader>(
        server.Url("/a"),
        [&](ILoader& l) {
            ++calls;
            // at(0) throws if the parameters did not reach the loader, so a lost list cannot pass
            // unnoticed.
            seen = l.LoaderParams().at(0);
        },
        &runner, ILoader::ParamList{std::any(42)});
    loader->Load();
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (calls == 0 && std::chrono::steady_clock::now() < giveUp) {
        tc.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(std::any_cast<int>(seen), 42);
    EXPECT_EQ(loader->Url(), server.Url("/a"));
}
