#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace NorkCore {

/// MD5 digests, Base64 in a named character encoding, and directory copy and size.
class SystemUtil {
public:
    /// Lower-case hexadecimal MD5 of a file; throws std::runtime_error
    /// "get md5 from path <path> fail,error:<cause>" when it cannot be read.
    static std::string GetMD5HashFromFile(const std::string& filePath);
    /// Lower-case hexadecimal MD5 of the bytes; throws "get md5 fail,error:<cause>" on failure.
    static std::string GetMD5(std::span<const std::uint8_t> data);
    static std::string GetMD5(std::string_view data);

    /// Base64 of the (UTF-8) text re-encoded in the named character encoding ("utf-8", "utf-16",
    /// "gb2312", ...); the input itself when the encoding is unknown or cannot hold the text.
    static std::string EncodeBase64(std::string_view code, std::string_view codeType = "utf-8");
    /// Decodes Base64 (invalid Base64 throws std::invalid_argument), then the bytes from the named
    /// encoding into UTF-8; the input itself when that second step fails.
    static std::string DecodeBase64(std::string_view code, std::string_view codeType = "utf-8");

    /// Standard Base64 with padding.
    static std::string ToBase64(std::span<const std::uint8_t> bytes);
    /// Strict Base64 decoding (white space ignored); throws std::invalid_argument for bad text.
    static std::vector<std::uint8_t> FromBase64(std::string_view text);

    /// Copies every file whose extension is not in the ";"-separated list (".meta;.tmp"; the dot
    /// is optional, case ignored) into destPath, overwriting, recursing into subdirectories and
    /// creating what is missing; false when anything failed.
    static bool CopyDirectory(const std::string& sourcePath, const std::string& destPath,
                              std::string_view excludeExtensions = {});
    /// Total size in bytes of all files below the directory; 0 when it does not exist.
    static std::uint64_t GetDirectorySize(const std::string& dirPath);
};

}  // namespace NorkCore
