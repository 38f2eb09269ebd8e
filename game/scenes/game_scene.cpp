/*
 * Assembles the whole game scene in code and connects its parts. The builder sets up the shared
 * theme and goal pictures, then makes the event hub, the board, the managers, the HUD, the popups
 * and the home screen. Each of these builders returns a struct of pointers, which is copied into
 * the fields of the components that use them. The order matters twice over: components wake in the
 * order they are made, and a part can only be wired once the builder that returns it has run. The
 * helpers above the builder bake pictures or wire one group of components each.
 */
#include "game/scenes/game_scene.h"

#include "engine/core/log.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/art/chain_art.h"
#include "game/art/obstacle_art.h"
#include "game/art/piece_art.h"
#include "game/art/prop_art.h"
#include "game/art/shape_art.h"
#include "game/art/ui_art.h"
#include "game/boosters/bomb_controller.h"
#include "game/boosters/plane_controller.h"
#include "game/boosters/plane_template.h"
#include "game/boosters/powerup_manager.h"
#include "game/boosters/rainbow_controller.h"
#include "game/core/content_catalog.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/core/global_variables.h"
#include "game/core/grid_manager.h"
#include "game/core/level_controller.h"
#include "game/core/level_manager.h"
#include "game/dailyspin/daily_luck_manager.h"
#include "game/difficulty/dynamic_difficulty_controller.h"
#include "game/economy/coin_manager.h"
#include "game/effects/effect_templates.h"
#include "game/effects/vfx_controller.h"
#include "game/layouts/chain_layout.h"
#include "game/lives/heart_countdown_manager.h"
#include "game/lives/heart_system_manager.h"
#include "game/pieces/object_pooling.h"
#include "game/pieces/object_prefab_container.h"
#include "game/pieces/piece_factory.h"
#include "game/pieces/special_pieces.h"
#include "game/play/banner_room.h"
#include "game/play/circle_slot_manager.h"
#include "game/play/goal_image_handler.h"
#include "game/play/interaction_controller.h"
#include "game/play/level_timer.h"
#include "game/play/limit_line.h"
#include "game/play/line_renderer_handler.h"
#include "game/play/sprite_provider.h"
#include "game/play/ui_controller.h"
#include "game/scenes/board_builder.h"
#include "game/scenes/chain_templates_builder.h"
#include "game/scenes/home_builder.h"
#include "game/scenes/hud_builder.h"
#include "game/scenes/obstacle_templates_builder.h"
#include "game/scenes/popup_builder.h"
#include "game/scenes/scene_look.h"
#include "game/scenes/screen_wiring.h"
#include "game/scenes/sound_builder.h"
#include "game/scenes/spin_builder.h"
#include "game/scenes/still_while_asleep.h"
#include "game/ui/canvas_controller.h"
#include "game/ui/level_hint_controller.h"
#include "game/ui/level_start_animation_controller.h"
#include "game/ui/loading_popup.h"
#include "game/ui/screen_manager.h"
#include "game/ui/settings_manager.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace game {

namespace {

using engine::Color;
using engine::GameObject;

// At 100 pixels a unit a goal picture is 1.28 world units across. The chain templates builder
// repeats that figure as `kGoalPictureSide` to scale the picture onto the padlock, so a change to
// either constant here must be made there too.
constexpr int kGoalPixels = 128;
constexpr float kGoalPixelsPerUnit = 100;

constexpr engine::PixelSize kGoalSize{kGoalPixels, kGoalPixels};

// Fetches a goal picture through the shared cache under "scene.goal." plus `name`. The name has to
// tell apart everything that changes the pixels, or two different pictures would share one entry.
std::shared_ptr<engine::Sprite> GoalPicture(const std::string& name, engine::PixelSize size,
                                            std::function<engine::Bitmap()> bake) {
  return scene::Cached("scene.goal." + name, kGoalPixelsPerUnit, size, std::move(bake));
}

/// Colour goals show a ring of their colour; "any colour" goals the colour ball.
std::unordered_map<ColorType, std::shared_ptr<engine::Sprite>> ColourGoalPictures(
    const Theme& theme) {
  // Maps each goal colour to its picture. The entry for `None` is set apart because it stands for
  // "any colour" and has no colour of its own in the theme.
  std::unordered_map<ColorType, std::shared_ptr<engine::Sprite>> pictures;
  pictures[ColorType::None] = GoalPicture(
      "any", kGoalSize, [] { return art::Icon(art::IconKind::ColorBall, kGoalPixels); });
  // Starts at 1, so entry 0 of the theme's colours gets no ring. A theme of five entries gives
  // rings for 1 to 4; one with a single entry, or none, gives no rings at all.
  for (std::size_t i = 1; i < theme.circleColor.size(); ++i) {
    const Color color = theme.circleColor[i];
    // Keyed by the colour too: new content with other colours bakes new pictures.
    const std::string key = "ring." + std::to_string(i) + "." + std::to_string(color.r) + "." +
                            std::to_string(color.g) + "." + std::to_string(color.b);
    // The index becomes the `ColorType` by a plain cast, so the theme's colours must stand in the
    // order of the enum. The bake captures the colour by value, as `theme` need not outlive this
    // call.
    pictures[static_cast<ColorType>(i)] = GoalPicture(key, kGoalSize, [color] {
      return engine::Tinted(art::LayerRing(kGoalPixels, 0.55f, art::SpriteShape::Circle), color);
    });
  }
  return pictures;
}

// Makes the provider on the managers' object and fills in its pictures. The result is also what
// the level hints take their pictures from, so it has to exist before `AddHintPictures` runs.
SpriteProvider* AddSpriteProvider(GameObject* managers) {
  auto* provider = managers->AddComponent<SpriteProvider>();
  provider->_nullSprite = GoalPicture("null", kGoalSize, [] {
    return engine::Tinted(art::Disc(kGoalPixels), Color::Rgba8(200, 204, 220));
  });
  provider->_goalRainbowSprite = GoalPicture(
      "rainbow", kGoalSize, [] { return art::Icon(art::IconKind::ColorBall, kGoalPixels); });
  // The pickups look as they do in the pieces.
  provider->_goalEggSprite = GoalPicture("egg", kGoalSize, [] { return art::Egg(kGoalPixels); });
  provider->_goalCandySprite =
      GoalPicture("candy", kGoalSize, [] { return art::Candy(kGoalPixels); });
  // The obstacles look as they do in the container.
  provider->_goalIceSprite = scene::ObstacleGoalSprite(ObjectType::Ice);
  provider->_goalRockSprite = scene::ObstacleGoalSprite(ObjectType::Rock);
  provider->_goalBoxSprite = scene::ObstacleGoalSprite(ObjectType::Box);
  return provider;
}

/// Each hint shows the picture its element has in the goal bar; triangles, never a goal of
/// their own, show a triangle ring.
void AddHintPictures(LevelHintController& hints, const SpriteProvider& provider) {
  const auto triangle = GoalPicture("triangle", kGoalSize, [] {
    return engine::Tinted(art::Ring(kGoalPixels, 0.55f, art::SpriteShape::Triangle),
                          scene::palette::kOrange);
  });
  auto& pictures = hints.hintSprites;
  // The array is indexed by the hint's enum value, so a new `LevelHint` needs a slot in it and a
  // line here. Sharing the provider's sprites avoids a second bake and keeps hint and goal looking
  // alike.
  pictures[static_cast<std::size_t>(LevelHint::Egg)] = provider._goalEggSprite;
  pictures[static_cast<std::size_t>(LevelHint::Triangle)] = triangle;
  pictures[static_cast<std::size_t>(LevelHint::Candy)] = provider._goalCandySprite;
  // The plate is wider than it is high: 128 by 128 * 3 / 4 = 96 pixels. The size given to the
  // cache and the one baked must be the same.
  pictures[static_cast<std::size_t>(LevelHint::WoodenPlate)] =
      GoalPicture("plate", {kGoalPixels, kGoalPixels * 3 / 4},
                  [] { return art::Plate(kGoalPixels, kGoalPixels * 3 / 4); });
  pictures[static_cast<std::size_t>(LevelHint::RainbowGoal)] = provider._goalRainbowSprite;
  pictures[static_cast<std::size_t>(LevelHint::Rock)] = provider._goalRockSprite;
  pictures[static_cast<std::size_t>(LevelHint::Ice)] = provider._goalIceSprite;
  pictures[static_cast<std::size_t>(LevelHint::Box)] = provider._goalBoxSprite;
  // The padlock is drawn 96 wide and 128 high, then set on a 128 square so that the bitmap has the
  // size `kGoalSize` announces.
  pictures[static_cast<std::size_t>(LevelHint::Chain)] = GoalPicture("padlock", kGoalSize, [] {
    return art::OnSquare(art::Padlock(kGoalPixels * 3 / 4, kGoalPixels, 0.6f), kGoalPixels);
  });
  pictures[static_cast<std::size_t>(LevelHint::MovingObstacle)] = GoalPicture(
      "circling", kGoalSize,
      [] { return engine::Tinted(art::CirclePath(kGoalPixels), scene::palette::kViolet); });
}

// Makes the effects controller on a root object of its own, with one child to hold the pooled
// effects and another for their templates. The theme is kept as a pointer into the catalogue,
// which therefore has to outlive the scene.
void AddEffects(const GameSceneSettings& settings, engine::Transform* planeSpawnPoint) {
  GameObject* effects = GameObject::Create("VFX");
  auto* vfx = effects->AddComponent<VFXController>();
  vfx->theme = &settings.content->theme();
  vfx->planeSpawnPoint = planeSpawnPoint;
  vfx->_container = &GameObject::Create("Effect Pools", effects)->transform();
  GameObject* templates = GameObject::Create("Effect Templates", effects);
  // Switched off before the templates are added beneath it, so that they do not run as effects
  // themselves.
  templates->SetActive(false);
  AddDefaultEffectPools(*vfx, templates);
}

void AddSound(GameObject* managers, const scene::PopupParts& popups, const scene::HomeParts& home) {
  scene::AddSoundManager(managers);
  scene::AddMusic();
  // Its first refresh, on waking, switches sound and haptics on where they were never set and
  // shows both popups' switches.
  auto* settings = managers->AddComponent<SettingsManager>();
  // Two sets of the same six parts follow, the home screen's and then the in-game popup's, because
  // one manager keeps both in step. A switch added to one popup needs its counterpart in the
  // other.
  settings->_mainMenuSoundToggle = home.settings.sound.knob;
  settings->_mainMenuSoundOnText = home.settings.sound.onText;
  settings->_mainMenuSoundOffText = home.settings.sound.offText;
  settings->_mainMenuVibrationToggle = home.settings.vibration.knob;
  settings->_mainMenuVibrationOnText = home.settings.vibration.onText;
  settings->_mainMenuVibrationOffText = home.settings.vibration.offText;
  settings->_gameSoundToggle = popups.sound.knob;
  settings->_gameSoundOnText = popups.sound.onText;
  settings->_gameSoundOffText = popups.sound.offText;
  settings->_gameVibrationToggle = popups.vibration.knob;
  settings->_gameVibrationOnText = popups.vibration.onText;
  settings->_gameVibrationOffText = popups.vibration.offText;
}

/// The hearts on the home screen: the count's manager with the scene, the countdown made once and
/// kept across loads, shown on each load's home screen.
void AddHearts(GameObject* managers, const scene::HomeParts& home) {
  managers->AddComponent<HeartSystemManager>()->_currentHeartCountText = home.heartCount;
  HeartCountdownManager* countdown = HeartCountdownManager::instance;
  // After a reload the live countdown is reused, but the home screen is new, so `ShowOn` is called
  // on both paths to point it at this load's timer label.
  if (!countdown) countdown = GameObject::Create("Hearts")->AddComponent<HeartCountdownManager>();
  countdown->ShowOn(home.heartTimer);
}

}  // namespace

void RegisterGameScene(const GameSceneSettings& settings) {
  // The settings are captured by value, so each load builds from the same copy; the catalogue they
  // point at must stay alive as long as the scene can be loaded.
  engine::SceneManager::RegisterScene(kGameSceneBuildIndex, "Game",
                                      [settings](engine::Scene&) { BuildGameScene(settings); });
}

void BuildGameScene(const GameSceneSettings& settings) {
  engine::EngineContext::Current().runtime()->SetScreenSize(kReferenceScreen.pixels());
  // Checked before anything reads the content. With a null or unloaded catalogue only the screen
  // size has been set, and no object is made.
  if (!settings.content || !settings.content->loaded()) {
    engine::Log::Error(
        "game scene: GameSceneSettings.content is not a loaded catalogue; the scene stays empty");
    return;
  }
  const ContentCatalog& content = *settings.content;
  scene::UseGameFonts();
  GlobalVariables::Build(content.theme());
  GlobalVariables::SetGoalImages(ColourGoalPictures(content.theme()));

  // Components wake in the order they are made: the hub first, for everyone who subscribes to
  // it. The remote values the moves counter and the coins read are the kept remote configuration
  // manager's, made at boot.
  GameObject* hub = GameObject::Create("EventManager");
  hub->AddComponent<EventManager>();

  // Built ahead of the managers because the grid, the spawner, the pool and the aiming all take
  // markers or parts from it.
  const scene::BoardParts board = scene::BuildBoard();

  GameObject* managers = GameObject::Create("Managers");
  managers->AddComponent<LevelController>();
  auto* grid = managers->AddComponent<GridManager>();
  grid->ExplosionTransform = board.explosionMarker;
  auto* spawner = managers->AddComponent<CircleSlotManager>();
  spawner->SpawnPoint = board.spawnPoint;
  spawner->SpawnContainer = board.spawnContainer;
  ObjectPooling* pooling =
      BuildPieceFactory(managers, settings.content->pieces(), settings.content->theme().circleColor,
                        settings.spriteBakePixels);
  // A settled piece is drawn once into the board's still picture instead of every frame.
  pooling->MultiObjectHandlerPrefab->gameObject()->AddComponent<StillWhileAsleep>();
  // These templates hang under the pool's object. They are kept in a local because the controllers
  // that need them are made only later, with the HUD.
  const SpecialPieceTemplates specials =
      BuildSpecialPieceTemplates(pooling->gameObject(), *pooling->ObjectPrefabContainer,
                                 content.pieces().layerMaterial, settings.spriteBakePixels);
  pooling->_planeControllerPrefab = BuildPlaneTemplate(pooling->gameObject());
  // The same point goes to the effects controller below, so the planes and their effects share one
  // origin.
  pooling->_planeSpawnPoint = board.planeSpawnPoint;

  auto* interaction = managers->AddComponent<InteractionController>();
  interaction->_lineRendererHandler = board.aimLine;
  managers->AddComponent<LevelTimer>();
  auto* coins = managers->AddComponent<CoinManager>();
  coins->coinParentObj = &GameObject::Create("Coins", managers)->transform();
  managers->AddComponent<DynamicDifficultyController>(content.difficulty());
  const SpriteProvider* pictures = AddSpriteProvider(managers);
  AddEffects(settings, board.planeSpawnPoint);

  const scene::HudParts hud = scene::BuildHud(content.boosters());
  // Wired in both directions: the controller gets the template of its special piece, and the
  // spawner gets the controller. Content without this booster yields null, and then the spawner's
  // pointer keeps its default.
  if (RainbowController* rainbow = hud.boosters.rainbow) {
    rainbow->_newRainbowMultiplePrefab = specials.colourBall;
    spawner->_rainbowController = rainbow;
  }
  if (BombController* bomb = hud.boosters.bomb) {
    bomb->_newBombPrefab = specials.bombBall;
    spawner->_bombController = bomb;
  }
  // Waits for both sides: the provider's pictures from above and the hint controller, which comes
  // with the HUD.
  AddHintPictures(*hud.levelHints, *pictures);
  // The popups go under the HUD's canvas, so the HUD must be built first.
  const scene::PopupParts popups = scene::BuildPopups(hud.canvas);
  // The booster bar is built before the popups and leaves the shop's offer unwired; its four
  // fields can be filled in only now.
  PowerupManager& boosters = *hud.boosters.manager;
  boosters.boosterShopTitle_Text = popups.boosterShopOffer.title;
  boosters.boosterShopInfo_Text = popups.boosterShopOffer.info;
  boosters.boosterShop_Image = popups.boosterShopOffer.picture;
  boosters.boosterShopCoin_Text = popups.boosterShopOffer.price;
  // After the canvas controller, whose progress numbers the main menu's path.
  // Made at start-up and kept: the day is checked once a run.
  if (!DailyLuckManager::Instance && !content.dailyWheels().empty()) {
    // Made only if no kept instance is live and the content has daily wheels; without wheels there
    // is no manager, so readers of `Instance` must allow for null.
    GameObject::Create("Daily Luck")
        ->AddComponent<DailyLuckManager>(scene::DailyCycle(content.dailyWheels()));
  }
  // The home screen is given the booster controllers, which the HUD's bar has made by now.
  const scene::HomeParts home = scene::BuildHome(boosters.PowerUpsControllers);
  AddSound(managers, popups, home);
  AddHearts(managers, home);

  // Joins HUD parts with the board's limit line, so it comes after both builders.
  auto* ui = managers->AddComponent<UIController>();
  ui->goalGrid = hud.goalGrid;
  ui->_gridLayoutGroup = hud.goalLayout;
  ui->goalImage = hud.goalTemplate;
  ui->movesText = hud.movesText;
  ui->movesPanel = hud.movesPanel;
  ui->limitLine = board.limitLine;
  ui->restart = hud.restartButton;
  ui->settings = hud.settingsButton;

  // The canvas controller was made with the HUD, but its fields also point into the popups and the
  // home screen, so it is completed only once all three exist.
  CanvasController* canvas = hud.canvasController;
  canvas->chekingLastMove = hud.lastMove;
  canvas->finishPanel = hud.finishPanel;
  canvas->winPanel = hud.winPanel;
  canvas->levelCompletedTMP = hud.levelCompleted;
  canvas->levelFailedTMP = hud.levelFailed;
  canvas->failCauseText = hud.failCause;
  canvas->finishCurrencyText = hud.finishCurrency;
  canvas->finishCoinImage = hud.finishCoin;
  canvas->finishCounterCoin = hud.finishCounterCoin;
  canvas->finishConfetties = hud.winConfetti;
  canvas->nextButton = hud.nextButton;
  canvas->doubleCoinButton = hud.doubleCoinButton;
  // One cost label for each way to continue a lost level: over the red line, out of moves, or both
  // at once.
  canvas->redlineContinueCostText = popups.redLine.cost;
  canvas->moveContinueCostText = popups.moves.cost;
  canvas->redLineMoveContinueCostText = popups.redLineAndMoves.cost;
  canvas->_mainMenuCurrencyText = home.currency;
  canvas->_loadingPopup = home.loading;
  canvas->privacyPolicyUrl = content.urls().privacyPolicyUrl;
  canvas->urlOpener = settings.urlOpener;
  // The loop bounds of the shipped record, which fit the catalogue; the controller keeps the
  // saved level within them on its first frame.
  canvas->maxLevel = content.remoteConfig().MaxLevel;
  canvas->loopStartLevel = content.remoteConfig().LoopStartLevel;

  scene::WireScreens(*managers->AddComponent<ScreenManager>(), hud, popups, home);

  auto* levels = managers->AddComponent<LevelManager>();
  // The catalogue's levels are put in place before the shipped remote record is applied to the
  // manager.
  levels->levels = content.levels();
  levels->UpdateLevelsFromRemoteConfig(content.remoteConfig());
  levels->_levelStartAnimationController = hud.entrance;
  levels->light = board.light;
  levels->obstacleTemplates =
      scene::BuildObstacleTemplates(managers, settings.spriteBakePixels, board.walls);
  // Obstacles and chains are baked at the same resolution as the pieces. At 100 pixels a unit, for
  // example, a 0.36 by 0.17 chain link becomes 36 by 17 pixels.
  levels->_chainTemplates = scene::BuildChainTemplates(managers, settings.spriteBakePixels);
  auto* bannerRoom = managers->AddComponent<BannerRoom>();
  bannerRoom->_camera = board.camera;
  // The booster bar is the one element this builder hands over to be raised for the banner.
  bannerRoom->_raised.push_back(hud.boosters.bar);
  // Made last, so by the waking order the rest of the scene's components come before it and their
  // references are already wired.
  managers->AddComponent<GameManager>();
}

}  // namespace game
