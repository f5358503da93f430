// xlsx2json [--data DIR] [--out DIR] WORKBOOK.xlsx...
// Converts the first sheet of each workbook to <name>.json and prints the path of each file written, a line
// each. Exit 0, or 1 with one line on stderr; a workbook that fails writes nothing, and the files of those
// before it stay.
#include <CLI/CLI.hpp>

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "util/ExcelToJsonConverter.h"

int main(int argc, char** argv) {
  CLI::App app{"Converts the first sheet of each workbook into a JSON array of row objects.", "xlsx2json"};
  std::string dataDir = ".";
  std::string outDir;
  std::vector<std::string> workbooks;
  app.add_option("--data", dataDir, "application data folder; output goes to DIR/_GameAssets/Resources/JsonData/");
  app.add_option("--out", outDir, "write the JSON files here instead");
  app.add_option("workbooks", workbooks, "workbooks to convert")->required()->check(CLI::ExistingFile);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    std::cerr << "xlsx2json: " << e.what() << "\n";
    return 1;
  }

  // The converter's own success line goes to the log; the tool reports on stdout instead.
  engine::Log::SetStderrThreshold(engine::ELogThreshold::Off);
  engine::Application::SetDataPath(dataDir);
  auto& output = HuntGame::ExcelToJsonConverter::OUTPUT_TXT_FILE_PATH();
  if (!outDir.empty()) output = (std::filesystem::path(outDir) / "").string();

  for (const std::string& workbook : workbooks) {
    std::string written;
    try {
      written = HuntGame::ExcelToJsonConverter::ReadData(workbook);
    } catch (const std::exception& e) {
      std::cerr << "xlsx2json: " << e.what() << "\n";
      return 1;
    }
    std::cout << written << "\n";
  }
  return 0;
}
