#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// The sections of the game-state dump (`--dump`). Each subsystem adds its own section under a
/// fixed name when it starts; the driver writes them in the order they were added.
class StateDump {
public:
    using Section = std::function<nlohmann::json()>;

    /// Adds or replaces the section `name`.
    void Add(std::string name, Section section);
    void Remove(const std::string& name);
    /// Every section plus the clocks (`frame`, `time`, `gameTime`, `timeScale`), `scene.roots`
    /// and `log`, as one JSON object.
    nlohmann::json Capture() const;

private:
    std::vector<std::pair<std::string, Section>> _sections;
};

}  // namespace engine
