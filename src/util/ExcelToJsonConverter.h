#pragma once
// Developer tool: the first sheet of a workbook becomes a JSON array in the game's resource folder. Row 1
// names the columns, row 2 types them ("int", "double", "bool", "string", "int[]", "double[]",
// "string[]", any "//" removed); rows whose first cell holds "//" are comments; columns named with "**"
// are left out. Any fault throws ConversionError before a file is touched.
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "util/Workbook.h"

namespace HuntGame {

// "<workbook>: sheet "<name>", row <n>, column <letters> (<column name>): <reason>", positions as the
// spreadsheet shows them.
class ConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ExcelToJsonConverter {
 public:
  // One cell of a record, with its place in the sheet (from 0) for error texts.
  struct DataValue {
    std::string key;
    int row = 0;
    int column = 0;
    Cell cell;
  };
  // One data record, its values in field order.
  struct DataRow {
    std::vector<DataValue> values;
  };
  using TypeMap = std::unordered_map<std::string, std::string>;

  static std::vector<DataRow> textListData;

  // The application's data folder + "/_GameAssets/Resources/JsonData/", taken when first used; assign to
  // write elsewhere.
  static std::string& OUTPUT_TXT_FILE_PATH();

  // Each converts and answers the path of the JSON file it wrote.
  static std::string ReadData(const std::string& path);
  static std::string LoadData(const Workbook& dataSet, const std::string& fileName);
  // Entry points of the game's other sheet layouts; they convert nothing.
  static void ReadDataForDefaultConfig(const std::string& path);
  static void LoadDataForCrosswise(const Workbook& dataSet, const std::string& fileName);

  static std::string ToJson(const std::vector<DataRow>& textListData, const std::string& fileName,
                            const TypeMap& dataTypeDict, const std::string& sheetName = {});
  static std::string GetWinSavePath(const std::string& fileName);
  // Written beside the target and renamed over it, so a reader never sees half a file.
  static void JsonToFile(const std::string& fileName, const std::string& json);
};

}  // namespace HuntGame
