// Feeds arbitrary text to the template reader, then builds what parses under an inactive root,
// so every component type's field reader runs on it (no Awake does). The data limits are on, set
// low so each run stays small. A template is refused with one TemplateError line naming the file;
// nothing else may escape.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "core/startup/GameWiring.h"
#include "engine/assets/DataLimits.h"
#include "engine/assets/FieldReader.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = [] {
        engine::Context context;
        return !WireGame(context, GameWiring::Of(GameWiring::Parts::Components));
    }();
    (void)registered;
    engine::Log::SetEnabled(false);
    engine::Log::Reset();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Context context;
    context.SetHeadless(true);
    engine::DataLimits::Current().maxGridCells = 64;
    engine::DataLimits::Current().maxInstantiateObjects = 2000;
    try {
        const engine::Template parsed = engine::Template::Parse(text, "fuzz.json", "Fuzz");
        engine::GameObject& holder = context.scene().CreateGameObject("FuzzRoot");
        holder.SetActive(false);
        engine::Instantiate(parsed, &holder.transform());
    } catch (const engine::TemplateError& e) {
        fuzzing::Check(fuzzing::IsOneLineNaming(e.what(), "fuzz.json"),
                       "an error is one line naming the file");
    }
    return 0;
}
