#include "screens/widgets/WidgetComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/audio/AudioClip.h"
#include "framework/ui/SpriteFrameAnimation.h"
#include "screens/widgets/AllUIMask.h"
#include "screens/widgets/BtnClickSound.h"
#include "screens/widgets/FrameAnimation.h"
#include "screens/widgets/SwitchToggle.h"
#include "screens/widgets/UICompatibility.h"
#include "screens/widgets/UIGallery.h"
#include "screens/widgets/UIHint.h"
#include "screens/widgets/UIMsgHint.h"
#include "screens/widgets/YoyoMove.h"

namespace {

void ReadFrames(NorkCore::FrameAnimationBase& a, const engine::FieldReader& f) {
    a.FPS = f.Float("FPS", a.FPS);
    if (a.FPS <= 0.0f) f.Fail("FPS", "must be above 0");
    a.SpriteFrames = f.Strings("SpriteFrames");
    a.AutoPlay = f.Bool("AutoPlay", a.AutoPlay);
    a.Loop = f.Bool("Loop", a.Loop);
}

}  // namespace

void RegisterWidgetComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& reg = engine::ComponentRegistry::Instance();
    reg.Register<UIMsgHint>("UIMsgHint", [](UIMsgHint& c, const engine::FieldReader& f) {
        c.hintTemplate = f.String("hintTemplate", c.hintTemplate);
    });
    reg.Register<UIHint>("UIHint", [](UIHint& c, const engine::FieldReader& f) {
        c.iniScal = f.Vec3("iniScal", c.iniScal);
        c.UpDic = f.Vec3("UpDic", c.UpDic);
        c.time1 = f.Float("time1", c.time1);
        c.time2 = f.Float("time2", c.time2);
        c.time3 = f.Float("time3", c.time3);
        if (c.time1 < 0 || c.time2 < 0 || c.time3 < 0) f.Fail("time1", "toast times must not be negative");
    });
    reg.Register<AllUIMask>("AllUIMask");
    reg.Register<BtnClickSound>("BtnClickSound", [](BtnClickSound& c, const engine::FieldReader& f) {
        for (const std::string& path : f.Strings("audioClips")) {
            if (auto clip = engine::AudioClip::Load(path)) c.audioClips.push_back(std::move(clip));
        }
    });
    reg.Register<FrameAnimation>("FrameAnimation",
                                 [](FrameAnimation& c, const engine::FieldReader& f) { ReadFrames(c, f); });
    reg.Register<NorkCore::SpriteFrameAnimation>(
        "SpriteFrameAnimation",
        [](NorkCore::SpriteFrameAnimation& c, const engine::FieldReader& f) { ReadFrames(c, f); });
    reg.Register<UICompatibility>("UICompatibility");
    reg.Register<YoyoMove>("YoyoMove", [](YoyoMove& c, const engine::FieldReader& f) {
        c.offset = f.Vec2("offset", c.offset);
        c.duration = f.Float("duration", c.duration);
        c.delay = f.Float("delay", c.delay);
        if (c.duration <= 0) f.Fail("duration", "must be above 0");
        if (c.delay < 0) f.Fail("delay", "must not be negative");
    });
    reg.Register<SwitchToggle>("SwitchToggle", [](SwitchToggle& c, const engine::FieldReader& f) {
        c.OffToggle = f.String("OffToggle", c.OffToggle);
        c.OnToggle = f.String("OnToggle", c.OnToggle);
        c.BgImage = f.String("BgImage", c.BgImage);
        c.DefaultOn = f.Bool("DefaultOn", c.DefaultOn);
    });
    reg.Register<UIGallery>("UIGallery", [](UIGallery& c, const engine::FieldReader& f) {
        c.listPath = f.String("listPath", c.listPath);
        c.joystickPath = f.String("joystickPath", c.joystickPath);
        c.thumbPath = f.String("thumbPath", c.thumbPath);
        c.fillPath = f.String("fillPath", c.fillPath);
        c.timerTextPath = f.String("timerTextPath", c.timerTextPath);
        c.sliderPath = f.String("sliderPath", c.sliderPath);
        c.sliderTextPath = f.String("sliderTextPath", c.sliderTextPath);
        c.snapTextPath = f.String("snapTextPath", c.snapTextPath);
        c.toastButtonPath = f.String("toastButtonPath", c.toastButtonPath);
        c.fadeButtonPath = f.String("fadeButtonPath", c.fadeButtonPath);
        c.compatibilityPath = f.String("compatibilityPath", c.compatibilityPath);
        c.listItemTemplate = f.String("listItemTemplate", c.listItemTemplate);
        c.listItemCount = f.Int("listItemCount", c.listItemCount);
        c.chineseToast = f.String("chineseToast", c.chineseToast);
        c.englishToast = f.String("englishToast", c.englishToast);
        c.toastInterval = f.Float("toastInterval", c.toastInterval);
        c.countdownTime = f.Float("countdownTime", c.countdownTime);
        if (c.toastInterval <= 0) f.Fail("toastInterval", "must be above 0");
        if (c.countdownTime <= 0) f.Fail("countdownTime", "must be above 0");
    });
}
