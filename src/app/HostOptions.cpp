/*
 * Turns the command line into a filled HostOptions or an exit code. Each option is tied either to
 * a field of the options or to a local variable, and the locals are copied over only once parsing
 * has succeeded. Because the fields tied directly may change before a later argument fails, a
 * caller must not use the options when an exit code comes back.
 */
#include "app/HostOptions.h"

#include <CLI/CLI.hpp>

#include <map>

namespace hunt::app {

std::optional<int> ParseHostOptions(int argc, const char* const* argv, HostOptions& options, std::ostream& out,
                                    std::ostream& err) {
  CLI::App cli{"Headless host of the hunting-ground game", "hunthost"};
  options.package = HUNT_DEFAULT_PACKAGE;
  std::string package = options.package.string();
  std::string data = options.data.string();
  std::string cache = options.cache.string();
  std::uint32_t seed = 0;
  const std::map<std::string, engine::ELogThreshold> levels = {{"info", engine::ELogThreshold::Info},
                                                               {"warning", engine::ELogThreshold::Warning},
                                                               {"error", engine::ELogThreshold::Error},
                                                               {"off", engine::ELogThreshold::Off}};

  // Built from the engine's own names, so the accepted words follow the enum. The loop includes
  // Unknown and relies on it being the highest value, with no gaps below it.
  std::map<std::string, engine::SystemLanguage> languages;
  for (int i = 0; i <= static_cast<int>(engine::SystemLanguage::Unknown); ++i) {
    const auto language = static_cast<engine::SystemLanguage>(i);
    languages.emplace(std::string(engine::SystemLanguageName(language)), language);
  }

  // A later option wins, so wrappers can pass defaults before the user's arguments.
  cli.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  // Options copy the take-last policy when they are created, so it has to be set before this line.
  // With it, "--frames 10 --frames 20" runs 20 frames.
  cli.add_option("--package", package, "application package folder")->capture_default_str();
  cli.add_option("--data", data, "persistent data folder (created if missing)")->capture_default_str();
  cli.add_option("--cache", cache, "temporary cache folder (created if missing)")->capture_default_str();
  cli.add_option("--frames", options.frames, "frames to run; 0 runs until the application quits")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            std::int64_t v = 0;
            if (!CLI::detail::lexical_cast(text, v) || v < 0) return "must be a whole number, 0 or more";
            return {};
          },
          "N>=0"))
      ->capture_default_str();
  // The range test is written as a negation so that NaN, which fails every comparison, is rejected
  // as well. Zero must stay out because the touch script divides by this value.
  cli.add_option("--dt", options.dt, "frame time in seconds, in (0, 1]")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            double v = 0;
            if (!CLI::detail::lexical_cast(text, v) || !(v > 0 && v <= 1)) return "must lie in (0, 1]";
            return {};
          },
          "(0,1]"))
      ->capture_default_str();
  auto* seedOption = cli.add_option("--seed", seed, "random seed (default: from the clock)");
  // The default_str text only appears in the help. The real default is the initializer in
  // HostOptions, so change the two together.
  cli.add_option("--log-level", options.logLevel, "lowest level written to stderr")
      ->transform(CLI::CheckedTransformer(levels, CLI::ignore_case))
      ->default_str("info");
  cli.add_option("--system-language", options.systemLanguage, "the device's language, e.g. ChineseSimplified")
      ->transform(CLI::CheckedTransformer(languages, CLI::ignore_case))
      ->default_str("English");
  std::string touches;
  cli.add_option("--touches", touches,
                 "touch script (hunt-touches/1: touches and debug button presses) played from the first frame");
  cli.add_flag("--list-tasks", options.listTasks,
               "print every task type tree assets can name, with its fields, and every variable type, then exit");

  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // CallForHelp derives from ParseError, so it must be caught first; otherwise --help would end
    // as an error with code 2.
    out << cli.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    err << "hunthost: " << e.what() << "\n";
    return 2;
  }
  options.package = package;
  options.data = data;
  options.cache = cache;
  options.touches = touches;
  // The count tells "--seed 0" from no seed at all; without the option the field stays empty.
  if (seedOption->count() > 0) options.seed = seed;
  return std::nullopt;
}

}  // namespace hunt::app
