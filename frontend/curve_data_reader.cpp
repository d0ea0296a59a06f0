#include "frontend/curve_data_reader.h"

#include <cstdint>
#include <cstring>

#include "frontend/text.h"

namespace zanto::frontend {

namespace {
// Records per node of a spring curve block before its points, and the
// integers and reals of each.
constexpr char kGroupRecord[] = "iirr";       // group, curves, p- and y-multiplier
constexpr char kCurveRecord[] = "iir";        // curve, points, depth
constexpr char kPointRecord[] = "irr";        // point, y, p (or z, f)
constexpr char kSpringNodeRecord[] = "iii";   // group, nodes, curve kinds
constexpr char kSpringDepthRecord[] = "ir";   // node, depth
constexpr char kSpringCountRecord[] = "iii";  // node, in the soil, points

// The records of the file, text lines or binary records, as numbers; the
// layout says which fields are integers (i) and which reals (r).
class Records {
 public:
  Records(std::istream& in, bool binary) : in_(in), binary_(binary) {}

  // False at the end of the file (error empty) or on a record that does
  // not fit `layout` (error set).
  bool Next(const char* layout, std::vector<double>& v, std::string& error) {
    ++number_;
    const std::size_t fields = std::strlen(layout);
    return binary_ ? Binary(layout, fields, v, error) : Text(fields, v, error);
  }
  bool AtEnd() {
    if (binary_) return in_.peek() == std::char_traits<char>::eof();
    std::string line;
    while (in_.peek() != std::char_traits<char>::eof()) {
      const std::streampos at = in_.tellg();
      if (!std::getline(in_, line)) return true;
      if (!Trim(line).empty()) {
        in_.seekg(at);
        return false;
      }
    }
    return true;
  }

 private:
  bool Fail(std::string& error, const std::string& what) {
    error = (binary_ ? "record " : "line ") + std::to_string(number_) + ": " + what;
    return false;
  }
  bool Text(std::size_t fields, std::vector<double>& v, std::string& error) {
    std::string line;
    if (!std::getline(in_, line)) return Fail(error, "the file ends inside a block");
    if (!ParseNumbers(line, v) || v.size() != fields)
      return Fail(error, "expected " + std::to_string(fields) + " numbers, found \"" +
                             std::string(Trim(line)) + "\"");
    return true;
  }
  bool Binary(const char* layout, std::size_t fields, std::vector<double>& v, std::string& error) {
    std::uint32_t head = 0, tail = 0;
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < fields; ++i) bytes += layout[i] == 'i' ? 4 : 8;
    if (!in_.read(reinterpret_cast<char*>(&head), sizeof head))
      return Fail(error, "the file ends inside a block");
    if (head != bytes)
      return Fail(error, "a record of " + std::to_string(head) + " bytes where " +
                             std::to_string(bytes) + " belong");
    v.clear();
    for (std::size_t i = 0; i < fields; ++i) {
      if (layout[i] == 'i') {
        std::int32_t x = 0;
        in_.read(reinterpret_cast<char*>(&x), sizeof x);
        v.push_back(x);
      } else {
        double x = 0.0;
        in_.read(reinterpret_cast<char*>(&x), sizeof x);
        v.push_back(x);
      }
    }
    in_.read(reinterpret_cast<char*>(&tail), sizeof tail);
    if (!in_ || tail != head) return Fail(error, "a record that does not close");
    return true;
  }

  std::istream& in_;
  bool binary_;
  int number_ = 0;
};

int Count(double v) {
  return v >= 0.0 && v < 1.0e7 ? static_cast<int>(v) : -1;
}

bool PyCurves(Records& r, CurveFileGroup& g, std::string& error) {
  std::vector<double> v;
  if (!r.Next(kGroupRecord, v, error)) return false;
  g.group = static_cast<int>(v[0]);
  const int curves = Count(v[1]);
  g.p_multiplier = v[2];
  g.y_multiplier = v[3];
  if (curves < 0) return false;
  for (int j = 0; j < curves; ++j) {
    if (!r.Next(kCurveRecord, v, error)) return false;
    CurveFilePyCurve c;
    c.depth = v[2];
    const int points = Count(v[1]);
    if (points < 0) return false;
    for (int i = 0; i < points; ++i) {
      if (!r.Next(kPointRecord, v, error)) return false;
      c.y.push_back(v[1]);
      c.p.push_back(v[2]);
    }
    g.curves.push_back(std::move(c));
  }
  return true;
}

// A block of nodal spring curves, read past.
bool SpringCurves(Records& r, std::string& error) {
  std::vector<double> v;
  int nodes = 1;
  for (int k = 0; k < nodes; ++k) {
    if (!r.Next(kSpringNodeRecord, v, error)) return false;
    nodes = Count(v[1]);
    if (nodes < 1) return false;
    if (!r.Next(kSpringDepthRecord, v, error) || !r.Next(kSpringCountRecord, v, error))
      return false;
    const int points = Count(v[2]);
    if (points < 0) return false;
    for (int i = 0; i < points; ++i)
      if (!r.Next(kPointRecord, v, error)) return false;
  }
  return true;
}
}  // namespace

bool ReadCurveFile(std::istream& in, bool binary, CurveFile& out, std::string& error) {
  out = CurveFile{};
  Records r(in, binary);
  if (r.AtEnd()) return true;
  std::vector<double> v;
  auto broken = [&error] {
    if (error.empty()) error = "a count out of range";
    return false;
  };
  if (!r.Next("iii", v, error)) return broken();
  const int groups = Count(v[0]);
  out.analysis_type = static_cast<int>(v[1]);
  if (groups < 0) return broken();
  out.present = true;
  const int spring_blocks = out.analysis_type == 2 ? 1 : 2;
  for (int g = 0; g < groups; ++g) {
    CurveFileGroup group;
    if (!PyCurves(r, group, error)) return broken();
    out.groups.push_back(std::move(group));
    for (int b = 0; b < spring_blocks; ++b)
      if (!SpringCurves(r, error)) return broken();
  }
  return true;
}

}  // namespace zanto::frontend
