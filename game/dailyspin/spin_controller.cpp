/*
 * Runs a daily spin from the button press to the reward panel. Spin starts the wheel and waits
 * until its callback fills givenReward, then EndSpinning uses up the spin and shows the reward. A
 * skip or a leave stops that routine and finishes the work itself, with isSpinning deciding which
 * calls are let in. The spins left are read from DailyLuckManager::Instance, whose schedule has to
 * be ready before Start.
 */
#include "game/dailyspin/spin_controller.h"

#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/text.h"
#include "game/dailyspin/daily_luck.h"
#include "game/dailyspin/daily_luck_manager.h"
#include "game/dailyspin/daily_object_handler.h"
#include "game/dailyspin/spin_handler.h"
#include "game/dailyspin/spin_slice_handler.h"
#include "game/economy/reward_base.h"
#include "game/services/max_manager.h"
#include "game/ui/nav_bar_button.h"
#include "game/ui/nav_bar_events.h"
#include "game/ui/nav_bar_manager.h"

#include <string>

namespace game {
namespace {

constexpr float kShowPanelDelaySeconds = 0.5f;
constexpr float kRewardPanelSeconds = 0.3f;

void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

// Without a manager the answer is 0, so no spin can start and the badge stays hidden.
int SpinsLeft() {
  const DailyLuckManager* daily = DailyLuckManager::Instance;
  return daily ? daily->GetRemaingDailyCount() : 0;
}

}  // namespace

engine::Routine SpinController::Spin() {
  const engine::GameObject* panel = rewardPanel.get();
  // A reward waiting in the panel would be lost to a new spin.
  if (isSpinning || SpinsLeft() == 0 || (panel && panel->activeSelf())) co_return;
  isSpinning = true;
  isSkip = false;
  RefreshButtonsState();
  // Cleared before the wheel starts: a reward left from the last spin would end the wait below at
  // once.
  givenReward = nullptr;
  if (::game::SpinHandler* wheel = SpinHandler.get()) {
    engine::Ref<SpinController> self(this);
    wheel->Spin([self](std::shared_ptr<const RewardBase> reward) {
      if (SpinController* screen = self.get()) screen->givenReward = std::move(reward);
    });
  }
  co_await engine::WaitUntil{[this] { return givenReward != nullptr; }};
  if (!isSkip) EndSpinning();
}

// OnClickSkip and Leave stop the spin through _spin, so a second press must not replace it with a
// routine that returns at once.
void SpinController::StartSpin() {
  if (!isSpinning) _spin = StartCoroutine(Spin());  // the handle of the spin under way stays
}

void SpinController::OnClickSpin() { StartSpin(); }

void SpinController::OnClickSpinAgain() {
  if (MaxManager* ads = MaxManager::instance) ads->ShowRewardedAd(RewardedTypes::SpinAgain);
}

// The routine is stopped before givenReward is set, and isSkip is raised too, so Spin cannot run
// EndSpinning a second time and use two spins.
void SpinController::OnClickSkip() {
  if (!isSpinning) return;
  isSkip = true;
  StopCoroutine(_spin);
  if (::game::SpinHandler* wheel = SpinHandler.get()) givenReward = wheel->Skip();
  EndSpinning();
}

// Leave runs first, so if the page change reaches the subscription made in Awake, its own call to
// Leave finds no spin and returns.
void SpinController::OnClickExitButton() {
  Leave();
  IsDailyPopupClosed = true;
  NavBarManager* pages = NavBarManager::Instance();
  if (pages && pages->CurrentMenuType == ScrollMenuType::DailySpin) pages->OpenMenu(_pageUnder);
}

// Clearing isSpinning has to go with killing the tween: otherwise Update would take the dead tween
// for a cut-off spin and use it up. DecreaseDailyCount is not called, so the saved count stays.
void SpinController::Leave() {
  if (!isSpinning) return;
  StopCoroutine(_spin);
  isSpinning = false;
  isSkip = true;
  if (::game::SpinHandler* wheel = SpinHandler.get()) wheel->KillTween();
  RefreshButtonsState();
}

// DailyItemIterator is the index of the next unused marker. With 3 spins a day and 1 used, marker
// 1 is completed, the saved count goes from 2 to 1 and the iterator becomes 2. The buttons are
// refreshed only after both have changed, since they depend on both.
void SpinController::EndSpinning() {
  isSpinning = false;
  if (DailyItemIterator < static_cast<int>(DailyObjectHandlers.size())) {
    if (DailyObjectHandler* marker =
            DailyObjectHandlers[static_cast<std::size_t>(DailyItemIterator)].get()) {
      marker->IsComplete = true;
      marker->UpdateImage();
    }
  }
  if (DailyLuckManager* daily = DailyLuckManager::Instance) daily->DecreaseDailyCount();
  ++DailyItemIterator;
  RefreshButtonsState();
  if (givenReward) {
    if (SpinSliceHandler* won = spinSliceHandler.get()) {
      won->InitializeSpinSlice(SpinSliceHandler::ValueText(*givenReward),
                               SpinSliceHandler::PictureOf(*givenReward));
    }
  }
  SetActive(rewardPanel.get(), true);
  if (engine::Transform* card = rewardPanelBody.get()) {
    card->SetLocalScale({0, 0, 0});
    engine::Tweens::Scale(*card, 1.0f, kRewardPanelSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(engine::Time::TimeScale() == 0);
  }
  CheckSpinCount();
  // Raised last, so listeners find the count saved and the panel open; without a reward there is
  // nothing to pass.
  if (givenReward) onSpinEnded.Raise(*givenReward);
}

// The conditions exclude each other, so no two of these objects show together.
void SpinController::RefreshButtonsState() {
  const int left = SpinsLeft();
  SetActive(dailySpinSkipButton.get(), isSpinning);
  SetActive(dailySpinButton.get(), !isSpinning && DailyItemIterator == 0 && left > 0);
  SetActive(dailySpinAgainButton.get(), !isSpinning && DailyItemIterator > 0 && left > 0);
  SetActive(remainingTimeObject.get(), !isSpinning && left == 0);
}

void SpinController::ResetRotations() {
  if (::game::SpinHandler* wheel = SpinHandler.get()) wheel->ResetRotations();
}

void SpinController::CheckSpinCount() {
  const int left = SpinsLeft();
  SetActive(spinCountBG.get(), left > 0);
  if (engine::Text* count = spinCountBGText.get(); count && left > 0) {
    count->text = std::to_string(left);
  }
}

// Waiting on scaled time would not end while the time scale is 0, hence the two waits.
engine::Routine SpinController::ShowDailyPanel() {
  if (engine::Time::TimeScale() == 0) {
    co_await engine::WaitForSecondsRealtime{kShowPanelDelaySeconds};
  } else {
    co_await engine::WaitForSeconds{kShowPanelDelaySeconds};
  }
  if (NavBarButton* button = dailySpinFeatureButton.get()) button->OnClick();
}

// The markers are made before RefreshDailyItems, which completes the used ones and sets the
// DailyItemIterator that RefreshButtonsState reads.
void SpinController::LoadDailyLuckToUIPanel(std::shared_ptr<const SpinLuck> luck) {
  if (::game::SpinHandler* wheel = SpinHandler.get()) wheel->Initialize(luck);
  if (engine::Text* name = wheelName.get(); name && luck) name->text = luck->Name;
  engine::Transform* row = ParentPanel.get();
  engine::GameObject* marker = DailyItem.get();
  if (luck && row && marker) {
    for (int i = 0; i < luck->DailyCount; ++i) {
      engine::GameObject* made = engine::GameObject::Instantiate(*marker, row->gameObject());
      made->transform().SetLocalScale({1, 1, 1});
      made->SetActive(true);
      if (auto* handler = made->GetComponent<DailyObjectHandler>()) {
        DailyObjectHandlers.emplace_back(handler);
      }
    }
  }
  RefreshDailyItems();
  RefreshButtonsState();
}

void SpinController::OnClickDailyButton() {
  // A press while this page is already open must not record it, or the exit button would lead back
  // here.
  if (const NavBarManager* pages = NavBarManager::Instance();
      pages && pages->CurrentMenuType != ScrollMenuType::DailySpin &&
      pages->CurrentMenuType != ScrollMenuType::None) {
    _pageUnder = pages->CurrentMenuType;
  }
  RefreshDailyItems();
  RefreshButtonsState();
}

// Progress is rebuilt from the saved count: 5 spins with 3 left gives 2 used, so markers 0 and 1
// are complete and marker 2 is next.
void SpinController::RefreshDailyItems() {
  const DailyLuckManager* daily = DailyLuckManager::Instance;
  if (!daily) return;
  const int used = daily->GetTotalDailyCount() - daily->GetRemaingDailyCount();
  DailyItemIterator = used;
  for (std::size_t i = 0; i < DailyObjectHandlers.size(); ++i) {
    if (DailyObjectHandler* marker = DailyObjectHandlers[i].get()) {
      marker->IsComplete = static_cast<int>(i) < used;
      marker->UpdateImage();
    }
  }
  if (engine::Text* time = remainingTimeText.get()) time->text = daily->GetRemainingTime();
}

void SpinController::Awake() {
  Instance = this;
  engine::Ref<SpinController> self(this);
  _pages = NavBarEvents::OnScrollFromTo.Subscribe([self](ScrollMenuType from, ScrollMenuType to) {
    SpinController* screen = self.get();
    if (!screen || from != ScrollMenuType::DailySpin || to == ScrollMenuType::DailySpin) return;
    // The page went, by the exit button or another page's: a spin under way is not used.
    screen->Leave();
    screen->IsDailyPopupClosed = true;
  });
}

void SpinController::Start() {
  DailyLuckManager* daily = DailyLuckManager::Instance;
  if (!daily || !daily->currentDailyLuck) return;
  if (NavBarManager* pages = NavBarManager::Instance()) {
    pages->SetLocked(ScrollMenuType::DailySpin, false);
    pages->SetNotification(ScrollMenuType::DailySpin, daily->isNewDay);
  }
  dailyLuck = daily->currentDailyLuck;
  LoadDailyLuckToUIPanel(dailyLuck);
  CheckSpinCount();
}

// The givenReward test tells a killed tween from a finished one: after a normal stop the tween is
// inactive too, but its callback has already delivered the reward.
void SpinController::Update() {
  DailyBaseController::Update();
  // The main menu kills every tween when it opens (back from its settings, say): a spin cut
  // short so ends where the wheel stands, as a skip would.
  if (const ::game::SpinHandler* wheel = SpinHandler.get();
      isSpinning && !givenReward && wheel && !wheel->spinTween.IsActive()) {
    OnClickSkip();
  }
  const engine::GameObject* time = remainingTimeObject.get();
  const DailyLuckManager* daily = DailyLuckManager::Instance;
  if (!time || !time->activeInHierarchy() || !daily) return;
  if (engine::Text* text = remainingTimeText.get()) text->text = daily->GetRemainingTime();
}

// The test keeps the pointer of another instance that has published itself since.
void SpinController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

}  // namespace game
