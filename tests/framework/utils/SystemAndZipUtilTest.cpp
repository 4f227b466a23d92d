#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "framework/utils/SystemUtil.h"
#include "framework/utils/ZipUtil.h"

namespace fs = std::filesystem;
using NorkCore::SystemUtil;
using NorkCore::ZipUtil;

namespace {

class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the trailing X characters in place, so it needs a writable string
        // rather than a literal.
        std::string tmpl = (fs::temp_directory_path() / "ls-fwutil-XXXXXX").string();
        _path = ::mkdtemp(tmpl.data());
    }
    ~TempDir() {
        // The overload with an error code does not throw on a file system error, which matters in
        // a destructor.
        std::error_code ec;
        fs::remove_all(_path, ec);
    }
    const fs::path& path() const { return _path; }
    void Write(const std::string& rel, const std::string& content) const {
        fs::create_directories((_path / rel).parent_path());
        // The stream is a temporary that closes at the end of the statement, so the content is
        // readable as soon as Write returns. Binary mode keeps the bytes as given.
        std::ofstream(_path / rel, std::ios::binary) << content;
    }

private:
    fs::path _path;
};

std::vector<std::uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

}  // namespace

TEST(SystemUtil, Md5OfBytesAndFiles) {
    EXPECT_EQ(SystemUtil::GetMD5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(SystemUtil::GetMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    TempDir dir;
    dir.Write("f.txt", "The quick brown fox jumps over the lazy dog");
    EXPECT_EQ(SystemUtil::GetMD5HashFromFile((dir.path() / "f.txt").string()),
              "9e107d9d372bb6826bd81d3542a419d6");
    const std::string missing = (dir.path() / "none.txt").string();
    try {
        SystemUtil::GetMD5HashFromFile(missing);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        // A reverse search limited to position 0 tests for a prefix, which leaves the system's own
        // error text after it free to vary.
        EXPECT_EQ(std::string(e.what()).rfind("get md5 from path " + missing + " fail,error:", 0), 0u)
            << e.what();
    }
}

TEST(SystemUtil, Base64InNamedEncodings) {
    struct Case {
        const char* text;
        const char* encoding;
        const char* base64;
    };
    // Text is converted to the named encoding before Base64. "A" in utf-16 is the bytes 41 00, low
    // byte first and without a byte order mark, giving "QQA=". The Chinese character is three
    // bytes in UTF-8 but two in GB2312, hence the padding there. Encoding names ignore case.
    for (const Case& c :
         {Case{"hello", "utf-8", "aGVsbG8="}, Case{"A", "utf-16", "QQA="}, Case{"A", "unicode", "QQA="},
          Case{"中", "UTF-8", "5Lit"}, Case{"中", "GB2312", "1tA="}, Case{"", "utf-8", ""}}) {
        EXPECT_EQ(SystemUtil::EncodeBase64(c.text, c.encoding), c.base64) << c.text << " " << c.encoding;
        EXPECT_EQ(SystemUtil::DecodeBase64(c.base64, c.encoding), c.text) << c.base64 << " " << c.encoding;
    }
    EXPECT_EQ(SystemUtil::EncodeBase64("hello", "no-such-encoding"), "hello") << "failure returns the input";
    // The encoding exists but cannot express the character, and this also returns the input.
    EXPECT_EQ(SystemUtil::EncodeBase64("中", "ascii"), "中");
    EXPECT_EQ(SystemUtil::DecodeBase64("aGVsbG8=", "no-such-encoding"), "aGVsbG8=");
    // In turn: an incomplete group, too much padding, padding inside a group, characters outside
    // the alphabet, and data after the padding.
    for (const char* bad : {"abc", "a===", "ab=c", "@@@@", "aGVsbG8=aGVs"}) {
        EXPECT_THROW(SystemUtil::DecodeBase64(bad), std::invalid_argument) << bad;
    }
    EXPECT_EQ(SystemUtil::DecodeBase64("aGVs\nbG8="), "hello") << "white space is skipped";

    // Larger than one encoding chunk, with a partial group at the end.
    std::vector<std::uint8_t> big((3u << 20) + 2);
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 131 + (i >> 9));
    const std::string text = SystemUtil::ToBase64(big);
    EXPECT_EQ(text.size(), (big.size() + 2) / 3 * 4);
    // Two bytes are left over after the full groups, so there is one padding sign, at the very
    // end. An earlier one would mean that a chunk had been padded on its own.
    EXPECT_EQ(text.find('='), text.size() - 1);
    EXPECT_EQ(SystemUtil::FromBase64(text), big);
}

TEST(SystemUtil, CopyDirectoryAndSize) {
    TempDir src, dst;
    src.Write("a.txt", "12345");
    src.Write("skip.meta", "xx");
    src.Write("sub/b.bin", "1234567890");
    src.Write("sub/deeper/c.TMP", "abc");
    dst.Write("a.txt", "old content that is longer");

    // The size counts files at all depths, including those the copy below leaves out.
    EXPECT_EQ(SystemUtil::GetDirectorySize(src.path().string()), 5u + 2 + 10 + 3);
    EXPECT_EQ(SystemUtil::GetDirectorySize((src.path() / "nope").string()), 0u);

    const fs::path out = dst.path() / "copy";
    // Extensions in the list may come with or without a dot, with blanks around them and in either
    // case, so " tmp" excludes c.TMP. Its directory is still created, though it ends up empty.
    EXPECT_TRUE(SystemUtil::CopyDirectory(src.path().string(), out.string(), ".meta; tmp"));
    EXPECT_TRUE(fs::exists(out / "a.txt"));
    EXPECT_TRUE(fs::exists(out / "sub/b.bin"));
    EXPECT_FALSE(fs::exists(out / "skip.meta"));
    EXPECT_FALSE(fs::exists(out / "sub/deeper/c.TMP"));
    EXPECT_TRUE(fs::is_directory(out / "sub/deeper"));

    EXPECT_TRUE(SystemUtil::CopyDirectory(src.path().string(), dst.path().string()));
    // The old file was longer, so a size of 5 shows that it was replaced and not just written over
    // from the start.
    EXPECT_EQ(fs::file_size(dst.path() / "a.txt"), 5u) << "existing files are overwritten";
    EXPECT_FALSE(SystemUtil::CopyDirectory((src.path() / "nope").string(), out.string()));
}

TEST(ZipUtil, GzipRoundTripsAndRejectsBrokenData) {
    std::mt19937 rng(7);
    std::vector<std::uint8_t> big(20000);
    for (auto& b : big) b = static_cast<std::uint8_t>(rng() % 7);  // compressible, larger than a block
    for (const auto& data : {std::vector<std::uint8_t>{}, Bytes("x"), big}) {
        auto packed = ZipUtil::Compress(data);
        ASSERT_GE(packed.size(), 2u);
        EXPECT_EQ(packed[0], 0x1f);
        EXPECT_EQ(packed[1], 0x8b) << "gzip framing";
        EXPECT_EQ(ZipUtil::Decompress(packed), data);
    }
    auto a = ZipUtil::Compress(Bytes("first,"));
    auto b = ZipUtil::Compress(Bytes("second"));
    a.insert(a.end(), b.begin(), b.end());
    EXPECT_EQ(ZipUtil::Decompress(a), Bytes("first,second")) << "concatenated members";

    auto packed = ZipUtil::Compress(big);
    auto truncated = std::vector<std::uint8_t>(packed.begin(), packed.begin() + packed.size() / 2);
    EXPECT_THROW(ZipUtil::Decompress(truncated), std::runtime_error);
    EXPECT_THROW(ZipUtil::Decompress(Bytes("not gzip at all")), std::runtime_error);
    EXPECT_THROW(ZipUtil::Decompress({}), std::runtime_error);

    const std::string text = "存档 {\"coin\": 12}";
    const std::string packedText = ZipUtil::CompressString(text);
    EXPECT_EQ(SystemUtil::FromBase64(packedText).at(0), 0x1f);
    EXPECT_EQ(ZipUtil::DecompressString(packedText), text);
    EXPECT_THROW(ZipUtil::DecompressString("%%%"), std::runtime_error);
}
