#include "engine/model/input_reader.h"

#include <array>

#include "engine/model/field_reader.h"
#include "engine/model/input_sections.h"
#include "engine/model/input_validation.h"

namespace zanto {

namespace {

RunStatus ReadTitle(FieldReader& in, ModelHeader& header, Channel& log) {
  in.Section("TITLE");
  in.Place("record 1");
  if (auto s = in.Text("title line 1", header.title1); s != RunStatus::Ok) return s;
  in.Place("record 2");
  if (auto s = in.Text("title line 2", header.title2); s != RunStatus::Ok) return s;
  if (log.IsOpen()) {
    log.WriteLine("");
    log.WriteLine("            " + header.title1);
    log.WriteLine("");
    log.WriteLine("");
    log.WriteLine("     READING * TITLE AND VERSION");
  }
  return RunStatus::Ok;
}

using SectionReader = RunStatus (*)(InputContext&);

// The sections in file order; the optional ones follow the soil layers.
constexpr std::array<SectionReader, 11> kSections = {
    ReadControlSection,   ReadCapSection,       ReadLoadCaseSection,     ReadCombinationSection,
    ReadLoadSetSection,   ReadPileGroupSection, ReadPilePropertySection, ReadCrossSectionSection,
    ReadSoilLayerSection, ReadOptionalSections, ReadAxialInteraction,
};

}  // namespace

RunStatus ReadInputData(ModelStore& store, Channels& io) {
  return ReadInputData(store, io, nullptr);
}

RunStatus ReadInputData(ModelStore& store, Channels& io, FieldObserver* observer) {
  FieldReader in(io[ch::kInput], io[ch::kRuntimeLog], io[ch::kReport]);
  in.Observe(observer);
  if (auto s = ReadTitle(in, store.header, io[ch::kRuntimeLog]); s != RunStatus::Ok) return s;
  ReferenceChecks checks;
  InputContext context{in, store, io, checks};
  for (SectionReader read : kSections) {
    if (auto s = read(context); s != RunStatus::Ok) return s;
  }
  return CheckReferences(store, checks, in);
}

}  // namespace zanto
