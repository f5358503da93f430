// 2,000 StaticLocalizedText re-running Init after the other language's table is installed, against assigning
// the same strings to the texts directly (target: at most 2x). Rounds alternate EN and CN, so every text
// changes every round.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Font.h"
#include "platform/engine/ui/Text.h"
#include "ui/UiTypes.h"
#include "ui/localization/LocalizationRead.h"
#include "ui/localization/LocalizedText.h"
#include "ui/localization/TextTable.h"

namespace {

using namespace engine;
using HuntGame::LocalizationRead;
using HuntGame::StaticLocalizedText;
using HuntGame::TextTable;

// Times two ways of switching 2,000 labels between two languages: installing a table and calling
// Init on every localized component, or assigning prepared strings straight to Text. One shared
// World holds both groups of labels, the two tables and the same strings as plain vectors. Before
// any timing, main registers the UI types and checks that both ways give equal texts.
constexpr int kTexts = 2000;

struct World {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "hunt-bench-localizedtexts";
  std::unique_ptr<Engine> engine;
  std::shared_ptr<TextTable> tables[2];
  // Indexed by language, then by label: strings[0][7] is "Hunting ground 7", the text tables[0]
  // holds under "Ground.Name.7".
  std::vector<std::string> strings[2];  // the same texts, for the direct side
  std::vector<StaticLocalizedText*> localized;
  std::vector<Text*> direct;

  World() {
    std::filesystem::create_directories(dir);
    engine = std::make_unique<Engine>(EngineOptions{dir, dir, dir, 1});
    Screen::SetResolution(1080, 1920);
    for (int lang = 0; lang < 2; ++lang) {
      tables[lang] = std::make_shared<TextTable>();
      for (int i = 0; i < kTexts; ++i) {
        std::string text = lang == 0 ? "Hunting ground " + std::to_string(i) : "狩猎场 第" + std::to_string(i) + "号";
        // Must come before the push_back below, which moves text away.
        tables[lang]->set("Ground.Name." + std::to_string(i), text);
        strings[lang].push_back(std::move(text));
      }
    }
    LocalizationRead::InstallTable(tables[0]);
    GameObject* canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<Canvas>();
    std::shared_ptr<Font> font = Font::Named("Arial");
    // The two sides' texts alternate under the canvas, so neither sits better in the hierarchy or in memory.
    for (int i = 0; i < kTexts; ++i) {
      for (int side = 0; side < 2; ++side) {
        GameObject* go = GameObject::CreateUI("Label");
        go->transform()->SetParent(canvas->transform(), false);
        auto* text = go->AddComponent<Text>();
        text->SetFont(font);
        if (side == 0) {
          // Kept inactive until LocalKey is set, so activation finds the key already in place.
          go->SetActive(false);
          auto* s = go->AddComponent<StaticLocalizedText>();
          s->LocalKey = "Ground.Name." + std::to_string(i);
          go->SetActive(true);
          localized.push_back(s);
        } else {
          text->SetText(strings[0][i]);
          direct.push_back(text);
        }
      }
    }
    // Runs one frame here, so first-frame work stays out of the timed loops.
    engine->Step(1.0 / 60);
  }
};

World& TheWorld() {
  static World world;
  return world;
}

void BM_DirectAssign(benchmark::State& state) {
  World& w = TheWorld();
  int lang = 0;
  for (auto _ : state) {
    // Flipped before use, so a run writes language 1 first, then 0, then 1.
    lang ^= 1;
    const std::vector<std::string>& strings = w.strings[lang];
    for (int i = 0; i < kTexts; ++i) w.direct[i]->SetText(strings[i]);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DirectAssign);

void BM_StaticLocalizedInit(benchmark::State& state) {
  World& w = TheWorld();
  int lang = 0;
  for (auto _ : state) {
    lang ^= 1;
    // Installing the table is inside the timed loop on purpose: a language switch costs the
    // install plus one Init for each label.
    LocalizationRead::InstallTable(w.tables[lang]);
    for (StaticLocalizedText* s : w.localized) s->Init();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_StaticLocalizedInit);

// Both sides must end with the same texts, or the comparison measures different work.
void CheckSameTexts(World& w) {
  // Ending on 0 leaves both sides in English, so the very first benchmark round, which flips to 1,
  // really changes the texts.
  for (int lang : {1, 0}) {
    LocalizationRead::InstallTable(w.tables[lang]);
    for (int i = 0; i < kTexts; ++i) {
      w.localized[i]->Init();
      w.direct[i]->SetText(w.strings[lang][i]);
      Text* a = w.localized[i]->gameObject()->GetComponent<Text>();
      if (a->text() != w.direct[i]->text()) {
        std::fprintf(stderr, "text %d differs: '%s' vs '%s'\n", i, a->text().c_str(), w.direct[i]->text().c_str());
        // Exits at the first difference, before any benchmark has run, so no ratio is printed for
        // unequal work.
        std::exit(1);
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  HuntGame::RegisterUiTypes();
  // The types are registered before TheWorld() is first called, because building the world already
  // adds StaticLocalizedText components.
  CheckSameTexts(TheWorld());
  return benchratio::Main(argc, argv, {{"BM_StaticLocalizedInit", "BM_DirectAssign", 2.0}});
}
