#pragma once
// Data-table loading by table name and the value parsers of data-table rows.
#include <string_view>

#include "platform/engine/Color.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/UserData.h"

namespace HuntGame {

class DataTableExtension {
 public:
  // The full name of the core namespace followed by ".DR".
  static constexpr std::string_view DataRowClassPrefixName = "HuntGame.DR";
  static constexpr char DataSplitSeparators[] = {'\t'};
  static constexpr char DataTrimSeparators[] = {'"'};

  // "Row" or "Row_Name": a table of the row class DataRowClassPrefixName + "Row", named "Name" when given,
  // read from the asset with priority 100. Other names and unknown row classes are logged (warning).
  static void LoadDataTable(framework::DataTableComponent& dataTableComponent, std::string_view dataTableName,
                            std::string_view dataTableAssetName, const framework::UserData& userData);

  // Comma-separated parts, the leading ones read in order and extra ones ignored. Too few parts throw
  // engine::IndexError; a part that is not a number (a byte for Color32) throws FormatError.
  static engine::Color32 ParseColor32(std::string_view value);
  static engine::Color ParseColor(std::string_view value);
  static engine::Quaternion ParseQuaternion(std::string_view value);
  static engine::Rect ParseRect(std::string_view value);
  static engine::Vector2 ParseVector2(std::string_view value);
  static engine::Vector3 ParseVector3(std::string_view value);
  static engine::Vector4 ParseVector4(std::string_view value);
};

}  // namespace HuntGame
