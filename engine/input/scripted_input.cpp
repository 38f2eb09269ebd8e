/*
 * Plays a prepared list of touches into the input system and reads such lists from JSON. Load
 * passes a file's text to Parse, which checks each event against the ones before it, so the list
 * comes out in time order and in a legal sequence of downs, moves and lifts. An object made from a
 * list registers itself as a feed, and the input system then calls Feed at the start of each
 * BeforeUpdate to push what has come due. The position in the list only moves forward, so no event
 * is sent twice.
 */
#include "engine/input/scripted_input.h"

#include "engine/core/json_text.h"
#include "engine/time/time.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace engine {

namespace {

// One contact is enough: Parse refuses a second down while the finger is down.
constexpr std::int64_t kScriptId = 0;
// Frame times are sums of float deltas: the frame meant to reach 0.1 s may add up to a hair less.
constexpr double kTimeTolerance = 1e-6;

const char* KindName(ScriptedTouch::Kind kind) {
  switch (kind) {
    case ScriptedTouch::Kind::Down:
      return "down";
    case ScriptedTouch::Kind::Move:
      return "move";
    case ScriptedTouch::Kind::Up:
      return "up";
    case ScriptedTouch::Kind::Cancel:
      return "cancel";
  }
  return "";
}

// Compares against KindName, so both directions share one spelling; case counts, and kind is left
// alone when nothing matches.
bool ParseKind(const std::string& text, ScriptedTouch::Kind& kind) {
  for (auto k : {ScriptedTouch::Kind::Down, ScriptedTouch::Kind::Move, ScriptedTouch::Kind::Up,
                 ScriptedTouch::Kind::Cancel}) {
    if (text == KindName(k)) {
      kind = k;
      return true;
    }
  }
  return false;
}

std::string Number(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace

ScriptedInput::ScriptedInput(InputSystem& system, std::vector<ScriptedTouch> touches)
    : _system(system), _touches(std::move(touches)) {
  _system.AddFeed(this);
}

// The system holds a bare pointer to this feed, so it must still exist here to let go of it.
ScriptedInput::~ScriptedInput() { _system.RemoveFeed(this); }

void ScriptedInput::Feed(InputSystem& system) {
  const double now = Time::UnscaledTime();
  // Stops at the first event not yet due and resumes there next frame. An event at 0.1 goes out
  // when now is 0.0999995, since 0.1 <= 0.1000005. Several may go out in one call; the system
  // spreads a press and its lift over two frames.
  for (; _next < _touches.size() && _touches[_next].time <= now + kTimeTolerance; ++_next) {
    const ScriptedTouch& t = _touches[_next];
    switch (t.kind) {
      case ScriptedTouch::Kind::Down:
        system.Press(PointerSource::Script, kScriptId, t.position);
        break;
      case ScriptedTouch::Kind::Move:
        system.Drag(PointerSource::Script, kScriptId, t.position);
        break;
      case ScriptedTouch::Kind::Up:
        system.Release(PointerSource::Script, kScriptId, t.position);
        break;
      case ScriptedTouch::Kind::Cancel:
        system.Cancel(PointerSource::Script, kScriptId);
        break;
    }
  }
}

bool ScriptedInput::Load(const std::filesystem::path& file, std::vector<ScriptedTouch>& touches,
                         std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot be read (missing or not permitted)";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    error = file.string() + ": cannot be read";
    return false;
  }
  return Parse(text.str(), file.string(), touches, error);
}

bool ScriptedInput::Parse(std::string_view text, const std::string& sourceName,
                          std::vector<ScriptedTouch>& touches, std::string& error) {
  using nlohmann::json;
  auto fail = [&](const std::string& field, const std::string& message) {
    error = OneLine(sourceName + ": " + (field.empty() ? "" : field + ": ") + message);
    return false;
  };

  json root;
  std::string problem;
  if (!ParseJsonText(text, root, problem)) return fail("", "not valid JSON: " + problem);
  if (!root.is_object()) return fail("", "expected an object with a \"touches\" list");
  // Looked at before the missing check, so a misspelt touches is named in the error.
  for (const auto& entry : root.items()) {
    if (entry.key() != "touches") return fail(entry.key(), "unknown field (expected touches)");
  }
  if (!root.contains("touches")) return fail("touches", "missing");
  const json& list = root["touches"];
  if (!list.is_array()) return fail("touches", "expected a list");

  std::vector<ScriptedTouch> parsed;
  parsed.reserve(list.size());
  // The finger's state after the events parsed so far; downAt is the index of its latest down,
  // kept for the error text.
  bool down = false;
  std::size_t downAt = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string at = "touches[" + std::to_string(i) + "]";
    const json& item = list[i];
    if (!item.is_object()) return fail(at, "expected an object with t, kind, x, y");
    for (const auto& entry : item.items()) {
      const std::string& key = entry.key();
      if (key != "t" && key != "kind" && key != "x" && key != "y") {
        return fail(at + "." + key, "unknown field (expected t, kind, x, y)");
      }
    }

    ScriptedTouch touch;
    if (!item.contains("t") || !item["t"].is_number()) {
      return fail(at + ".t", "expected a number of seconds");
    }
    touch.time = item["t"].get<double>();
    // The negated comparison also turns away NaN.
    if (!(touch.time >= 0) || !std::isfinite(touch.time)) {
      return fail(at + ".t", "must be 0 or more, not " + Number(touch.time));
    }
    // Feed halts at the first event still to come, so one out of order would be held back by its
    // predecessor. Equal times are allowed.
    if (!parsed.empty() && touch.time < parsed.back().time) {
      return fail(at + ".t", Number(touch.time) + " is earlier than the event before (" +
                                 Number(parsed.back().time) + ")");
    }

    if (!item.contains("kind") || !item["kind"].is_string() ||
        !ParseKind(item["kind"].get<std::string>(), touch.kind)) {
      return fail(at + ".kind", "expected one of down, move, up, cancel");
    }
    const std::string kind = KindName(touch.kind);
    if (touch.kind == ScriptedTouch::Kind::Down && down) {
      return fail(at + ".kind", "down while the finger is already down (since touches[" +
                                    std::to_string(downAt) + "])");
    }
    if (touch.kind != ScriptedTouch::Kind::Down && !down) {
      return fail(at + ".kind", kind + " while no finger is down");
    }
    // A move gets here only with the finger down, so it stays down; up and cancel lift it.
    down = touch.kind == ScriptedTouch::Kind::Down || touch.kind == ScriptedTouch::Kind::Move;
    if (touch.kind == ScriptedTouch::Kind::Down) downAt = i;

    if (touch.kind == ScriptedTouch::Kind::Cancel) {
      for (const char* axis : {"x", "y"}) {
        if (item.contains(axis)) {
          return fail(at + "." + axis, "not taken by cancel (the touch ends where it was)");
        }
      }
    } else {
      float* coordinates[2] = {&touch.position.x, &touch.position.y};
      const char* axes[2] = {"x", "y"};
      for (int a = 0; a < 2; ++a) {
        const json* value = item.contains(axes[a]) ? &item[axes[a]] : nullptr;
        // Checked as a double, because casting one beyond float's range is undefined: 1e39 is
        // refused, as the largest float is about 3.4e38.
        if (!value || !value->is_number() ||
            std::fabs(value->get<double>()) > std::numeric_limits<float>::max()) {
          return fail(at + "." + axes[a], "expected a number of screen pixels");
        }
        *coordinates[a] = static_cast<float>(value->get<double>());
      }
    }
    parsed.push_back(touch);
  }
  // Handed over only once the whole list has passed, so a failure leaves the caller's touches as
  // they were.
  touches = std::move(parsed);
  return true;
}

}  // namespace engine
