/*
 * Checks the shipped content folder in two ways. The ShippedContent tests share one catalogue,
 * loaded once, and test properties of the data itself, such as level order, ring clearances,
 * colour contrast and booster levels. The ContentFolderTest cases each copy that folder to a
 * temporary one, change or remove files there, and run ContentCatalog::Load or app::CheckContent
 * on the copy. They compare the reported lines mostly word for word, so rewording a loader's
 * message means changing the text here too.
 */
#include "game/core/content_catalog.h"

#include "app/check_content.h"
#include "engine/physics/polygon_decomposition.h"
#include "game/core/piece_geometry.h"
#include "tests/game/core/content_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <unistd.h>

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::Vector2;

/// The number of level files in the content folder `dir`.
std::size_t LevelFiles(const fs::path& dir) {
  // begin and end are found through the iterator's own namespace. The constructor throws when the
  // levels folder is missing, which fails the calling test.
  const fs::directory_iterator files(dir / "levels");
  return static_cast<std::size_t>(
      std::count_if(begin(files), end(files),
                    [](const fs::directory_entry& f) { return f.path().extension() == ".json"; }));
}

// The static is filled by the first test that asks for it, so load errors are reported in that
// test only; later tests see the same catalogue, whatever state it ended in. The lambda uses
// EXPECT rather than ASSERT because ASSERT returns without a value and will not compile in a
// function that returns one.
const ContentCatalog& Shipped() {
  static const ContentCatalog catalog = [] {
    ContentCatalog c;
    std::vector<std::string> errors;
    const bool ok = c.Load(content_test::ContentDir(), errors);
    EXPECT_TRUE(ok);
    for (const std::string& e : errors) ADD_FAILURE() << e;
    return c;
  }();
  return catalog;
}

TEST(ShippedContent, EveryFileLoadsAndLevelsComeInCatalogueOrder) {
  const ContentCatalog& c = Shipped();
  // ASSERT here and on the size below, because the loop indexes levelFiles() and levels() side by
  // side.
  ASSERT_TRUE(c.loaded());
  ASSERT_EQ(c.levels().size(), LevelFiles(content_test::ContentDir()));
  for (std::size_t i = 0; i < c.levels().size(); ++i) {
    char name[32];
    // Orders and file names count from 1 while the catalogue counts from 0: index 4 must hold
    // level_05.json with Order 5. A gap in the numbering therefore fails at the first file after
    // it.
    std::snprintf(name, sizeof name, "level_%02zu.json", i + 1);
    EXPECT_EQ(c.levelFiles()[i], name);
    EXPECT_EQ(c.levels()[i].levelData.Order, static_cast<int>(i) + 1) << name;
  }
}

TEST(ShippedContent, LevelsGrowFromOneShapeToEveryKindOfPiece) {
  const auto& levels = Shipped().levels();
  ASSERT_FALSE(levels.empty());
  std::set<ObjectShape> firstShapes;
  for (const PrefabsData& p : levels[0].levelData.LevelPrefabs) firstShapes.insert(p.ObjectShape);
  // A set drops repeats, so size 1 means that all the prefabs of the first level share one shape,
  // however many there are.
  EXPECT_EQ(firstShapes.size(), 1u);
  EXPECT_LE(levels[0].levelData.goals.size(), 2u);

  std::set<ObjectShape> shapes;
  std::set<ObjectType> insides;
  std::set<ObstacleType> plates;
  int firstPieces = 0;
  for (const Level& level : levels) {
    for (const PrefabsData& p : level.levelData.LevelPrefabs) {
      shapes.insert(p.ObjectShape);
      insides.insert(p.InsideObjectType);
      plates.insert(p.ObstacleType);
    }
    if (level.FirstObject.ObjectShape != ObjectShape::None) ++firstPieces;
  }
  EXPECT_EQ(shapes.size(), 3u);
  // Comparing whole sets fails both when no level uses one of these insides any more and when a
  // level brings in another one.
  EXPECT_EQ(insides, (std::set<ObjectType>{ObjectType::None, ObjectType::Default, ObjectType::Egg,
                                           ObjectType::Candy}));
  EXPECT_EQ(plates.size(), 3u);
  EXPECT_GE(firstPieces, 2);
}

// Distances between outlines measured point to segment, independent of the
// loaders' check.
double PointSegment(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 ab = b - a;
  // The projection of p on the line through a and b, as a fraction of the segment, clamped so that
  // the nearest point stays on it. For p (3, 4), a (0, 0) and b (2, 0) it is 6 / 4 = 1.5, clamped
  // to 1, so the distance is taken to b: about 4.12. The ends must differ, since the squared
  // length is the divisor.
  const double t = std::clamp(Vector2::Dot(p - a, ab) / ab.SqrMagnitude(), 0.0f, 1.0f);
  const double dx = a.x + ab.x * t - p.x, dy = a.y + ab.y * t - p.y;
  return std::sqrt(dx * dx + dy * dy);
}

// The least distance between two closed outlines that do not cross. It is always reached at a
// corner of one of them, but that may be either one, so the first pass measures the corners of p
// against the edges of q and the second swaps them. An empty outline leaves the starting 1e9.
double OutlineDistance(const std::vector<Vector2>& p, const std::vector<Vector2>& q) {
  double best = 1e9;
  for (int pass = 0; pass < 2; ++pass) {
    const auto& points = pass == 0 ? p : q;
    const auto& edges = pass == 0 ? q : p;
    for (const Vector2 v : points) {
      // The remainder joins the last corner back to the first, so the closing edge is measured
      // too.
      for (std::size_t i = 0; i < edges.size(); ++i)
        best = std::min(best, PointSegment(v, edges[i], edges[(i + 1) % edges.size()]));
    }
  }
  return best;
}

// Even-odd rule: a ray from p towards greater x flips the answer at each edge it crosses, so an
// odd number of crossings means inside. For the square (0, 0) to (2, 2) and p (1, 1), only the
// right side lies ahead, one crossing, so p is inside.
bool Inside(Vector2 p, const std::vector<Vector2>& outline) {
  bool in = false;
  // j trails i by one and starts at the last corner, which takes in the closing edge. For an empty
  // outline j wraps round, but the loop body never runs.
  for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    const Vector2 a = outline[i], b = outline[j];
    // The two strict comparisons count a corner lying exactly at p's height for one side only, so
    // a ray through it is not counted twice. They also skip level edges, which keeps the division
    // after them from dividing by zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

TEST(ShippedContent, RingsHaveThickBandsAndNestWithClearance) {
  const PieceTemplates& pieces = Shipped().pieces();
  for (const ObjectShape shape :
       {ObjectShape::Circle, ObjectShape::Square, ObjectShape::Triangle}) {
    const auto& layers = pieces.Layers(shape);
    // ASSERT, because the checks below walk the layers in pairs and rely on their running from the
    // smallest to the largest.
    ASSERT_EQ(layers.size(), 4u) << ToString(shape);
    for (std::size_t k = 0; k < layers.size(); ++k) {
      const auto ring = GeneratePaths(layers[k].collider);
      SCOPED_TRACE(layers[k].name);
      // Path 0 is the ring's outer outline and path 1 its hole; the decomposition must accept the
      // two together as one shape.
      EXPECT_TRUE(engine::DecomposePolygon({ring[0], ring[1]}).ok);
      // The band's thickness at its thinnest place. The 1e-4 here and below allows for rounding in
      // the generated float coordinates.
      EXPECT_GE(OutlineDistance(ring[0], ring[1]), 0.08 - 1e-4);
      // The largest ring has no larger one around it to be measured against.
      if (k + 1 == layers.size()) continue;
      const auto larger = GeneratePaths(layers[k + 1].collider);
      // The distance has no sign, so it alone would accept a ring lying just outside the hole.
      // This establishes which side the ring is on before the gap is judged.
      for (const Vector2 v : ring[0]) EXPECT_TRUE(Inside(v, larger[1]));
      const double gap = OutlineDistance(ring[0], larger[1]);
      EXPECT_GE(gap, 0.02 - 1e-4);
      // The gap is bounded from above as well, so a ring that has become too small for its
      // neighbour fails like one that is too tight.
      EXPECT_LE(gap, 0.04 + 1e-4);
    }
  }
}

TEST(ShippedContent, ColoursAreDistinctAndDarkBlueIsDarkerThanBlue) {
  const auto& colors = Shipped().theme().circleColor;
  ASSERT_EQ(colors.size(), 9u);
  // Weights of red, green and blue by how bright they look: green counts most and blue least, so a
  // plain average of the channels would not do.
  const auto luminance = [](engine::Color c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
  };
  // Entry 0 is left out; the other eight give 28 pairs, each compared once as a straight distance
  // in RGB. Two colours that differ by 0.15 in a single channel would fail.
  for (std::size_t i = 1; i < 9; ++i) {
    for (std::size_t j = i + 1; j < 9; ++j) {
      const engine::Color a = colors[i], b = colors[j];
      const float d = std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                                (a.b - b.b) * (a.b - b.b));
      EXPECT_GT(d, 0.2f) << ToString(ColorType(i)) << " and " << ToString(ColorType(j));
    }
  }
  // The two indices are written as numbers, so they must follow any change in the order of the
  // colours.
  EXPECT_LT(luminance(colors[8]), luminance(colors[3]) - 0.15f);
}

TEST(ShippedContent, EachBoosterIsIntroducedOnceOnItsOwnEarlyLevel) {
  const auto& boosters = Shipped().boosters();
  // Together with the lookup of each type below, the equal sizes mean one record per booster, with
  // none repeated.
  ASSERT_EQ(boosters.size(), kPowerUpTypes.size());
  std::set<int> levels;
  std::set<std::string> keys;
  for (const PowerUpType type : kPowerUpTypes) {
    const BoosterSettings* b = FindBooster(boosters, type);
    // FindBooster's result is dereferenced from here on, so a missing booster has to end the test.
    ASSERT_NE(b, nullptr) << ToString(type);
    // Two boosters on one level would leave one of them to a later start of that level.
    EXPECT_TRUE(levels.insert(b->Level).second) << ToString(type) << " shares level " << b->Level;
    EXPECT_GT(b->Level, 1) << "the first level teaches the drop alone";
    EXPECT_GT(b->Count, 0) << ToString(type) << " is given to try";
    keys.insert(b->PanelHasKeyName);
    keys.insert(b->CountHasKeyName);
  }
  // Each booster adds two key names to the set, and a repeated name is dropped. Four boosters need
  // eight different names; seven would mean that two of the values are stored under one key.
  EXPECT_EQ(keys.size(), 2 * boosters.size());
}

// Gives each test a private copy of the shipped folder to damage. Because the copy starts out
// good, a reported error comes from the test's own change.
class ContentFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folders. Tests
    // within one process reuse the path in turn, as TearDown removes it.
    _dir = fs::path(::testing::TempDir()) / ("ringfall_content_" + std::to_string(::getpid()));
    // Clears what a run that ended early may have left under the same name; the copy below has no
    // overwrite option and would throw on an existing file.
    fs::remove_all(_dir);
    fs::copy(content_test::ContentDir(), _dir, fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(_dir); }

  void Edit(const fs::path& file, const content_test::Edit& edit) {
    // The file is read in full before the next statement opens it for writing, since opening
    // truncates it. The temporary stream closes at the end of its statement, so a load right after
    // the edit sees the whole text.
    const std::string text = content_test::Apply(content_test::ReadText(_dir / file), edit);
    std::ofstream(_dir / file) << text;
  }

  fs::path _dir;
};

TEST_F(ContentFolderTest, EveryBadFileIsReportedAndTheCatalogueKeepsWhatItHad) {
  ContentCatalog catalog;
  std::vector<std::string> errors;
  ASSERT_TRUE(catalog.Load(_dir, errors));
  // Three different kinds of fault in three files: a value out of range, an Order already taken by
  // level_04.json, and a colour in a short form that is not accepted.
  Edit("levels/level_03.json", {"/levelData/LevelPrefabs/0/LayerCount", "4"});
  Edit("levels/level_05.json", {"/levelData/Order", "4"});
  Edit("theme.json", {"/circleColor/Red", "\"#F00\""});

  EXPECT_FALSE(catalog.Load(_dir, errors));
  const std::string dir = _dir.generic_string();
  // The whole list is compared, so its order counts too: the theme comes before the levels, and
  // the levels follow their file names. One bad file must not hide the others.
  EXPECT_EQ(errors, (std::vector<std::string>{
                        dir + "/theme.json: circleColor.Red: expected \"#RRGGBB\" or "
                              "\"#RRGGBBAA\", got \"#F00\"",
                        dir + "/levels/level_03.json: levelData.LevelPrefabs[0].LayerCount: "
                              "expected 1 to OuterMostLayerOrder (3), got 4",
                        dir + "/levels/level_05.json: levelData.Order: expected an Order no "
                              "other level has, got 4 (as level_04.json)"}));
  EXPECT_EQ(catalog.levels().size(), LevelFiles(_dir));
  // On disk level_05.json now says 4, so a 5 here can only come from the first load.
  EXPECT_EQ(catalog.levels()[4].levelData.Order, 5);

  std::ostringstream out;
  EXPECT_EQ(app::CheckContent(_dir, out), 1);
  const std::string printed = out.str();
  // One line per bad file and nothing else, so no summary line is printed on failure.
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 3) << printed;
}

TEST_F(ContentFolderTest, LoopBoundsComeFromTheCatalogueAndMayNotPassItsLastLevel) {
  ContentCatalog catalog;
  std::vector<std::string> errors;
  ASSERT_TRUE(catalog.Load(_dir, errors));
  // MaxLevel and LoopStartLevel are indices from 0: with 10 level files the last valid one is 9.
  const int last = static_cast<int>(LevelFiles(_dir)) - 1;
  EXPECT_EQ(catalog.remoteConfig().MaxLevel, last) << "no MaxLevel: the last level";
  EXPECT_LE(catalog.remoteConfig().LoopStartLevel, last);

  fs::remove(_dir / "remote_config.json");
  ASSERT_TRUE(catalog.Load(_dir, errors));
  EXPECT_EQ(catalog.remoteConfig().MaxLevel, last);
  // Without the file both bounds fall back to the last level, so the loop is that level alone.
  EXPECT_EQ(catalog.remoteConfig().LoopStartLevel, last);

  const std::string past = std::to_string(last + 1);
  // Both values are past the end, yet one line is expected: MaxLevel is refused first and
  // LoopStartLevel is not reported as well.
  std::ofstream(_dir / "remote_config.json")
      << R"({"MaxLevel": )" << past << R"(, "LoopStartLevel": )" << past << "}";
  std::ostringstream out;
  EXPECT_EQ(app::CheckContent(_dir, out), 1);
  EXPECT_EQ(out.str(), _dir.generic_string() +
                           "/remote_config.json: MaxLevel: expected a level index from 0 to " +
                           std::to_string(last) + " (the last level), got " + past + "\n");

  // A loop that starts past the catalogue's end.
  std::ofstream(_dir / "remote_config.json") << R"({"LoopStartLevel": )" << past << "}";
  // Empties the stream, which would otherwise still hold the previous message in front of the new
  // one.
  out.str("");
  EXPECT_EQ(app::CheckContent(_dir, out), 1);
  EXPECT_EQ(out.str(), _dir.generic_string() +
                           "/remote_config.json: LoopStartLevel: expected a level index from 0 "
                           "to MaxLevel (" +
                           std::to_string(last) + "), got " + past + "\n");
}

TEST_F(ContentFolderTest, BoostersUnlockWithinTheCatalogueAndMayBeLeftOut) {
  const std::string levels = std::to_string(LevelFiles(_dir));
  // Booster levels are numbers from 1, not indices, so the first bad value is the file count plus
  // one.
  const std::string past = std::to_string(LevelFiles(_dir) + 1);
  Edit("boosters.json", {"/boosters/3/Level", past.c_str()});
  std::ostringstream out;
  EXPECT_EQ(app::CheckContent(_dir, out), 1);
  EXPECT_EQ(out.str(), _dir.generic_string() +
                           "/boosters.json: boosters[3].Level: expected a level number from 1 to " +
                           levels + ", got " + past + "\n");

  // Without boosters the wheels' booster rewards have nothing to give.
  fs::remove(_dir / "boosters.json");
  ContentCatalog catalog;
  std::vector<std::string> errors;
  EXPECT_FALSE(catalog.Load(_dir, errors));
  ASSERT_EQ(errors.size(), 1u);
  // Only part of the line is compared, enough to show that the wheels file is blamed and not the
  // absent boosters.json.
  EXPECT_NE(errors[0].find("daily_spin.json: wheels[0].Rewards[1].RewardType: expected a reward "
                           "whose booster is in boosters.json"),
            std::string::npos)
      << errors[0];
  // With the file that depends on the boosters gone as well, the same folder loads.
  fs::remove(_dir / "daily_spin.json");
  errors.clear();
  ASSERT_TRUE(catalog.Load(_dir, errors));
  EXPECT_TRUE(catalog.boosters().empty());
}

TEST_F(ContentFolderTest, TheWheelsAdsAndWebAddressesAreCheckedAndMayBeLeftOut) {
  struct Case {
    const char* file;
    content_test::Edit edit;
    const char* error;
    std::function<void(const ContentCatalog&)> leftOut;  ///< checks the catalogue without it
  };
  // Each row breaks one value of an optional file and names the line expected for it; its function
  // then checks the defaults that apply once the file is deleted.
  const std::vector<Case> cases = {
      {"daily_spin.json",
       {"/wheels/0/Rewards/0/Amount", "-5"},
       "wheels[0].Rewards[0].Amount: expected 1 or more, got -5",
       [](const ContentCatalog& catalog) { EXPECT_TRUE(catalog.dailyWheels().empty()); }},
      {"ads.json",
       {"/adUnits/adUnitId", R"("rewarded")"},
       "adUnits.adUnitId: expected 16 hexadecimal digits, got \"rewarded\"",
       [](const ContentCatalog& catalog) {
         EXPECT_TRUE(catalog.ads().adUnitId.empty());
         EXPECT_EQ(catalog.ads().interstitial.MinimumLevelForInterstitialAd, 5)
             << "the default pacing";
       }},
      {"settings.json",
       {"/testUrl", R"("connectivitycheck")"},
       "testUrl: expected an http:// or https:// address, got \"connectivitycheck\"",
       [](const ContentCatalog& catalog) {
         EXPECT_TRUE(catalog.urls().testUrl.empty());
         EXPECT_TRUE(catalog.urls().privacyPolicyUrl.empty());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Kept so that the end of the loop can put the file back; otherwise the next row would run on
    // a folder that already lacks it.
    const std::string original = content_test::ReadText(_dir / c.file);
    Edit(c.file, c.edit);
    std::ostringstream out;
    EXPECT_EQ(app::CheckContent(_dir, out), 1);
    EXPECT_EQ(out.str(), _dir.generic_string() + "/" + c.file + ": " + c.error + "\n");

    fs::remove(_dir / c.file);
    ContentCatalog catalog;
    std::vector<std::string> errors;
    // A fresh catalogue, so the defaults checked next cannot be values left from an earlier load.
    ASSERT_TRUE(catalog.Load(_dir, errors));
    c.leftOut(catalog);
    std::ofstream(_dir / c.file) << original;
  }
}

TEST_F(ContentFolderTest, LevelsNeedThePieces) {
  fs::remove(_dir / "pieces.json");
  ContentCatalog catalog;
  std::vector<std::string> errors;
  EXPECT_FALSE(catalog.Load(_dir, errors));
  const std::string dir = _dir.generic_string();
  // The levels folder gets one line in all instead of one per level, because no level can be
  // checked without the templates.
  EXPECT_EQ(errors, (std::vector<std::string>{
                        dir + "/pieces.json: cannot read the file",
                        dir + "/levels: levels not checked, since they build on pieces.json"}));
  EXPECT_FALSE(catalog.loaded());
}

/// Content that cannot be won, and the one line --check-content refuses it with.
struct Unwinnable {
  // Also the source of the test's name, so it must stay unique once spaces are taken out.
  const char* name;
  const char* file;
  content_test::Edit edit;
  content_test::Edit also;        // a second edit of the same file, where one cannot show the fault
  const char* line;               // after the content folder
  const char* removed = nullptr;  // a file taken out of the folder first
};

// Building on ContentFolderTest gives every row its own fresh copy of the folder.
class UnwinnableContentTest : public ContentFolderTest,
                              public ::testing::WithParamInterface<Unwinnable> {};

// Two eggs placed in level 5's container, clear of the walls and of each other.
constexpr const char* kTwoPlacedEggs = R"({"pieces": [
  {"position": [-1, -4], "layerColors": ["Orange"],
   "piece": {"LayerCount": 1, "OuterMostLayerOrder": 2, "ObjectShape": "Circle",
             "InsideObjectType": "Egg", "InsideObjectShape": "None", "ObstacleType": "None"}},
  {"position": [1, -4], "layerColors": ["Purple"],
   "piece": {"LayerCount": 1, "OuterMostLayerOrder": 2, "ObjectShape": "Circle",
             "InsideObjectType": "Egg", "InsideObjectShape": "None", "ObstacleType": "None"}}],
  "obstacles": []})";

TEST_P(UnwinnableContentTest, IsRefusedWithOneLine) {
  const Unwinnable& c = GetParam();
  if (c.removed) fs::remove(_dir / c.removed);
  Edit(c.file, c.edit);
  // A row with {} here leaves the pointer null and has no second edit. Otherwise it works on the
  // result of the first edit, as both go to the same file.
  if (c.also.pointer) Edit(c.file, c.also);
  std::ostringstream out;
  EXPECT_EQ(app::CheckContent(_dir, out), 1);
  EXPECT_EQ(out.str(), _dir.generic_string() + "/" + c.line + "\n");
}

// The rows pair a goal with too little to meet it. In the second, the spawn plan loses its eggs
// and two are placed by hand, so a goal of 3 is refused with "at most 2". In the last, one ice
// obstacle stands against a goal of 2.
INSTANTIATE_TEST_SUITE_P(
    Goals, UnwinnableContentTest,
    ::testing::Values(
        Unwinnable{"an egg goal without eggs",
                   "levels/level_05.json",
                   {"/levelData/LevelPrefabs/0/InsideObjectType", "\"None\""},
                   {},
                   "levels/level_05.json: levelData.goals[0].objectType: expected a "
                   "levelData.LevelPrefabs template or a LevelObstacles.pieces piece carrying "
                   "Egg, got none"},
        Unwinnable{"an egg goal above the placed eggs",
                   "levels/level_05.json",
                   {"/levelData/LevelPrefabs/0/InsideObjectType", "\"None\""},
                   {"/LevelObstacles", kTwoPlacedEggs},
                   "levels/level_05.json: levelData.goals[0].count: expected at most 2 (the Egg "
                   "pieces of the spawn plan and of LevelObstacles.pieces), got 3"},
        Unwinnable{"a candy goal without candies",
                   "levels/level_07.json",
                   {"/levelData/LevelPrefabs/1/InsideObjectType", "\"None\""},
                   {},
                   "levels/level_07.json: levelData.goals[0].objectType: expected a "
                   "levelData.LevelPrefabs template or a LevelObstacles.pieces piece carrying "
                   "Candy, got none"},
        Unwinnable{"a rock goal without rocks",
                   "levels/level_02.json",
                   {"/levelData/goals/2", R"({"colorType": "None", "objectType": "Rock",
                                             "count": 1})"},
                   {},
                   "levels/level_02.json: levelData.goals[2].objectType: expected a Rock obstacle "
                   "in LevelObstacles.obstacles, got none"},
        Unwinnable{"an ice goal above the ice",
                   "levels/level_02.json",
                   {"/levelData/goals/2", R"({"colorType": "None", "objectType": "Ice",
                                             "count": 2})"},
                   {"/LevelObstacles/obstacles", R"([{"objectType": "Ice",
                                                      "position": [0, -4]}])"},
                   "levels/level_02.json: levelData.goals[2].count: expected at most 1 (the Ice "
                   "obstacles of LevelObstacles), got 2"}),
    [](const ::testing::TestParamInfo<Unwinnable>& info) {
      // Test names may not contain spaces, so only letters and digits are kept: "an egg goal
      // without eggs" becomes "anegggoalwithouteggs".
      std::string name;
      for (const char* c = info.param.name; *c; ++c) {
        // The cast is needed because isalnum is undefined for a negative char.
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      }
      return name;
    });

TEST_F(ContentFolderTest, CheckContentSaysOk) {
  std::ostringstream out;
  EXPECT_EQ(app::CheckContent(_dir, out), 0);
  // The 12 templates are the three shapes with four layers each. Only the level count follows the
  // folder; the other numbers must be changed along with the content.
  EXPECT_EQ(out.str(), "content: ok (" + std::to_string(LevelFiles(_dir)) +
                           " levels, 12 layer templates, 9 colours, 4 boosters, 4 daily wheels)\n");
}

TEST_F(ContentFolderTest, TheEnvironmentNamesTheContentFolder) {
  const char* before = std::getenv("RINGFALL_CONTENT_DIR");
  // Copied at once, since setenv may invalidate the text that getenv returned. From then on the
  // old pointer serves only to tell whether the variable was set.
  const std::string saved = before ? before : "";
  fs::path dir;
  std::string error;
  ::setenv("RINGFALL_CONTENT_DIR", _dir.c_str(), 1);
  EXPECT_TRUE(ContentCatalog::DefaultDir(dir, error)) << error;
  EXPECT_EQ(dir, _dir);
  ::setenv("RINGFALL_CONTENT_DIR", "/nonexistent/content", 1);
  EXPECT_FALSE(ContentCatalog::DefaultDir(dir, error));
  EXPECT_EQ(error, "RINGFALL_CONTENT_DIR: /nonexistent/content is not a folder");
  // ContentDir() depends on this variable, so it is restored for later tests in the same process.
  // The checks above are EXPECTs so that a failure still reaches this point.
  if (before) {
    ::setenv("RINGFALL_CONTENT_DIR", saved.c_str(), 1);
  } else {
    ::unsetenv("RINGFALL_CONTENT_DIR");
  }
}

}  // namespace
}  // namespace game
