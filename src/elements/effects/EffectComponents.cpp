#include "elements/effects/EffectComponents.h"

#include <nlohmann/json.hpp>

#include "elements/effects/ColorGradient.h"
#include "elements/effects/EatTailEffect.h"
#include "elements/effects/RotationComponent.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"

namespace {
/// An enumeration field written as its word or its number.
std::string Word(const engine::FieldReader& f, const char* key, const char* fallback) {
    // An integer becomes its decimal text, so 1 turns into "1" and takes the same branch as "Y". A
    // missing or non-integer field is left to String, which gets the fallback.
    auto it = f.Raw().find(key);
    if (it != f.Raw().end() && it->is_number_integer()) return std::to_string(it->get<int>());
    return f.String(key, fallback);
}
}  // namespace

void RegisterEffectComponents() {
    auto& reg = engine::ComponentRegistry::Instance();
    reg.Register<EatTailEffect>("EatTailEffect");
    reg.AllowCopyOfRead<EatTailEffect>("EatTailEffect", [](EatTailEffect&, const EatTailEffect&) {});
    reg.Register<RotationComponent>("RotationComponent",
                                    [](RotationComponent& r, const engine::FieldReader& f) {
                                        r._speed = f.Float("_speed", r._speed);
                                        const std::string axis = Word(f, "Axis", "Z");
                                        if (axis == "X" || axis == "0") {
                                            r.Axis = RotationAxis::X;
                                        } else if (axis == "Y" || axis == "1") {
                                            r.Axis = RotationAxis::Y;
                                        } else if (axis == "Z" || axis == "2") {
                                            r.Axis = RotationAxis::Z;
                                        } else {
                                            f.Fail("Axis", "must be X, Y or Z");
                                        }
                                        const std::string wise = Word(f, "RotationWise", "Clockwise");
                                        if (wise == "Clockwise" || wise == "0") {
                                            r.rotationWise = RotationWise::Clockwise;
                                        } else if (wise == "CounterClockWise" || wise == "1") {
                                            r.rotationWise = RotationWise::CounterClockWise;
                                        } else {
                                            f.Fail("RotationWise", "must be Clockwise or CounterClockWise");
                                        }
                                    });
    reg.Register<ColorGradient>("ColorGradient", [](ColorGradient& g, const engine::FieldReader& f) {
        g.Speed = f.Float("Speed", g.Speed);
        if (f.Has("ColorList")) {
            for (const std::string& text : f.Strings("ColorList")) {
                auto colour = engine::Color::ParseHtml(text);
                if (!colour) f.Fail("ColorList", "holds \"" + text + "\", not a colour like #RRGGBB");
                g.ColorList.push_back(*colour);
            }
        }
    });
}
