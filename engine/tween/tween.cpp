/*
 * Runs tweens through a time-stepping core, a leaf that applies eased progress, a sequence that
 * drives child tweens, and the handles callers hold. Advance moves a core through its delay and
 * passes, calling Seek for each stretch. A sequence's Seek calls GotoLocal on its children, which
 * leads to Advance again or, for earlier times, to JumpBack. Callbacks may kill the tween they
 * belong to, so its state is checked again after them. A sequence must be built before it starts.
 */
#include "engine/tween/tween.h"

#include "engine/core/log.h"
#include "engine/tween/tween_core.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace detail {

// ---- TweenCore ----

class TweenCore::BusyScope {
 public:
  // Marks the core as being inside Advance or JumpBack, when Complete and Kill(true) leave
  // requests instead of starting a second Advance. The earlier flag is restored, not cleared, so
  // an inner scope does not end the outer one.
  explicit BusyScope(TweenCore& core) : _core(core), _was(core._busy) { core._busy = true; }
  ~BusyScope() { _core._busy = _was; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  TweenCore& _core;
  bool _was;
};

// An endless tween counts as one pass here, which gives it a finite end in a sequence. Delay 0.5,
// length 2 and 3 passes make 6.5.
double TweenCore::TotalDuration() const {
  const int passes = EffectiveLoops();
  return delay + Length() * (passes < 0 ? 1 : passes);
}

double TweenCore::LocalTime() const { return _started ? delay + Elapsed() : _delayElapsed; }

double TweenCore::Elapsed() const {
  return _started ? static_cast<double>(_loop) * Length() + _pos : 0.0;
}

// Plays dt seconds and may cross several passes in one call. With length 1, position 0.8 and dt
// 0.5, it plays 0.2 to end the pass, then 0.3 of the next.
void TweenCore::Advance(double dt, bool events) {
  if (Stopped()) return;
  BusyScope busy(*this);
  if (!_started) {
    _delayElapsed += dt;
    if (_delayElapsed + kTimeEpsilon < delay && !_completeRequested) return;
    // Time beyond the delay carries over: a delay of 0.5 passed at 0.53 starts the first pass with
    // 0.03.
    dt = std::max(0.0, _delayElapsed - delay);
    _delayElapsed = delay;
    _started = true;
    _loop = 0;
    _pos = 0;
    // OnStart runs once. JumpBack clears _started but not _captured, so a replay inside a sequence
    // does not read new start values.
    if (!_captured) {
      _captured = true;
      OnStart();
      if (Stopped()) return;
    }
    BeginPass(true, events);
    if (Stopped()) return;
  } else if (!(dt > 0) && !_completeRequested) {
    return;
  }

  // Read after OnStart, which can lengthen a sequence.
  const double length = Length();
  const int passes = EffectiveLoops();
  bool passEnded = false;
  while (true) {
    if (_completeRequested) {
      _completeRequested = false;
      if (passes < 0) _completing = true;
      // Enough time to reach the end: pass index 1 of 3 with length 2 and position 0.5 gives 2 * 2
      // - 0.5 = 3.5. An endless tween only finishes its current pass.
      dt = passes < 0 ? length - _pos : static_cast<double>(passes - _loop) * length - _pos;
    }
    // An endless empty pass would never use up any time: one a frame.
    if (passEnded && length <= kTimeEpsilon && passes < 0 && !_completing) {
      if (events) onUpdate();
      return;
    }
    const double room = length - _pos;
    // The tolerance lets a step that falls short by a rounding error still end the pass.
    if (dt + kTimeEpsilon < room) {
      const double next = _pos + dt;
      SeekPass(_pos, next, events);
      _pos = next;
      if (Stopped()) return;
      if (events) onUpdate();
      if (Stopped()) return;
      if (_completeRequested) continue;
      return;
    }
    dt = std::max(0.0, dt - room);
    SeekPass(_pos, length, events);
    _pos = length;
    if (Stopped()) return;
    if (_completing || (passes >= 0 && _loop + 1 >= passes)) {
      Finish(events);
      return;
    }
    ++_loop;
    _pos = 0;
    passEnded = true;
    if (events) onStepComplete();
    if (Stopped()) return;
    // Empty passes: only the last one shows.
    if (length <= kTimeEpsilon && passes >= 0) _loop = std::max<std::int64_t>(_loop, passes - 1);
    BeginPass(false, events);
    if (Stopped()) return;
  }
}

// Ends the tween after its last pass. The first two callbacks can kill it, and then onComplete
// does not run.
void TweenCore::Finish(bool events) {
  if (events) {
    onUpdate();
    if (_killed) return;
    onStepComplete();
    if (_killed) return;
  }
  _completed = true;
  _completing = false;
  _completeRequested = false;
  // Counts the last pass as played, so LocalTime equals the full duration and GotoLocal recognises
  // an earlier time as a jump back.
  ++_loop;
  _pos = 0;
  if (events) onComplete();
  // A tween of its own is done; one in a sequence plays again when the sequence rewinds.
  if (!parent || _killRequested) MarkKilled();
}

// Mirrors a backward pass: with length 2, playing 0 to 0.5 seeks from 2 to 1.5.
void TweenCore::SeekPass(double fromPos, double toPos, bool events) {
  if (IsBackwardPass(_loop)) {
    const double length = Length();
    Seek(length - fromPos, length - toPos, true, events);
  } else {
    Seek(fromPos, toPos, false, events);
  }
}

// Moves a child to a time on its sequence's scale, delay included. Going forward plays the
// difference; going back jumps without events.
void TweenCore::GotoLocal(double time, bool events) {
  if (_killed) return;
  const double now = LocalTime();
  if (time + kTimeEpsilon >= now) {
    Advance(std::max(0.0, time - now), events);
  } else {
    JumpBack(time);
  }
}

// With delay 0.5, length 1 and 3 passes, time 2.7 means 2.2 played, so pass index 2 at 0.2. Time
// 3.5 would give index 3, is held at 2, and lands at that pass's end.
void TweenCore::JumpBack(double time) {
  time = std::max(0.0, time);
  if (!_captured) {
    _delayElapsed = time;
    return;
  }
  _completed = false;
  _completing = false;
  if (time < delay) {
    _started = false;
    _delayElapsed = time;
    _loop = 0;
    _pos = 0;
  } else {
    const double length = Length();
    const int passes = EffectiveLoops();
    const double played = time - delay;
    std::int64_t loop =
        length > kTimeEpsilon ? static_cast<std::int64_t>(std::floor(played / length)) : 0;
    if (passes >= 0) loop = std::min<std::int64_t>(loop, passes - 1);
    loop = std::max<std::int64_t>(loop, 0);
    _started = true;
    _delayElapsed = delay;
    _loop = loop;
    _pos = std::clamp(played - static_cast<double>(loop) * length, 0.0, length);
  }
  BusyScope busy(*this);
  RenderAt(_loop, _pos);
}

// Shows a single moment by seeking with equal from and to times, without events. SequenceCore has
// its own version because its children must be replayed.
void TweenCore::RenderAt(std::int64_t loop, double pos) {
  const bool backward = IsBackwardPass(loop);
  const double time = backward ? Length() - pos : pos;
  Seek(time, time, backward, false);
}

// A tween whose life token has expired is killed without a last write, since its target may be
// gone.
void TweenCore::Complete() {
  if (Stopped()) return;
  if (LifeExpired()) {
    MarkKilled();
    return;
  }
  _completeRequested = true;
  if (!_busy) Advance(0, true);
}

// While an advance runs, the two requests are left for it, and Finish then kills even a tween that
// has a parent. Outside an advance, the closing MarkKilled does that.
void TweenCore::Kill(bool complete) {
  if (_killed) return;
  if (complete && !_completed) {
    if (_busy) {
      // The running advance completes it, then kills it.
      _completeRequested = true;
      _killRequested = true;
      return;
    }
    Complete();
  }
  MarkKilled();
}

void TweenCore::Release() {
  onComplete = {};
  onUpdate = {};
  onStepComplete = {};
  curve.reset();
  life.reset();
}

// ---- TweenerCore ----

void TweenerCore::Seek(double fromTime, double toTime, bool backwardPass, bool events) {
  (void)fromTime;
  (void)events;
  float progress;
  if (_duration > 0) {
    progress = static_cast<float>(std::clamp(toTime / _duration, 0.0, 1.0));
  } else {
    // Without a duration there is no fraction to compute: a forward pass shows the end value and a
    // backward pass the start.
    progress = backwardPass ? 0.0f : 1.0f;
  }
  Apply(Eased(progress));
}

// ---- SequenceCore ----

bool SequenceCore::CanEdit(const char* operation) const {
  if (killed()) {
    Log::Error(std::string(operation) + ": the sequence is no longer active");
    return false;
  }
  // An outer sequence that has started has already fixed the times of its contents, so the whole
  // chain is checked.
  for (const TweenCore* s = this; s; s = s->parent) {
    if (s->started()) {
      Log::Error(std::string(operation) + ": the sequence has already started; build it first");
      return false;
    }
  }
  return true;
}

bool SequenceCore::Accepts(const std::shared_ptr<TweenCore>& tween, const char* operation) const {
  if (!CanEdit(operation)) return false;
  const char* problem = nullptr;
  if (!tween) {
    problem = "the tween is empty";
  } else if (!tween->IsActive()) {
    problem = "the tween is no longer active";
  } else if (tween->parent) {
    problem = "the tween is already in a sequence";
  } else if (tween->started()) {
    problem = "the tween has already started; add tweens before they update";
  } else {
    // Catches indirect cycles: if A holds B, appending A to B meets A while walking up from B.
    for (const TweenCore* s = this; s; s = s->parent) {
      if (s == tween.get()) problem = "a sequence cannot contain itself";
    }
  }
  if (problem) Log::Error(std::string(operation) + ": " + problem);
  return problem == nullptr;
}

// The parent pointer does not own; Release clears it. A 2 second tween with delay 0.5 placed at 1
// ends at 3.5, and a shorter sequence grows to that.
void SequenceCore::Place(double atTime, std::shared_ptr<TweenCore> tween) {
  tween->parent = this;
  const double end = atTime + tween->TotalDuration();
  _length = std::max(_length, end);
  _items.push_back({atTime, end, std::move(tween), {}});
}

void SequenceCore::Append(std::shared_ptr<TweenCore> tween) {
  if (!Accepts(tween, "Sequence.Append")) return;
  // Taken before Place lengthens the sequence, so a later Join starts beside this tween. Appended
  // intervals and callbacks do not move it.
  _lastStart = _length;
  Place(_length, std::move(tween));
}

void SequenceCore::Join(std::shared_ptr<TweenCore> tween) {
  if (!Accepts(tween, "Sequence.Join")) return;
  Place(_lastStart, std::move(tween));
}

void SequenceCore::Insert(double atTime, std::shared_ptr<TweenCore> tween, const char* operation) {
  if (!Accepts(tween, operation)) return;
  if (!(atTime >= 0) || !std::isfinite(atTime)) {
    Log::Error(std::string(operation) + ": atTime must be a number >= 0 (got " +
               std::to_string(atTime) + "); using 0");
    atTime = 0;
  }
  Place(atTime, std::move(tween));
}

void SequenceCore::AppendInterval(double seconds) {
  if (!CanEdit("Sequence.AppendInterval")) return;
  if (!(seconds >= 0) || !std::isfinite(seconds)) {
    Log::Error("Sequence.AppendInterval: seconds must be a number >= 0 (got " +
               std::to_string(seconds) + "); ignored");
    return;
  }
  _length += seconds;
}

void SequenceCore::PrependInterval(double seconds) {
  if (!CanEdit("Sequence.PrependInterval")) return;
  if (!(seconds >= 0) || !std::isfinite(seconds)) {
    Log::Error("Sequence.PrependInterval: seconds must be a number >= 0 (got " +
               std::to_string(seconds) + "); ignored");
    return;
  }
  for (Item& item : _items) {
    item.start += seconds;
    item.end += seconds;
  }
  _lastStart += seconds;
  _length += seconds;
}

// A callback is an item without a tween whose start and end are equal; the other methods recognise
// it by the null tween.
void SequenceCore::InsertCallback(double atTime, std::function<void()> callback,
                                  const char* operation) {
  if (!CanEdit(operation)) return;
  if (!(atTime >= 0) || !std::isfinite(atTime)) {
    Log::Error(std::string(operation) + ": atTime must be a number >= 0 (got " +
               std::to_string(atTime) + "); using 0");
    atTime = 0;
  }
  _length = std::max(_length, atTime);
  _items.push_back({atTime, atTime, nullptr, Callback(std::move(callback))});
}

// Seek depends on start order, and stable sorting keeps items with equal starts in the order they
// were added. _length only grows here, so shortening the last child leaves a gap at the end.
void SequenceCore::OnStart() {
  std::stable_sort(_items.begin(), _items.end(),
                   [](const Item& a, const Item& b) { return a.start < b.start; });
  // Settings of the contents may have changed since they were placed.
  for (Item& item : _items) {
    if (!item.tween) continue;
    item.end = item.start + item.tween->TotalDuration();
    _length = std::max(_length, item.end);
  }
}

bool SequenceCore::Alive(Item& item) {
  if (item.tween->killed()) return false;
  if (item.tween->LifeExpired()) {
    item.tween->MarkKilled();
    return false;
  }
  return true;
}

// Runs from the last item to the first, so where two played tweens write the same property, the
// earlier one writes last and leaves its start value.
void SequenceCore::Rewind() {
  for (std::size_t i = _items.size(); i-- > 0;) {
    Item& item = _items[i];
    if (item.tween && Alive(item)) item.tween->GotoLocal(0, false);
  }
}

// Only a repeated forward pass with Restart rewinds the children. Seek leaves out callbacks at the
// time it starts from, so those at the pass's own start are fired here.
void SequenceCore::BeginPass(bool first, bool events) {
  const bool backward = IsBackwardPass(passIndex());
  if (!first && !backward && loopType == LoopType::Restart) Rewind();
  if (!events) return;
  // Callbacks at the pass's own start: time 0 forwards, the end backwards.
  const auto fire = [&](Item& item) {
    if (item.tween || !(backward ? item.start >= _length : item.start <= 0)) return;
    item.callback();
  };
  if (backward) {
    for (std::size_t i = _items.size(); i-- > 0 && !Stopped();) fire(_items[i]);
  } else {
    for (std::size_t i = 0; i < _items.size() && !Stopped(); ++i) fire(_items[i]);
  }
}

// The direction comes from the two times. Forward fires callbacks in (from, to] and backward in
// [to, from), so adjoining stretches in one direction do not fire one twice. For a tween at 1..3,
// Seek(0.5, 2) sends it to 1 and Seek(0.5, 5) to its end at 2.
void SequenceCore::Seek(double fromTime, double toTime, bool backwardPass, bool events) {
  (void)backwardPass;
  if (toTime >= fromTime) {
    for (std::size_t i = 0; i < _items.size() && !Stopped(); ++i) {
      Item& item = _items[i];
      if (!item.tween) {
        if (events && item.start > fromTime && item.start <= toTime) item.callback();
        continue;
      }
      if (item.start > toTime || item.end < fromTime || !Alive(item)) continue;
      item.tween->GotoLocal(std::min(toTime, item.end) - item.start, events);
    }
  } else {
    for (std::size_t i = _items.size(); i-- > 0 && !Stopped();) {
      Item& item = _items[i];
      if (!item.tween) {
        if (events && item.start >= toTime && item.start < fromTime) item.callback();
        continue;
      }
      if (item.start > fromTime || item.end < toTime || !Alive(item)) continue;
      item.tween->GotoLocal(std::max(toTime, item.start) - item.start, events);
    }
  }
}

// A backward pass begins with the children played to the end, so for length 4 and pos 1 they go to
// 4 and then back to 3.
void SequenceCore::RenderAt(std::int64_t loop, double pos) {
  // Back to the start of everything, then silently forwards to the wanted state.
  Rewind();
  if (!IsBackwardPass(loop)) {
    Seek(0, pos, false, false);
  } else {
    Seek(0, _length, false, false);
    Seek(_length, _length - pos, true, false);
  }
}

void SequenceCore::MarkKilled() {
  TweenCore::MarkKilled();
  for (Item& item : _items) {
    if (item.tween) item.tween->MarkKilled();
  }
}

// A nested sequence that matches the target is killed whole; one that does not is searched in
// turn.
void SequenceCore::KillContained(const void* target, bool complete) {
  for (std::size_t i = 0; i < _items.size(); ++i) {
    // The copied pointer keeps the tween alive, and the index stays usable, if a callback run by
    // Kill changes _items.
    const std::shared_ptr<TweenCore> tween = _items[i].tween;
    if (!tween || tween->killed()) continue;
    if (tween->target == target) {
      tween->Kill(complete);
    } else {
      tween->KillContained(target, complete);
    }
  }
}

bool SequenceCore::ContainsTarget(const void* target) const {
  for (const Item& item : _items) {
    if (!item.tween || item.tween->killed()) continue;
    if (item.tween->target == target || item.tween->ContainsTarget(target)) return true;
  }
  return false;
}

// Parent pointers are cleared because handles may keep children alive after this sequence is gone.
void SequenceCore::Release() {
  TweenCore::Release();
  for (Item& item : _items) {
    if (!item.tween) continue;
    item.tween->Release();
    item.tween->parent = nullptr;
  }
  _items.clear();
}

// ---- helpers ----

float CheckDuration(float duration, const char* operation) {
  if (duration >= 0 && std::isfinite(duration)) return duration;
  Log::Error(std::string(operation) + ": duration must be a number of seconds >= 0 (got " +
             std::to_string(duration) + "); using 0");
  return 0;
}

// A sine that fades with (1 - p), its negative swings scaled by elasticity. With vibrato 1 and
// elasticity 0.5, p = 0.25 gives 0.75 and p = 0.75 gives 0.25 * -0.5 = -0.125.
float PunchFactor(float p, int vibrato, float elasticity) {
  if (!(p > 0) || p >= 1) return 0;
  float swing = std::sin(2 * kPi * static_cast<float>(vibrato) * p);
  if (swing < 0) swing *= elasticity;
  return (1 - p) * swing;
}

namespace {
// True only for a pointer without any owner record; an expired one still has its control block and
// compares as different. SetTarget uses this to tell a missing token from a dead one.
bool IsEmpty(const std::weak_ptr<void>& life) {
  const std::weak_ptr<void> none;
  return !life.owner_before(none) && !none.owner_before(life);
}
}  // namespace

}  // namespace detail

// ---- Tween ----

Tween& Tween::SetEase(Ease ease) {
  if (_core && !_core->killed()) {
    _core->ease = ease;
    // Drops an earlier curve, so it does not stay beside the newly chosen ease.
    _core->curve.reset();
  }
  return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
  if (_core && !_core->killed()) _core->curve = std::make_shared<const AnimationCurve>(curve);
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (!_core || _core->killed()) return *this;
  if (!(seconds >= 0) || !std::isfinite(seconds)) {
    Log::Error("Tween.SetDelay: seconds must be a number >= 0 (got " + std::to_string(seconds) +
               "); using 0");
    seconds = 0;
  }
  _core->delay = seconds;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (!_core || _core->killed()) return *this;
  if (loops < -1) {
    Log::Error("Tween.SetLoops: loops must be -1 (for ever) or >= 0 (got " + std::to_string(loops) +
               "); using 1");
    loops = 1;
  }
  // 0 is accepted as one pass without an error; -1 stays as the mark for endless.
  _core->loops = loops == 0 ? 1 : loops;
  _core->loopType = type;
  return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
  if (_core && !_core->killed()) _core->unscaled = unscaled;
  return *this;
}

Tween& Tween::SetTarget(const void* target, std::weak_ptr<void> life) {
  if (!_core || _core->killed()) return *this;
  _core->target = target;
  // Must come before the move, which empties life.
  _core->hasLife = !detail::IsEmpty(life);
  _core->life = std::move(life);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (_core && !_core->killed()) _core->onComplete = detail::Callback(std::move(callback));
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (_core && !_core->killed()) _core->onUpdate = detail::Callback(std::move(callback));
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
  if (_core && !_core->killed()) _core->onStepComplete = detail::Callback(std::move(callback));
  return *this;
}

// Does nothing for a child of a sequence, like the three methods below, because the sequence
// drives the child's time.
void Tween::Kill(bool complete) {
  if (_core && !_core->parent) _core->Kill(complete);
}

void Tween::Complete() {
  if (_core && !_core->parent) _core->Complete();
}

void Tween::Pause() {
  if (_core && !_core->parent) _core->paused = true;
}

void Tween::Play() {
  if (_core && !_core->parent) _core->paused = false;
}

bool Tween::IsActive() const { return _core && _core->IsActive(); }

bool Tween::IsPlaying() const { return IsActive() && !_core->paused; }

float Tween::Elapsed() const { return _core ? static_cast<float>(_core->Elapsed()) : 0.0f; }

float Tween::Duration() const { return _core ? static_cast<float>(_core->Length()) : 0.0f; }

const void* Tween::target() const { return _core ? _core->target : nullptr; }

// ---- Sequence ----

namespace {
// Gives null for an empty handle or a plain tween, which makes the Sequence methods do nothing.
detail::SequenceCore* AsSequence(const std::shared_ptr<detail::TweenCore>& core) {
  return dynamic_cast<detail::SequenceCore*>(core.get());
}
}  // namespace

Sequence& Sequence::Append(Tween tween) {
  if (auto* s = AsSequence(_core)) s->Append(tween.core());
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  if (auto* s = AsSequence(_core)) s->Join(tween.core());
  return *this;
}

Sequence& Sequence::Insert(float atTime, Tween tween) {
  if (auto* s = AsSequence(_core)) s->Insert(atTime, tween.core(), "Sequence.Insert");
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto* s = AsSequence(_core)) s->AppendInterval(seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (auto* s = AsSequence(_core)) s->PrependInterval(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (auto* s = AsSequence(_core)) {
    // The present length is the append position; _lastStart stays, so Join still lines up with the
    // last appended tween.
    s->InsertCallback(s->Length(), std::move(callback), "Sequence.AppendCallback");
  }
  return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
  if (auto* s = AsSequence(_core)) {
    s->InsertCallback(atTime, std::move(callback), "Sequence.InsertCallback");
  }
  return *this;
}

// ---- Tweens ----

namespace Tweens {

// T is deduced from end alone, which lets callers pass plain lambdas. The body is in a source
// file, so a further type needs its own instantiation below.
template <TweenValue T>
Tween To(std::type_identity_t<std::function<T()>> getter,
         std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
  if (!getter || !setter) {
    Log::Error("Tweens.To: a getter and a setter are required; no tween made");
    return {};
  }
  return detail::MakeTo<T>(std::move(getter), std::move(setter), end, duration, "Tweens.To");
}

template Tween To<float>(std::function<float()>, std::function<void(float)>, float, float);
template Tween To<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float);
template Tween To<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float);
template Tween To<engine::Color>(std::function<engine::Color()>, std::function<void(engine::Color)>,
                                 engine::Color, float);

Tween Float(float from, float to, float duration, std::function<void(float)> onUpdate) {
  struct Plan {
    float from, to;
    std::function<void(float)> onUpdate;
    // The start value is given by the caller, so there is nothing to read.
    void Start() {}
    void Apply(float eased) {
      if (onUpdate) onUpdate(detail::Mix(from, to, eased));
    }
  };
  return detail::MakeTween(duration, Plan{from, to, std::move(onUpdate)}, "Tweens.Float");
}

engine::Sequence Sequence() {
  return engine::Sequence(detail::Register(std::make_shared<detail::SequenceCore>()).core());
}

}  // namespace Tweens

}  // namespace engine
