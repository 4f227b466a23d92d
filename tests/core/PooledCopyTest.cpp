#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/pool/ObjectPool.h"
#include "core/stage/StageTestContext.h"
#include "elements/monster/Monster.h"
#include "elements/stars/AwardStar.h"
#include "elements/stars/StarFallComponent.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Animation.h"
#include "engine/render/Material.h"
#include "engine/render/RendererComponent.h"
#include "framework/audio/SoundHelp.h"
#include "units/LookAtMoverCD.h"
#include "units/TrackTargetCD.h"

namespace {

// A tree as it stands after waking: structure, placement, flags, every component's type and
// enabled flag, and the settings of the types the pool's copies carry.
std::string Describe(const engine::GameObject& go) {
    const engine::Transform& tr = go.transform();
    const engine::Vector3 p = tr.localPosition(), s = tr.localScale(), e = tr.localEulerAngles();
    std::string out = fmt::format(
        "{} tag={} layer={} active={}/{} pos=({},{},{}) scale=({},{},{}) rot=({:.3f},{:.3f},{:.3f})",
        go.name(), go.tag(), go.layer(), go.activeSelf(), go.activeInHierarchy(), p.x, p.y, p.z, s.x, s.y,
        s.z, e.x, e.y, e.z);
    for (const auto& c : go.components()) {
        const engine::Component* k = c.get();
        out += fmt::format("\n  {} enabled={}", k->TypeName(), k->enabled());
        if (auto* b = dynamic_cast<const engine::Rigidbody*>(k)) {
            out +=
                fmt::format(" mass={} gravity={} kinematic={} constraints={} drag={} angular={}", b->mass(),
                            b->useGravity(), b->isKinematic(), b->constraints(), b->drag(), b->angularDrag());
        } else if (auto* sc = dynamic_cast<const engine::SphereCollider*>(k)) {
            out += fmt::format(" radius={} trigger={} center=({},{},{})", sc->radius(), sc->isTrigger(),
                               sc->center().x, sc->center().y, sc->center().z);
        } else if (auto* m = dynamic_cast<const Monster*>(k)) {
            out += fmt::format(" attackInterval={} hp={} ap={} scale={}", m->attackInterval, m->hp, m->ap,
                               m->monsterSacle);
        } else if (auto* a = dynamic_cast<const AwardStar*>(k)) {
            out += fmt::format(" stars={} {} {} {} {} {} {}", a->backupCount, a->star_blueCount,
                               a->star_greenCount, a->star_rbCount, a->star_redCount, a->starCount,
                               a->whiteCount);
        } else if (auto* au = dynamic_cast<const engine::AudioSource*>(k)) {
            out +=
                fmt::format(" clip={} volume={} pitch={} loop={} playOnAwake={} playing={}", bool(au->clip),
                            au->volume(), au->pitch(), au->loop, au->playOnAwake, au->isPlaying());
        } else if (auto* sh = dynamic_cast<const NorkCore::SoundHelp*>(k)) {
            out += fmt::format(" clips={}", sh->audioClips.size());
        } else if (auto* an = dynamic_cast<const engine::Animation*>(k)) {
            out += fmt::format(" clip={} clips={} auto={}", bool(an->clip), an->clips.size(),
                               an->playAutomatically);
        } else if (auto* r = dynamic_cast<const engine::RendererComponent*>(k)) {
            const engine::Color colour =
                r->sharedMaterial() ? r->sharedMaterial()->GetColor("_MainColor") : engine::Color{};
            out += fmt::format(" colour=({},{},{},{})", colour.r, colour.g, colour.b, colour.a);
        } else if (auto* f = dynamic_cast<const MovementTrack::StarFallComponent*>(k)) {
            out += fmt::format(" fall={} {} {} {} {}", f->Acc, f->InitSpeed, f->Reduction, f->ShootSpeed,
                               f->Rangspeed);
        } else if (auto* l = dynamic_cast<const LookAtMoverCD*>(k)) {
            out += fmt::format(" maxSpeed={}", l->MaxSpeed);
        } else if (auto* tt = dynamic_cast<const TrackTargetCD*>(k)) {
            out += fmt::format(" radius={} out={}", tt->radius, tt->radiusOut);
        }
    }
    out += "\n";
    for (engine::Transform* child : tr.children()) out += Describe(child->gameObject());
    return out;
}

}  // namespace

// The pool stocks up by cloning one unwoken copy of each template; every template it clones must
// come out as building it again would, once woken.
TEST(PooledCopyTest, AClonedStockObjectEqualsAFreshlyBuiltOne) {
    StageTestContext s;
    s.Start();
    ObjectPool& pool = ObjectPool::Instance();
    pool.Init();
    std::vector<std::string> paths;
    for (const std::string& name : pool.MonsterNames())
        paths.push_back("SceneObject/Monster/MonsterUseing/" + name);
    for (const std::string& name : pool.StarNames()) paths.push_back("SceneObject/Star/" + name);
    const std::size_t mustClone = paths.size();
    for (const char* p :
         {"SceneObject/Stone/normal_stone", "Effect/monster_appear01", "Effect/bomb", "Effect/xijun_zibao2",
          "Effect/get_star", "Effect/star_to_ui", "Effect/eat_tail", "Effect/stone_break"}) {
        paths.push_back(p);
    }
    ASSERT_GT(mustClone, 10u);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i]);
        auto tmpl = engine::Resources::Load(paths[i]);
        ASSERT_NE(tmpl, nullptr);
        engine::GameObject* master = engine::InstantiateInactive(tmpl, pool.effectParent());
        ASSERT_NE(master, nullptr);
        engine::GameObject* clone = engine::CloneBuilt(*master, pool.effectParent());
        if (i < mustClone) {
            ASSERT_NE(clone, nullptr) << "monsters and stars are stocked by cloning";
        } else if (!clone) {
            continue;  // built from its template each time
        }
        clone->SetActive(tmpl->active());
        // Built from the template object itself, so every component is read from its fields.
        engine::GameObject* built = engine::Instantiate(*tmpl, pool.effectParent());
        ASSERT_NE(built, nullptr);
        EXPECT_EQ(Describe(*clone), Describe(*built));
        for (auto* go : {master, clone, built}) s.ctx.scene().DestroyImmediate(go);
    }
}
