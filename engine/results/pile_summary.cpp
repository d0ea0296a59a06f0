#include "engine/results/pile_summary.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "engine/report/edit_descriptors.h"
#include "engine/report/report_writer.h"
#include "engine/results/column_headings.h"
#include "engine/results/pile_records.h"

namespace zanto {

namespace {
constexpr int kRecordsPerGroup = 8;
const std::string kDashes = "       " + std::string(39, '-');

// One pile-top table: which record, which values, and the heading cells.
// Minima and maxima over the groups start from the first group; a later one
// replaces them only when strictly beyond, so ties keep the lowest group.
struct TopTable {
  std::string_view title;  // empty: no title line
  int record;              // 1 to 4
  int first, count;        // values first .. first + count - 1 (0-based)
  std::string_view group_cell;
  std::array<std::string, 7> cells;
};

// Indents of a pile-top table: the two-dimensional tables are one blank
// further in and name the groups of their extremes "Pile G.".
struct TopLayout {
  int heading_indent, row_indent;
  std::string_view group_label;  // the start of the group-number lines
};
constexpr TopLayout kLayout3D = {3, 5, "       Pile N.     "};
constexpr TopLayout kLayout2D = {6, 6, "         Pile G.     "};

struct Extremes {
  std::array<double, kColumns> min{}, max{};
  std::array<int, kColumns> min_group{}, max_group{};
  bool any = false;
};

void Update(Extremes& e, int index, double v, int group) {
  const auto k = static_cast<std::size_t>(index);
  if (!e.any || v < e.min[k]) {
    e.min[k] = v;
    e.min_group[k] = group;
  }
  if (!e.any || v > e.max[k]) {
    e.max[k] = v;
    e.max_group[k] = group;
  }
}

// Reads the next group's eight records; false at the first failed read.
bool ReadGroup(Channel& work, std::array<std::string, kRecordsPerGroup>& lines) {
  for (auto& line : lines)
    if (!work.ReadLine(line)) return false;
  return true;
}

// The stress heading of the pile-top tables. "STRESS," and the unit
// written out as elsewhere ("LBS/IN**2") do not fit a 13-character column:
// cut, the heading ran into the moment's before it and named a force per
// length. Compacted, it keeps a blank in front and the area in its unit.
std::string StressCell(const UnitLabels& u) {
  auto trimmed = [](const std::string& label) {
    const std::size_t first = label.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : label.substr(first);
  };
  const std::string unit = trimmed(u.force3) + "/" + trimmed(u.length2) + "2";
  const std::string full = "STRESS," + unit;
  return full.size() < 13 ? full : "STR.," + unit;
}

void WriteTopTable(const ModelStore& store, Channels& io, const TopTable& t, const TopLayout& l) {
  Channel& out = io[ch::kSummary];
  Channel& work = io[ch::kPileResults];
  if (!t.title.empty()) out.WriteLine(t.title);
  std::string heading =
      std::string(static_cast<std::size_t>(l.heading_indent), ' ') + std::string(t.group_cell);
  std::string stars = std::string(static_cast<std::size_t>(l.heading_indent), ' ') +
                      std::string(t.group_cell.size(), '*');
  for (int i = 0; i < t.count; ++i) {
    const std::string& cell = t.cells[static_cast<std::size_t>(i)];
    // A cell longer than its 13-character column is cut, as an A13 field is.
    const std::size_t n = std::min<std::size_t>(cell.size(), 13);
    heading += FormatA(cell, 13);
    stars += std::string(13 - n, ' ') + std::string(n, '*');
  }
  out.WriteLine(heading);
  out.WriteLine(stars);
  Extremes e;
  if (!work.OpenForReading(io.path[ch::kPileResults], true)) return;
  std::array<std::string, kRecordsPerGroup> lines;
  for (int g = 1; g <= store.work.groups.count; ++g) {
    if (!ReadGroup(work, lines)) break;
    PileRecord r;
    if (!ParseTopRecord(lines[static_cast<std::size_t>(t.record - 1)], r)) break;
    WriteBlanks(out, l.row_indent);
    WriteInt(out, 6, r.group);
    WriteBlanks(out, 5);
    for (int i = 0; i < t.count; ++i) {
      const double v = r.value[static_cast<std::size_t>(t.first + i)];
      WriteReal(out, 13, 4, v);
      Update(e, i, v, r.group);
    }
    EndLine(out);
    e.any = true;
  }
  work.Close();
  if (!e.any) return;
  auto group_line = [&](const std::array<int, kColumns>& groups) {
    std::string s(l.group_label);
    for (int i = 0; i < t.count; ++i) {
      s += i + 1 < t.count ? FormatI(6, groups[static_cast<std::size_t>(i)]) + std::string(7, ' ')
                           : FormatI(7, groups[static_cast<std::size_t>(i)]);
    }
    return s;
  };
  out.WriteLine("");
  WriteBlanks(out, 5);
  out.Append("  MINIMUM  ");
  for (int i = 0; i < t.count; ++i) WriteReal(out, 13, 4, e.min[static_cast<std::size_t>(i)]);
  EndLine(out);
  out.WriteLine(group_line(e.min_group));
  WriteBlanks(out, 5);
  out.Append("  MAXIMUM  ");
  for (int i = 0; i < t.count; ++i) WriteReal(out, 13, 4, e.max[static_cast<std::size_t>(i)]);
  EndLine(out);
  out.WriteLine(group_line(e.max_group));
}

void WriteExtremeTable(const ModelStore& store, Channels& io, const ColumnSwitches& selected,
                       bool maxima) {
  Channel& out = io[ch::kSummary];
  Channel& work = io[ch::kPileResults];
  out.WriteLine("");
  out.WriteLine(maxima ? "       * MAXIMUM VALUES AND LOCATIONS *"
                       : "       * MINIMUM VALUES AND LOCATIONS *");
  WriteColumnHeadings(out, store.results, selected, true);
  Extremes e;
  if (!work.OpenForReading(io.path[ch::kPileResults], true)) return;
  std::array<std::string, kRecordsPerGroup> lines;
  const std::size_t values = maxima ? 6 : 4;
  for (int g = 1; g <= store.work.groups.count; ++g) {
    if (!ReadGroup(work, lines)) break;
    PileRecord r, x;
    if (!ParseExtremeRecord(lines[values], r) || !ParseLocationRecord(lines[values + 1], x)) break;
    WriteBlanks(out, 1);
    WriteInt(out, 8, r.group);
    WriteBlanks(out, 1);
    for (int c = 0; c < kColumns; ++c) {
      if (selected[static_cast<std::size_t>(c)] <= 0) continue;
      WriteReal(out, 12, 4, r.value[static_cast<std::size_t>(c)]);
      Update(e, c, r.value[static_cast<std::size_t>(c)], r.group);
    }
    EndLine(out);
    WriteBlanks(out, 5);
    out.Append(lines[values + 1].substr(5, 5));
    for (int c = 0; c < kColumns; ++c) {
      if (selected[static_cast<std::size_t>(c)] > 0)
        WriteReal(out, 12, 4, x.value[static_cast<std::size_t>(c)]);
    }
    EndLine(out);
    e.any = true;
  }
  work.Close();
  if (!e.any) return;
  WriteBlanks(out, 6);
  out.Append(maxima ? "Max." : "Min.");
  for (int c = 0; c < kColumns; ++c) {
    if (selected[static_cast<std::size_t>(c)] > 0)
      WriteReal(out, 12, 4,
                maxima ? e.max[static_cast<std::size_t>(c)] : e.min[static_cast<std::size_t>(c)]);
  }
  EndLine(out);
  WriteBlanks(out, 3);
  out.Append("Pile N.  ");
  for (int c = 0; c < kColumns; ++c) {
    if (selected[static_cast<std::size_t>(c)] <= 0) continue;
    WriteInt(out, 6,
             maxima ? e.max_group[static_cast<std::size_t>(c)]
                    : e.min_group[static_cast<std::size_t>(c)]);
    WriteBlanks(out, 6);
  }
  EndLine(out);
}
}  // namespace

void WritePileSummary(const ModelStore& store, Channels& io, const ColumnSwitches& selected) {
  const UnitLabels& u = store.units;
  const std::string len = u.length2;
  const std::string force = u.force3;
  const std::string moment = u.length2 + "-" + u.force3;
  const std::string stress = StressCell(u);
  const bool planar = store.header.analysis_type == 2;
  const TopLayout& l = planar ? kLayout2D : kLayout3D;
  Channel& out = io[ch::kSummary];
  out.WriteLine("");
  out.WriteLine("");
  out.WriteLine("       THE GLOBAL STRUCTURAL COORDINATE SYSTEM");
  out.WriteLine(kDashes);
  out.WriteLine("");
  if (planar) {
    WriteTopTable(store, io,
                  {"       * PILE TOP DISPLACEMENTS *",
                   1,
                   0,
                   3,
                   " PILE GROUP ",
                   {" DISP. X," + len, "DISP. Y," + len, "ROT. Z,RAD", "", "", "", ""}},
                  l);
  } else {
    WriteTopTable(store, io,
                  {"       * PILE TOP DISPLACEMENTS *",
                   1,
                   0,
                   6,
                   " PILE GROUP  ",
                   {" DISP. X," + len, " DISP. Y," + len, " DISP. Z," + len, "ROT. X,RAD",
                    "ROT. Y,RAD", "ROT. Z,RAD", ""}},
                  l);
  }
  out.WriteLine("");
  if (planar) {
    WriteTopTable(store, io,
                  {"       * PILE TOP REACTIONS *",
                   2,
                   0,
                   4,
                   " PILE GROUP ",
                   {" FOR. X," + force, "FOR. Y," + force, "MOM Z," + moment, stress, "", "", ""}},
                  l);
  } else {
    WriteTopTable(store, io,
                  {"       * PILE TOP REACTIONS *",
                   2,
                   0,
                   6,
                   " PILE GROUP  ",
                   {" FOR. X," + force, "FOR. Y," + force, "FOR. Z," + force, "MOM X," + moment,
                    "MOM Y," + moment, "MOM Z," + moment, ""}},
                  l);
  }
  out.WriteLine("");
  out.WriteLine("");
  out.WriteLine("       THE PILE COORDINATE SYSTEM (LOCAL AXES)");
  out.WriteLine(kDashes);
  out.WriteLine("");
  if (planar) {
    WriteTopTable(store, io,
                  {"       * PILE TOP DISPLACEMENTS *",
                   3,
                   0,
                   3,
                   " PILE GROUP ",
                   {" DISP. x," + len, "DISP. y," + len, "ROT. z,RAD", "", "", "", ""}},
                  l);
    // The stress is the fourth value of record 4: no separate stress table.
    WriteTopTable(store, io,
                  {"       * PILE TOP REACTIONS *",
                   4,
                   0,
                   4,
                   " PILE GROUP ",
                   {"  AXIAL," + force, "LAT. y," + force, "MOM z," + moment, stress, "", "", ""}},
                  l);
  } else {
    WriteTopTable(store, io,
                  {"       * PILE TOP DISPLACEMENTS *",
                   3,
                   0,
                   6,
                   " PILE GROUP  ",
                   {"DISP. x," + len, "DISP. y," + len, "DISP. z," + len, "ROT. x,RAD",
                    "ROT. y,RAD", "ROT. z,RAD", ""}},
                  l);
    WriteTopTable(store, io,
                  {"       * PILE TOP REACTIONS *",
                   4,
                   0,
                   6,
                   " PILE GROUP ",
                   {"  AXIAL," + force, "LAT. y," + force, "LAT. z," + force, "MOM x," + moment,
                    "MOM y," + moment, "MOM z," + moment, ""}},
                  l);
    WriteTopTable(store, io, {"", 4, 6, 1, " PILE GROUP ", {stress, "", "", "", "", "", ""}}, l);
  }
  out.WriteLine("");
  out.WriteLine("       * EFFECTS FOR LATERALLY LOADED PILE *   ");
  WriteExtremeTable(store, io, selected, false);
  WriteExtremeTable(store, io, selected, true);
}

}  // namespace zanto
