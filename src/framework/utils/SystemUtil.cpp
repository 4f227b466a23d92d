/*
 * Hashes bytes and files, translates Base64, re-encodes text and walks directories, using
 * OpenSSL's EVP calls, iconv and std::filesystem. Text on its way to Base64 passes through Convert
 * and then ToBase64; on the way back it passes through FromBase64 and then Convert with the
 * encodings swapped. Digest failures and malformed Base64 leave as exceptions, a failed
 * re-encoding hands the input back, and the directory functions work with error codes and report
 * through their return value. The calls keep no state between them, so they can come in any order.
 */
#include "framework/utils/SystemUtil.h"

#include <iconv.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <system_error>

namespace NorkCore {
namespace {

namespace fs = std::filesystem;

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// ERR_get_error takes the oldest entry off the calling thread's error queue, so call this once per
// failure and keep the text. An empty queue gives the fixed message.
std::string OpenSslError() {
    unsigned long e = ERR_get_error();
    if (e == 0) return "digest failed";
    char buf[256];
    ERR_error_string_n(e, buf, sizeof buf);
    return buf;
}

// Writes the high four bits of each byte first: 0x3f gives 3, then 15, hence "3f".
std::string Hex(const unsigned char* d, unsigned n) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (unsigned i = 0; i < n; ++i) {
        out.push_back(digits[d[i] >> 4]);
        out.push_back(digits[d[i] & 15]);
    }
    return out;
}

// Owns the digest context so that each throw in GetMD5HashFromFile still frees it. The pointer is
// null when the allocation failed, which the user of this type has to check; freeing null does
// nothing. Do not copy it, as both copies would free the same context.
struct MdCtx {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    ~MdCtx() { EVP_MD_CTX_free(ctx); }
};

// Names as callers write them mapped to iconv's; the 16- and 32-bit forms carry no byte order
// mark and default to little endian.
std::string IconvName(std::string_view codeType) {
    // Only the comparison uses the lower-case form. A name that is not listed, such as "gb2312",
    // goes to iconv exactly as the caller wrote it.
    std::string n = Lower(codeType);
    if (n == "utf8") return "UTF-8";
    if (n == "unicode" || n == "utf-16" || n == "utf16") return "UTF-16LE";
    if (n == "bigendianunicode") return "UTF-16BE";
    if (n == "utf-32" || n == "utf32") return "UTF-32LE";
    if (n == "ascii" || n == "us-ascii") return "ASCII";
    return std::string(codeType);
}

// Re-encodes bytes between two encodings; false when the encoding is unknown or the bytes do
// not fit it.
bool Convert(std::string_view from, std::string_view to, std::string_view in, std::string& out) {
    // iconv_open takes the target encoding first and the source second, the reverse of this
    // function's own parameters.
    iconv_t cd = iconv_open(IconvName(to).c_str(), IconvName(from).c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    std::string result;
    // The extra 16 bytes keep the buffer usable for very short input and for the final flush,
    // which also runs when the input is empty. Five bytes of input get a buffer of 36.
    std::vector<char> buf(in.size() * 4 + 16);
    // iconv's signature wants a non-const pointer, though it only advances the pointer and does
    // not write to the input.
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    bool ok = true;
    while (inLeft > 0) {
        char* outPtr = buf.data();
        std::size_t outLeft = buf.size();
        std::size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        // The output is kept before the result is examined, because iconv may have converted part
        // of the input before it reports an error. On E2BIG the input pointer and count have
        // already moved on, so the next round resumes there with an emptied buffer.
        result.append(buf.data(), buf.size() - outLeft);
        if (r == static_cast<std::size_t>(-1)) {
            if (errno == E2BIG) continue;
            // What remains is a byte sequence that is invalid or cut short, or a character the
            // target encoding cannot hold.
            ok = false;
            break;
        }
    }
    if (ok) {
        char* outPtr = buf.data();
        std::size_t outLeft = buf.size();
        // A null input makes iconv write whatever returns a stateful encoding, such as
        // ISO-2022-JP, to its initial state. Without this step such a text could end in a shifted
        // state.
        if (iconv(cd, nullptr, nullptr, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) ok = false;
        result.append(buf.data(), buf.size() - outLeft);
    }
    iconv_close(cd);
    // The caller's string is replaced only on success and otherwise keeps its old content.
    if (ok) out = std::move(result);
    return ok;
}

// Gives 0 to 63, or -1 for a character outside the alphabet: 'b' is 27 and '0' is 52. '=' also
// gives -1, so the caller must deal with padding before asking.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Brings each entry to the form CopyTree compares with, lower case with a leading dot, and drops
// empty ones: " .Meta; tmp;" becomes ".meta" and ".tmp". After a trailing separator start equals
// the list's size, where substr is still valid and yields an empty part.
std::vector<std::string> ExtensionList(std::string_view list) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t pos = list.find(';', start);
        std::string_view part =
            list.substr(start, pos == std::string_view::npos ? std::string_view::npos : pos - start);
        while (!part.empty() && std::isspace(static_cast<unsigned char>(part.front()))) part.remove_prefix(1);
        while (!part.empty() && std::isspace(static_cast<unsigned char>(part.back()))) part.remove_suffix(1);
        if (!part.empty()) out.push_back(part.front() == '.' ? Lower(part) : "." + Lower(part));
        if (pos == std::string_view::npos) break;
        start = pos + 1;
    }
    return out;
}

// Copies one directory level and calls itself for the subdirectories. A file that fails does not
// stop the rest, it only turns the result false; a directory that cannot be created or opened ends
// its own level at once.
bool CopyTree(const fs::path& src, const fs::path& dst, const std::vector<std::string>& excluded) {
    std::error_code ec;
    fs::create_directories(dst, ec);
    if (ec) return false;
    bool ok = true;
    fs::directory_iterator it(src, ec), end;
    if (ec) return false;
    for (; it != end; it.increment(ec)) {
        if (ec) return false;
        const fs::path& p = it->path();
        if (it->is_directory(ec)) {
            // The recursive call stands left of && so that it still runs after an earlier failure.
            ok = CopyTree(p, dst / p.filename(), excluded) && ok;
        } else if (it->is_regular_file(ec)) {
            // extension() gives the last suffix only, so "a.tar.gz" is compared as ".gz". A name
            // without a suffix gives an empty string, which the list never holds, so such a file
            // is copied.
            const std::string ext = Lower(p.extension().string());
            if (std::find(excluded.begin(), excluded.end(), ext) != excluded.end()) continue;
            fs::copy_file(p, dst / p.filename(), fs::copy_options::overwrite_existing, ec);
            if (ec) ok = false;
        }
        if (ec) ok = false;
    }
    return ok;
}

}  // namespace

std::string SystemUtil::GetMD5HashFromFile(const std::string& filePath) {
    std::ifstream in(filePath, std::ios::binary);
    if (!in) {
        throw std::runtime_error("get md5 from path " + filePath + " fail,error:" + std::strerror(errno));
    }
    MdCtx md;
    if (!md.ctx || EVP_DigestInit_ex(md.ctx, EVP_md5(), nullptr) != 1) {
        throw std::runtime_error("get md5 from path " + filePath + " fail,error:" + OpenSslError());
    }
    char buf[65536];
    // The file goes through one context in blocks, so memory use does not grow with its size. The
    // last read usually falls short and puts the stream in a failed state, yet gcount still tells
    // how many bytes arrived, and these are hashed before the loop tests the stream again.
    while (in) {
        in.read(buf, sizeof buf);
        if (in.gcount() > 0 && EVP_DigestUpdate(md.ctx, buf, static_cast<std::size_t>(in.gcount())) != 1) {
            throw std::runtime_error("get md5 from path " + filePath + " fail,error:" + OpenSslError());
        }
    }
    // The loop ends the same way at the end of the file and on a read error; bad() tells the two
    // apart, so a digest of half a file is not returned.
    if (in.bad()) throw std::runtime_error("get md5 from path " + filePath + " fail,error:read error");
    // The array has room for the largest digest OpenSSL supports. For MD5, n comes back as 16,
    // which Hex turns into 32 characters.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned n = 0;
    if (EVP_DigestFinal_ex(md.ctx, digest, &n) != 1) {
        throw std::runtime_error("get md5 from path " + filePath + " fail,error:" + OpenSslError());
    }
    return Hex(digest, n);
}

std::string SystemUtil::GetMD5(std::span<const std::uint8_t> data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned n = 0;
    if (EVP_Digest(data.data(), data.size(), digest, &n, EVP_md5(), nullptr) != 1) {
        throw std::runtime_error("get md5 fail,error:" + OpenSslError());
    }
    return Hex(digest, n);
}

std::string SystemUtil::GetMD5(std::string_view data) {
    return GetMD5(std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()));
}

std::string SystemUtil::ToBase64(std::span<const std::uint8_t> bytes) {
    // EVP_EncodeBlock takes an int length: whole groups of three bytes at a time keep it small
    // and join without padding in between.
    constexpr std::size_t kChunk = 3u << 20;
    // Four characters for each group of three bytes, counting a group only begun: 5 bytes give 7 /
    // 3 * 4 = 8, plus one.
    std::string out((bytes.size() + 2) / 3 * 4 + 1, '\0');  // room for the NUL it writes last
    std::size_t written = 0;
    for (std::size_t at = 0; at < bytes.size(); at += kChunk) {
        const std::size_t n = std::min(kChunk, bytes.size() - at);
        // The returned length leaves out the terminating NUL, so the next chunk starts on top of
        // it and the final resize cuts off the last one.
        written += static_cast<std::size_t>(EVP_EncodeBlock(
            reinterpret_cast<unsigned char*>(out.data() + written), bytes.data() + at, static_cast<int>(n)));
    }
    out.resize(written);
    return out;
}

// Decoding stays ours: OpenSSL's EVP_DecodeBlock rejects white space inside the text, keeps the
// padding's zero bytes in its result, and accepts text with data after the padding ("ab=c",
// "aGVsbG8=aGVs") or too much of it ("a==="), all of which the save format and its tests rule out.
std::vector<std::uint8_t> SystemUtil::FromBase64(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (!std::isspace(static_cast<unsigned char>(c))) clean.push_back(c);
    }
    // The loop below reads four characters per round without checking the range again, and relies
    // on this test.
    if (clean.size() % 4 != 0)
        throw std::invalid_argument("invalid Base64 text: length is not a multiple of 4");
    std::vector<std::uint8_t> out;
    out.reserve(clean.size() / 4 * 3);
    for (std::size_t i = 0; i < clean.size(); i += 4) {
        const bool last = i + 4 == clean.size();
        int pad = 0;
        std::uint32_t v = 0;
        for (int k = 0; k < 4; ++k) {
            char c = clean[i + k];
            int d;
            // '=' counts as padding only in the third or fourth place of the last group. Elsewhere
            // it falls through to Base64Value and is rejected as a bad character.
            if (c == '=' && last && k >= 2) {
                d = 0;
                ++pad;
            } else {
                if (pad > 0) throw std::invalid_argument("invalid Base64 text: data after padding");
                d = Base64Value(c);
                if (d < 0)
                    throw std::invalid_argument(std::string("invalid Base64 text: bad character '") + c +
                                                "'");
            }
            // Four values of six bits build one 24-bit number. For "TQ==" these are 19, 16, 0 and
            // 0, giving 0x4D0000: the first byte is 0x4D, and the two padding marks suppress the
            // other two.
            v = (v << 6) | static_cast<std::uint32_t>(d);
        }
        out.push_back(static_cast<std::uint8_t>(v >> 16));
        if (pad < 2) out.push_back(static_cast<std::uint8_t>((v >> 8) & 255));
        if (pad < 1) out.push_back(static_cast<std::uint8_t>(v & 255));
    }
    return out;
}

std::string SystemUtil::EncodeBase64(std::string_view code, std::string_view codeType) {
    std::string bytes;
    // Convert takes the source encoding first. "A" in "utf-16" becomes the bytes 41 00, and so
    // "QQA=".
    if (!Convert("UTF-8", codeType, code, bytes)) return std::string(code);
    return ToBase64(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::string SystemUtil::DecodeBase64(std::string_view code, std::string_view codeType) {
    std::vector<std::uint8_t> bytes = FromBase64(code);
    std::string text;
    // The encodings are swapped compared with EncodeBase64, so "QQA=" read as "utf-16" gives "A"
    // again.
    if (!Convert(codeType, "UTF-8",
                 std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), text)) {
        return std::string(code);
    }
    return text;
}

bool SystemUtil::CopyDirectory(const std::string& sourcePath, const std::string& destPath,
                               std::string_view excludeExtensions) {
    std::error_code ec;
    // A source that is missing or not a directory is refused before anything is created at the
    // destination.
    if (!fs::is_directory(sourcePath, ec)) return false;
    return CopyTree(sourcePath, destPath, ExtensionList(excludeExtensions));
}

std::uint64_t SystemUtil::GetDirectorySize(const std::string& dirPath) {
    std::error_code ec;
    if (!fs::is_directory(dirPath, ec)) return 0;
    std::uint64_t total = 0;
    // An error while walking ends the loop, and the total reached so far is returned. By default
    // the iterator does not descend into symbolic links to directories.
    for (fs::recursive_directory_iterator it(dirPath, ec), end; !ec && it != end; it.increment(ec)) {
        // A separate code for each entry, because an error stored in ec would end the whole walk
        // over one unreadable file.
        std::error_code fe;
        if (it->is_regular_file(fe)) {
            auto size = it->file_size(fe);
            if (!fe) total += size;
        }
    }
    return total;
}

}  // namespace NorkCore
