/*
 * Imitates an ad network inside the engine, with loads answered by chance after a delay and ads
 * drawn on a canvas of its own. Requests only queue a PendingLoad; Update moves the due ones out,
 * and CompleteLoad draws the outcome, updates the ad's state and raises its event. Show and Close
 * move a full-screen ad through the shared _shown fields, so one at most is up at a time, while
 * RunShownAd keeps its clock. The banner is separate: it is visible only when both loaded and
 * wanted. All timing uses real seconds since startup.
 */
#include "engine/platform/simulated_ad_network.h"

#include "engine/core/log.h"
#include "engine/render/bitmap.h"
#include "engine/render/draw_kit.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <charconv>
#include <cmath>
#include <set>

namespace engine {
namespace {

/// Over every canvas a game makes.
constexpr int kSortingOrder = 30000;
/// The ads are laid out in the density-independent units of a phone screen, 360 across.
constexpr Vector2 kReferenceUnits{360, 640};
/// A banner that did not fill is asked for again after this many real seconds.
constexpr double kBannerRetrySeconds = 10;
constexpr Vector2 kBannerSize{320, 50};

const Color kCard{1, 1, 1};
const Color kInk{0.15f, 0.16f, 0.2f};
const Color kTag{0.96f, 0.72f, 0.0f};
const Color kBackdrop{0.06f, 0.07f, 0.1f, 0.96f};
const Color kCloseFace{0.25f, 0.27f, 0.32f};

// The whole text must be one finite number: "0.5x" stops before the end and fails, and "inf" and
// "nan" are read by from_chars but refused by isfinite.
bool ParseFloat(std::string_view text, float& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

// The label is anchored to its parent's centre and never takes taps, so a tap on the word "Close"
// reaches the button beneath it.
Text* AddLabel(GameObject* parent, const std::string& name, const std::string& content, Vector2 at,
               Vector2 size, int fontSize, Color color, bool bold = false) {
  auto* text = AddElement(parent, name, {0.5f, 0.5f}, at, size)->gameObject()->AddComponent<Text>();
  text->text = content;
  text->fontSize = fontSize;
  text->color = color;
  text->bold = bold;
  text->alignment = TextAnchor::MiddleCenter;
  text->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
  text->raycastTarget = false;
  return text;
}

}  // namespace

bool SimulatedAdSettings::Parse(std::string_view text, SimulatedAdSettings& out,
                                std::string& error) {
  // Work goes on in a copy of `out`, so fields the text leaves out keep their values and an error
  // halfway changes nothing. "fail=0.2" alone leaves fill and latency as they were.
  SimulatedAdSettings parsed = out;
  std::set<std::string> seen;
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    // With no comma left the rest becomes empty and the loop ends. One trailing comma is therefore
    // accepted, while "fill=1,,fail=0" yields an empty item, which is refused as no pair.
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    const std::size_t equals = item.find('=');
    const std::string field(item.substr(0, equals));
    if (equals == std::string_view::npos) {
      error = "'" + std::string(item) + "' is not a field=value pair (fill, fail or latency)";
      return false;
    }
    float* target = field == "fill"      ? &parsed.fill
                    : field == "fail"    ? &parsed.fail
                    : field == "latency" ? &parsed.latency
                                         : nullptr;
    if (!target) {
      error = "unknown field '" + field + "' (expected fill, fail or latency)";
      return false;
    }
    if (!seen.insert(field).second) {
      error = field + " is given twice";
      return false;
    }
    const std::string_view value = item.substr(equals + 1);
    float number = 0;
    const bool chance = field != "latency";
    // Both ends of the range are allowed. "fill=1.5" is refused because a chance stops at 1, while
    // "latency=1.5" passes because seconds may go up to kMaxLatency.
    if (!ParseFloat(value, number) || number < 0 || number > (chance ? 1 : kMaxLatency)) {
      error = field + " expects " +
              (chance ? std::string("a chance from 0 to 1")
                      : "a number of seconds from 0 to " +
                            std::to_string(static_cast<int>(kMaxLatency))) +
              ", not '" + std::string(value) + "'";
      return false;
    }
    *target = number;
  }
  out = parsed;
  return true;
}

void SimulatedHeaderBidding::Initialize(const std::string& appId,
                                        const std::string& adNetworkName) {
  _appId = appId;
  Log::Info("header bidding: app " + appId + " through " + adNetworkName);
}

void SimulatedHeaderBidding::RequestBid(const BidRequest& request,
                                        std::function<void(const BidResult&)> done) {
  // The callback runs before RequestBid returns, so the caller must be ready for the answer when
  // it asks.
  done({.ok = true,
        .response = "bid:" + request.slotId + ":" + std::to_string(request.width) + "x" +
                    std::to_string(request.height) + (request.video ? ":video" : "")});
}

SimulatedAdNetwork::SimulatedAdNetwork(const SimulatedAdSettings& settings, std::uint64_t seed)
    : _settings(settings), _random(seed) {}

SimulatedAdNetwork* SimulatedAdNetwork::Create(const SimulatedAdSettings& settings,
                                               std::uint64_t seed) {
  GameObject* object = GameObject::Create("Ad Network");
  object->AddComponent<RectTransform>();
  auto* network = object->AddComponent<SimulatedAdNetwork>(settings, seed);
  GameObject::DontDestroyOnLoad(object);
  return network;
}

void SimulatedAdNetwork::Awake() {
  GameObject* canvas = gameObject();
  auto* root = canvas->AddComponent<Canvas>();
  root->sortingOrder = kSortingOrder;
  auto* scaler = canvas->AddComponent<CanvasScaler>();
  scaler->referenceResolution = kReferenceUnits;
  constexpr int kSide = 48;
  // The shape must exist before the ads are built, because AddRounded gives this one sprite to the
  // images of the banner, the cards, the tags and the close buttons.
  _rounded = Sprite::Create(
      std::make_shared<const Bitmap>(draw::FillShape(kSide,
                                                     [](Vector2 p) {
                                                       return draw::Box(p, {0.5f, 0.5f}, 0.25f);
                                                     })),
      100, {0.5f, 0.5f}, "ads.rounded");
  BuildBanner(canvas);
  _interstitial =
      BuildFullScreen(canvas, "Interstitial", "Interstitial ad", "A sample full-screen ad");
  _rewarded = BuildFullScreen(canvas, "Rewarded Video", "Rewarded video",
                              "Watch to the end for the reward");
}

Image* SimulatedAdNetwork::AddRounded(RectTransform* rect, Color color, float sharpness,
                                      bool raycast) {
  auto* image = rect->gameObject()->AddComponent<Image>();
  image->sprite = _rounded;
  image->type = Image::Type::Sliced;
  image->pixelsPerUnitMultiplier = sharpness;
  image->color = color;
  image->raycastTarget = raycast;
  return image;
}

void SimulatedAdNetwork::BuildBanner(GameObject* canvas) {
  // Anchored to the bottom centre: the strip's middle is 50 / 2 + 4 = 29 units up, which leaves a
  // gap of 4 units under it.
  RectTransform* strip =
      AddElement(canvas, "Banner", {0.5f, 0}, {0, kBannerSize.y / 2 + 4}, kBannerSize);
  // A tap on a desktop banner has nowhere to go, so taps reach what lies under it.
  AddRounded(strip, kCard, 2, false);
  RectTransform* tag = AddElement(strip->gameObject(), "Ad Tag", {0.5f, 0.5f}, {-135, 0}, {34, 22});
  AddRounded(tag, kTag, 4, false);
  AddLabel(tag->gameObject(), "Label", "Ad", {0, 0}, {34, 22}, 13, kInk, true);
  AddLabel(strip->gameObject(), "Line", "This is a sample banner ad", {18, 0}, {260, 40}, 15, kInk);
  _banner = strip->gameObject();
  // Hidden until ShowBanner finds it loaded, or CompleteLoad fills it and finds it wanted.
  _banner->SetActive(false);
}

SimulatedAdNetwork::FullScreenAd SimulatedAdNetwork::BuildFullScreen(GameObject* canvas,
                                                                     const std::string& name,
                                                                     const std::string& title,
                                                                     const std::string& line) {
  FullScreenAd ad;
  RectTransform* backdrop = AddStretchedElement(canvas, name);
  auto* dim = backdrop->gameObject()->AddComponent<Image>();
  dim->color = kBackdrop;  // takes every tap while the ad shows
  ad.root = backdrop->gameObject();

  RectTransform* card = AddElement(ad.root, "Card", {0.5f, 0.5f}, {0, 0}, {300, 380});
  AddRounded(card, kCard, 1, false);
  RectTransform* tag =
      AddElement(card->gameObject(), "Ad Tag", {0.5f, 0.5f}, {-118, 165}, {44, 26});
  AddRounded(tag, kTag, 4, false);
  AddLabel(tag->gameObject(), "Label", "Ad", {0, 0}, {44, 26}, 16, kInk, true);
  AddLabel(card->gameObject(), "Title", title, {0, 40}, {280, 40}, 26, kInk, true);
  AddLabel(card->gameObject(), "Line", line, {0, 0}, {280, 30}, 15, kInk);
  // Both ads get this label, but RunShownAd writes only the rewarded one's, so the interstitial's
  // stays empty.
  ad.countdown = AddLabel(card->gameObject(), "Countdown", "", {0, -90}, {280, 40}, 20, kInk, true);

  // Anchored to the top right corner. The middle is 56 units in and 36 down, so a button of 88 by
  // 36 keeps 12 units from the side and 18 from the top.
  RectTransform* close = AddElement(ad.root, "Close Button", {1, 1}, {-56, -36}, {88, 36});
  ad.close = close->gameObject()->AddComponent<Button>();
  ad.close->targetGraphic = AddRounded(close, kCloseFace, 3, true);
  ad.close->onClick.Add([this] { Close(); });
  AddLabel(close->gameObject(), "Label", "Close", {0, 0}, {88, 36}, 16, Color::White(), true);

  ad.root->SetActive(false);
  return ad;
}

void SimulatedAdNetwork::Initialize() {
  // A second call changes nothing, so it cannot push back a start that is already due.
  if (_initializedAt) return;
  _initializedAt = Time::RealtimeSinceStartup() + _settings.latency;
}

void SimulatedAdNetwork::SetLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                                const std::string& value) {
  _extras[adUnitId][key] = value;
}

std::string SimulatedAdNetwork::LocalExtraParameter(const std::string& adUnitId,
                                                    const std::string& key) const {
  // Looked up with find, since operator[] would add empty entries and cannot be used in a const
  // method.
  const auto unit = _extras.find(adUnitId);
  if (unit == _extras.end()) return {};
  const auto value = unit->second.find(key);
  return value == unit->second.end() ? std::string{} : value->second;
}

AdInfo SimulatedAdNetwork::InfoOf(const std::string& adUnitId, const std::string& placement) const {
  return {.adUnitId = adUnitId, .placement = placement, .network = kNetworkName};
}

// Allows one waiting load per format. The check ignores the ad unit id, so a request made while
// another waits is dropped and the answer carries the first id. With a latency of 0.5, a load
// asked for at 10.0 is due at 10.5.
void SimulatedAdNetwork::StartLoad(Format format, const std::string& adUnitId) {
  // A load already under way answers for both.
  for (const PendingLoad& load : _loads) {
    if (load.format == format) return;
  }
  _loads.push_back({format, adUnitId, Time::RealtimeSinceStartup() + _settings.latency});
}

void SimulatedAdNetwork::CompleteLoad(const PendingLoad& load) {
  // A chance of 1 is certain and skips the draw. The fill is drawn only when the load did not
  // fail: with fail 0.2 and fill 0.7, 20% end in a network error, 0.8 * 0.7 = 56% fill and the
  // other 24% give no fill. Changing the number or order of draws changes what a given seed
  // produces.
  const bool failed = _settings.fail >= 1 || _random.Value() < _settings.fail;
  const bool filled = !failed && (_settings.fill >= 1 || _random.Value() < _settings.fill);
  // The banner's events are the default; the full-screen branch below swaps in its own pair.
  Event<const AdInfo&>* loaded = &onBannerLoaded;
  Event<const std::string&, const AdError&>* loadFailed = &onBannerLoadFailed;
  if (load.format == Format::None) {
    _bannerLoaded = filled;
    if (_banner) _banner->SetActive(_bannerLoaded && _bannerWanted);
    // A banner that did not fill asks again by itself.
    if (!filled) {
      // Queued directly, because StartLoad would add only the latency. With a latency of 0.5 the
      // next answer comes 10.5 seconds from now. Until then this entry also stands for any new
      // CreateBanner call.
      _loads.push_back({Format::None, load.adUnitId,
                        Time::RealtimeSinceStartup() + kBannerRetrySeconds + _settings.latency});
    }
  } else {
    FullScreenAd& ad = AdOf(load.format);
    // A load that does not fill clears this too, so an earlier ad that was ready but not shown is
    // lost.
    ad.ready = filled;
    ad.adUnitId = load.adUnitId;
    const bool rewarded = load.format == Format::Rewarded;
    loaded = rewarded ? &onRewardedAdLoaded : &onInterstitialLoaded;
    loadFailed = rewarded ? &onRewardedAdLoadFailed : &onInterstitialLoadFailed;
  }
  // The events come after the state is set, so a listener can show the ad straight from its loaded
  // event.
  if (filled) {
    loaded->Raise(InfoOf(load.adUnitId, load.format == Format::None ? _bannerPlacement : ""));
  } else {
    loadFailed->Raise(load.adUnitId, {failed ? AdError::Code::NetworkError : AdError::Code::NoFill,
                                      failed ? "network error" : "no fill"});
  }
}

// The unit is remembered at once, so ShowBanner may be called before the load is answered.
void SimulatedAdNetwork::CreateBanner(const std::string& adUnitId, const std::string& placement) {
  _bannerUnit = adUnitId;
  _bannerPlacement = placement;
  StartLoad(Format::None, adUnitId);
}

void SimulatedAdNetwork::ShowBanner(const std::string& adUnitId) {
  if (adUnitId != _bannerUnit) return;
  // Kept even when nothing is loaded yet; CompleteLoad reads it and shows the banner once one
  // fills.
  _bannerWanted = true;
  if (_banner) _banner->SetActive(_bannerLoaded);
}

void SimulatedAdNetwork::HideBanner(const std::string& adUnitId) {
  if (adUnitId != _bannerUnit) return;
  _bannerWanted = false;
  if (_banner) _banner->SetActive(false);
}

bool SimulatedAdNetwork::BannerOnScreen() const { return _banner && _banner->activeSelf(); }

float SimulatedAdNetwork::BannerTopPixels() const {
  // Gives 0 before Awake has built the banner. After that it measures the strip even while it is
  // hidden, so ask BannerOnScreen first when that matters.
  const auto* rect = _banner ? _banner->GetComponent<RectTransform>() : nullptr;
  return rect ? rect->GetWorldCorners()[1].y : 0;
}

void SimulatedAdNetwork::LoadInterstitial(const std::string& adUnitId) {
  StartLoad(Format::Interstitial, adUnitId);
}

bool SimulatedAdNetwork::IsInterstitialReady(const std::string& adUnitId) const {
  return _interstitial.ready && adUnitId == _interstitial.adUnitId;
}

void SimulatedAdNetwork::ShowInterstitial(const std::string& adUnitId) {
  Show(Format::Interstitial, adUnitId, "");
}

void SimulatedAdNetwork::LoadRewardedAd(const std::string& adUnitId) {
  StartLoad(Format::Rewarded, adUnitId);
}

bool SimulatedAdNetwork::IsRewardedAdReady(const std::string& adUnitId) const {
  return _rewarded.ready && adUnitId == _rewarded.adUnitId;
}

void SimulatedAdNetwork::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
  Show(Format::Rewarded, adUnitId, placement);
}

void SimulatedAdNetwork::Show(Format format, const std::string& adUnitId,
                              const std::string& placement) {
  FullScreenAd& ad = AdOf(format);
  const bool rewarded = format == Format::Rewarded;
  // Refused when nothing is loaded, when the id is not that of the last load, or when a
  // full-screen ad is already up. The refusal leaves `ready` alone, so a loaded ad can still be
  // shown later.
  if (!ad.ready || adUnitId != ad.adUnitId || _shown != Format::None) {
    (rewarded ? onRewardedAdDisplayFailed : onInterstitialDisplayFailed)
        .Raise({AdError::Code::NotReady, "no ad ready to show"}, InfoOf(adUnitId, placement));
    return;
  }
  // One load is good for one showing; the next needs a new load.
  ad.ready = false;
  _shown = format;
  _shownUnit = adUnitId;
  _shownPlacement = placement;
  _shownAt = Time::RealtimeSinceStartup();
  // The interstitial's close button comes later; the video's is there from the start.
  ad.close->gameObject()->SetActive(rewarded);
  ad.root->SetActive(true);
  RunShownAd();  // the countdown reads right from the first frame
  (rewarded ? onRewardedAdDisplayed : onInterstitialDisplayed).Raise(InfoOf(adUnitId, placement));
}

const SimulatedAdNetwork::FullScreenAd* SimulatedAdNetwork::Shown() const {
  return _shown == Format::Interstitial ? &_interstitial
         : _shown == Format::Rewarded   ? &_rewarded
                                        : nullptr;
}

float SimulatedAdNetwork::SecondsLeft() const {
  if (_shown != Format::Rewarded) return 0;
  // An ad shown at 20.0 has 5 - 3.2 = 1.8 seconds left at 23.2. Close and the countdown text both
  // rely on this value, so the text and the reward agree.
  const double left = kRewardedSeconds - (Time::RealtimeSinceStartup() - _shownAt);
  return left > 0 ? static_cast<float>(left) : 0.0f;
}

Button* SimulatedAdNetwork::closeButton() const {
  const FullScreenAd* ad = Shown();
  // An interstitial's button is inactive during its delay, so this gives nullptr until RunShownAd
  // turns it on.
  return ad && ad->close->gameObject()->activeInHierarchy() ? ad->close : nullptr;
}

void SimulatedAdNetwork::Close() {
  const Format format = _shown;
  if (format == Format::None) return;
  // Must be worked out before _shown is cleared: SecondsLeft gives 0 when no video shows, so
  // afterwards every early close would count as earned.
  const bool earned = format == Format::Rewarded && SecondsLeft() <= 0;
  // Cleared before the events are raised, so a listener can show another ad from them; Show would
  // refuse it otherwise.
  _shown = Format::None;
  const AdInfo info = InfoOf(_shownUnit, _shownPlacement);
  AdOf(format).root->SetActive(false);
  if (format == Format::Interstitial) {
    onInterstitialHidden.Raise(info);
    return;
  }
  // The reward comes before the hidden event, so a listener to the latter already knows whether it
  // was paid.
  if (earned) onRewardedAdReceivedReward.Raise(info);
  onRewardedAdHidden.Raise(info);
}

void SimulatedAdNetwork::Update() {
  const double now = Time::RealtimeSinceStartup();
  if (!_initialized && _initializedAt && *_initializedAt <= now) {
    _initialized = true;
    Log::Info("ad network: started");
    onSdkInitialized.Raise();
  }
  // Answered in the order asked; loads asked for by the answers wait for a later frame.
  std::vector<PendingLoad> due;
  // Due loads leave the queue before any is completed, because CompleteLoad and its listeners may
  // add to _loads. It also lets a listener ask for the same format again, as StartLoad no longer
  // finds the old entry.
  std::erase_if(_loads, [&](const PendingLoad& load) {
    if (load.dueAt > now) return false;
    due.push_back(load);
    return true;
  });
  for (const PendingLoad& load : due) CompleteLoad(load);
  RunShownAd();
}

void SimulatedAdNetwork::RunShownAd() {
  const double now = Time::RealtimeSinceStartup();
  // Checked each frame against the time of showing; once the delay is over the button simply stays
  // on.
  if (_shown == Format::Interstitial && now - _shownAt >= kInterstitialCloseDelaySeconds) {
    _interstitial.close->gameObject()->SetActive(true);
  }
  if (_shown == Format::Rewarded) {
    const float left = SecondsLeft();
    // Rounded up, so 4.2 seconds left reads "Reward in 5 s" and the count never shows 0 before the
    // reward is earned.
    _rewarded.countdown->text =
        left > 0 ? "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s"
                 : "Reward earned";
  }
}

}  // namespace engine
