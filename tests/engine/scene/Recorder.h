/*
 * Turns engine callbacks into a readable trace for tests. Each override appends one line to a
 * journal owned by the test, so the order of lines is the order of calls, also across objects that
 * share a journal. Update and FixedUpdate are counted even when frame entries are switched off.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace scene_test {

/// Writes "<name> <callback>" to a shared journal for every callback it receives; optional
/// actions run inside Update.
class Recorder : public engine::Component {
public:
    // The journal is borrowed and used without a null check, so it must outlive the last callback.
    explicit Recorder(std::vector<std::string>* journal, bool recordFrames = true)
        : _journal(journal), _recordFrames(recordFrames) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override {
        ++fixedUpdates;
        if (_recordFrames) Note("FixedUpdate");
        if (onFixedUpdate) onFixedUpdate();
    }
    void Update() override {
        ++updates;
        if (_recordFrames) Note("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override {
        if (_recordFrames) Note("LateUpdate");
    }
    void OnDestroy() override { Note("OnDestroy"); }

    std::function<void()> onUpdate;
    std::function<void()> onFixedUpdate;
    int fixedUpdates = 0;
    int updates = 0;

private:
    void Note(const char* what) { _journal->push_back(gameObject().name() + " " + what); }
    std::vector<std::string>* _journal;
    bool _recordFrames;
};

}  // namespace scene_test
