#pragma once
#include <string>
#include <string_view>

/// A component that takes messages by name, as the engine's message delivery hands them to named
/// scene objects (the Android bridge's callbacks arrive this way).
class IMessageReceiver {
public:
    virtual ~IMessageReceiver() = default;
    /// Runs the handler called `method` with its one string argument; false when there is none.
    virtual bool ReceiveMessage(std::string_view method, const std::string& arg) = 0;
};

/// Delivers a message to the active scene object named `objectName`: every component of it that
/// takes messages is offered it. A message nobody takes is logged as a warning; false then.
bool SendSceneMessage(std::string_view objectName, std::string_view method, const std::string& arg);
