#pragma once
#include <memory>
#include <string_view>

#include "engine/input/GestureRecognizers.h"
#include "engine/scene/Component.h"

namespace engine {

/// Runs a set of gesture recognisers on a scene object: they see the input's pointer stream from
/// when the component is made, and their timed recognition runs in its Update.
class GestureDriver : public Component {
public:
    std::string_view TypeName() const override { return "GestureDriver"; }

    /// The recognisers (made on first use).
    GestureRecognizers& recognizers();

    void Update() override;
    void OnDestroy() override { _recognizers.reset(); }

private:
    std::unique_ptr<GestureRecognizers> _recognizers;
};

}  // namespace engine
