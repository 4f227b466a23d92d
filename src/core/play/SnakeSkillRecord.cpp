#include "core/play/SnakeSkillRecord.h"

#include "core/config/SnakeConfig.h"
#include "engine/log/Log.h"
#include "profile/PlayerManager.h"
#include "snake/Snake.h"
#include "tables/ModelManager.h"
#include "tables/snake_skill_apModel.h"
#include "tables/snake_skill_hpModel.h"
#include "tables/snake_skill_speedModel.h"
#include "tables/snake_skill_tail_speedModel.h"

bool SnakeSkillRecord::Apply(Snake& snake) {
    PlayerManager& player = PlayerManager::GetInstance();
    const auto& tables = Tables::ModelManager::Instance();
    const auto* hp = tables.getModel<Tables::snake_skill_hpModel>("snake_skill_hp", player.GethpLevel());
    const auto* speed =
        tables.getModel<Tables::snake_skill_speedModel>("snake_skill_speed", player.GetspeedLevel());
    const auto* tail = tables.getModel<Tables::snake_skill_tail_speedModel>("snake_skill_tail_speed",
                                                                            player.GettailspeedLevel());
    const auto* ap = tables.getModel<Tables::snake_skill_apModel>("snake_skill_ap", player.GetapLevel());
    if (!hp || !speed || !tail || !ap) {
        engine::Log::Error("no skill row for hp {}, speed {}, tail speed {} or attack {}",
                           player.GethpLevel(), player.GetspeedLevel(), player.GettailspeedLevel(),
                           player.GetapLevel());
        return false;
    }
    SnakeConfig& config = snake.GetSnakeCongfig();
    config.HP = hp->hp_value;
    config.Speed = speed->speed_value;
    config.FoldSpeed = tail->tail_speed_value;
    config.AP = static_cast<float>(ap->ap_value);
    return true;
}
