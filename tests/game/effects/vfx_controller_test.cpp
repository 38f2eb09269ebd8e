/*
 * Bursts pieces and follows what flies from them to the goal icons on the interface. A part's
 * Execute raises MovingToUICount; once its shrink completes, the controller takes a star and a
 * picture from its pools for each matching goal, and a landing picture lowers both that goal and
 * the count. A part with no matching goal gives its count back instead. The fixture provides the
 * camera, the UI controller and a silent audio backend, and MakeVfx has to run before a part
 * bursts, since it wakes the controller with its pools.
 */
#include "game/effects/vfx_controller.h"

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/store/player_prefs.h"
#include "engine/ui/rect_transform.h"
#include "game/art/shape_art.h"
#include "game/core/content_catalog.h"
#include "game/core/theme.h"
#include "game/effects/effect_templates.h"
#include "game/effects/explosion_handler.h"
#include "game/effects/flight_target.h"
#include "game/effects/sprite_particle_handler.h"
#include "game/effects/star_handler.h"
#include "game/pieces/i_colorable.h"
#include "game/pieces/object_handler.h"
#include "game/play/goal_image_handler.h"
#include "game/play/ui_controller.h"
#include "tests/support/engine_test.h"
#include "tests/support/sound_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;
using VFXType = VFXController::VFXType;

// The theme is loaded from disk once, on the first call, and shared by later calls in the same
// run. It lives until the program ends, so the pointer MakeVfx hands to the controller stays
// valid. A failed load is reported only in the test that triggers it; later tests get whatever was
// filled in.
const Theme& ShippedTheme() {
  static const Theme theme = [] {
    Theme t;
    std::filesystem::path dir;
    std::string error;
    EXPECT_TRUE(ContentCatalog::DefaultDir(dir, error)) << error;
    EXPECT_TRUE(LoadTheme(dir / "theme.json", t, error)) << error;
    return t;
  }();
  return theme;
}

/// The least a burst part needs: a kind, a colour and a picture.
class TestPart final : public ObjectHandler, public IColorable {
 public:
  TestPart(::game::ObjectType type, ColorType color) : _color(color) { _objectType = type; }
  void SetColor(ColorType colorType) override { _color = colorType; }
  ColorType GetColor() const override { return _color; }

 private:
  ColorType _color;
};

class VfxTest : public test::EngineTest {
 protected:
  // The listener is given a pointer to a member of this fixture, so the backend has to be in place
  // before any sound, and TearDown has to clear it before the fixture is destroyed.
  void SetUp() override {
    engine::AudioListener::SetBackend(&audio);
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag(engine::Camera::kMainCameraTag);
    camera->transform().SetPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>();
    ui = GameObject::Create("UI")->AddComponent<UIController>();
  }
  void TearDown() override { engine::AudioListener::SetBackend(nullptr); }

  /// The controller with the shipped templates; `starCount` overrides the star pool size.
  void MakeVfx(int starCount = 20) {
    GameObject* templates = GameObject::Create("EffectTemplates");
    GameObject* holder = GameObject::Create("VFX");
    holder->SetActive(false);  // the pool list is filled before Awake
    vfx = holder->AddComponent<VFXController>();
    vfx->_container = &GameObject::Create("Effects")->transform();
    vfx->theme = &ShippedTheme();
    AddDefaultEffectPools(*vfx, templates);
    // The pools are built when the holder becomes active, so the count has to be changed between
    // filling the list and that moment.
    for (auto& data : vfx->_vfxPoolList) {
      if (data.Type == VFXType::StarParticle) data.PoolCount = starCount;
    }
    holder->SetActive(true);
  }

  // Places a goal at a screen pixel and registers it with the UI controller, where bursts find
  // their targets. A goal of colour None and type Rainbow counts red and blue parts alike. Five
  // are left to collect, so one landing shows as 4.
  GoalImageHandler* Icon(ColorType color, ObjectType type, engine::Vector2 screen) {
    GameObject* icon = GameObject::Create("Goal");
    icon->AddComponent<engine::RectTransform>();
    icon->transform().SetPosition({screen.x, screen.y, 0});
    auto* goal = icon->AddComponent<GoalImageHandler>();
    goal->colorType = color;
    goal->ObjectType = type;
    goal->currentValue = 5;
    ui->goalImageHandlers.push_back(goal);
    return goal;
  }

  TestPart* Part(ColorType color, ObjectType type = ObjectType::Default) {
    GameObject* object = GameObject::Create("Layer");
    object->transform().SetPosition({0.5f, -2, 0});
    object->AddComponent<engine::SpriteRenderer>(game::art::DiscSprite());
    auto* part = object->AddComponent<TestPart>(type, color);
    part->Init();
    return part;
  }

  std::vector<GameObject*> Active(VFXType type) const {
    std::vector<GameObject*> active;
    for (GameObject* o : vfx->TypeObjectPoolDictionary.at(type)) {
      if (o->activeSelf()) active.push_back(o);
    }
    return active;
  }

  /// Bursts `part` as a layer does and runs until its shrink has completed.
  void BurstAndComplete(TestPart& part, ColorType color) {
    // Execute brings the shrink and the flights but no explosion, so that has to be asked for
    // here.
    vfx->ShowExplosion(part.transform().position(), ObjectType::Default, color);
    part.Execute();
    ASSERT_TRUE(driver.RunUntil([&] { return !part.gameObject()->activeSelf(); }, 60));
  }

  engine::SilentAudioBackend audio;
  UIController* ui = nullptr;
  VFXController* vfx = nullptr;
};

TEST_F(VfxTest, PoolsAreBuiltInactiveAndHandOutIdleObjectsInOrder) {
  MakeVfx();
  EXPECT_EQ(VFXController::Instance, vfx);
  engine::Transform* container = vfx->TypeContainerDictionary.at(VFXType::DefaultExplosion);
  EXPECT_EQ(container->gameObject()->name(), "DefaultExplosion_Container");
  EXPECT_EQ(container->parent(), vfx->_container);
  for (const auto& [type, count] : {std::pair{VFXType::DefaultExplosion, 10},
                                    {VFXType::StarParticle, 20},
                                    {VFXType::NewGoalMesh, 20}}) {
    EXPECT_EQ(vfx->TypeObjectPoolDictionary.at(type).size(), static_cast<size_t>(count));
    EXPECT_TRUE(Active(type).empty());
  }

  const auto& pool = vfx->TypeObjectPoolDictionary.at(VFXType::DefaultExplosion);
  // The first idle object is handed out already active, which is why the second call gets pool[1].
  // Once pool[0] is hidden it is taken again, ahead of the untouched pool[2].
  EXPECT_EQ(vfx->GetDeactiveVFX(VFXType::DefaultExplosion), pool[0]);
  EXPECT_EQ(vfx->GetDeactiveVFX(VFXType::DefaultExplosion), pool[1]);
  EXPECT_TRUE(pool[1]->activeSelf());
  pool[0]->SetActive(false);
  EXPECT_EQ(vfx->GetDeactiveVFX(VFXType::DefaultExplosion), pool[0]);
  EXPECT_EQ(vfx->GetDeactiveVFX(VFXType::GoalMesh), nullptr);  // no pool of that type
}

TEST_F(VfxTest, RedBurstFliesOneStarAndOnePictureAndCountsTheGoalOnLanding) {
  engine::PlayerPrefs::SetInt("Sound", 1);
  MakeVfx();
  GoalImageHandler* red = Icon(ColorType::Red, ObjectType::Default, {450, 900});
  GoalImageHandler* blue = Icon(ColorType::Blue, ObjectType::Default, {350, 900});
  TestPart* part = Part(ColorType::Red);
  const ThemePreset& redPreset = ShippedTheme().themePresets[static_cast<int>(ColorType::Red)];

  BurstAndComplete(*part, ColorType::Red);
  const auto explosions = Active(VFXType::DefaultExplosion);
  ASSERT_EQ(explosions.size(), 1u);
  const auto* blast = explosions[0]->GetComponent<ExplosionHandler>()->beadBubbleBlast.get();
  EXPECT_EQ(blast->main.startColor, redPreset.beadColor);
  EXPECT_FALSE(blast->colorOverLifetime.enabled);
  EXPECT_EQ(audio.plays().size(), 1u);

  const auto stars = Active(VFXType::StarParticle);
  const auto pictures = Active(VFXType::NewGoalMesh);
  ASSERT_EQ(stars.size(), 1u);
  ASSERT_EQ(pictures.size(), 1u);
  const auto* star = stars[0]->GetComponent<StarHandler>();
  EXPECT_EQ(star->_goalImageHandler.get(), red);
  EXPECT_EQ(star->star->main.startColor, redPreset.trail.start);
  const auto* picture = pictures[0]->GetComponent<SpriteParticleHandler>();
  EXPECT_EQ(picture->_goalImageHandler.get(), red);
  EXPECT_EQ(picture->_spriteRenderer->sprite, part->SpriteRenderer()->sprite);
  EXPECT_FLOAT_EQ(pictures[0]->transform().localScale().x, 0.075f);
  // Only the picture is counted as on its way; the star flying beside it is not.
  EXPECT_EQ(ui->MovingToUICount, 1);

  // The flight takes 0.5 s. At 0.4 s the goal is still 5, and at 0.55 s it has dropped to 4, on
  // the red icon only.
  driver.RunSeconds(0.4);
  EXPECT_EQ(red->CurrentValue(), 5);
  EXPECT_TRUE(pictures[0]->activeSelf());
  driver.RunSeconds(0.15);  // the picture lands 0.5 s after the burst completed
  EXPECT_EQ(red->CurrentValue(), 4);
  EXPECT_EQ(blue->CurrentValue(), 5);
  EXPECT_EQ(ui->MovingToUICount, 0);
  EXPECT_FALSE(pictures[0]->activeSelf());
  const Vector3 target = FlightTarget(red->transform());
  EXPECT_NEAR((pictures[0]->transform().position() - target).Magnitude(), 0, 1e-3f);
  // Pixel 270 is where x is 0 and 96 pixels make one unit, so the icon at pixel 450 lies at 180 /
  // 96 = 1.875.
  EXPECT_NEAR(target.x, (450 - 270) / 96.0f, 1e-3f);  // screen pixels through the camera
  EXPECT_TRUE(stars[0]->activeSelf());                // it lingers 0.5 s at the icon

  driver.RunSeconds(0.6);
  for (VFXType type : {VFXType::DefaultExplosion, VFXType::StarParticle, VFXType::NewGoalMesh}) {
    EXPECT_TRUE(Active(type).empty()) << VFXController::Name(type);
  }
}

TEST_F(VfxTest, PartWithoutMatchingGoalFliesNothingAndGivesTheCountBack) {
  MakeVfx();
  GoalImageHandler* blue = Icon(ColorType::Blue, ObjectType::Default, {450, 900});
  // Starting from 3 shows that the part takes back only its own count. A reset to 0 would lose the
  // other flights.
  ui->MovingToUICount = 3;  // flights of earlier bursts still under way
  TestPart* part = Part(ColorType::Red);
  part->Execute();
  EXPECT_EQ(ui->MovingToUICount, 4);

  ASSERT_TRUE(driver.RunUntil([&] { return !part->gameObject()->activeSelf(); }, 60));
  EXPECT_EQ(ui->MovingToUICount, 3);
  EXPECT_TRUE(Active(VFXType::StarParticle).empty());
  EXPECT_TRUE(Active(VFXType::NewGoalMesh).empty());
  driver.RunSeconds(1);
  EXPECT_EQ(blue->CurrentValue(), 5);
}

TEST_F(VfxTest, BurstPlaneGivesItsFlightCountBackAtOnce) {
  MakeVfx();
  Icon(ColorType::Blue, ObjectType::Default, {450, 900});
  TestPart* plane = Part(ColorType::None, ObjectType::Plane);
  // The count goes up for a plane as for other parts, but no goal wants it, so it has to drop when
  // the shrink completes and not wait for a landing.
  plane->Execute();
  EXPECT_EQ(ui->MovingToUICount, 1);
  ASSERT_TRUE(driver.RunUntil([&] { return !plane->gameObject()->activeSelf(); }, 60));
  EXPECT_EQ(ui->MovingToUICount, 0) << "no goal waits for a plane, nor does the settling check";
  EXPECT_TRUE(Active(VFXType::NewGoalMesh).empty());
}

TEST_F(VfxTest, PartCountingForTwoGoalsKeepsTheFlightCountUpUntilBothPicturesLand) {
  MakeVfx();
  GoalImageHandler* red = Icon(ColorType::Red, ObjectType::Default, {450, 900});
  GoalImageHandler* any = Icon(ColorType::None, ObjectType::Rainbow, {150, 900});
  TestPart* part = Part(ColorType::Red);
  part->Execute();
  ASSERT_TRUE(driver.RunUntil([&] { return !part->gameObject()->activeSelf(); }, 60));
  EXPECT_EQ(Active(VFXType::NewGoalMesh).size(), 2u);
  // Execute counted one flight for the part. The second picture adds another, so the count cannot
  // reach 0 when the first of them lands.
  EXPECT_EQ(ui->MovingToUICount, 2) << "two pictures in the air";

  driver.RunSeconds(0.6);
  EXPECT_EQ(red->CurrentValue(), 4);
  EXPECT_EQ(any->CurrentValue(), 4);
  EXPECT_EQ(ui->MovingToUICount, 0);
}

TEST_F(VfxTest, EveryPictureLandingOnItsIconSoundsWithSoundOn) {
  test::SoundLog played;
  MakeVfx();
  Icon(ColorType::Red, ObjectType::Default, {450, 900});
  Icon(ColorType::None, ObjectType::Rainbow, {150, 900});
  // Each round takes one from the red icon and two from the any-colour icon, so after both rounds
  // they stand at 3 and 1, and neither runs out of its 5 during the test.
  for (int sound : {1, 0}) {
    SCOPED_TRACE("sound " + std::to_string(sound));
    engine::PlayerPrefs::SetInt("Sound", sound);
    played.Clear();
    TestPart* red = Part(ColorType::Red);    // counts for both icons
    TestPart* blue = Part(ColorType::Blue);  // counts for the any-colour icon only
    red->Execute();
    blue->Execute();
    ASSERT_TRUE(driver.RunUntil([&] { return !blue->gameObject()->activeSelf(); }, 60));
    EXPECT_EQ(played.Count("goal"), 0) << "not before the pictures land";
    driver.RunSeconds(0.6);
    // The red part lands on both icons and the blue part on one, which makes 3 sounds.
    EXPECT_EQ(played.Count("goal"), sound == 1 ? 3 : 0);
  }
}

TEST_F(VfxTest, MoreStarsThanThePoolHoldsGrowThePoolForGood) {
  MakeVfx(/*starCount=*/2);
  Icon(ColorType::Red, ObjectType::Default, {100, 900});
  Icon(ColorType::None, ObjectType::Rainbow, {250, 900});
  Icon(ColorType::Red, ObjectType::Default, {400, 900});
  TestPart* part = Part(ColorType::Red);

  // Three icons match the red part but the pool holds two stars, so a third is created. It joins
  // the pool under the same container and stays there after the flight.
  vfx->ShowStarParticle(part->transform().position(), *part);
  const auto& pool = vfx->TypeObjectPoolDictionary.at(VFXType::StarParticle);
  ASSERT_EQ(pool.size(), 3u);
  EXPECT_EQ(Active(VFXType::StarParticle).size(), 3u);
  EXPECT_EQ(pool[2]->parent(),
            vfx->TypeContainerDictionary.at(VFXType::StarParticle)->gameObject());
  // The colourless Rainbow goal takes its star colours from its object preset.
  const ThemePreset* rainbow = ShippedTheme().ObjectColorPreset(ObjectType::Rainbow);
  ASSERT_NE(rainbow, nullptr);
  // Stars are given out in the order of the icons, so pool[1] belongs to the Rainbow goal, the
  // second one created.
  EXPECT_EQ(pool[1]->GetComponent<StarHandler>()->starFlakes->main.startColor,
            rainbow->trailFlakes.start);

  driver.RunSeconds(1.2);
  EXPECT_TRUE(Active(VFXType::StarParticle).empty());
  EXPECT_EQ(pool.size(), 3u);
  EXPECT_EQ(vfx->GetDeactiveVFX(VFXType::StarParticle), pool[0]);
}

/// The colour a particle system shows: its sprite's colour over the sprite's opaque part (each
/// pixel weighted by its alpha) times the start colour it is tinted with.
engine::Color DrawnColour(const engine::ParticleSystem& system) {
  // Weighting by alpha keeps see-through pixels from pulling the average: a pixel at alpha 0.5
  // counts half as much as a solid one, and one at 0 not at all. The sums are divided by the total
  // weight, so the picture needs at least one pixel that is not fully transparent.
  const engine::Bitmap& bitmap = system.sprite->image().bitmap();
  float r = 0, g = 0, b = 0, weight = 0;
  for (int y = 0; y < bitmap.height; ++y) {
    for (int x = 0; x < bitmap.width; ++x) {
      const engine::Color c = bitmap.At(x, y).ToColor();
      r += c.r * c.a;
      g += c.g * c.a;
      b += c.b * c.a;
      weight += c.a;
    }
  }
  const engine::Color tint = system.main.startColor;
  return {r / weight * tint.r, g / weight * tint.g, b / weight * tint.b};
}

TEST_F(VfxTest, AFlyingStarShowsItsGoalsOwnColourBright) {
  MakeVfx();
  for (ColorType colour : {ColorType::Blue, ColorType::Purple, ColorType::Green}) {
    SCOPED_TRACE(std::string(ToString(colour)));
    // The last colour's icon must go, and its star is hidden at the end of the pass, so that just
    // one star is active each time.
    ui->goalImageHandlers.clear();
    Icon(colour, ObjectType::Default, {300, 900});
    TestPart* part = Part(colour);
    vfx->ShowStarParticle(part->transform().position(), *part);
    const auto stars = Active(VFXType::StarParticle);
    ASSERT_EQ(stars.size(), 1u);
    const engine::Color trail = ShippedTheme().themePresets[static_cast<int>(colour)].trail.start;
    const engine::Color drawn = DrawnColour(*stars[0]->GetComponent<StarHandler>()->star);
    // The trail colour itself, not darkened or shifted by a coloured picture under the tint
    // (a gold star in blue reads dark green).
    EXPECT_NEAR(drawn.r, trail.r, 0.05f);
    EXPECT_NEAR(drawn.g, trail.g, 0.05f);
    EXPECT_NEAR(drawn.b, trail.b, 0.05f);
    stars[0]->SetActive(false);
  }
}

TEST_F(VfxTest, PlaneStarFliesToTheSpawnPointOnlyWhenOneIsSet) {
  MakeVfx();
  TestPart* plane = Part(ColorType::None, ObjectType::Plane);
  // No icon exists in this test, so a plane's star can only be heading for the spawn point. While
  // none is set, no star is taken.
  vfx->ShowStarParticle(plane->transform().position(), *plane);
  EXPECT_TRUE(Active(VFXType::StarParticle).empty());

  GameObject* spawn = GameObject::Create("PlaneSpawn");
  spawn->transform().SetPosition({-2, -6, 0});
  vfx->planeSpawnPoint = &spawn->transform();
  vfx->ShowStarParticle(plane->transform().position(), *plane);
  const auto stars = Active(VFXType::StarParticle);
  ASSERT_EQ(stars.size(), 1u);
  const ThemePreset& blue = ShippedTheme().themePresets[static_cast<int>(ColorType::Blue)];
  EXPECT_EQ(stars[0]->GetComponent<StarHandler>()->star->main.startColor, blue.trail.start);
  // The spawn point is a place in the world, so the star must end at that very position, with no
  // conversion from screen pixels. At 0.55 s the 0.5 s flight is over.
  driver.RunSeconds(0.55);
  EXPECT_NEAR((stars[0]->transform().position() - Vector3{-2, -6, 0}).Magnitude(), 0, 1e-3f);
}

TEST_F(VfxTest, ExplosionsComeFromTheirKindsPoolAndSoundOnlyWithSoundOn) {
  MakeVfx();
  struct Case {
    ObjectType kind;
    bool shown;
    VFXType pool;
  };
  // Egg and Rainbow have no explosion. Their rows name the default pool to show that they do not
  // fall back to it, and they must be silent even with sound on.
  const Case cases[] = {{ObjectType::Default, true, VFXType::DefaultExplosion},
                        {ObjectType::Ice, true, VFXType::IceExplosion},
                        {ObjectType::Rock, true, VFXType::RockExplosion},
                        {ObjectType::Box, true, VFXType::BoxExplosion},
                        {ObjectType::Plane, true, VFXType::PlaneExplosion},
                        {ObjectType::Egg, false, VFXType::DefaultExplosion},
                        {ObjectType::Rainbow, false, VFXType::DefaultExplosion}};
  for (int sound : {1, 0}) {
    engine::PlayerPrefs::SetInt("Sound", sound);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(ToString(c.kind)) + " sound " + std::to_string(sound));
      audio.ClearPlays();
      const Vector3 at{1, 2, 0};
      vfx->ShowExplosion(at, c.kind, ColorType::Green);
      const auto active = Active(c.pool);
      EXPECT_EQ(active.size(), c.shown ? 1u : 0u);
      EXPECT_EQ(audio.plays().size(), c.shown && sound == 1 ? 1u : 0u);
      if (!active.empty()) {
        EXPECT_EQ(active[0]->transform().position(), at);
      }
      // The next case depends on this too: Egg and Rainbow look at the pool that Default used, and
      // a leftover explosion would count against them.
      driver.RunSeconds(1);  // each explosion ends and hides itself
      EXPECT_TRUE(Active(c.pool).empty());
    }
  }
}

}  // namespace
}  // namespace game
