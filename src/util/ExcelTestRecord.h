#pragma once
// The makers' sample record for converter output; nothing reads it.
#include <vector>

namespace HuntGame {

struct ExcelTestRecord {
  std::vector<double> level;
  std::vector<double> count;
  std::vector<double> aaa;
  std::vector<double> bbb;
  std::vector<double> ccc;
  std::vector<double> ddd;
  std::vector<double> eee;
  std::vector<double> fff;
  std::vector<double> ggg;
};

}  // namespace HuntGame
