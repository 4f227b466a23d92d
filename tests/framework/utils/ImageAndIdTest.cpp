/*
 * Tests decoding of image bytes into sprite data, and the generator of 64-bit ids. The image test
 * encodes its own PNG in memory, so it needs no image file. The id tests replace the generator's
 * clock with a lambda over local variables and so decide when a millisecond passes; the last one
 * also draws ids from several threads. Generators share their ids and sequence, so the order of
 * calls within a test affects the expected values.
 */
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "framework/utils/IDGenerator.h"
#include "framework/utils/ImageUtil.h"
#include "support/TestContext.h"

using NorkCore::IDGenerator;
using NorkCore::ImageUtil;

namespace {

std::vector<std::uint8_t> EncodePng(int w, int h, const std::vector<std::uint8_t>& rgba) {
    std::vector<std::uint8_t> out;
    // The encoder hands its output to a plain function pointer, so the lambda captures nothing and
    // gets the vector through ctx. It appends, since output may come in several pieces. The last
    // argument is the row length in bytes.
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            auto* o = static_cast<std::vector<std::uint8_t>*>(ctx);
            o->insert(o->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
        },
        &out, w, h, 4, rgba.data(), w * 4);
    return out;
}

}  // namespace

TEST(ImageUtil, DecodesPngBytesIntoACentredSprite) {
    TestContext tc;
    // Six pixels in two rows, some with low alpha, so swapped rows, swapped channels or colours
    // multiplied by alpha would all show up.
    const std::vector<std::uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0,  255, 255,
                                            1,   2, 3, 4,   5, 6,   7, 8,   9, 10, 11,  12};
    const auto png = EncodePng(3, 2, rgba);
    auto image = ImageUtil::CreateSprite(std::span<const std::uint8_t>(png), engine::Vector2{64, 64});
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 3) << "the decoder sets the size";
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->rgba, rgba);
    EXPECT_FLOAT_EQ(image->pivot.x, 0.5f);
    EXPECT_FLOAT_EQ(image->pivot.y, 0.5f);

    // Empty bytes, undecodable bytes and a missing file are all reported by an empty result, not
    // by an exception.
    EXPECT_FALSE(ImageUtil::CreateSprite(std::span<const std::uint8_t>()).has_value());
    const std::vector<std::uint8_t> junk = {1, 2, 3, 4, 5};
    EXPECT_FALSE(ImageUtil::CreateSprite(std::span<const std::uint8_t>(junk)).has_value());
    EXPECT_FALSE(ImageUtil::CreateSprite(std::string("/nonexistent/image.png")).has_value());
}

TEST(IDGenerator, ComposesIdsAndAdvancesTheSequenceWithinAMillisecond) {
    TestContext tc;
    std::int64_t now = IDGenerator::kEpochOffset + 1000;
    // The clock reads now by reference, so changing the variable moves time for the generators.
    IDGenerator::SetTimeSource([&] { return now; });
    IDGenerator gen(3, 5);
    // Milliseconds since the offset start at bit 22, the second constructor argument at bit 17 and
    // the first at bit 12. The low 12 bits hold the sequence.
    const std::int64_t base = (1000LL << 22) | (5LL << 17) | (3LL << 12);
    EXPECT_EQ(gen.GetId(), base);
    EXPECT_EQ(gen.GetId(), base + 1);
    IDGenerator other;  // shares ids and sequence
    EXPECT_EQ(other.GetId(), base + 2);
    now += 1;
    EXPECT_EQ(gen.GetId(), ((1001LL << 22) | (5LL << 17) | (3LL << 12)))
        << "a new millisecond resets the sequence";

    IDGenerator keep(-1, -1);  // negative ids keep the shared ones
    EXPECT_EQ((keep.GetId() >> 12) & 31, 3);

    now -= 5;
    EXPECT_THROW(gen.GetId(), std::runtime_error) << "clock went back";
}

TEST(IDGenerator, WrappedSequenceWaitsForTheNextMillisecondOrGivesUp) {
    TestContext tc;
    std::int64_t now = IDGenerator::kEpochOffset + 50;
    int calls = 0;
    bool advance = true;
    IDGenerator::SetTimeSource([&] {
        // Each id takes one clock reading. The 4097th id finds the sequence used up on reading
        // 4097, which still shows 50, and the next reading, made while waiting, shows 51.
        ++calls;
        if (advance && calls > 4097) return now + 1;
        return now;
    });
    IDGenerator gen;
    for (int i = 0; i < 4096; ++i) gen.GetId();
    const std::int64_t next = gen.GetId();
    EXPECT_EQ(next >> 22, 51) << "waited for the next millisecond";
    EXPECT_EQ(next & 4095, 0);

    // The clock now stands still, so once 4096 ids are used the wait cannot succeed and must end
    // in an error.
    advance = false;
    now += 10;
    calls = 0;
    for (int i = 0; i < 4096; ++i) gen.GetId();
    try {
        gen.GetId();
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "machine time may be wrong");
    }
}

TEST(IDGenerator, RejectsIllegalIdsAndStaysUniqueAcrossThreads) {
    TestContext tc;
    // The id field is five bits wide and holds 0 to 31, so 32 is the first value refused.
    try {
        IDGenerator bad(32);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "machineid is illegal");
    }
    try {
        IDGenerator bad(1, 40);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "objectData center id is illegal");
    }
    IDGenerator::SetTimeSource([] { return IDGenerator::kEpochOffset; });
    // With zero elapsed time, zero ids and the first sequence number, all parts of the id are 0.
    EXPECT_EQ(IDGenerator().GetId(), 0) << "a rejected generator changed no shared id";

    IDGenerator::SetTimeSource({});
    std::vector<IDGenerator> gens(4);
    std::vector<std::vector<std::int64_t>> results(4);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The loop variable t is copied because it changes while the threads run. Each thread
        // appends to its own vector, so the results need no lock; the generators are what is under
        // contention.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 3000; ++i) results[t].push_back(gens[t].GetId());
        });
    }
    for (auto& th : threads) th.join();
    std::set<std::int64_t> all;
    for (const auto& r : results) all.insert(r.begin(), r.end());
    // The set drops duplicates, so it reaches 4 * 3000 entries just when all ids differ.
    EXPECT_EQ(all.size(), 12000u);
}
