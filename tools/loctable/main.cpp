// loctable: turns a JSON localization table into the ciphered asset the game loads (docs/localization.md).
// The input is either {"type": CODE, "texts": {key: text, ...}} or {"type": CODE, "dataKeys": [...],
// "dataValues": [...]}; entries keep the input's order. The output is SaveHelper's cipher text over
// {"type", "dataKeys", "dataValues"}, made with the build's SaveHelper key, which is never printed.
#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "save/SaveError.h"
#include "save/SaveHelper.h"

namespace {

using ordered_json = nlohmann::ordered_json;

struct Table {
  std::string type;
  std::vector<std::string> keys;
  std::vector<std::string> values;
};

std::string Text(const ordered_json& value, const std::string& where) {
  if (!value.is_string()) throw std::runtime_error(where + " must be a text");
  return value.get<std::string>();
}

// Rejects what the game would silently drop or mend: a repeated key (the first one wins there), an empty key
// and lists of different lengths (the tail is cut there).
Table ReadTable(const std::string& source) {
  // The parser keeps only one of two equal member names, so repeats are caught while it reads.
  std::vector<std::set<std::string>> open;
  const ordered_json doc = ordered_json::parse(  // also rejects ill-formed UTF-8
      source, [&open](int, ordered_json::parse_event_t event, ordered_json& parsed) {
        if (event == ordered_json::parse_event_t::object_start) open.emplace_back();
        if (event == ordered_json::parse_event_t::object_end) open.pop_back();
        if (event == ordered_json::parse_event_t::key && !open.back().insert(parsed.get<std::string>()).second)
          throw std::runtime_error("key '" + parsed.get<std::string>() + "' is repeated");
        return true;
      });
  if (!doc.is_object()) throw std::runtime_error("the table must be a JSON object");
  Table table;
  if (!doc.contains("type")) throw std::runtime_error("\"type\" is missing");
  table.type = Text(doc["type"], "\"type\"");
  if (table.type.empty()) throw std::runtime_error("\"type\" is empty");
  const bool pairs = doc.contains("texts");
  const bool lists = doc.contains("dataKeys") || doc.contains("dataValues");
  if (pairs == lists) throw std::runtime_error("give either \"texts\" or \"dataKeys\" and \"dataValues\"");
  if (pairs) {
    const ordered_json& texts = doc["texts"];
    if (!texts.is_object()) throw std::runtime_error("\"texts\" must be an object");
    for (const auto& [key, value] : texts.items()) {
      table.keys.push_back(key);
      table.values.push_back(Text(value, "the text of '" + key + "'"));
    }
  } else {
    const ordered_json& keys = doc.value("dataKeys", ordered_json::array());
    const ordered_json& values = doc.value("dataValues", ordered_json::array());
    if (!keys.is_array() || !values.is_array()) throw std::runtime_error("\"dataKeys\" and \"dataValues\" must be lists");
    if (keys.size() != values.size())
      throw std::runtime_error("\"dataKeys\" has " + std::to_string(keys.size()) + " entries, \"dataValues\" " +
                               std::to_string(values.size()));
    for (std::size_t i = 0; i < keys.size(); ++i) {
      table.keys.push_back(Text(keys[i], "dataKeys[" + std::to_string(i) + "]"));
      table.values.push_back(Text(values[i], "dataValues[" + std::to_string(i) + "]"));
    }
  }
  std::set<std::string> seen;
  for (const std::string& key : table.keys) {
    if (key.empty()) throw std::runtime_error("a key is empty");
    if (!seen.insert(key).second) throw std::runtime_error("key '" + key + "' is repeated");
  }
  return table;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Writes a ciphered localization table from its JSON source", "loctable"};
  std::string input;
  std::string output;
  cli.add_option("--input", input, "JSON table")->required();
  cli.add_option("--output", output, "ciphered table to write")->required();
  CLI11_PARSE(cli, argc, argv);

  std::ifstream in(input, std::ios::binary);
  if (!in) {
    std::cerr << "loctable: cannot read " << input << "\n";
    return 1;
  }
  const std::string source{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  try {
    const Table table = ReadTable(source);
    const ordered_json out{{"type", table.type}, {"dataKeys", table.keys}, {"dataValues", table.values}};
    HuntGame::SaveHelper::CreateFile(output, HuntGame::SaveHelper::RijndaelEncrypt(out.dump(), HuntGame::SaveHelper::M_KEY()));
  } catch (const nlohmann::json::exception& e) {
    std::cerr << "loctable: " << input << ": " << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "loctable: " << input << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}
