/*
 * Checks the two archive loaders against real zip files in a temporary folder. The block cases
 * read single templates out of one shared archive, while the bundle cases follow a manifest to a
 * bundle and its dependencies. Loads go through a helper that requires one synchronous callback,
 * and the tests then read the result from the returned loader. Several cases delete or add
 * archives between loads, which shows what is cached and what is looked up again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "ArchiveFixture.h"
#include "framework/resources/BlockLoader.h"
#include "framework/resources/BundleLoader.h"
#include "support/TestContext.h"

using NorkCore::BlockLoader;
using NorkCore::BundleLoader;
using NorkCore::ILoader;

namespace {

const char* kPanel = R"({"name": "PanelMain", "children": [{"name": "Title"}]})";

/// Runs one synchronous load and checks it called back exactly once, before Load returned.
template <typename L, typename... Args>
std::shared_ptr<L> LoadOnce(Args&&... args) {
    int calls = 0;
    // The callback refers to the local counter, so the returned loader may be queried but must not
    // be loaded again.
    auto loader = std::make_shared<L>(std::forward<Args>(args)..., [&](ILoader&) { ++calls; });
    loader->Load();
    EXPECT_EQ(calls, 1) << "called back exactly once, before Load returned";
    return loader;
}

}  // namespace

TEST(BlockLoader, LoadsTemplatesFromTheSharedArchive) {
    TestContext tc;
    ArchiveFolder dir;
    // The archive keeps the name block_root whatever its folder is called. One entry has the .json
    // suffix and the other has none, so both spellings of an entry name are covered.
    dir.Zip("block/block_root", {{"PanelMain.json", kPanel}, {"ui/Broken", "{ not json"}});
    const std::string root = (dir.path() / "block").string();

    auto first = LoadOnce<BlockLoader>(root, "PanelMain");
    EXPECT_EQ(first->ErrorMessage(), "");
    ASSERT_NE(first->GetLoadedTemplate(), nullptr);
    EXPECT_EQ(first->GetLoadedTemplate()->name(), "PanelMain");
    EXPECT_NE(first->GetLoadedTemplate()->FindChild("Title"), nullptr);

    // The archive was opened once and is kept: later loads work even with the file gone.
    std::filesystem::remove(dir.path() / "block/block_root");
    // Naming the entry with its suffix finds the same template as the bare name did.
    auto second = LoadOnce<BlockLoader>(root, "PanelMain.json");
    EXPECT_NE(second->GetLoadedTemplate(), nullptr);

    // An entry that the archive lacks gives no resource and no message, whereas an entry that
    // fails to parse gives a message containing its name.
    auto missing = LoadOnce<BlockLoader>(root, "NoSuchPanel");
    EXPECT_FALSE(missing->GetLoadedResource().has_value());
    EXPECT_EQ(missing->ErrorMessage(), "");

    auto broken = LoadOnce<BlockLoader>(root, "ui/Broken");
    EXPECT_FALSE(broken->GetLoadedResource().has_value());
    EXPECT_NE(broken->ErrorMessage().find("ui/Broken"), std::string::npos) << broken->ErrorMessage();
}

TEST(BlockLoader, MissingOrCorruptArchiveReportsThePackage) {
    TestContext tc;
    ArchiveFolder dir;
    auto none = LoadOnce<BlockLoader>((dir.path() / "nowhere").string(), "PanelMain");
    EXPECT_EQ(none->ErrorMessage(), "load package is null:PanelMain");
    EXPECT_FALSE(none->GetLoadedResource().has_value());

    // A file that is not a zip gives the same message as an absent one, and that message names the
    // requested entry rather than the folder.
    dir.Write("bad/block_root", "this is not a zip archive");
    auto corrupt = LoadOnce<BlockLoader>((dir.path() / "bad").string(), "PanelMain");
    EXPECT_EQ(corrupt->ErrorMessage(), "load package is null:PanelMain");

    // A failed open is not remembered: once the archive exists the next load opens it.
    dir.Zip("bad/block_root", {{"PanelMain.json", kPanel}});
    auto later = LoadOnce<BlockLoader>((dir.path() / "bad").string(), "PanelMain");
    EXPECT_NE(later->GetLoadedTemplate(), nullptr);
    EXPECT_EQ(later->ArchivePath(), (dir.path() / "bad/block_root").string());
}

TEST(BundleLoader, LoadsTheBundleAfterItsDependenciesAndCachesIt) {
    TestContext tc;
    ArchiveFolder dir;
    const std::string bundleDir = (dir.path() / "ui").string();
    // The manifest lists dependencies by bundle name, and the bundle name is the last part of the
    // folder, here "ui". No archive "x" exists, yet the load succeeds, so the list under "other"
    // is not needed for this bundle.
    dir.Zip("ui/root", {{"manifest.json", R"({"dependencies": {"ui": ["common"], "other": ["x"]}})"}});
    dir.Zip("ui/common", {{"atlas.json", R"({"name": "Atlas"})"}});
    dir.Zip("ui/ui", {{"ui.json", R"({"name": "UiRoot"})"}});

    auto first = LoadOnce<BundleLoader>(bundleDir);
    EXPECT_EQ(first->BundleName(), "ui");
    EXPECT_EQ(first->ErrorMessage(), "");
    ASSERT_NE(first->GetLoadedTemplate(), nullptr);
    EXPECT_EQ(first->GetLoadedTemplate()->name(), "UiRoot");

    // Cached per directory: the bundle archives are no longer needed, only the manifest file.
    std::filesystem::remove(dir.path() / "ui/ui");
    std::filesystem::remove(dir.path() / "ui/common");
    auto cached = LoadOnce<BundleLoader>(bundleDir);
    // Equal pointers show that the second load returned the same template object instead of
    // parsing a new one.
    EXPECT_EQ(cached->GetLoadedTemplate(), first->GetLoadedTemplate());
}

TEST(BundleLoader, FailuresNameWhatIsMissing) {
    TestContext tc;
    ArchiveFolder dir;
    // Builds the absolute path that the loader receives and that the expected messages repeat.
    const auto path = [&](const char* rel) { return (dir.path() / rel).string(); };

    auto absent = LoadOnce<BundleLoader>(path("absent"));
    EXPECT_EQ(absent->ErrorMessage(), "load package does not exist:" + path("absent") + "/root");

    dir.Write("corrupt/root", "garbage");
    EXPECT_EQ(LoadOnce<BundleLoader>(path("corrupt"))->ErrorMessage(),
              "load package is null:" + path("corrupt"));

    dir.Zip("nomanifest/root", {{"readme.txt", "hi"}});
    EXPECT_EQ(LoadOnce<BundleLoader>(path("nomanifest"))->ErrorMessage(),
              "load package manifest is null:" + path("nomanifest"));

    // A dependency name that climbs out of the bundle folder makes the whole manifest count as
    // null, with the same message as a manifest that is absent.
    dir.Zip("escape/root", {{"manifest.json", R"({"dependencies": {"escape": ["../secret"]}})"}});
    EXPECT_EQ(LoadOnce<BundleLoader>(path("escape"))->ErrorMessage(),
              "load package manifest is null:" + path("escape"));

    dir.Zip("nodep/root", {{"manifest.json", R"({"dependencies": {"nodep": ["common"]}})"}});
    // The bundle's own archive is present, so the missing dependency alone makes this load fail.
    dir.Zip("nodep/nodep", {{"nodep.json", R"({"name": "N"})"}});
    auto noDep = LoadOnce<BundleLoader>(path("nodep"));
    EXPECT_EQ(noDep->ErrorMessage(), "load package is null:" + path("nodep") + "/common");
    EXPECT_FALSE(noDep->GetLoadedResource().has_value());

    // A failure is not cached: fixing the folder makes the next load succeed.
    dir.Zip("nodep/common", {{"a.json", "{}"}});
    EXPECT_NE(LoadOnce<BundleLoader>(path("nodep"))->GetLoadedTemplate(), nullptr);
}
