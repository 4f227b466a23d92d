/*
 * Finds the named object in the current context's scene and offers the message to its components,
 * remembering whether one took it. A missing object and an untaken message both end in a warning
 * and false.
 */
#include "services/sdk/SceneMessage.h"

#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

bool SendSceneMessage(std::string_view objectName, std::string_view method, const std::string& arg) {
    engine::GameObject* target = engine::Context::Current().scene().Find(objectName);
    if (!target) {
        engine::Log::Warning("message {}(\"{}\"): no scene object named \"{}\"", method, arg, objectName);
        return false;
    }
    bool taken = false;
    // A handler may add components; the list is walked by index so that stays safe.
    for (std::size_t i = 0; i < target->components().size(); ++i) {
        // ReceiveMessage stands left of the ||, so it still runs after an earlier component has
        // taken the message.
        if (auto* receiver = dynamic_cast<IMessageReceiver*>(target->components()[i].get()))
            taken = receiver->ReceiveMessage(method, arg) || taken;
    }
    if (!taken) engine::Log::Warning("message {}(\"{}\") to \"{}\" has no receiver", method, arg, objectName);
    return taken;
}
