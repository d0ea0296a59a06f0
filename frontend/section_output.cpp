/*
 * Writes the results of a section analysis as one JSON document, in this order: version, the
 * section as given and as read, units, materials, geometry, properties, design code values, steel,
 * each axis's results and deck values. Each part comes from a helper that maps one result
 * structure to JSON. ordered_json keeps keys in the order they are set, so the document follows
 * the order of the code. Non-finite numbers go through Num and become null, and values that do not
 * apply, such as a key point that was not found, are either null or left out.
 */
#include "frontend/section_output.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/run/version.h"

namespace zanto::frontend {

namespace {

using Json = nlohmann::ordered_json;
using namespace zanto::sections;

// No NaN or Infinity in the document: a value that is not finite is null.
Json Num(double v) {
  // JSON has no NaN or infinity, so such a value is written as null rather than making the
  // document unreadable.
  return std::isfinite(v) ? Json(v) : Json(nullptr);
}

// Any axis other than kZ is named "y".
const char* AxisName(Axis a) {
  return a == Axis::kZ ? "z" : "y";
}

Json MaterialJson(const Material& m) {
  Json j;
  j["name"] = m.name;
  // Each material kind writes its own law's fields under a "type" word. The strand's fpy is not
  // stored but derived as kStrandYieldRatio times fpu.
  switch (m.kind) {
    case MaterialKind::kConcrete: {
      const ConcreteLaw& c = m.concrete;
      j["type"] = "concrete";
      // Confined concrete is reported as the Mander model and unconfined concrete as Hognestad.
      j["model"] = c.confined ? "mander" : "hognestad";
      j["fc"] = Num(c.fc);
      j["Ec"] = Num(c.ec);
      j["fr"] = Num(c.fr);
      j["peak_stress"] = Num(c.peak);
      j["peak_strain"] = Num(c.eps_peak);
      j["end_strain"] = Num(c.eps_end);
      j["strain_limit"] = Num(c.strain_limit);
      j["tension_stiffening"] = c.tension_stiffening;
      break;
    }
    case MaterialKind::kSteel: {
      const SteelLaw& s = m.steel;
      j["type"] = "steel";
      j["fy"] = Num(s.fy);
      j["E"] = Num(s.es);
      j["yield_strain"] = Num(YieldStrain(s));
      j["hardening_ratio"] = Num(s.hardening_ratio);
      j["hardening_strain"] = Num(s.hardening_strain);
      j["fu"] = Num(s.fu);
      j["strain_limit"] = Num(s.strain_limit);
      break;
    }
    case MaterialKind::kStrand: {
      const StrandLaw& s = m.strand;
      j["type"] = "strand";
      j["fpu"] = Num(s.fpu);
      j["fpy"] = Num(kStrandYieldRatio * s.fpu);
      j["Ep"] = Num(s.ep);
      j["fpe"] = Num(s.fpe);
      j["strand_q"] = Num(s.q);
      j["strand_b"] = Num(s.b);
      j["strand_r"] = Num(s.r);
      j["strain_limit"] = Num(s.strain_limit);
      break;
    }
  }
  return j;
}

Json GeometryJson(const SectionDefinition& s) {
  Json patches = Json::array(), bars = Json::array();
  for (const Patch& p : s.patches) {
    Json j;
    // Patches and bars hold a material index, and the name of the material at that index is
    // written in its place.
    j["material"] = s.materials[static_cast<std::size_t>(p.material)].name;
    // A negative sign marks a patch subtracted from the section, which is written as a hole.
    j["hole"] = p.sign < 0.0;
    if (p.shape == PatchShape::kCircle) {
      j["shape"] = "circle";
      j["centre"] = {p.centre.y, p.centre.z};
      j["radius"] = p.radius;
    } else {
      // Every shape other than a circle is written as a polygon of its vertices, each as [y, z].
      j["shape"] = "polygon";
      Json pts = Json::array();
      for (const Point& v : p.vertices) pts.push_back({v.y, v.z});
      j["points"] = pts;
    }
    patches.push_back(j);
  }
  for (const Bar& b : s.bars) {
    Json j;
    j["material"] = s.materials[static_cast<std::size_t>(b.material)].name;
    j["y"] = b.at.y;
    j["z"] = b.at.z;
    j["area"] = b.area;
    // Only strand bars carry a locked strain; other bars leave the key out.
    if (s.materials[static_cast<std::size_t>(b.material)].kind == MaterialKind::kStrand)
      j["locked_strain"] = Num(b.locked);
    bars.push_back(j);
  }
  return Json{{"patches", patches}, {"bars", bars}};
}

Json KeyJson(const KeyPoint& k) {
  // A key point that was not found keeps its reason in `what`, written under "why" so readers can
  // tell the two cases apart.
  if (!k.found) return Json{{"found", false}, {"why", k.what}};
  return Json{{"found", true},
              {"moment", Num(k.moment)},
              {"curvature", Num(k.curvature)},
              {"what", k.what}};
}

Json CurveJson(const CurveResult& c) {
  Json j;
  const MomentCurvature& m = c.curve;
  j["axial_load"] = Num(m.axial_load);
  // A failed curve writes only its axial load and error.
  if (!c.ok) {
    j["error"] = c.error;
    return j;
  }
  j["failure"] = std::string(LimitName(m.failure));
  j["cracking"] = KeyJson(m.cracking);
  j["first_yield"] = KeyJson(m.first_yield);
  j["ultimate"] = KeyJson(m.ultimate);
  j["max_moment"] = Num(m.max_moment);
  j["EI_initial"] = Num(m.ei_initial);
  // The cracked stiffness is written only when first yield was found; otherwise it is null.
  j["EI_cracked"] = m.first_yield.found ? Num(m.ei_yield) : Json(nullptr);
  Json pts = Json::array();
  for (const CurvePoint& p : m.points)
    pts.push_back(Json{{"curvature", Num(p.curvature)},
                       {"moment", Num(p.moment)},
                       {"strain_top", Num(p.strain_top)},
                       {"strain_bottom", Num(p.strain_bottom)}});
  j["points"] = pts;
  // The secant list is left out when there are no rows. A row whose moment the curve never reached
  // has a null EI.
  if (!c.secants.empty()) {
    Json s = Json::array();
    for (const SecantRow& r : c.secants)
      s.push_back(Json{{"moment", Num(r.moment)}, {"EI", r.reached ? Num(r.ei) : Json(nullptr)}});
    j["secant_EI"] = s;
  }
  return j;
}

Json DiagramJson(const Interaction& d) {
  Json out = Json::array();
  for (const InteractionPoint& p : d) {
    Json j;
    j["P"] = Num(p.p);
    j["M"] = Num(p.m);
    // eps_t and c are null for points that do not carry them, and the point tag is null when
    // empty, so readers can pick out the tagged points.
    j["eps_t"] = p.has_strain ? Num(p.eps_t) : Json(nullptr);
    j["c"] = p.has_depth ? Num(p.c) : Json(nullptr);
    j["phi_P"] = Num(p.phi_p);
    j["phi_M"] = Num(p.phi_m);
    j["phi_Pn"] = Num(p.design_p);
    j["phi_Mn"] = Num(p.design_m);
    j["point"] = p.tag.empty() ? Json(nullptr) : Json(p.tag);
    out.push_back(j);
  }
  return out;
}

Json ShearJson(const ShearStrength& s) {
  if (!s.given) return nullptr;
  return Json{{"Vc", Num(s.vc)},   {"Vs", Num(s.vs)},         {"Vn", Num(s.vn)},
              {"phi", Num(s.phi)}, {"phi_Vn", Num(s.phi_vn)}, {"clause", s.clause}};
}

Json CapacityJson(const CapacityRow& c) {
  Json j;
  j["P"] = Num(c.p);
  // Mn is null unless inside is set, and phi_Mn and phi are null unless design_inside is set. Mp
  // appears only when the row has a plastic value.
  j["Mn"] = c.inside ? Num(c.mn) : Json(nullptr);
  j["phi_Mn"] = c.design_inside ? Num(c.phi_mn) : Json(nullptr);
  j["phi"] = c.design_inside ? Num(c.phi) : Json(nullptr);
  if (c.has_plastic) j["Mp"] = Num(c.mp);
  j["shear"] = ShearJson(c.shear);
  return j;
}

Json AxisJson(const SectionResults& r, Axis a) {
  // The integer value of the axis enum indexes both the results and the properties arrays.
  const AxisResults& x = r.axis[static_cast<int>(a)];
  const AxisProperties& pr = r.properties.axis[static_cast<int>(a)];
  Json j;
  j["same_as_z"] = x.same_as_z;
  j["inertia"] = Num(pr.inertia);
  j["EI_gross"] = Num(pr.ei_gross);
  j["EI_uncracked"] = Num(pr.ei_uncracked);
  j["centroid"] = Num(pr.centroid);
  j["reference_axis"] = Num(pr.elastic_centroid);
  // The zero-axial-load key points are copied only when that curve succeeded; otherwise these keys
  // are absent, not null.
  if (x.at_zero_ok) {
    const MomentCurvature& m = x.at_zero;
    j["cracking"] = KeyJson(m.cracking);
    j["first_yield"] = KeyJson(m.first_yield);
    j["ultimate"] = KeyJson(m.ultimate);
    j["failure"] = std::string(LimitName(m.failure));
    j["EI_cracked"] = m.first_yield.found ? Num(m.ei_yield) : Json(nullptr);
  }
  j["nominal_moment"] = Num(x.mn);
  // Without a design code there is no design moment, so it is null.
  j["design_moment"] = r.section.code == DesignCode::kNone ? Json(nullptr) : Num(x.phi_mn);
  j["plastic_moment"] = Num(x.plastic_moment);
  j["shear"] = ShearJson(x.shear);
  j["interaction"] = DiagramJson(x.diagram);
  // The negative and plastic diagrams appear only when they hold points, and the plastic one keeps
  // only P and M.
  if (!x.negative.empty()) j["interaction_negative"] = DiagramJson(x.negative);
  if (!x.plastic.empty()) {
    Json pl = Json::array();
    for (const InteractionPoint& p : x.plastic)
      pl.push_back(Json{{"P", Num(p.p)}, {"M", Num(p.m)}});
    j["plastic_interaction"] = pl;
  }
  Json curves = Json::array();
  for (const CurveResult& c : x.curves) curves.push_back(CurveJson(c));
  j["moment_curvature"] = curves;
  Json caps = Json::array();
  for (const CapacityRow& c : x.capacities) caps.push_back(CapacityJson(c));
  j["capacities"] = caps;
  return j;
}

Json CodeJson(const SectionResults& r) {
  const SectionDefinition& s = r.section;
  Json j;
  j["name"] = std::string(CodeName(s.code));
  // ACI 318 and AISC 360 each get their own values and clause references; any other code writes
  // only its name.
  if (s.code == DesignCode::kAci318) {
    j["phi_compression_controlled"] = Num(r.phi.compression);
    j["phi_tension_controlled"] = Num(r.phi.tension);
    j["eps_ty"] = Num(r.phi.eps_ty);
    j["eps_cu"] = kAciCrushingStrain;
    j["Po"] = Num(r.aci.po);
    j["Pn_max_factor"] = Num(r.aci.max_factor);
    j["phi_Pn_max"] = Num(r.aci.phi_pn_max);
    j["Pnt"] = Num(r.aci.pnt);
    j["phi_Pnt"] = Num(r.aci.phi_pnt);
    j["clauses"] = Json{{"strength", "22.2 (strain compatibility, stress block 22.2.2.4)"},
                        {"phi", "21.2.2 (Table 21.2.2)"},
                        {"axial", "22.4.2.1, 22.4.2.2, 22.4.2.3, 22.4.3.1"},
                        {"shear", "22.5"}};
  } else if (s.code == DesignCode::kAisc360) {
    const AiscStrength& a = r.aisc;
    j["composite"] = a.composite;
    j["Pn_compression"] = Num(a.pn_compression);
    j["Pn_tension"] = Num(a.pn_tension);
    j["phi_c"] = Num(a.phi_c);
    j["phi_t"] = Num(a.phi_t);
    j["phi_b"] = Num(a.phi_b);
    // The design axial strengths are formed here as phi times the nominal strength: phi_c 0.9 and
    // Pn 1000 give 900.
    j["phi_Pn_compression"] = Num(a.phi_c * a.pn_compression);
    j["phi_Pn_tension"] = Num(a.phi_t * a.pn_tension);
    j["clauses"] = Json{{"compression", a.compression_clause},
                        {"tension", a.tension_clause},
                        {"flexure_z", a.axis[0].clause},
                        {"flexure_y", a.axis[1].clause},
                        {"interaction", a.composite ? "I5 with H1.1" : "H1.1"}};
  }
  return j;
}

Json SteelJson(const SectionResults& r) {
  const SectionDefinition& s = r.section;
  // For AISC sections the block describes the steel shape. The yield and plastic moments of each
  // axis are fy times the elastic and plastic moduli, so fy 50 and Z 100 give Mp 5000.
  if (s.code == DesignCode::kAisc360) {
    const Material& m = s.materials[static_cast<std::size_t>(s.steel.steel_material)];
    Json axes;
    for (Axis a : kAxes) {
      const AiscAxis& x = r.aisc.axis[static_cast<int>(a)];
      axes[AxisName(a)] = Json{{"S", Num(x.elastic_modulus)},
                               {"Z", Num(x.plastic_modulus)},
                               {"My", Num(m.steel.fy * x.elastic_modulus)},
                               {"Mp", Num(m.steel.fy * x.plastic_modulus)}};
    }
    return Json{{"fy", Num(m.steel.fy)},
                {"E", Num(m.steel.es)},
                {"yield_strain", Num(YieldStrain(m.steel))},
                {"area", Num(r.aisc.steel_area)},
                {"axes", axes}};
  }
  // Concrete sections: the longitudinal reinforcement.
  for (const Bar& b : s.bars) {
    const Material& m = s.materials[static_cast<std::size_t>(b.material)];
    // The first bar whose material is steel supplies fy, E and the yield strain, and strand bars
    // are passed over. With no steel bar the block is null.
    if (m.kind == MaterialKind::kSteel)
      return Json{{"fy", Num(m.steel.fy)},
                  {"E", Num(m.steel.es)},
                  {"yield_strain", Num(YieldStrain(m.steel))},
                  {"area", Num(r.properties.steel_area)}};
  }
  return nullptr;
}

Json DeckJson(const SectionResults& r) {
  const DeckShape& d = r.section.deck;
  const DeckValues& v = r.deck;
  Json j;
  j["section_type"] = d.section_type;
  j["diameter"] = Num(d.diameter);
  j["inner_diameter"] = Num(d.inner_diameter);
  j["width"] = Num(d.width);
  j["depth"] = Num(d.depth);
  j["flange_thickness"] = Num(d.flange);
  j["web_thickness"] = Num(d.web);
  j["shear_modulus"] = Num(v.shear_modulus);
  j["area"] = Num(v.area);
  j["iz"] = Num(v.iz);
  j["iy"] = Num(v.iy);
  j["gj"] = Num(v.torsional_rigidity);
  j["mn"] = Num(v.mn);
  j["vn"] = Num(v.vn);
  j["E"] = Num(v.modulus);
  // The moment-curvature sets are written only when deck levels exist. Each curve's points are
  // [moment, curvature] pairs, moment first, unlike the point objects of CurveJson, and a failed
  // curve has no points and an error.
  if (!r.deck_levels.empty()) {
    Json sets;
    for (Axis a : kAxes) {
      Json curves = Json::array();
      for (const CurveResult& c : r.axis[static_cast<int>(a)].deck_curves) {
        Json pts = Json::array();
        if (c.ok)
          for (const CurvePoint& p : c.curve.points)
            pts.push_back({Num(p.moment), Num(p.curvature)});
        Json cj{{"axial_load", Num(c.curve.axial_load)}, {"points", pts}};
        if (!c.ok) cj["error"] = c.error;
        curves.push_back(cj);
      }
      sets[AxisName(a)] = curves;
    }
    j["moment_curvature_sets"] = sets;
  }
  return j;
}

}  // namespace

std::string SectionJson(const SectionResults& r, const std::string& description) {
  const SectionDefinition& s = r.section;
  Json j;
  j["zanto_version"] = std::string(Version());
  Json params = Json::object();
  // Parameters keep their kind: choices are written as text, and all others as numbers through
  // Num.
  for (const auto& [k, v] : s.parameters) params[k] = v.is_text ? Json(v.text) : Num(v.number);
  // The description is parsed again only to echo it in the output; text that is not valid JSON is
  // written as null.
  Json input = Json::parse(description, nullptr, false);
  j["section"] = Json{{"name", s.name},
                      {"type", std::string(TypeName(s.type))},
                      {"units_system", static_cast<int>(s.units)},
                      {"code", std::string(CodeName(s.code))},
                      {"transverse", s.transverse == Transverse::kSpiral ? "spiral"
                                     : s.transverse == Transverse::kTies ? "ties"
                                                                         : "none"},
                      {"axisymmetric", s.axisymmetric},
                      {"parameters", params},
                      {"input", input.is_discarded() ? Json(nullptr) : input}};
  const UnitLabels u = Labels(s.units);
  j["units"] = Json{{"system", static_cast<int>(s.units)},
                    {"force", u.force},
                    {"length", u.length},
                    {"stress", u.stress},
                    {"moment", u.moment},
                    {"curvature", u.curvature}};
  Json mats = Json::array();
  for (const Material& m : s.materials) mats.push_back(MaterialJson(m));
  j["materials"] = mats;
  j["geometry"] = GeometryJson(s);
  const SectionProperties& p = r.properties;
  // The axial range is computed from the fibres of the first axis entry together with the
  // section's materials.
  const AxialRange range = CurveAxialRange(r.axis[0].fibres, s.materials);
  j["properties"] = Json{{"area", Num(p.area)},
                         {"EA", Num(p.ea)},
                         {"equivalent_modulus", Num(p.equivalent_modulus)},
                         {"concrete_area", Num(p.concrete_area)},
                         {"steel_area", Num(p.steel_area)},
                         {"strand_area", Num(p.strand_area)},
                         {"reinforcement_ratio", Num(p.reinforcement_ratio)},
                         {"shear_modulus", Num(s.shear_modulus)},
                         {"torsional_rigidity", Num(s.torsional_rigidity)},
                         {"axial_range", Json{{"compression", Num(range.compression)},
                                              {"tension", Num(range.tension)}}}};
  j["code"] = CodeJson(r);
  j["steel"] = SteelJson(r);
  Json axes;
  for (Axis a : kAxes) axes[AxisName(a)] = AxisJson(r, a);
  j["axes"] = axes;
  j["deck"] = DeckJson(r);
  j["notes"] = r.notes;
  // dump(1) indents each level by one space, and the trailing newline ends the document's last
  // line.
  return j.dump(1) + "\n";
}

}  // namespace zanto::frontend
