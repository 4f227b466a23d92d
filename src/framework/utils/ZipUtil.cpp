/*
 * Packs and unpacks gzip data in memory with zlib, and wraps both directions in Base64 for texts.
 * Compress sizes its output in advance and runs in one call, while Decompress cannot know the size
 * and grows its output block by block. Both must end their zlib stream before leaving, also when
 * they throw.
 */
#include "framework/utils/ZipUtil.h"

#include <zlib.h>

#include <stdexcept>

#include "framework/utils/SystemUtil.h"

namespace NorkCore {
namespace {

constexpr int kGzipWindow = 15 + 16;  // 15-bit window, gzip header and trailer
constexpr std::size_t kBlock = 4096;

// Prefers the stream's own message, which is more specific than the general text for the code.
std::string ZError(const z_stream& s, int code) {
    if (s.msg) return s.msg;
    const char* m = zError(code);
    return m ? m : "zlib error";
}

}  // namespace

std::vector<std::uint8_t> ZipUtil::Compress(std::span<const std::uint8_t> data) {
    z_stream s{};
    int rc = deflateInit2(&s, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY);
    if (rc != Z_OK) throw std::runtime_error("gzip compress failed: " + ZError(s, rc));
    // deflateBound gives an upper limit for the compressed size, which lets a single deflate call
    // with Z_FINISH complete the stream.
    std::vector<std::uint8_t> out(deflateBound(&s, static_cast<uLong>(data.size())));
    s.next_in = const_cast<Bytef*>(data.data());
    s.avail_in = static_cast<uInt>(data.size());
    s.next_out = out.data();
    s.avail_out = static_cast<uInt>(out.size());
    rc = deflate(&s, Z_FINISH);
    const std::size_t written = out.size() - s.avail_out;
    // The message is fetched first and thrown only after deflateEnd, which would otherwise be
    // skipped and leak zlib's state.
    std::string error = rc == Z_STREAM_END ? std::string() : ZError(s, rc);
    deflateEnd(&s);
    if (!error.empty()) throw std::runtime_error("gzip compress failed: " + error);
    out.resize(written);
    return out;
}

std::vector<std::uint8_t> ZipUtil::Decompress(std::span<const std::uint8_t> data) {
    z_stream s{};
    int rc = inflateInit2(&s, kGzipWindow);
    if (rc != Z_OK) throw std::runtime_error("gzip decompress failed: " + ZError(s, rc));
    std::vector<std::uint8_t> out;
    std::uint8_t block[kBlock];
    s.next_in = const_cast<Bytef*>(data.data());
    s.avail_in = static_cast<uInt>(data.size());
    bool ended = false;
    while (true) {
        s.next_out = block;
        s.avail_out = kBlock;
        rc = inflate(&s, Z_NO_FLUSH);
        // The output is stored before the result is checked, since the call that reports the end
        // usually delivers data too.
        out.insert(out.end(), block, block + (kBlock - s.avail_out));
        if (rc == Z_STREAM_END) {
            ended = true;
            if (s.avail_in == 0) break;
            inflateReset(&s);  // another gzip member follows
            ended = false;
            continue;
        }
        // ended is still false here, so the check after the loop throws. Empty input takes this
        // way as well.
        if (rc == Z_BUF_ERROR && s.avail_in == 0) break;  // input ran out mid-stream
        if (rc != Z_OK) {
            std::string error = ZError(s, rc);
            inflateEnd(&s);
            throw std::runtime_error("gzip decompress failed: " + error);
        }
    }
    inflateEnd(&s);
    if (!ended) throw std::runtime_error("gzip decompress failed: unexpected end of data");
    return out;
}

std::string ZipUtil::CompressString(std::string_view str) {
    auto packed = Compress(std::span(reinterpret_cast<const std::uint8_t*>(str.data()), str.size()));
    return SystemUtil::ToBase64(packed);
}

std::string ZipUtil::DecompressString(std::string_view str) {
    std::vector<std::uint8_t> packed;
    try {
        packed = SystemUtil::FromBase64(str);
    } catch (const std::invalid_argument& e) {
        // invalid_argument is not a runtime_error, so it is translated to give callers one type to
        // catch.
        throw std::runtime_error(e.what());
    }
    auto bytes = Decompress(packed);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace NorkCore
