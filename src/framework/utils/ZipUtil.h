#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace NorkCore {

/// gzip compression of bytes and texts (texts travel as Base64 of the gzip of their UTF-8 bytes).
/// Failures throw std::runtime_error carrying the cause.
class ZipUtil {
public:
    static std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> data);
    /// Decompresses gzip data (several concatenated members are read one after another).
    static std::vector<std::uint8_t> Decompress(std::span<const std::uint8_t> data);
    static std::string CompressString(std::string_view str);
    static std::string DecompressString(std::string_view str);
};

}  // namespace NorkCore
