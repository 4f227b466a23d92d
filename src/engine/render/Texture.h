#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// An RGBA8 image in CPU memory, uploaded by the renderer on first use (and again after
/// `MarkChanged`). Rows run bottom to top, as GL reads them.
class Texture {
public:
    Texture(int width, int height);

    int width() const { return _width; }
    int height() const { return _height; }
    std::vector<std::uint8_t>& pixels() { return _pixels; }
    const std::vector<std::uint8_t>& pixels() const { return _pixels; }
    void MarkChanged() { ++_version; }
    std::uint64_t id() const { return _id; }
    std::uint64_t version() const { return _version; }

    /// Decodes a PNG file; null with the reason in `error` when it cannot.
    static std::shared_ptr<Texture> LoadPng(const std::filesystem::path& file, std::string* error = nullptr);
    /// A white disc fading out to its rim (the default particle).
    static std::shared_ptr<Texture> SoftDot(int size = 32);
    /// One white pixel (untextured draws).
    static std::shared_ptr<Texture> White();

private:
    int _width;
    int _height;
    std::vector<std::uint8_t> _pixels;
    std::uint64_t _id;
    std::uint64_t _version = 1;
};

}  // namespace engine
