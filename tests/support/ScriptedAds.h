#pragma once
#include <string>
#include <utility>
#include <vector>

#include "services/ads/NORKAdsManager.h"

/// An ad network whose readiness and answers a test scripts. A shown video answers at once with
/// `answer`, or, with `Answer::Never`, keeps its callback in `pending` so the test can answer it
/// late, twice, or not at all (the network that never calls back).
class ScriptedAds : public NORKAdsManager::Provider {
public:
    enum class Answer { Complete, Failed, Never };

    /// Installs a new scripted network into the current run's facade; it lives as long as the run.
    static ScriptedAds& Install() {
        auto owned = std::make_unique<ScriptedAds>();
        ScriptedAds& ads = *owned;
        NORKAdsManager::Instance().SetProvider(std::move(owned));
        return ads;
    }

    bool ready = true;
    Answer answer = Answer::Complete;
    /// Placement ids of the videos asked for, in order.
    std::vector<std::string> shown;
    /// Callbacks of videos that have not answered.
    std::vector<AdBack> pending;

    bool IsReady(const std::string&) override { return ready; }
    void Show(AdBack back, const std::string& codeId) override {
        shown.push_back(codeId);
        switch (answer) {
            case Answer::Complete:
                back(AdsResult::Complete, "");
                break;
            case Answer::Failed:
                back(AdsResult::Failed, "scripted failure");
                break;
            case Answer::Never:
                pending.push_back(std::move(back));
                break;
        }
    }
    /// Answers every pending video with `result` (they stay pending, so they can answer again).
    void AnswerPending(AdsResult result) {
        for (const AdBack& back : std::vector<AdBack>(pending)) back(result, "late answer");
    }
    /// Answers every pending video with `result`, once: they are no longer pending.
    void AnswerPendingOnce(AdsResult result) {
        std::vector<AdBack> backs = std::move(pending);
        pending.clear();
        for (const AdBack& back : backs) back(result, "late answer");
    }
};
