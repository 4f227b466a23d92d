/*
 * Ties a command to its unit's executor: found or created before the attach, joined after it, left
 * before destruction.
 */
#include "units/CmdAffect.h"

#include "engine/log/Log.h"
#include "units/CmdExecuterAffect.h"
#include "units/GS2System.h"

namespace GS2 {

void CmdAffect::Initial(AffectData&) {
    unit = target;
    Unit* owner = unit.Get();
    if (!owner) return;
    CmdExecuterAffect* executer = owner->GetAffet<CmdExecuterAffect>();
    if (!executer) {
        executer =
            dynamic_cast<CmdExecuterAffect*>(GS2System::AddAffect(*owner, "GS2.CmdExecuterAffect", nullptr));
    }
    // Stays null if no executor could be made, which InitialAfterAttach then logs instead of
    // joining.
    executerAff = executer;
}

AffectBase* CmdAffect::InitialAfterAttach(AffectData&) {
    if (CmdExecuterAffect* executer = executerAff.Get()) {
        executer->AddCmd(*this);
        InitialCmdAfter();
    } else {
        engine::Log::Error("unit {}: command {} has no executor", name(), TypeName());
    }
    return nullptr;
}

void CmdAffect::ReturnGo() {
    // Must come before the base call, so that the executor stops and drops the command first.
    if (CmdExecuterAffect* executer = executerAff.Get()) executer->ReturnGoCmd(*this);
    AffectBase::ReturnGo();
}

}  // namespace GS2
