// The main menu: its level path and advance animation, the navigation bar and its pages, and the
// loading popup that reloads the game scene.

#include "engine/render/bitmap.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/ui/canvas_controller.h"
#include "game/ui/loading_popup.h"
#include "game/ui/main_menu_manager.h"
#include "game/ui/nav_bar_button.h"
#include "game/ui/nav_bar_events.h"
#include "game/ui/nav_bar_manager.h"
#include "game/ui/nav_bar_view.h"
#include "game/ui/placeholder_nav_bar_screen.h"
#include "game/ui/stage_level_handler.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game {
namespace {

using engine::GameObject;
using engine::Image;
using engine::Text;

// Both fixtures register their own builder under this index, and the loading popup test loads it
// again to force a rebuild.
constexpr int kGameScene = 1;

// Every call makes a new sprite. The images are equally blank, but the pointers differ, which is
// how the tests tell the normal background from the focused one.
std::shared_ptr<engine::Sprite> MakeBlankSprite() {
  return engine::Sprite::Create(std::make_shared<engine::Bitmap>(engine::Bitmap::Create(4, 4)));
}

// Returns the component rather than the object; callers that need the object go through
// gameObject().
template <class T>
T* Child(GameObject* parent, const std::string& name) {
  return GameObject::Create(name, parent)->AddComponent<T>();
}

/// The game scene as far as the main menu goes, rebuilt on every load.
class MainMenuTest : public test::EngineTest {
 protected:
  MainMenuTest() {
    // The builder captures this and reads the sprite members, which is fine here because member
    // initialisers run before the constructor body. It stays registered, so a later load of the
    // same index runs Build again.
    engine::SceneManager::RegisterScene(kGameScene, "Game", [this](engine::Scene&) { Build(); });
    engine::SceneManager::LoadScene(kGameScene);
  }

  // Every load overwrites the raw pointers below, so after a reload they refer to the new scene. A
  // test that wants to watch an old object has to keep its own reference from before the load.
  void Build() {
    ++builds;
    canvas = GameObject::Create("Canvas")->AddComponent<CanvasController>();
    GameObject* root = GameObject::Create("MainMenu");
    content = GameObject::Create("Content", root)->AddComponent<engine::RectTransform>();
    GameObject* path = GameObject::Create("Path", content->gameObject());
    startButton = Child<engine::Button>(root, "StartButton");

    // One stage serves as the template from which the menu gets the five stages of its path.
    // Whatever is set here is the state a stage has before the menu numbers it.
    GameObject* stage = GameObject::Create("Stage", root);
    auto* item = stage->AddComponent<StageLevelHandler>();
    item->background = stage->AddComponent<Image>();
    item->levelText = Child<Text>(stage, "Number");
    item->focusObject = GameObject::Create("Focus", stage);
    item->pathImage = Child<Image>(stage, "Path");
    item->pathFillingImage = Child<Image>(stage, "PathFilling");
    item->pathFillingImage->fillAmount = 0;  // a segment fills once its level is completed
    GameObject* hard = GameObject::Create("Hard", stage);
    item->hardLevelObject = hard;
    item->hardLevelLeftText = Child<Text>(hard, "Left");
    item->hardLevelRightText = Child<Text>(hard, "Right");
    // The order matters: the first image is the normal background and the second the focused one,
    // as the path test expects.
    item->stageImages = {normalSprite, focusedSprite};
    // The template itself stays hidden. The stages in the menu's list are expected to be active
    // all the same, so the menu has to switch them on.
    stage->SetActive(false);

    loading = GameObject::Create("Loading")->AddComponent<LoadingPopup>();
    loading->progressBar = Child<engine::Slider>(loading->gameObject(), "Progress");
    loading->gameObject()->SetActive(false);

    // The references are filled in after AddComponent returns, so the menu cannot rely on them
    // while it is being added.
    menu = root->AddComponent<MainMenuManager>();
    menu->stageLevelContainer = &path->transform();
    menu->stageLevelPrefab = stage;
    menu->scrollRect = content;
    menu->startButton = startButton;
  }

  /// Saves the progress and shows the main menu again, which numbers the path anew.
  void ShowMenuWith(int currentLevel, int level) {
    // Both values have to be saved before the menu is switched off and on, because the path is
    // numbered at that switch. Saved afterwards, they would leave the old numbers standing.
    canvas->SetCurrentLevel(currentLevel);
    canvas->SetLevel(level);
    menu->gameObject()->SetActive(false);
    menu->gameObject()->SetActive(true);
  }

  // at() throws on an index beyond the list, so a path that is too short fails the test instead of
  // reading past the end.
  StageLevelHandler& Item(int index) { return *menu->stageLevelHandlerList.at(index); }

  std::shared_ptr<engine::Sprite> normalSprite = MakeBlankSprite();
  std::shared_ptr<engine::Sprite> focusedSprite = MakeBlankSprite();
  // Counts the runs of Build, which tells a real scene reload from a popup that merely closed.
  int builds = 0;
  CanvasController* canvas = nullptr;
  MainMenuManager* menu = nullptr;
  engine::RectTransform* content = nullptr;
  engine::Button* startButton = nullptr;
  LoadingPopup* loading = nullptr;
};

struct PathCase {
  // The stage numbers come from currentLevel alone. In the case {24, 11} play has looped back to
  // index 11, yet the stages must read 24 to 28 with the focus on 25.
  int currentLevel;  ///< levels completed
  int level;         ///< index of the next level in play order (loops after the last one)
};

class MainMenuPathTest : public MainMenuTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(MainMenuPathTest, NumbersTheStagesFromTheLastCompletedLevelAndFocusesTheNextOne) {
  const PathCase c = GetParam();
  ShowMenuWith(c.currentLevel, c.level);

  ASSERT_EQ(menu->stageLevelHandlerList.size(), 5u);
  EXPECT_EQ(MainMenuManager::instance, menu);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE("stage " + std::to_string(i));
    const StageLevelHandler& item = Item(i);
    EXPECT_TRUE(item.gameObject()->activeInHierarchy());
    EXPECT_EQ(item.levelText->text, std::to_string(c.currentLevel + i));
    // Only a fresh install has a stage that does not exist: currentLevel 0 gives the first slot
    // the number 0, so its images and text are switched off. The object itself stays active and
    // keeps its place in the path.
    const bool exists = c.currentLevel + i >= 1;
    EXPECT_EQ(item.background->enabled(), exists);
    EXPECT_EQ(item.levelText->enabled(), exists);
    EXPECT_EQ(item.pathImage->enabled(), exists);
    // The focus belongs to the second slot whatever the numbers are, since the first slot shows
    // the level just completed.
    const bool focused = i == 1;
    EXPECT_EQ(item.hasFocus, focused);
    EXPECT_EQ(item.focusObject->activeSelf(), focused);
    EXPECT_EQ(item.background->sprite, focused ? focusedSprite : normalSprite);
    EXPECT_EQ(item.levelText->bold, focused);
    EXPECT_FALSE(item.hardLevelObject->activeSelf());
    // The completed stage is dimmed in its background and texts only; its path image keeps full
    // alpha, as checked after the loop.
    const float faded = i == 0 ? 0.6f : 1;
    EXPECT_FLOAT_EQ(item.background->color.a, faded);
    EXPECT_FLOAT_EQ(item.levelText->color.a, faded);
    EXPECT_FLOAT_EQ(item.hardLevelLeftText->color.a, faded);
  }
  EXPECT_FLOAT_EQ(Item(0).pathImage->color.a, 1);
  // The template starts with an empty segment, so a full one here shows that the menu filled it
  // for the completed level.
  EXPECT_FLOAT_EQ(Item(0).pathFillingImage->fillAmount, 1);
}

// The cases are a fresh install, ordinary progress, and progress that has looped past the last
// level.
INSTANTIATE_TEST_SUITE_P(MainMenu, MainMenuPathTest,
                         ::testing::Values(PathCase{0, 0}, PathCase{3, 3}, PathCase{24, 11}));

// Nothing is saved before the first checks, so they see the path as the scene load itself numbered
// it.
TEST_F(MainMenuTest, FreshInstallShowsNoStageBeforeTheFocusedFirstLevel) {
  EXPECT_FALSE(Item(0).background->enabled());
  EXPECT_FALSE(Item(0).levelText->enabled()) << "no ghost stage \"0\" under level 1";
  EXPECT_FALSE(Item(0).pathFillingImage->enabled());
  EXPECT_EQ(Item(1).levelText->text, "1");
  EXPECT_TRUE(Item(1).levelText->enabled());
  EXPECT_TRUE(Item(1).focusObject->activeSelf());

  ShowMenuWith(1, 1);  // back home after the first win: the completed first level shows
  EXPECT_TRUE(Item(0).levelText->enabled());
  EXPECT_EQ(Item(0).levelText->text, "1");
}

TEST_F(MainMenuTest, AdvanceAnimationMovesTheFocusOnRealTimeThenCompletes) {
  ShowMenuWith(3, 3);
  engine::Time::SetTimeScale(0);  // the main menu stands with game time stopped

  // The start first puts the path back to how it looked before the win: the first segment is empty
  // and faint, the next stage has lost its focus, and the start button is hidden so that play
  // cannot begin during the animation.
  menu->StartAnimationInLevelCompleted();
  EXPECT_FALSE(menu->IsAnimationCompleted());
  EXPECT_FALSE(startButton->gameObject()->activeSelf());
  EXPECT_FALSE(Item(1).hasFocus);
  EXPECT_FLOAT_EQ(Item(0).pathImage->color.a, 0.3f);
  EXPECT_FLOAT_EQ(Item(0).pathFillingImage->fillAmount, 0);

  // After 0.55 s of real time the second segment is partly filled. With the time scale at 0, an
  // animation on game time would still be at its start.
  driver.RunSeconds(0.55);
  EXPECT_TRUE(menu->hasAnimation);
  EXPECT_GT(Item(1).pathFillingImage->fillAmount, 0);
  EXPECT_LT(Item(1).pathFillingImage->fillAmount, 1);

  // The limit of 300 makes an animation that never ends fail here instead of hanging the test.
  ASSERT_TRUE(driver.RunUntil([&] { return menu->IsAnimationCompleted(); }, 300));
  EXPECT_FALSE(menu->hasAnimation);
  EXPECT_TRUE(startButton->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, -740);
  EXPECT_FLOAT_EQ(Item(1).pathFillingImage->fillAmount, 1);
  // The roles have moved on by one slot: stage 2 takes the focus, and stage 1 takes the dimmed
  // look that stage 0 has in a freshly numbered path.
  EXPECT_TRUE(Item(2).hasFocus);
  EXPECT_TRUE(Item(2).focusObject->activeSelf());
  EXPECT_EQ(Item(2).background->sprite, focusedSprite);
  EXPECT_FALSE(Item(1).focusObject->activeSelf());
  EXPECT_EQ(Item(1).background->sprite, normalSprite);
  EXPECT_FLOAT_EQ(Item(1).background->color.a, 0.6f);
  EXPECT_FLOAT_EQ(Item(1).pathImage->color.a, 1);
  EXPECT_EQ(Item(1).levelText->text, "4") << "the numbers stay; the path scrolls instead";
}

TEST_F(MainMenuTest, HidingTheMenuDuringTheAdvanceStopsItUncompleted) {
  menu->gameObject()->SetActive(false);
  menu->StartAnimationInLevelCompleted();
  // activeSelf ignores the hidden parent, so this tells that the ignored call left the button
  // alone. IsAnimationCompleted also stays true, so code waiting for it is not held up by a hidden
  // menu.
  EXPECT_TRUE(startButton->gameObject()->activeSelf()) << "a hidden menu does not animate";
  EXPECT_TRUE(menu->IsAnimationCompleted());
  menu->gameObject()->SetActive(true);

  menu->StartAnimationInLevelCompleted();
  driver.RunSeconds(1.5);  // into the scroll
  ASSERT_TRUE(menu->hasAnimation);
  // The checks below mean something only if the scroll is really running at this moment, hence the
  // two assertions before the menu is hidden.
  ASSERT_TRUE(engine::Tweens::IsTweening(content));

  menu->gameObject()->SetActive(false);
  EXPECT_FALSE(engine::Tweens::IsTweening(content));
  // The position is taken while the menu is hidden and compared again 2 s after it returns.
  // Equality shows that the scroll neither resumed nor jumped to its end.
  const float stoppedAt = content->anchoredPosition().y;
  menu->gameObject()->SetActive(true);
  driver.RunSeconds(2);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, stoppedAt);
  // An interrupted advance stays uncompleted even after the menu is shown again, so a caller
  // waiting on this must not expect hiding the menu to finish it.
  EXPECT_FALSE(menu->IsAnimationCompleted());
}

TEST_F(MainMenuTest, LoadingPopupReloadsTheGameSceneShowingItsProgress) {
  // Build makes loading point at the new popup, so the old one is followed through this Ref, which
  // turns false once its object is destroyed.
  engine::Ref<LoadingPopup> popup(loading);
  engine::Slider* bar = loading->progressBar.get();
  // A value other than 0 makes the reset at the start of loading visible.
  bar->SetValue(0.7f);

  loading->LoadScene(kGameScene);
  ASSERT_TRUE(loading->operation());
  EXPECT_TRUE(loading->gameObject()->activeSelf());
  EXPECT_EQ(bar->value(), 0) << "nothing loaded yet";
  // Without this the new scene could take over as soon as it is loaded, and the full bar would go
  // with the old popup before it could be read.
  loading->operation()->allowSceneActivation = false;  // hold the loaded scene to see its bar
  driver.RunFrames(2);
  EXPECT_EQ(bar->value(), 1) << "0.9, a loaded scene waiting for activation, fills the bar";
  EXPECT_EQ(builds, 1);

  // One frame after the release the scene is swapped: Build has run a second time, and loading
  // already means the new popup.
  loading->operation()->allowSceneActivation = true;
  driver.RunFrame();
  EXPECT_EQ(builds, 2);
  EXPECT_FALSE(popup) << "the popup went with the old scene";
  EXPECT_FALSE(loading->gameObject()->activeSelf()) << "the new scene's popup starts hidden";
}

// ---- the navigation bar ----

struct BarButton {
  // Both components sit on the same object. Tests tap by raising onClick on click and read the
  // outcome from button.
  NavBarButton* button = nullptr;
  engine::Button* click = nullptr;
};

// The order must follow the values of ScrollMenuType, because Of() uses the type itself as an
// index into buttons, which Build fills in this order. A page inserted out of order would make the
// tests tap the wrong button.
constexpr std::array<std::pair<ScrollMenuType, const char*>, 5> kPages{{
    {ScrollMenuType::Shop, "Shop"},
    {ScrollMenuType::MainMenu, "Home"},
    {ScrollMenuType::DailySpin, "Spin"},
    {ScrollMenuType::ComingSoon, "Later"},
    {ScrollMenuType::Settings, "Settings"},
}};
constexpr float kSelectedIconY = 30;

class MainMenuNavBarTest : public test::EngineTest {
 protected:
  MainMenuNavBarTest() {
    // The subscription comes before the scene load, so that the first change, from None to
    // MainMenu, is recorded as well.
    _scroll = NavBarEvents::OnScrollFromTo.Subscribe(
        [this](ScrollMenuType from, ScrollMenuType to) { changes.emplace_back(from, to); });
    engine::SceneManager::RegisterScene(kGameScene, "Game", [this](engine::Scene&) { Build(); });
    engine::SceneManager::LoadScene(kGameScene);
  }

  void Build() {
    manager = GameObject::Create("NavBar")->AddComponent<NavBarManager>();
    GameObject* bar = GameObject::Create("Bar", manager->gameObject());
    GameObject* pageRoot = GameObject::Create("Pages");
    std::vector<NavBarButton*> list;
    for (std::size_t i = 0; i < kPages.size(); ++i) {
      const auto [type, title] = kPages[i];
      GameObject* object = GameObject::Create(title, bar);
      BarButton& b = buttons[i];
      b.click = object->AddComponent<engine::Button>();
      b.button = object->AddComponent<NavBarButton>();
      b.button->ScrollMenuType = type;
      // Only this page is locked from the start. Such a lock is separate from the one set through
      // the manager at run time.
      b.button->LockedByDefault = type == ScrollMenuType::ComingSoon;
      b.button->SelectedIconHeight = kSelectedIconY;
      b.button->SelectedIconScaleMultiply = 1.2f;
      b.button->Layout = object->AddComponent<engine::LayoutElement>();
      // 1 is the width share of an unselected button; a selected one is expected to grow to 5.
      b.button->Layout->flexibleWidth = 1;
      b.button->SelectedPanel = GameObject::Create("Selected", object);
      b.button->SelectedPanel->SetActive(false);
      // Unlike the selected panel, the panels and the dot made from here on are left active. Where
      // a test finds one hidden, the button itself has hidden it.
      b.button->LockedPanel = GameObject::Create("Locked", object);
      b.button->AvailablePanel = GameObject::Create("Available", object);
      b.button->Icon = Child<engine::RectTransform>(object, "Icon");
      b.button->Notification = GameObject::Create("Dot", object);
      b.button->LockedTooltipPanel = GameObject::Create("Tooltip", object);
      b.button->Title = Child<Text>(object, "Title");
      // The authored title has to be in place early, since the button replaces it with "Soon"
      // while locked and must bring it back when unlocked.
      b.button->Title->text = title;
      list.push_back(b.button);

      // Pages are created active and under a root of their own, so finding none shown before the
      // first frame proves that they were hidden by code.
      pages[i] = Child<PlaceholderNavBarScreen>(pageRoot, std::string(title) + "Page");
      pages[i]->ScrollMenuType = type;
    }
    view = bar->AddComponent<NavBarView>();
    view->Buttons = list;
  }

  // A type without a button, if its value lies outside the array, makes at() throw instead of
  // giving a wrong button.
  BarButton& Of(ScrollMenuType type) { return buttons.at(static_cast<std::size_t>(type)); }
  // The result follows the order of kPages, not the order in which pages were opened, so expected
  // lists must be written in that order.
  std::vector<ScrollMenuType> ShownPages() const {
    std::vector<ScrollMenuType> shown;
    for (const PlaceholderNavBarScreen* page : pages) {
      if (page->gameObject()->activeSelf()) shown.push_back(page->ScrollMenuType);
    }
    return shown;
  }
  static float IconY(const BarButton& b) { return b.button->Icon->anchoredPosition().y; }

  using Change = std::pair<ScrollMenuType, ScrollMenuType>;
  std::vector<Change> changes;
  NavBarManager* manager = nullptr;
  NavBarView* view = nullptr;
  std::array<BarButton, 5> buttons;
  std::array<PlaceholderNavBarScreen*, 5> pages{};

 private:
  // Declared after changes and therefore destroyed before it, so the subscription goes before the
  // vector its callback writes to.
  engine::Subscription _scroll;
};

TEST_F(MainMenuNavBarTest, PagesStartHiddenThenTheMainMenuIsSelectedAtOnce) {
  EXPECT_TRUE(ShownPages().empty());
  // The first selection happens within this frame, and its end values are in place right after it,
  // without any animation time.
  driver.RunFrame();

  EXPECT_EQ(NavBarManager::Instance(), manager);
  EXPECT_EQ(changes, (std::vector<Change>{{ScrollMenuType::None, ScrollMenuType::MainMenu}}));
  EXPECT_EQ(manager->CurrentMenuType, ScrollMenuType::MainMenu);
  EXPECT_EQ(ShownPages(), std::vector<ScrollMenuType>{ScrollMenuType::MainMenu});
  const BarButton& home = Of(ScrollMenuType::MainMenu);
  EXPECT_TRUE(home.button->SelectedPanel->activeSelf());
  EXPECT_FLOAT_EQ(IconY(home), kSelectedIconY) << "the first selection is not animated";
  EXPECT_FLOAT_EQ(home.button->Layout->flexibleWidth, 5);
  EXPECT_FLOAT_EQ(home.button->Icon->transform().localScale().x, 1.2f);
}

TEST_F(MainMenuNavBarTest, ATapSwitchesToOnePageAndAnimatesBothButtonsOnRealTime) {
  driver.RunFrame();
  engine::Time::SetTimeScale(0);
  const BarButton& shop = Of(ScrollMenuType::Shop);
  const BarButton& home = Of(ScrollMenuType::MainMenu);

  shop.click->onClick.Raise();
  EXPECT_EQ(changes.back(), (Change{ScrollMenuType::MainMenu, ScrollMenuType::Shop}));
  EXPECT_EQ(manager->CurrentMenuType, ScrollMenuType::Shop);
  // The page and the selected panel switch within the tap itself; only the icon and the width take
  // time. That is why the icon is still at 0 just below.
  EXPECT_EQ(ShownPages(), std::vector<ScrollMenuType>{ScrollMenuType::Shop});
  EXPECT_TRUE(shop.button->SelectedPanel->activeSelf());
  EXPECT_FALSE(home.button->SelectedPanel->activeSelf());
  EXPECT_FLOAT_EQ(IconY(shop), 0) << "later selections animate";

  driver.RunSeconds(0.3);
  EXPECT_FLOAT_EQ(IconY(shop), kSelectedIconY);
  EXPECT_FLOAT_EQ(shop.button->Icon->transform().localScale().x, 1.2f);
  EXPECT_FLOAT_EQ(shop.button->Layout->flexibleWidth, 5);
  EXPECT_FLOAT_EQ(shop.button->Layout->flexibleHeight, 1);
  EXPECT_FLOAT_EQ(IconY(home), 0);
  EXPECT_FLOAT_EQ(home.button->Icon->transform().localScale().x, 1);
  EXPECT_FLOAT_EQ(home.button->Layout->flexibleWidth, 1);

  // Tapping the selected page again must add no entry, otherwise listeners would get a change from
  // a page to itself.
  const std::size_t count = changes.size();
  shop.click->onClick.Raise();
  EXPECT_EQ(changes.size(), count) << "the selected page is not opened again";
}

TEST_F(MainMenuNavBarTest, TheDailySpinOpensOverThePageShowingAndNeverShowsSelected) {
  driver.RunFrame();
  Of(ScrollMenuType::DailySpin).click->onClick.Raise();

  EXPECT_EQ(changes.back(), (Change{ScrollMenuType::MainMenu, ScrollMenuType::DailySpin}));
  // The spin leaves the main menu page open beneath it, unlike the shop, which replaces it.
  // Neither of the two buttons looks selected meanwhile.
  EXPECT_EQ(ShownPages(),
            (std::vector<ScrollMenuType>{ScrollMenuType::MainMenu, ScrollMenuType::DailySpin}));
  EXPECT_FALSE(Of(ScrollMenuType::DailySpin).button->SelectedPanel->activeSelf());
  EXPECT_FALSE(Of(ScrollMenuType::MainMenu).button->SelectedPanel->activeSelf());
}

TEST_F(MainMenuNavBarTest, ALockedButtonShowsSoonAndASecondTapRestartsItsTooltip) {
  driver.RunFrame();
  engine::Time::SetTimeScale(0);
  const BarButton& later = Of(ScrollMenuType::ComingSoon);
  EXPECT_TRUE(later.button->isLocked());
  EXPECT_TRUE(later.button->LockedPanel->activeSelf());
  EXPECT_FALSE(later.button->AvailablePanel->activeSelf());
  EXPECT_EQ(later.button->Title->text, "Soon");
  EXPECT_FALSE(later.button->LockedTooltipPanel->activeSelf());
  EXPECT_FALSE(later.button->Notification->activeSelf());

  const std::size_t count = changes.size();
  later.click->onClick.Raise();
  EXPECT_TRUE(later.button->LockedTooltipPanel->activeSelf());
  // The second tap comes 2 s after the first. At 4.5 s the first tap's 3 s are long over, so a
  // tooltip still showing proves the restart; at 5.1 s the second tap's 3 s are over as well.
  driver.RunSeconds(2);
  later.click->onClick.Raise();
  driver.RunSeconds(2.5);
  EXPECT_TRUE(later.button->LockedTooltipPanel->activeSelf()) << "3 s from the second tap";
  driver.RunSeconds(0.6);
  EXPECT_FALSE(later.button->LockedTooltipPanel->activeSelf());
  // Tapping a locked button shows its tooltip but changes no page.
  EXPECT_EQ(changes.size(), count);

  const BarButton& shop = Of(ScrollMenuType::Shop);
  // A run-time lock swaps the title for "Soon", and lifting it restores the authored "Shop", so
  // the button has to remember the original text.
  manager->SetLocked(ScrollMenuType::Shop, true);
  manager->SetNotification(ScrollMenuType::Settings, true);
  EXPECT_EQ(shop.button->Title->text, "Soon");
  EXPECT_TRUE(Of(ScrollMenuType::Settings).button->Notification->activeSelf());
  manager->SetLocked(ScrollMenuType::Shop, false);
  EXPECT_EQ(shop.button->Title->text, "Shop");
  EXPECT_TRUE(shop.button->AvailablePanel->activeSelf());
  EXPECT_TRUE(later.button->isLocked()) << "locked by default whatever the run-time set says";
}

/// Adds a second bar manager during its first update.
class SecondManagerMaker : public engine::Component {
 public:
  // A Ref, so that it turns false when the second object is destroyed. The guard in Update then
  // lets a later update make another one.
  engine::Ref<GameObject> made;
  void Update() override {
    if (made) return;
    GameObject* second = GameObject::Create("Second");
    made = second;
    second->AddComponent<NavBarManager>();
  }
};

TEST_F(MainMenuNavBarTest, ASecondManagerRemovesItsObject) {
  auto* maker = GameObject::Create("Maker")->AddComponent<SecondManagerMaker>();
  // Two frames leave time for the second manager to be added during an update and for its object
  // to be destroyed. The first manager has to remain the instance.
  driver.RunFrames(2);
  EXPECT_FALSE(maker->made);
  EXPECT_EQ(NavBarManager::Instance(), manager);
}

}  // namespace
}  // namespace game
