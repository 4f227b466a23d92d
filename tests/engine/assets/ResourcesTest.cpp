/*
 * Checks how assets are found, cached, refused and loaded across frames. Paths are given relative
 * to an assets root, and a loaded template is shared until the context or the root changes.
 * Failures do not throw: the call returns null or an empty result, `LastError` tells why, and the
 * log gets one line per failing path however often it is asked for. `TempAssets` points the root
 * at a temporary folder for as long as it lives, so tests can write their own files and links.
 * Asynchronous requests complete on the frame after they were made, paused or not.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/routines/RoutineScheduler.h"
#include "support/TempAssets.h"
#include "support/TestContext.h"

using engine::Resources;

namespace {

// Counts log lines, not occurrences, which is how the tests show that a repeated request adds no
// second line.
std::size_t ErrorsMentioning(std::string_view text) {
    std::size_t n = 0;
    for (const auto& line : engine::Log::RecentErrors()) n += line.find(text) != std::string::npos;
    return n;
}

}  // namespace

TEST(Resources, LoadsRepositoryTemplateOncePerContext) {
    // Outlives the first context on purpose: while it is held, its address cannot be reused, so a
    // different pointer later proves that the template was loaded afresh.
    std::shared_ptr<const engine::Template> first;
    {
        TestContext t;
        first = Resources::Load("Test/Nested");
        ASSERT_NE(first, nullptr) << Resources::LastError();
        EXPECT_EQ(first->name(), "Nested");
        // Compares pointers, so this shows that the cached object is handed out again and not an
        // equal copy.
        EXPECT_EQ(Resources::Load("Test/Nested"), first);
        EXPECT_TRUE(Resources::LastError().empty());
        EXPECT_TRUE(Resources::Exists("Test/Nested"));
        EXPECT_FALSE(Resources::Exists("Test/Nope"));
    }
    TestContext fresh;
    EXPECT_NE(Resources::Load("Test/Nested"), first);
}

TEST(Resources, MissingAndBrokenFilesAreErrorsLoggedOnce) {
    TestContext t;
    TempAssets assets;
    // The stray comma is on the third line of the file, which is the `:3:` looked for in the
    // message.
    assets.Write("Levels/7.json", "{\n  \"name\": \"7\",\n  \"children\": [,]\n}");

    EXPECT_EQ(Resources::Load("Levels/404"), nullptr);
    EXPECT_NE(Resources::LastError().find("missing asset \"Levels/404\""), std::string::npos)
        << Resources::LastError();
    EXPECT_NE(Resources::LastError().find("404.json"), std::string::npos);

    EXPECT_EQ(Resources::Load("Levels/7"), nullptr);
    // Copied, because the next load replaces the last error.
    const std::string broken = Resources::LastError();
    EXPECT_NE(broken.find((assets.Root() / "Levels/7.json").string() + ":3:"), std::string::npos) << broken;

    // Asking again gives the same answer without a second log line.
    EXPECT_EQ(Resources::Load("Levels/7"), nullptr);
    EXPECT_EQ(Resources::Load("Levels/404"), nullptr);
    // A path known to fail sets its error again when asked for, so the last error belongs to the
    // latest request and not to the latest new failure.
    EXPECT_EQ(Resources::LastError(), Resources::ErrorFor("Levels/404"));
    EXPECT_EQ(ErrorsMentioning("Levels/7.json"), 1u);
    EXPECT_EQ(ErrorsMentioning("Levels/404"), 1u);
    EXPECT_EQ(engine::Log::ErrorCount(), 2u);
}

TEST(Resources, RefusesPathsThatLeaveTheRoot) {
    TestContext t;
    TempAssets assets;
    // A real file outside the root, so that a path reaching it would load and fail the test.
    std::ofstream(assets.Outside() / "secret.json") << "{\"name\": \"secret\"}";
    std::filesystem::create_directory_symlink(assets.Outside(), assets.Root() / "link");
    assets.Write("Ok/inside.json", "{}");

    // The first four lead outside by parent steps, an absolute path or a link. The last three
    // would name an existing file inside but are refused for their form: an empty segment, a dot
    // segment and a backslash.
    for (const char* path : {"../secret", "Ok/../../secret", "/etc/passwd", "link/secret", "Ok//inside",
                             "./Ok/inside", "Ok\\inside"}) {
        EXPECT_EQ(Resources::Load(path), nullptr) << path;
        // Distinguishes a refusal of the path from the message for a missing file.
        EXPECT_NE(Resources::LastError().find("resource path"), std::string::npos)
            << path << ": " << Resources::LastError();
        EXPECT_FALSE(Resources::LoadText(path).has_value()) << path;
    }
    EXPECT_TRUE(Resources::LoadAll("..").empty());
    // The plain spelling of the same file loads, so the refusals above are not due to the file
    // itself.
    EXPECT_NE(Resources::Load("Ok/inside"), nullptr);
}

TEST(Resources, LinksAreFollowedOnlyWhileTheyStayInside) {
    TestContext t;
    TempAssets assets;
    namespace fs = std::filesystem;
    std::ofstream(assets.Outside() / "secret.csv") << "outside";
    assets.Write("Ok/inside.json", "{\"name\": \"inside\"}");
    assets.Write("Ok/table.csv", "inside");
    // Four links are set up: a file link and a folder link leading out, and one of each that stay
    // inside the root.
    fs::create_symlink(assets.Outside() / "secret.csv", assets.Root() / "Ok/leak.csv");
    fs::create_symlink(assets.Root() / "Ok/inside.json", assets.Root() / "Ok/alias.json");
    fs::create_directory_symlink(assets.Root() / "Ok", assets.Root() / "Same");
    fs::create_directory_symlink(assets.Outside(), assets.Root() / "Ok/out");

    // A file link leading out is refused also where LoadText finds it by its extension.
    EXPECT_FALSE(Resources::LoadText("Ok/leak").has_value());
    EXPECT_FALSE(Resources::LoadText("Ok/leak.csv").has_value());
    EXPECT_NE(Resources::LastError().find("leaves the assets folder"), std::string::npos)
        << Resources::LastError();
    // The link here is a folder in the middle of the path, so checking only the last part would
    // not be enough.
    EXPECT_FALSE(Resources::LoadText("Ok/out/secret").has_value());
    // Links that stay inside work like the files they name, also after the folder was seen.
    ASSERT_NE(Resources::Load("Ok/alias"), nullptr) << Resources::LastError();
    EXPECT_EQ(Resources::Load("Ok/alias")->name(), "inside");
    EXPECT_EQ(Resources::LoadText("Same/table"), "inside");
    EXPECT_NE(Resources::Load("Same/inside"), nullptr);

    // The root itself may be reached through a link.
    fs::create_directory_symlink(assets.Root(), assets.Outside() / "via");
    // Here even the root is a link that lives outside the folder it names. Files must be judged
    // against the place it resolves to, or all of them would seem to lie outside.
    Resources::SetRoot(assets.Outside() / "via");
    EXPECT_EQ(Resources::LoadText("Ok/table"), "inside");
    EXPECT_FALSE(Resources::LoadText("Ok/leak").has_value());
    Resources::SetRoot(assets.Root());
}

TEST(Resources, LoadAllTakesTheFolderSortedAndSkipsBrokenFiles) {
    TestContext t;
    auto all = Resources::LoadAll("Test/Folder");
    // The folder also holds the text files read by the `LoadText` test below; only templates are
    // returned.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->name(), "a");
    EXPECT_EQ(all[1]->name(), "b");

    TempAssets assets;
    // Written out of alphabetical order, so the sorted result cannot come from the order of
    // creation.
    assets.Write("W/zeta.json", "{}");
    assets.Write("W/alpha.json", "{}");
    assets.Write("W/mid.json", "{ broken");
    // Files in subfolders are not picked up, which keeps the result at two.
    assets.Write("W/sub/deeper.json", "{}");
    auto w = Resources::LoadAll("W");
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0]->name(), "alpha");
    EXPECT_EQ(w[1]->name(), "zeta");
    // The broken file is skipped but still reported, so a caller can learn that the list is
    // incomplete.
    EXPECT_NE(Resources::LastError().find("mid.json:1:"), std::string::npos) << Resources::LastError();

    EXPECT_TRUE(Resources::LoadAll("Nowhere").empty());
    EXPECT_NE(Resources::LastError().find("Nowhere"), std::string::npos);
}

TEST(Resources, LoadTextFindsTheFileByExtension) {
    TestContext t;
    EXPECT_EQ(Resources::LoadText("Test/Folder/table"), "id,name\n1,first\n");
    EXPECT_EQ(Resources::LoadText("Test/Folder/table.csv"), "id,name\n1,first\n");
    // The content happens to be JSON but comes back unparsed, final newline included.
    EXPECT_EQ(Resources::LoadText("Test/Folder/notes"), "{\"name\": \"not a template\"}\n");
    EXPECT_FALSE(Resources::LoadText("Test/Folder/none"));
    EXPECT_NE(Resources::LastError().find("missing text asset \"Test/Folder/none\""), std::string::npos);
    // Text assets follow the same rule as templates: the second failure returns nothing and logs
    // nothing.
    EXPECT_FALSE(Resources::LoadText("Test/Folder/none"));
    EXPECT_EQ(ErrorsMentioning("Test/Folder/none"), 1u);
}

TEST(Resources, SetRootRedirectsAndEmptiesTheCache) {
    TestContext t;
    ASSERT_NE(Resources::Load("Test/Nested"), nullptr);
    {
        TempAssets assets;
        EXPECT_EQ(Resources::Root(), assets.Root());
        // The path loaded a moment ago under the old root, so null here means the cache did not
        // survive the change.
        EXPECT_EQ(Resources::Load("Test/Nested"), nullptr);
    }
    // Leaving the block ended `assets`, which gave the root back, so the same path can be found
    // again.
    EXPECT_NE(Resources::Load("Test/Nested"), nullptr);
}

namespace {

// Records the frame on which a routine asks for an asset and the one on which it continues. A
// value of -1 means that point has not been reached.
class Loader : public engine::Component {
public:
    // The path is taken by value, so the routine keeps its own copy across the suspension and does
    // not depend on the caller's string.
    engine::Routine LoadThenRecord(std::string path) {
        auto request = Resources::LoadAsync(path);
        requestedFrame = engine::Time::frameCount();
        // Suspends until the request is done. A failed load counts as done too, leaving a null
        // asset and an error text.
        co_await engine::WaitFor{request};
        resumedFrame = engine::Time::frameCount();
        result = request->asset();
        error = request->error();
    }
    long requestedFrame = -1;
    long resumedFrame = -1;
    std::shared_ptr<const engine::Template> result;
    std::string error;
};

}  // namespace

TEST(Resources, LoadAsyncCompletesOnTheNextFrame) {
    TestContext t;
    auto request = Resources::LoadAsync("Test/Nested");
    int callbacks = 0;
    request->OnCompleted([&](const engine::ResourceRequest& r) {
        ++callbacks;
        // The request was made at frame 0, so the handler is expected during the first frame that
        // runs.
        EXPECT_EQ(engine::Time::frameCount(), 1);
        EXPECT_NE(r.asset(), nullptr);
    });
    // Holds even though the file is at hand: the result is withheld until a frame has run.
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->asset(), nullptr);
    t.Frames(1);
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->asset(), Resources::Load("Test/Nested"));
    EXPECT_EQ(callbacks, 1);
    request->OnCompleted([&](const engine::ResourceRequest&) { ++callbacks; });
    EXPECT_EQ(callbacks, 2);  // a late handler runs at once
    t.Frames(2);
    // Handlers run once each, so further frames do not call them again.
    EXPECT_EQ(callbacks, 2);
}

TEST(Resources, RoutineAwaitsAsyncLoadEvenWhenPaused) {
    TestContext t;
    // Moves the frame counter off zero, so the later comparison is made relative to the request
    // and not to the start.
    t.Frames(3);
    auto& ok = t.CreateWith<Loader>("ok");
    auto& bad = t.CreateWith<Loader>("bad");
    // Stops scaled time only; frames still go by, and loading depends on frames.
    engine::Time::SetTimeScale(0.0f);
    ok.StartCoroutine(ok.LoadThenRecord("Test/Nested"));
    bad.StartCoroutine(bad.LoadThenRecord("Test/Missing"));
    EXPECT_EQ(ok.resumedFrame, -1);
    t.Frames(1);
    EXPECT_EQ(ok.resumedFrame, ok.requestedFrame + 1);
    ASSERT_NE(ok.result, nullptr);
    EXPECT_EQ(ok.result->name(), "Nested");
    // A missing asset takes the same one frame as a good one, so a waiting routine is not left
    // hanging by a failure.
    EXPECT_EQ(bad.resumedFrame, bad.requestedFrame + 1);
    EXPECT_EQ(bad.result, nullptr);
    EXPECT_NE(bad.error.find("missing asset \"Test/Missing\""), std::string::npos) << bad.error;
}

TEST(Resources, RequestMadeDuringAFrameCompletesInTheNextOne) {
    TestContext t;
    std::shared_ptr<engine::ResourceRequest> request;
    t.context().AddFrameHook(engine::FramePhase::LateUpdate, 0, [&] {
        // The hook runs on every frame, so the guard keeps the first request; replacing it on the
        // second frame would leave one that is never seen completed.
        if (!request) request = Resources::LoadAsync("Test/Nested");
    });
    t.Frames(1);
    ASSERT_NE(request, nullptr);
    // Made late in the frame, the request must not be finished within that same frame.
    EXPECT_FALSE(request->isDone());
    t.Frames(1);
    EXPECT_TRUE(request->isDone());
}
