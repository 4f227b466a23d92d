/*
 * Exercises the loaders for game resources one by one and then through GameResources, which picks
 * a loader from the location number of a table entry. Callbacks copy what they receive into a
 * record, and the tests compare those records after stepping frames. Resource files come from a
 * temporary asset folder, archives from a temporary package folder and remote data from a local
 * HTTP server. Some loads call back inside the call and others on a later frame, so the moment at
 * which a record is read matters.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "ArchiveFixture.h"
#include "LocalHttpServer.h"
#include "engine/scene/GameObject.h"
#include "framework/resources/GameResources.h"
#include "framework/resources/LocalLoader.h"
#include "framework/resources/ResourcesLoader.h"
#include "support/TempAssets.h"
#include "support/TestContext.h"

using NorkCore::GameResources;
using NorkCore::ILoader;
using NorkCore::LocalLoader;
using NorkCore::ResourcesLoader;

namespace {

const char* kPanel = R"({"name": "PanelShop", "children": [{"name": "Close"}]})";

// Copies the loader's results while the callback runs, so they can be read after the loader is
// gone. The callback holds a pointer to this record, so the record must stay in place until the
// load has finished.
struct Record {
    int calls = 0;
    std::string error;
    std::string source;
    std::shared_ptr<const engine::Template> asset;
    std::any resource;
    ILoader::ParamList params;
    ILoader::Callback Callback() {
        return [this](ILoader& l) {
            ++calls;
            error = l.ErrorMessage();
            source = l.SourcePath();
            asset = l.GetLoadedTemplate();
            resource = l.GetLoadedResource();
            params = l.LoaderParams();
        };
    }
};

void StepUntil(TestContext& tc, const Record& r) {
    // The ten-second limit ends the loop if the callback never comes, and the caller's checks then
    // fail instead of the test hanging.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (r.calls == 0 && std::chrono::steady_clock::now() < giveUp) {
        tc.Frames(1);
        // A download needs real time as well as frames, so the loop pauses briefly between them.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A few more frames give a mistaken second callback the chance to show up in the count.
    tc.Frames(3);
}

}  // namespace

TEST(ResourcesLoader, LoadsOnALaterFrameAndReportsOnlyRealFailures) {
    TestContext tc;
    TempAssets assets;
    assets.Write("UI/PanelShop.json", kPanel);
    // The JSON stops after the key, so the file exists but cannot be parsed.
    assets.Write("UI/Broken.json", "{ \"name\": ");

    Record found, copy, missing, broken;
    auto a = std::make_shared<ResourcesLoader>("UI/PanelShop", found.Callback(), nullptr);
    // The final true asks for a copy: the resource is then a new GameObject reference rather than
    // the shared template.
    auto b = std::make_shared<ResourcesLoader>("UI/PanelShop", copy.Callback(), nullptr, true);
    auto c = std::make_shared<ResourcesLoader>("UI/Nothing", missing.Callback(), nullptr);
    auto d = std::make_shared<ResourcesLoader>("UI/Broken", broken.Callback(), nullptr);
    // The braces copy the four pointers only for the duration of the loop, so the reset below
    // drops the test's last reference to the first loader.
    for (auto& l : {a, b, c, d}) l->Load();
    EXPECT_EQ(found.calls + copy.calls + missing.calls + broken.calls, 0) << "nothing before a later frame";
    a.reset();  // the running load keeps itself alive
    tc.Frames(3);

    EXPECT_EQ(found.calls, 1);
    ASSERT_NE(found.asset, nullptr);
    EXPECT_EQ(found.asset->name(), "PanelShop");
    EXPECT_EQ(found.error, "");

    EXPECT_EQ(copy.calls, 1);
    // The pointer form of any_cast returns null for a different type, which the next check reports
    // instead of an exception.
    const auto* ref = std::any_cast<engine::Ref<engine::GameObject>>(&copy.resource);
    ASSERT_NE(ref, nullptr);
    ASSERT_TRUE(*ref);
    EXPECT_EQ((*ref)->name(), "PanelShop") << "the copy carries the resource's name";
    EXPECT_NE((*ref)->transform().Find("Close"), nullptr);

    EXPECT_EQ(missing.calls, 1);
    EXPECT_FALSE(missing.resource.has_value());
    EXPECT_EQ(missing.error, "") << "a path with no resource: no object and no message";

    EXPECT_EQ(broken.calls, 1);
    EXPECT_FALSE(broken.resource.has_value());
    EXPECT_EQ(broken.error, "can not load resources from path:UI/Broken");
}

TEST(LocalLoader, ReadsTemplateFilesOfTheProjectFolder) {
    TestContext tc;
    TempAssets assets;
    assets.Write("UI/PanelShop.json", kPanel);
    Record found, missing, escape;
    // The loader is a temporary that dies at the end of the statement, which works because Load
    // calls back before it returns.
    LocalLoader("UI/PanelShop", found.Callback()).Load();
    EXPECT_EQ(found.calls, 1) << "synchronous";
    EXPECT_EQ(found.source, (assets.Root() / "UI/PanelShop.json").string());
    ASSERT_NE(found.asset, nullptr);
    EXPECT_EQ(found.asset->name(), "PanelShop");

    LocalLoader("UI/None", missing.Callback()).Load();
    EXPECT_EQ(missing.calls, 1);
    EXPECT_FALSE(missing.resource.has_value());
    EXPECT_EQ(missing.error, "");

    // A path that climbs out of the project folder is reported as an error, unlike the merely
    // absent file above.
    LocalLoader("../../etc/passwd", escape.Callback()).Load();
    EXPECT_EQ(escape.calls, 1);
    EXPECT_FALSE(escape.resource.has_value());
    EXPECT_EQ(escape.error, "can not load resources from path:../../etc/passwd");
}

TEST(GameResources, DispatchesEntriesByLocation) {
    TestContext tc;
    TempAssets assets;
    assets.Write("UI/PanelShop.json", kPanel);
    ArchiveFolder packages;
    packages.Zip("block/block_root", {{"PanelBlock.json", R"({"name": "PanelBlock"})"}});
    LocalHttpServer server([](const std::string& line) {
        // Only this exact request line gets a body, so the download succeeds only if "/remote" and
        // "/ui/7" are joined with a single slash.
        return line == "GET /remote/ui/7 HTTP/1.1" ? LocalHttpServer::Response(200, "OK", "seven")
                                                   : LocalHttpServer::Response(404, "Not Found", "");
    });

    NorkCore::GameResourceConfig config;
    config.PackageRootPath = packages.str();
    config.ResourceRemoteAddress = server.Url("/remote");
    auto entry = [](int id, std::uint8_t location, std::string path) {
        NorkCore::UIResourceItemData d;
        d.Id = id;
        d.Location = location;
        d.Path = std::move(path);
        return d;
    };
    // Each entry has its own location: 0 loads from the resources on a later frame, 1 from the
    // block archive, 2 from the remote address and 3 from the project folder. Location 9 matches
    // no loader, though its path is valid, so the location alone stops that load.
    config.UiResourceData = {{1, entry(1, 0, "UI/PanelShop")},
                             {2, entry(2, 1, "PanelBlock")},
                             {3, entry(3, 2, "/ui/7")},
                             {4, entry(4, 3, "UI/PanelShop")},
                             {5, entry(5, 9, "UI/PanelShop")}};
    NorkCore::ObjectResourceItemData obj;
    obj.Id = 10;
    obj.Path = "UI/PanelShop";
    obj.Width = 2;
    obj.Height = 3;
    obj.Length = 4;
    config.ObjectResourceData = {{10, obj}};
    // Width, height and length become x, y and z in that order.
    EXPECT_EQ(obj.GetSize(), engine::Vector3(2, 3, 4));

    auto& runner = tc.CreateObject("GameApplication").AddComponent<engine::Component>();
    GameResources resources;
    resources.ConfigInit(&runner, config);

    // Six slots let the entry id serve as the index; slot 0 stays unused.
    Record r[6], object, unknown;
    for (int id = 1; id <= 5; ++id) resources.LoadUISource(id, r[id].Callback(), {std::any(id)});
    // One record serves both unknown ids, since neither call may ever touch it.
    resources.LoadUISource(99, unknown.Callback(), {});
    resources.LoadObjectSource(1, unknown.Callback(), {});  // a UI id is not an object id
    resources.LoadObjectSource(10, object.Callback(), {});
    EXPECT_EQ(r[2].calls, 1) << "block loads call back at once";
    EXPECT_EQ(r[4].calls, 1) << "project loads call back at once";
    EXPECT_EQ(r[1].calls, 0);
    // The remote load depends on real time, so it is the one to wait for.
    StepUntil(tc, r[3]);

    ASSERT_NE(r[1].asset, nullptr);
    EXPECT_EQ(r[1].asset->name(), "PanelShop");
    EXPECT_EQ(std::any_cast<int>(r[1].params.at(0)), 1) << "params handed through";
    ASSERT_NE(r[2].asset, nullptr);
    EXPECT_EQ(r[2].asset->name(), "PanelBlock");
    EXPECT_EQ(r[3].source, server.Url("/remote/ui/7"));
    // A remote resource is a list of byte arrays, with the response body as its first element.
    const auto* bytes = std::any_cast<std::vector<std::vector<std::uint8_t>>>(&r[3].resource);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::string(bytes->front().begin(), bytes->front().end()), "seven");
    ASSERT_NE(r[4].asset, nullptr);
    EXPECT_EQ(r[5].calls, 0) << "an unknown location loads nothing";
    EXPECT_EQ(unknown.calls, 0) << "ids missing from the tables never call back";
    EXPECT_EQ(object.calls, 1);
    resources.Dispose();
}

TEST(GameResourceConfig, PathsJoinWithOneSeparator) {
    NorkCore::GameResourceConfig c;
    // The base ends in a slash and the second path begins with one, yet both calls give the same
    // address.
    c.ResourceRemoteAddress = "http://127.0.0.1:8000/res/";
    c.PackageRootPath = "/data/pkg";
    EXPECT_EQ(c.GetRemotePath("ui/1"), "http://127.0.0.1:8000/res/ui/1");
    EXPECT_EQ(c.GetRemotePath("/ui/1"), "http://127.0.0.1:8000/res/ui/1");
    EXPECT_EQ(c.GetPackagePath("block"), "/data/pkg/block");
    EXPECT_EQ(c.GetPackagePath(""), "/data/pkg");
    c.PackageRootPath.clear();
    // With an empty root the name comes back unchanged, without a leading slash that would make it
    // absolute.
    EXPECT_EQ(c.GetPackagePath("block"), "block");
}
