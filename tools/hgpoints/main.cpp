// hgpoints: writes a hunting ground's point file, a square grid of points with packed ranks, buckets and marks
// (docs/movement.md). The output is byte-stable so that committed files can be checked against their command.
#include <CLI/CLI.hpp>

#include <cmath>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

// A point's w packs the rank in bits 0-3, the bucket in bits 4-6, the safe mark in bit 8 and the
// generated mark in bit 9. Rank 2 in bucket 3 with the safe mark is 2 + 48 + 256 = 306.
constexpr int kNeverWalkable = 15;
constexpr int kSafeFlag = 256;
constexpr int kGeneratedFlag = 512;

struct Point {
  double x, y, z;
  int w;
};

struct Rect {
  double x0, z0, x1, z1;
  int rank;
};

// Splits text at the commas and insists on exactly want numbers; what names the option in the
// message. An item that is no number makes stod throw, which main catches along with the
// ValidationError.
std::vector<double> Numbers(const std::string& text, const std::string& what, std::size_t want) {
  std::vector<double> out;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) out.push_back(std::stod(item));
  if (out.size() != want) throw CLI::ValidationError(what, "expected " + std::to_string(want) + " numbers: " + text);
  return out;
}

// "x0,z0,x1,z1" or "x0,z0,x1,z1:rank" (rank 15 by default).
Rect ParseRect(const std::string& text) {
  // Without a colon, substr takes the whole text. Corners may come in either order: "4,0,-4,2:3"
  // gives x from -4 to 4, z from 0 to 2 and rank 3.
  const auto colon = text.find(':');
  const std::vector<double> v = Numbers(text.substr(0, colon), "--rect", 4);
  const int rank = colon == std::string::npos ? kNeverWalkable : std::stoi(text.substr(colon + 1));
  if (rank < 0 || rank > kNeverWalkable) throw CLI::ValidationError("--rect", "rank outside 0-15: " + text);
  return {std::min(v[0], v[2]), std::min(v[1], v[3]), std::max(v[0], v[2]), std::max(v[1], v[3]), rank};
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Writes a grid point file of a hunting ground."};
  int size = 20;
  double step = 2;
  std::string origin = "0,-0.5,0";
  int tiltEighths = 0;
  std::vector<double> rings;
  std::vector<std::string> rects;
  std::string island;
  int islandBucket = 4;
  bool quadrants = false;
  std::string safe;
  bool generated = false;
  bool empty = false;
  std::string out;
  app.add_option("--size", size, "points per side of the grid")->check(CLI::Range(1, 1000));
  app.add_option("--step", step, "distance between neighbouring points")->check(CLI::PositiveNumber);
  app.add_option("--origin", origin, "x,y,z of the grid's centre");
  app.add_option("--tilt-eighths", tiltEighths, "height change per grid step along x, in eighths");
  app.add_option("--rings", rings, "radii of the rank rings: inside the first rank 0, then 1, ...; outside all the count")
      ->delimiter(',');
  app.add_option("--rect", rects, "x0,z0,x1,z1[:rank] (rank 15 by default); later rectangles win");
  app.add_option("--island", island, "x,z,n: an n x n patch at step, rank 0, outside the grid");
  app.add_option("--island-bucket", islandBucket, "bucket of the island")->check(CLI::Range(0, 7));
  app.add_flag("--quadrants", quadrants, "bucket 0-3 by quadrant around the origin: +1 east, +2 north");
  app.add_option("--safe", safe, "x,z: the grid point nearest to it carries the safe mark");
  app.add_flag("--generated", generated, "set the point tool's mark on every point");
  app.add_flag("--empty", empty, "a ground without points");
  app.add_option("--out", out, "file to write")->required();
  CLI11_PARSE(app, argc, argv);

  std::vector<Point> points;
  // All points are built before the output is opened, so a bad option value ends with exit code 2
  // and leaves an existing file as it was.
  try {
    if (!empty) {
      const std::vector<double> o = Numbers(origin, "--origin", 3);
      std::vector<Rect> areas;
      for (const std::string& r : rects) areas.push_back(ParseRect(r));
      // Centres the grid on the origin: size 20 and step 2 start at -19 and end at 19. With an
      // even size no point lies on the origin itself.
      const double first = -(size - 1) * step / 2;
      // Heights stay on the 1/8 grid the game rounds to.
      const double baseY = std::round(o[1] * 8) / 8;
      for (int row = 0; row < size; ++row) {
        for (int col = 0; col < size; ++col) {
          const double dx = first + col * step, dz = first + row * step;
          // The tilt is counted in whole eighths from the first column, so a tilt of 3 raises
          // column 5 by 15 / 8 = 1.875.
          Point p{o[0] + dx, baseY + tiltEighths * col / 8.0, o[2] + dz, 0};
          int rank = 0;
          // Rings are measured from the grid's centre and include their edge. With radii 5,10 a
          // distance of 5 has rank 0, 7 has rank 1 and 12 has rank 2.
          const double d = std::hypot(dx, dz);
          while (rank < static_cast<int>(rings.size()) && d > rings[static_cast<std::size_t>(rank)]) ++rank;
          // Rectangles use world coordinates, include their borders and replace the ring rank,
          // even with a lower one.
          for (const Rect& r : areas)
            if (p.x >= r.x0 && p.x <= r.x1 && p.z >= r.z0 && p.z <= r.z1) rank = r.rank;
          // Points exactly on a centre line count as west or south, since both comparisons are
          // strict.
          const int bucket = quadrants ? (p.x > o[0] ? 1 : 0) + (p.z > o[2] ? 2 : 0) : 0;
          // The cap keeps the rank within its four bits; with more than 15 rings it would run into
          // the bucket.
          p.w = std::min(rank, kNeverWalkable) | bucket << 4;
          points.push_back(p);
        }
      }
      // Runs before the island is added, so only a grid point can get the mark. The grid has at
      // least one point, and on a tie the earlier one is kept.
      if (!safe.empty()) {
        const std::vector<double> s = Numbers(safe, "--safe", 2);
        std::size_t best = 0;
        double bestD = std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i < points.size(); ++i) {
          const double d = std::hypot(points[i].x - s[0], points[i].z - s[1]);
          if (d < bestD) bestD = d, best = i;
        }
        points[best].w |= kSafeFlag;
      }
      if (!island.empty()) {
        const std::vector<double> v = Numbers(island, "--island", 3);
        // The island starts at x,z as its lowest corner and grows from there; a count below 1 adds
        // nothing.
        const int n = static_cast<int>(v[2]);
        for (int row = 0; row < n; ++row)
          for (int col = 0; col < n; ++col)
            points.push_back({v[0] + col * step, baseY, v[1] + row * step, islandBucket << 4});
      }
      // Comes last so that the island's points are marked too.
      if (generated)
        for (Point& p : points) p.w |= kGeneratedFlag;
    }
  } catch (const std::exception& e) {
    std::cerr << "hgpoints: " << e.what() << "\n";
    return 2;
  }

  std::ofstream file(out, std::ios::binary);
  if (!file) {
    std::cerr << "hgpoints: cannot write " << out << "\n";
    return 1;
  }
  file << "{\"points\":[";
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Point& p = points[i];
    nlohmann::ordered_json entry;
    // Narrowing to float first makes the file show the exact value a float holds, so 0.1 is
    // written as 0.10000000149011612. The packed w is small enough to survive this unchanged.
    entry["x"] = static_cast<float>(p.x);
    entry["y"] = static_cast<float>(p.y);
    entry["z"] = static_cast<float>(p.z);
    entry["w"] = static_cast<float>(p.w);
    // The separator goes before each entry, which leaves no trailing comma and keeps an empty
    // ground valid JSON.
    file << (i ? ",\n" : "\n") << entry.dump();
  }
  file << "\n]}\n";
  return file ? 0 : 1;
}
