#pragma once

#include "engine/core/event.h"
#include "engine/platform/main_thread_queue.h"
#include "engine/scene/component.h"

namespace engine {

/// The publisher's SDK: started once by the platform as the app starts, it reports
/// `onInitialized` on the main thread in a later frame, never inside `Initialize`.
class PublisherSdk {
 public:
  virtual ~PublisherSdk() = default;

  virtual void Initialize() = 0;
  /// The SDK has reported itself started.
  virtual bool IsInitialized() const = 0;
  Event<> onInitialized;
};

/// The publisher's SDK of the desktop. The desktop has no publisher service to reach, so it is
/// up at the next drain of the main-thread queue, and says so in one log line. Lives on a root
/// object kept across scene loads (`Create`); no report comes once it is gone. Main thread only.
class DesktopPublisherSdk final : public Component, public PublisherSdk {
 public:
  explicit DesktopPublisherSdk(MainThreadQueue& mainThread) : _poster(mainThread) {}

  /// A root object "Publisher SDK", kept across scene loads, holding a new SDK. Call while a
  /// runtime is alive.
  static DesktopPublisherSdk* Create();

  /// Starts it; a second call changes nothing.
  void Initialize() override;
  bool IsInitialized() const override { return _initialized; }

 private:
  bool _started = false;
  bool _initialized = false;
  MainThreadPoster _poster;
};

}  // namespace engine
