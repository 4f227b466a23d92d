/*
 * Ties the ad components' type names to their C++ classes and, for three of them, sets how fields
 * read from an asset reach the new component. Each reader passes the member's current value as the
 * fallback, so a field the asset leaves out keeps the default from the class.
 */
#include "services/ads/AdsComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "services/ads/Ads4399Manager.h"
#include "services/ads/ChuanShanJiaAdsManager.h"
#include "services/ads/NORKAdsManager.h"
#include "services/ads/VantaAdsManager.h"
#include "services/sdk/AdVideoOverlay.h"

void RegisterAdsComponents() {
    auto& reg = engine::ComponentRegistry::Instance();
    reg.Register<NORKAdsManager>("NORKAdsManager", [](NORKAdsManager& c, const engine::FieldReader& f) {
        c.VantaAndroidGameId = f.String("VantaAndroidGameId", c.VantaAndroidGameId);
        c.VantaIosGameId = f.String("VantaIosGameId", c.VantaIosGameId);
        c.appidsFor4399 = f.String("appidsFor4399", c.appidsFor4399);
        // The list reads take no fallback, so `Has` guards them: a list that is absent leaves the
        // member alone.
        if (f.Has("AdsPosIDsFor4399")) c.AdsPosIDsFor4399 = f.Strings("AdsPosIDsFor4399");
        if (f.Has("CSJAndroidCodeIDs")) c.CSJAndroidCodeIDs = f.Strings("CSJAndroidCodeIDs");
        if (f.Has("CSJIosCodeIDs")) c.CSJIosCodeIDs = f.Strings("CSJIosCodeIDs");
    });
    reg.Register<VantaAdsManager>("VantaAdsManager", [](VantaAdsManager& c, const engine::FieldReader& f) {
        c.testMode = f.Bool("testMode", c.testMode);
        c.myPlacementId = f.String("myPlacementId", c.myPlacementId);
    });
    // These two have no reader, because `NORKAdsManager::Initi` hands them their ids from its own
    // fields.
    reg.Register<Ads4399Manager>("Ads4399Manager");
    reg.Register<ChuanShanJiaAdsManager>("ChuanShanJiaAdsManager");
    reg.Register<AdVideoOverlay>("AdVideoOverlay", [](AdVideoOverlay& c, const engine::FieldReader& f) {
        c.CloseButton = f.String("CloseButton", c.CloseButton);
        c.Card = f.String("Card", c.Card);
        c.Caption = f.String("Caption", c.Caption);
        c.CountDown = f.String("CountDown", c.CountDown);
    });
}
